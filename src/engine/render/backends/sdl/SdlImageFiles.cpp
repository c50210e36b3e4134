#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImageFiles.h"
#include "engine/render/Texture.h"
#include "engine/render/backends/sdl/SdlPainter.h"
#include "engine/render/backends/sdl/SdlRenderBackend.h"
#include "engine/system/AtomicFile.h"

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

// An SDL stream that collects what is written to it in memory (what SDL_image encodes a PNG into).
struct MemoryWriter {
    std::string bytes;
    std::size_t at = 0;

    static MemoryWriter& Of(SDL_RWops* rw) { return *static_cast<MemoryWriter*>(rw->hidden.unknown.data1); }
    static Sint64 Size(SDL_RWops* rw) { return static_cast<Sint64>(Of(rw).bytes.size()); }
    static Sint64 Seek(SDL_RWops* rw, Sint64 offset, int whence) {
        MemoryWriter& w = Of(rw);
        const Sint64 base = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(w.at)
                                                    : static_cast<Sint64>(w.bytes.size());
        if (base + offset < 0)
            return SDL_SetError("seek before the start");
        w.at = static_cast<std::size_t>(base + offset);
        return base + offset;
    }
    static std::size_t Read(SDL_RWops*, void*, std::size_t, std::size_t) { return 0; }
    static std::size_t Write(SDL_RWops* rw, const void* data, std::size_t size, std::size_t count) {
        MemoryWriter& w = Of(rw);
        const std::size_t n = size * count;
        if (w.bytes.size() < w.at + n)
            w.bytes.resize(w.at + n);
        std::memcpy(w.bytes.data() + w.at, data, n);
        w.at += n;
        return count;
    }
    static int Close(SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    }

    // A stream onto this writer; closing it leaves the bytes here.
    SDL_RWops* Open() {
        SDL_RWops* rw = SDL_AllocRW();
        if (!rw)
            return nullptr;
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = this;
        rw->size = Size;
        rw->seek = Seek;
        rw->read = Read;
        rw->write = Write;
        rw->close = Close;
        return rw;
    }
};

// Encodes the picture in memory and writes the file in one go, so that a write that fails (a full
// disk, /dev/full) is reported and leaves no cut or empty file behind.
bool WritePng(SDL_Surface* surface, const std::string& path) {
    MemoryWriter png;
    SDL_RWops* rw = png.Open();
    if (!rw || IMG_SavePNG_RW(surface, rw, 1) != 0) {
        Log::Error("Screenshot: cannot encode " + path + ": " + IMG_GetError());
        return false;
    }
    if (const std::string error = WriteWholeFile(path, png.bytes); !error.empty()) {
        Log::Error("Screenshot: " + error);
        return false;
    }
    return true;
}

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
    const bool ok = WritePng(surface, path);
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
    const bool ok = WritePng(surface, path);
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
