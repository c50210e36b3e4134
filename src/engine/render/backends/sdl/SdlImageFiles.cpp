#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImageFiles.h"
#include "engine/render/Texture.h"
#include "engine/render/backends/sdl/SdlPainter.h"

// Image files through SDL_image: loading textures and writing screenshots.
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
        auto [it, inserted] = _made.try_emplace(&texture, nullptr);
        if (inserted)
            it->second = CreateSdlTexture(_renderer, texture);
        return it->second;
    }

  private:
    SDL_Renderer* _renderer;
    std::unordered_map<const Texture*, SDL_Texture*> _made;
};

}  // namespace

bool LoadImageRgba(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Log::Error("Texture: cannot load image " + path + ": " + IMG_GetError());
        return false;
    }
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!converted) {
        Log::Error("Texture: cannot convert image " + path + ": " + SDL_GetError());
        return false;
    }
    width = converted->w;
    height = converted->h;
    rgba.resize(static_cast<std::size_t>(width) * height * 4);
    SDL_LockSurface(converted);
    for (int y = 0; y < height; ++y) {
        std::memcpy(rgba.data() + static_cast<std::size_t>(y) * width * 4,
                    static_cast<const std::uint8_t*>(converted->pixels) +
                        static_cast<std::ptrdiff_t>(y) * converted->pitch,
                    static_cast<std::size_t>(width) * 4);
    }
    SDL_UnlockSurface(converted);
    SDL_FreeSurface(converted);
    return true;
}

bool SaveRgbaPng(const std::vector<std::uint8_t>& rgba, int width, int height, const std::string& path) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        Log::Error("Screenshot: no pixels to write to " + path);
        return false;
    }
    // The surface only borrows the rows.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error(std::string("Screenshot: cannot create a surface: ") + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok)
        Log::Error("Screenshot: cannot write " + path + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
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
        OneShotTextures textures(renderer);
        SdlPainter painter;
        painter.Paint(renderer, list, background, textures);
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok)
        Log::Error("Screenshot: cannot write " + path + ": " + IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
