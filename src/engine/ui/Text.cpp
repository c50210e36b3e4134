#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/UiQuad.h"

namespace engine {

namespace {
// Glyphs beyond this pixel size cost a lot of memory and are never needed on a phone-sized screen.
constexpr int kMaxPixelSize = 512;
}  // namespace

Text::Text() {
    raycastTarget = false;
}

Text::Text(std::string text) : Text() {
    _text = std::move(text);
}

Text::~Text() = default;

void Text::SetText(std::string text) {
    if (text == _text)
        return;
    _text = std::move(text);
    _dirty = true;
}

void Text::SetFontSize(float uiUnits) {
    if (uiUnits == _fontSize)
        return;
    _fontSize = uiUnits;
    _dirty = true;
}

void Text::SetBold(bool bold) {
    if (bold == _bold)
        return;
    _bold = bold;
    _dirty = true;
}

void Text::SetAlignment(TextAlign align) {
    if (align == _align)
        return;
    _align = align;
    // Only the line-up of several lines is baked into the texture.
    if (_text.find('\n') != std::string::npos)
        _dirty = true;
}

void Text::EnsureTexture(float pixelsPerUnit) {
    const int px = std::clamp(static_cast<int>(std::lround(_fontSize * pixelsPerUnit)), 0, kMaxPixelSize);
    if (!_dirty && px == _renderedPixelSize)
        return;
    _dirty = false;
    _renderedPixelSize = px;
    _previousTexture = std::move(_texture);
    RasterizedText raster;
    if (RasterizeText(_text, px, _bold, _align, raster))
        _texture = Texture::FromPixels(raster.width, raster.height, std::move(raster.rgba));
    else
        _texture.reset();
}

Vec2 Text::PreferredSize(float pixelsPerUnit) {
    if (!(pixelsPerUnit > 0))
        return {0, 0};
    EnsureTexture(pixelsPerUnit);
    if (!_texture)
        return {0, 0};
    return {_texture->width() / pixelsPerUnit, _texture->height() / pixelsPerUnit};
}

void Text::Draw(UiDrawContext& context, const UiSpace& space) {
    const float ppu = std::fabs(space.scale.y);
    if (!(ppu > 0))
        return;
    EnsureTexture(ppu);
    const Color c = DrawColor(context);
    if (!_texture || c.a <= 0)
        return;
    const Rect& r = space.rect;
    const float w = _texture->width() / ppu, h = _texture->height() / ppu;
    const int col = static_cast<int>(_align) % 3;  // 0 left, 1 centre, 2 right
    const int row = static_cast<int>(_align) / 3;  // 0 top, 1 middle, 2 bottom
    const float x = col == 0 ? r.x : col == 1 ? r.x + (r.w - w) * 0.5f : r.x + r.w - w;
    const float y = row == 0 ? r.y + r.h - h : row == 1 ? r.y + (r.h - h) * 0.5f : r.y;
    Rect screen = space.ToScreen({x, y, w, h});
    // Whole pixels keep the glyphs sharp (the texture is drawn one texel per pixel).
    screen.x = std::round(screen.x);
    screen.y = std::round(screen.y);
    EmitUiQuad(context, screen, {0, 0, 1, 1}, c, _texture, this);
}

}  // namespace engine
