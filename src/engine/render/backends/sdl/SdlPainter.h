#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class DrawList;
class Texture;

// Gives the painter the SDL texture for an engine texture (uploading or caching as the owner likes).
class SdlTextureSource {
  public:
    virtual ~SdlTextureSource() = default;
    virtual SDL_Texture* Get(const Texture& texture) = 0;
    // Whether every pixel of the texture is opaque (it may be uploaded to find out). False when not known.
    virtual bool Opaque(const Texture& texture) {
        (void)texture;
        return false;
    }
};

// A new static SDL texture holding the texture's pixels (null with a log line on failure), uploaded in
// bands of rows. Packed pixels are unpacked a band at a time into `scratch` when given (a buffer kept
// between uploads); the texture keeps them packed (Texture::PixelsInBands). `opaque`, when given, is
// told whether every pixel's alpha is 255.
SDL_Texture* CreateSdlTexture(SDL_Renderer* renderer, const Texture& texture,
                              std::vector<std::uint8_t>* scratch = nullptr, bool* opaque = nullptr);
// Copies the texture's pixels into an SDL texture of the same size (false, with a log line, when the
// texture has no pixels to give); `scratch` and `opaque` as for CreateSdlTexture.
bool UpdateSdlTexture(SDL_Texture* target, const Texture& texture,
                      std::vector<std::uint8_t>* scratch = nullptr, bool* opaque = nullptr);
// Reads an SDL texture of the given size back as RGBA8 (straight alpha, rows top to bottom) by copying
// it unblended into a target texture. False (with a log line) when the renderer cannot.
bool ReadSdlTexture(SDL_Renderer* renderer, SDL_Texture* texture, int width, int height,
                    std::vector<std::uint8_t>& rgba);
// Writes RGBA8 rows as a PNG. False (with a log line) on failure.
bool SaveRgbaPng(const std::vector<std::uint8_t>& rgba, int width, int height, const std::string& path);

// Replays draw lists into an SDL_Renderer with SDL_RenderGeometry, one call per run of items sharing a
// texture and clip. Its vertex buffers are kept between frames.
//
// With `leaveOutHidden`, items that later opaque items cover completely (HiddenItems) are not drawn
// and their textures not asked for. Only for renderers that fill quads by pixel centres whatever their
// size, as GL does: SDL's software renderer rounds a rectangle's corner and size apart, so a quad just
// inside another may reach a pixel beyond it there.
class SdlPainter {
  public:
    SdlPainter();
    ~SdlPainter();
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // Clears to the background and draws the list (does not present).
    void Paint(SDL_Renderer* renderer, const DrawList& list, Color background, SdlTextureSource& textures,
               bool leaveOutHidden = false);

  private:
    struct Buffers;
    std::unique_ptr<Buffers> _buffers;
};

}  // namespace engine
