#include "engine/render/backends/sdl/SdlRenderBackend.h"

#include <SDL.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/render/backends/sdl/SdlPainter.h"

namespace engine {

namespace {

// The SDL texture cached in an engine texture. SDL frees a renderer's textures with the renderer, so
// the handle only destroys its texture while the renderer still lives.
class SdlTextureHandle : public TextureHandle {
  public:
    SdlTextureHandle(SDL_Texture* t, int w, int h, std::weak_ptr<void> alive)
        : texture(t), width(w), height(h), _alive(std::move(alive)) {}
    ~SdlTextureHandle() override {
        if (texture && !_alive.expired())
            SDL_DestroyTexture(texture);
    }
    SDL_Texture* texture;
    int width;
    int height;

  private:
    std::weak_ptr<void> _alive;
};

class SdlRenderBackend : public IRenderBackend, private SdlTextureSource {
  public:
    explicit SdlRenderBackend(SDL_Renderer* renderer)
        : _renderer(renderer), _alive(std::make_shared<int>(0)) {}
    ~SdlRenderBackend() override {
        _alive.reset();  // textures still held by engine textures must not touch the renderer now
        SDL_DestroyRenderer(_renderer);
    }

    void Present(const DrawList& list, Color background, int screenWidth, int screenHeight) override {
        int outW = 0, outH = 0;
        if (SDL_GetRendererOutputSize(_renderer, &outW, &outH) == 0 && screenWidth > 0 && screenHeight > 0) {
            // The window may have more pixels than the screen size given (high-DPI displays).
            SDL_RenderSetScale(_renderer, static_cast<float>(outW) / static_cast<float>(screenWidth),
                               static_cast<float>(outH) / static_cast<float>(screenHeight));
        }
        _painter.Paint(_renderer, list, background, *this);
        SDL_RenderPresent(_renderer);
    }
    const char* name() const override { return "sdl"; }

  private:
    SDL_Texture* Get(const Texture& texture) override {
        auto* handle = dynamic_cast<SdlTextureHandle*>(texture.backendHandle());
        if (handle && handle->owner == this) {
            if (handle->version == texture.version())
                return handle->texture;
            if (handle->width == texture.width() && handle->height == texture.height() &&
                UpdateSdlTexture(handle->texture, texture)) {
                handle->version = texture.version();
                return handle->texture;
            }
        }
        SDL_Texture* made = CreateSdlTexture(_renderer, texture);
        if (!made)
            return nullptr;
        auto fresh = std::make_unique<SdlTextureHandle>(made, texture.width(), texture.height(), _alive);
        fresh->owner = this;
        fresh->version = texture.version();
        texture.SetBackendHandle(std::move(fresh));
        return made;
    }

    SDL_Renderer* _renderer;
    std::shared_ptr<void> _alive;
    SdlPainter _painter;
};

}  // namespace

std::unique_ptr<IRenderBackend> CreateSdlRenderBackend(void* sdlWindow, bool vsync) {
    auto* window = static_cast<SDL_Window*>(sdlWindow);
    if (!window) {
        Log::Error("Render: no window for the SDL renderer");
        return nullptr;
    }
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Error(std::string("Render: cannot create an SDL renderer: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_unique<SdlRenderBackend>(renderer);
}

}  // namespace engine
