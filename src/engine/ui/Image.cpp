#include "engine/ui/Image.h"

#include <cstdint>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiQuad.h"

namespace engine {

const std::shared_ptr<Texture>& Image::WhiteTexture() {
    static const std::shared_ptr<Texture> white =
        Texture::FromPixels(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255});
    return white;
}

Rect Image::DrawnRect(Rect rect) const {
    if (!preserveAspect || !_sprite || _sprite->region.w <= 0 || _sprite->region.h <= 0 || rect.w <= 0 ||
        rect.h <= 0)
        return rect;
    const float aspect = _sprite->region.w / _sprite->region.h;
    float w = rect.w, h = rect.w / aspect;
    if (h > rect.h) {
        h = rect.h;
        w = h * aspect;
    }
    return {rect.x + (rect.w - w) * 0.5f, rect.y + (rect.h - h) * 0.5f, w, h};
}

void Image::Draw(UiDrawContext& context, const UiSpace& space) {
    const Color c = DrawColor(context);
    if (c.a <= 0)
        return;
    const Rect screen = space.ToScreen(DrawnRect(space.rect));
    if (!_sprite || !_sprite->texture) {
        EmitUiQuad(context, screen, {0, 0, 1, 1}, c, WhiteTexture(), this);
        return;
    }
    const Texture& tex = *_sprite->texture;
    const float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
    Rect uv{0, 0, 1, 1};
    if (tw > 0 && th > 0 && _sprite->region.w > 0 && _sprite->region.h > 0)
        uv = {_sprite->region.x / tw, _sprite->region.y / th, _sprite->region.w / tw, _sprite->region.h / th};
    EmitUiQuad(context, screen, uv, c, _sprite->texture, this);
}

}  // namespace engine
