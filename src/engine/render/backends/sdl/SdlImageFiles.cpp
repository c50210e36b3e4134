/*
 * Turns image files into RGBA8 pixels, and writes ready pixels or whole draw lists out as PNG.
 * Loading reads the file into memory, decodes it, and sets the caller's size and pixels only once
 * both steps have worked. A draw list is painted by a temporary software renderer into a surface
 * in memory, so no window is needed, and the surface then goes through the same PNG writer as
 * ready pixels. Failures are logged here and come back as false.
 */
#include <SDL.h>

#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/ImageFiles.h"
#include "engine/render/Texture.h"
#include "engine/render/backends/codecs/ImageCodecs.h"
#include "engine/render/backends/sdl/SdlPainter.h"
#include "engine/render/backends/sdl/SdlRenderBackend.h"
#include "engine/system/AtomicFile.h"

// Image files: loading textures (PNG or JPEG) and writing screenshots (drawn by SDL's software renderer
// when headless, encoded as PNG).
namespace engine {

namespace {

// Textures made for one screenshot only; freed with it.
class OneShotTextures : public SdlTextureSource {
  public:
    explicit OneShotTextures(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~OneShotTextures() override {
        for (auto& [key, t] : _made) {
            if (t)
                SDL_DestroyTexture(t);
        }
    }
    SDL_Texture* Get(const Texture& texture) override {
        // The null entry goes in before the upload, so a texture whose upload fails stays in the
        // map as null and is not tried again for this picture. Keys are addresses: a texture must
        // stay alive while this object is asked for it.
        auto [it, inserted] = _made.try_emplace(&texture, nullptr);
        if (inserted)
            it->second = CreateSdlTexture(_renderer, texture);
        return it->second;
    }

  private:
    SDL_Renderer* _renderer;
    std::unordered_map<const Texture*, SDL_Texture*> _made;
};

// Encodes the picture in memory and writes the file in one go, so that a write that fails (a full
// disk, /dev/full) is reported and leaves no cut or empty file behind.
bool WritePng(const std::uint8_t* rgba, int width, int height, std::size_t stride, const std::string& path) {
    std::vector<std::uint8_t> png;
    if (const std::string error = codecs::EncodePng(rgba, width, height, stride, png); !error.empty()) {
        Log::Error("Screenshot: cannot encode " + path + ": " + error);
        return false;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(png.data()), png.size());
    if (const std::string error = WriteWholeFile(path, bytes); !error.empty()) {
        Log::Error("Screenshot: " + error);
        return false;
    }
    return true;
}

}  // namespace

bool LoadImageRgba(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        Log::Error("Texture: cannot load image " + path + ": the file cannot be read");
        return false;
    }
    RgbaImage image;
    std::string error;
    if (!DecodeImage({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, image, error)) {
        Log::Error("Texture: cannot load image " + path + ": " + error);
        return false;
    }
    width = image.width;
    height = image.height;
    rgba = std::move(image.rgba);
    return true;
}

bool SaveRgbaPng(const std::vector<std::uint8_t>& rgba, int width, int height, const std::string& path) {
    // The cast comes first so that the product is computed in std::size_t and not in int. A 2 by 3
    // picture must bring exactly 24 bytes; with fewer, the encoder would read past the end.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        Log::Error("Screenshot: no pixels to write to " + path);
        return false;
    }
    return WritePng(rgba.data(), width, height, static_cast<std::size_t>(width) * 4, path);
}

bool SaveDrawListPng(const DrawList& list, Color background, int width, int height, const std::string& path) {
    if (width <= 0 || height <= 0) {
        Log::Error("Screenshot: no screen size");
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("Screenshot: cannot create a surface: ") + SDL_GetError());
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        Log::Error(std::string("Screenshot: cannot create a software renderer: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return false;
    }
    {
        // The inner scope destroys these textures before the renderer goes. SDL frees a renderer's
        // textures with it, so destroying them afterwards would touch freed memory.
        OneShotTextures textures(renderer);
        SdlPainter painter;
        painter.Paint(renderer, list, background, textures);
        // SDL may still hold drawing in its queue; the flush carries it out into the surface.
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_LockSurface(surface);
    // The surface's own pitch is passed because its rows may be padded beyond width * 4 bytes. The
    // surface has to outlive the renderer drawing into it, and is freed only after this read.
    const bool ok = WritePng(static_cast<const std::uint8_t*>(surface->pixels), width, height,
                             static_cast<std::size_t>(surface->pitch), path);
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
