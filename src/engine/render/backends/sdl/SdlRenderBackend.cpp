#include "engine/render/backends/sdl/SdlRenderBackend.h"

#include <SDL.h>

#include <memory>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <unordered_set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"
#include "engine/render/backends/sdl/SdlPainter.h"

namespace engine {

namespace {

class SdlTextureHandle;

// The heaps keep as free pages what start-up let go of (the build's scratch, the picture workers'
// reading buffers, each thread's in a heap of its own), and the first frame then adds the start
// screen's uploads on top: giving those pages back to the system before and after the first frame
// keeps the process's high-water mark down. Later frames leave it to malloc's own trimming.
void GiveBackFreePages() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

// The renderer's uploads that engine textures still hold. SDL frees a renderer's textures with the
// renderer, so handles only touch their SDL texture while this lives.
struct Uploads {
    SDL_Renderer* renderer = nullptr;
    bool canReadBack = false;  // the renderer draws into target textures, so uploads can be read back
    std::unordered_set<SdlTextureHandle*> live;
};

// The SDL texture cached in an engine texture.
class SdlTextureHandle : public TextureHandle {
  public:
    SdlTextureHandle(SDL_Texture* t, int w, int h, const Texture& source,
                     const std::shared_ptr<Uploads>& uploads)
        : texture(t), width(w), height(h), source(&source), _uploads(uploads) {
        uploads->live.insert(this);
    }
    ~SdlTextureHandle() override {
        if (auto uploads = _uploads.lock()) {
            uploads->live.erase(this);
            if (texture)
                SDL_DestroyTexture(texture);
        }
    }
    bool ReadBack(std::vector<std::uint8_t>& rgba) const override {
        auto uploads = _uploads.lock();
        return uploads && uploads->canReadBack && texture &&
               ReadSdlTexture(uploads->renderer, texture, width, height, rgba);
    }
    bool CanReadBack() const override {
        auto uploads = _uploads.lock();
        return uploads && uploads->canReadBack;
    }

    SDL_Texture* texture;
    int width;
    int height;
    bool opaque = false;    // every pixel of the upload has alpha 255
    const Texture* source;  // the texture owning this handle

  private:
    std::weak_ptr<Uploads> _uploads;
};

class SdlRenderBackend : public IRenderBackend, private SdlTextureSource {
  public:
    SdlRenderBackend(SDL_Renderer* renderer, bool releasePixels)
        : _renderer(renderer), _uploads(std::make_shared<Uploads>()) {
        _uploads->renderer = renderer;
        _uploads->canReadBack = SDL_RenderTargetSupported(renderer) == SDL_TRUE;
        _releasePixels = releasePixels && _uploads->canReadBack;
        SDL_RendererInfo info{};
        _leaveOutHidden =
            SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    }
    ~SdlRenderBackend() override {
        // Textures outliving the renderer (shared ones, kept in caches) get their released pixels back
        // while it can still read them, for whoever draws them next.
        if (_drawnAfterClose) {
            for (SdlTextureHandle* handle : _uploads->live) {
                if (handle->source->pixelsReleased())
                    handle->source->pixels();
            }
        }
        _uploads.reset();  // textures still held by engine textures must not touch the renderer now
        SDL_DestroyRenderer(_renderer);
    }

    void Present(const DrawList& list, Color background, int screenWidth, int screenHeight) override {
        int outW = 0, outH = 0;
        if (SDL_GetRendererOutputSize(_renderer, &outW, &outH) == 0 && screenWidth > 0 && screenHeight > 0) {
            // The window may have more pixels than the screen size given (high-DPI displays).
            SDL_RenderSetScale(_renderer, static_cast<float>(outW) / static_cast<float>(screenWidth),
                               static_cast<float>(outH) / static_cast<float>(screenHeight));
        }
        const bool first = !_presented;
        if (first)
            GiveBackFreePages();
        _painter.Paint(_renderer, list, background, *this, _leaveOutHidden);
        SDL_RenderPresent(_renderer);
        LetGoOfUploadScratch();
        _presented = true;
        if (first)
            GiveBackFreePages();
    }
    const char* name() const override { return "sdl"; }
    void NothingDrawnAfterClose() override { _drawnAfterClose = false; }

    // Drawn by this renderer into a target texture of the screen size, from the textures it holds
    // (whose CPU pixels may be released).
    bool SaveScreenshot(const DrawList& list, Color background, int width, int height,
                        const std::string& path) override {
        if (!_uploads->canReadBack)
            return IRenderBackend::SaveScreenshot(list, background, width, height, path);
        if (width <= 0 || height <= 0) {
            Log::Error("Screenshot: no screen size");
            return false;
        }
        SDL_Texture* target =
            SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!target) {
            Log::Error(std::string("Screenshot: cannot create a target texture: ") + SDL_GetError());
            return false;
        }
        SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
        bool ok = SDL_SetRenderTarget(_renderer, target) == 0;
        if (ok) {
            _painter.Paint(_renderer, list, background, *this, _leaveOutHidden);
            LetGoOfUploadScratch();
            ok =
                SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
        }
        if (!ok)
            Log::Error(std::string("Screenshot: cannot read the frame back: ") + SDL_GetError());
        SDL_SetRenderTarget(_renderer, previous);
        SDL_DestroyTexture(target);
        return ok && SaveRgbaPng(rgba, width, height, path);
    }

  private:
    SDL_Texture* Get(const Texture& texture) override {
        SdlTextureHandle* handle = Upload(texture);
        return handle ? handle->texture : nullptr;
    }
    bool Opaque(const Texture& texture) override {
        const SdlTextureHandle* handle = Upload(texture);
        return handle && handle->opaque;
    }

    // The texture's upload of its current version, made now if need be (null when that fails).
    SdlTextureHandle* Upload(const Texture& texture) {
        auto* handle = dynamic_cast<SdlTextureHandle*>(texture.backendHandle());
        if (handle && handle->owner == this) {
            if (handle->version == texture.version())
                return handle;
            if (handle->width == texture.width() && handle->height == texture.height() &&
                UpdateSdlTexture(handle->texture, texture, &_uploadScratch, &handle->opaque)) {
                handle->version = texture.version();
                Uploaded(texture);
                return handle;
            }
        }
        bool opaque = false;
        SDL_Texture* made = CreateSdlTexture(_renderer, texture, &_uploadScratch, &opaque);
        if (!made)
            return nullptr;
        auto fresh =
            std::make_unique<SdlTextureHandle>(made, texture.width(), texture.height(), texture, _uploads);
        fresh->owner = this;
        fresh->version = texture.version();
        fresh->opaque = opaque;
        SdlTextureHandle* kept = fresh.get();
        texture.SetBackendHandle(std::move(fresh));
        Uploaded(texture);
        return kept;
    }

    // The frame's uploads unpacked their packed pictures into one buffer; it is not kept between frames
    // (most frames upload nothing).
    void LetGoOfUploadScratch() {
        if (_uploadScratch.capacity() > 0)
            std::vector<std::uint8_t>().swap(_uploadScratch);
    }

    // The SDL texture now holds the picture: the CPU copy is not needed twice.
    void Uploaded(const Texture& texture) const {
        if (_releasePixels)
            texture.ReleasePixels();
    }

    SDL_Renderer* _renderer;
    std::shared_ptr<Uploads> _uploads;
    bool _releasePixels = false;
    bool _presented = false;       // a frame was shown
    bool _leaveOutHidden = false;  // items under opaque ones are not drawn (SdlPainter::Paint)
    bool _drawnAfterClose = true;
    std::vector<std::uint8_t> _uploadScratch;
    SdlPainter _painter;
};

// Software GL drivers compile their shaders for a way of drawing when it is first used, with a few MB
// of scratch they let go of once done. Drawing one tiny blended quad of each kind the painter draws
// (textured and plain) while the renderer is made has that compile done then, beside the game's build,
// instead of in the first frame on top of the start screen's uploads; the first frame clears the
// buffer it drew to.
void CompileDrawingAhead(SDL_Renderer* renderer) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 2, 2);
    if (!texture)
        return;
    const std::uint8_t pixels[16] = {};
    SDL_UpdateTexture(texture, nullptr, pixels, 8);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const SDL_Color c{255, 255, 255, 0};
    const SDL_Vertex quad[4] = {
        {{0, 0}, c, {0, 0}}, {{2, 0}, c, {1, 0}}, {{2, 2}, c, {1, 1}}, {{0, 2}, c, {0, 1}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, quad, 4, indices, 6);
    SDL_RenderGeometry(renderer, nullptr, quad, 4, indices, 6);
    SDL_RenderFlush(renderer);
    SDL_DestroyTexture(texture);
    GiveBackFreePages();
}

}  // namespace

std::unique_ptr<IRenderBackend> CreateSdlRenderBackend(void* sdlWindow, bool vsync, bool releasePixels) {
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
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0)
        CompileDrawingAhead(renderer);
    return std::make_unique<SdlRenderBackend>(renderer, releasePixels);
}

}  // namespace engine
