/*
 * Moves pictures between engine textures and SDL textures, and draws draw lists through an SDL
 * renderer. Uploads go up in bands of rows, and the same pass can find out whether the picture is
 * fully opaque. Painting clears the target, then walks the items in order and gathers neighbours
 * with the same texture and clip into one geometry call, which keeps the drawing order. SDL
 * textures come from the source the caller passes in, and the vertex, index and hidden-item
 * buffers are reused by the next paint.
 */
#include "engine/render/backends/sdl/SdlPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/HiddenItems.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

Uint8 ToByte(float v) {
    const float c = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<Uint8>(std::lround(c * 255));
}

// Rounds outwards, so a partly covered pixel stays inside the clip. x 10.4 with width 5.2 ends at
// 15.6, giving pixels 10 to 16 and a width of 6. A negative size becomes 0, which Paint takes as
// nothing to draw.
SDL_Rect ClipRect(const Rect& r) {
    const int x0 = static_cast<int>(std::floor(r.x));
    const int y0 = static_cast<int>(std::floor(r.y));
    const int x1 = static_cast<int>(std::ceil(r.x + r.w));
    const int y1 = static_cast<int>(std::ceil(r.y + r.h));
    return {x0, y0, x1 > x0 ? x1 - x0 : 0, y1 > y0 ? y1 - y0 : 0};
}

// Two unclipped items match whatever their clip rectangles hold, since those are not used.
bool SameClip(const DrawItem& a, const DrawItem& b) {
    return a.clipped == b.clipped && (!a.clipped || a.clip == b.clip);
}

}  // namespace

namespace {

// Rows per upload call: about 128 KiB of pixels, so a packed picture is unpacked a band at a time
// beside its upload instead of whole (the logo alone would need 2 MB more while it is uploaded).
int BandRows(int width) {
    constexpr int kBandBytes = 128 * 1024;
    // A 1024 pixel wide picture has 4096 bytes a row, so 32 rows a band. The inner max avoids
    // dividing by zero for width 0; the outer one still gives one row when a single row is larger
    // than the band.
    return std::max(1, kBandBytes / std::max(1, width * 4));
}

bool AllOpaque(const std::uint8_t* rgba, std::size_t pixels) {
    for (std::size_t i = 0; i < pixels; ++i) {
        if (rgba[i * 4 + 3] != 255)
            return false;
    }
    return true;
}

// Fills `target` (the texture's size) with the texture's pixels, band by band, and tells `opaque`
// (when given) whether every one of them is.
bool FillSdlTexture(SDL_Texture* target, const Texture& texture, std::vector<std::uint8_t>& scratch,
                    bool* opaque) {
    const int width = texture.width();
    bool allOpaque = true;
    const bool filled = texture.PixelsInBands(
        BandRows(width), scratch, [&](int firstRow, int rows, const std::uint8_t* pixels) {
            // Once a band has shown a pixel that is not opaque the answer is settled, and later
            // bands are uploaded without being scanned.
            if (opaque && allOpaque)
                allOpaque = AllOpaque(pixels, static_cast<std::size_t>(rows) * width);
            const SDL_Rect band{0, firstRow, width, rows};
            // Rows are tightly packed, so the pitch is width * 4. The result tells the band walk
            // whether SDL took this band.
            return SDL_UpdateTexture(target, &band, pixels, width * 4) == 0;
        });
    // A failed fill reports not opaque, so nothing beneath a partly filled texture is left out on
    // its account.
    if (opaque)
        *opaque = filled && allOpaque;
    return filled;
}

}  // namespace

SDL_Texture* CreateSdlTexture(SDL_Renderer* renderer, const Texture& texture,
                              std::vector<std::uint8_t>* scratch, bool* opaque) {
    std::vector<std::uint8_t> own;  // when the caller keeps no buffer: lives until the upload is done
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       texture.width(), texture.height());
    if (!t) {
        Log::Error(std::string("Render: cannot create a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // A texture that could not be filled is destroyed here, so the caller gets either a complete
    // one, which it then owns, or null.
    if (!FillSdlTexture(t, texture, scratch ? *scratch : own, opaque)) {
        Log::Error("Render: cannot fill the texture \"" + texture.name + "\": " + SDL_GetError());
        SDL_DestroyTexture(t);
        return nullptr;
    }
    return t;
}

bool UpdateSdlTexture(SDL_Texture* target, const Texture& texture, std::vector<std::uint8_t>* scratch,
                      bool* opaque) {
    std::vector<std::uint8_t> own;  // when the caller keeps no buffer: lives until the upload is done
    return FillSdlTexture(target, texture, scratch ? *scratch : own, opaque);
}

bool ReadSdlTexture(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height,
                    std::vector<std::uint8_t>& rgba) {
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!target) {
        Log::Error(std::string("Render: cannot read a texture back: ") + SDL_GetError());
        return false;
    }
    // The render target and the texture's blend and scale modes are changed for the copy, so they
    // are remembered here and put back below on success and failure alike.
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode scale = SDL_ScaleModeLinear;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureScaleMode(texture, &scale);
    // An unblended, unfiltered copy pixel for pixel keeps the straight alpha values as they are.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    // Reads into a buffer of its own, so the caller's pixels stay as they were if a step fails.
    std::vector<std::uint8_t> read(static_cast<std::size_t>(width) * height * 4);
    const bool ok =
        SDL_SetRenderTarget(renderer, target) == 0 &&
        SDL_RenderCopy(renderer, texture, nullptr, nullptr) == 0 &&
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, read.data(), width * 4) == 0;
    if (!ok)
        Log::Error(std::string("Render: cannot read a texture back: ") + SDL_GetError());
    // The previous target is restored before the temporary one is destroyed, so the renderer is
    // not left pointing at it.
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureScaleMode(texture, scale);
    SDL_DestroyTexture(target);
    if (ok)
        rgba = std::move(read);
    return ok;
}

struct SdlPainter::Buffers {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    HiddenItems hidden;
};

// Constructor and destructor are defined here because unique_ptr needs the complete Buffers type
// to delete it, and the header only declares it.
SdlPainter::SdlPainter() : _buffers(std::make_unique<Buffers>()) {}
SdlPainter::~SdlPainter() = default;

void SdlPainter::Paint(SDL_Renderer* renderer, const DrawList& list, Color background,
                       SdlTextureSource& textures, bool leaveOutHidden) {
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, ToByte(background.r), ToByte(background.g), ToByte(background.b),
                           ToByte(background.a));
    SDL_RenderClear(renderer);
    // Geometry without a texture blends by this renderer setting; textured geometry uses the blend
    // mode set on its texture.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

    auto& vertices = _buffers->vertices;
    auto& indices = _buffers->indices;
    const auto& items = list.items();
    HiddenItems& hidden = _buffers->hidden;
    // The buffer outlives the call, so it is cleared when hiding is off; results from an earlier
    // list would otherwise apply to this one.
    if (leaveOutHidden)
        hidden.Find(items, [&textures](const Texture& t) { return textures.Opaque(t); });
    else
        hidden.Clear();
    std::size_t i = 0;
    while (i < items.size()) {
        if (hidden.hidden(i)) {
            ++i;
            continue;
        }
        // A run of items with the same texture and clip goes in one call (hidden ones left out).
        const DrawItem& first = items[i];
        SDL_Texture* texture = first.texture ? textures.Get(*first.texture) : nullptr;
        vertices.clear();
        indices.clear();
        std::size_t j = i;
        // Transparent and hidden items add no vertices but do not end the run. The first item
        // matches itself, so j moves at least one past i.
        for (; j < items.size() && items[j].texture == first.texture && SameClip(items[j], first); ++j) {
            const DrawItem& item = items[j];
            if (item.color.a <= 0 || hidden.hidden(j))
                continue;
            const SDL_Color c{ToByte(item.color.r), ToByte(item.color.g), ToByte(item.color.b),
                              ToByte(item.color.a)};
            const int base = static_cast<int>(vertices.size());
            for (int k = 0; k < 4; ++k) {
                vertices.push_back(SDL_Vertex{SDL_FPoint{item.corners[k].x, item.corners[k].y}, c,
                                              SDL_FPoint{item.uvs[k].x, item.uvs[k].y}});
            }
            // Two triangles share the diagonal from corner 0 to 2, so corners must go round the
            // quad in order. The second quad in a run has base 4 and gets 4, 5, 6, 4, 6, 7.
            for (int k : {0, 1, 2, 0, 2, 3})
                indices.push_back(base + k);
        }
        // Advances before the checks below, whose continue would otherwise repeat this run
        // forever.
        i = j;
        // A null SDL texture also means plain colour, so a textured run whose upload failed is
        // skipped instead of being drawn as solid quads.
        if (vertices.empty() || (first.texture && !texture))
            continue;
        if (first.clipped) {
            const SDL_Rect clip = ClipRect(first.clip);
            if (clip.w == 0 || clip.h == 0)
                continue;
            SDL_RenderSetClipRect(renderer, &clip);
        } else {
            SDL_RenderSetClipRect(renderer, nullptr);
        }
        SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace engine
