#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/DrawList.h"
#include "engine/render/OrthoProjection.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;
class SpriteRenderer;

// Draws the scene once per frame (FramePhase::Render): every enabled SpriteRenderer of an active object
// and every registered draw provider (UI layers, particles) go into one draw list, sorted by sorting
// layer, sorting order, farther z first, then submission order, and handed to the backend.
class RenderSystem : public SceneSystem {
  public:
    // Without a backend the system uses a HeadlessRenderBackend.
    explicit RenderSystem(std::unique_ptr<IRenderBackend> backend = nullptr);
    ~RenderSystem() override;

    // The window size in pixels (clamped to at least 1x1).
    void SetScreenSize(int width, int height);
    int screenWidth() const { return _width; }
    int screenHeight() const { return _height; }

    // The explicitly chosen camera if any, else the first enabled camera registered; may be null.
    Camera* mainCamera() const;
    void SetMainCamera(Camera* camera) { _explicitCamera = camera; }
    // The projection of the main camera (a default one, size 5 at the origin, without a camera).
    OrthoProjection Projection() const;

    void RegisterSprite(SpriteRenderer& sprite);
    void UnregisterSprite(SpriteRenderer& sprite);
    void RegisterCamera(Camera& camera);
    void UnregisterCamera(Camera& camera);
    void RegisterProvider(IDrawProvider& provider);
    void UnregisterProvider(IDrawProvider& provider);

    // Builds and sorts the frame's draw list (without presenting it).
    void BuildDrawList();
    void Step(Scene& scene) override;

    // The list of the last frame, in draw order.
    const DrawList& lastDrawList() const { return _list; }
    Color backgroundColor() const;

    // Writes the last frame as a PNG of the screen size, drawn by the backend (the headless one replays
    // it in a software renderer, so it works without a display). False (with a log line) when the
    // file cannot be written.
    bool SaveScreenshot(const std::string& path) const;

    IRenderBackend& backend() { return *_backend; }
    std::int64_t framesRendered() const { return _frames; }

  private:
    std::unique_ptr<IRenderBackend> _backend;
    std::vector<SpriteRenderer*> _sprites;
    std::vector<Camera*> _cameras;
    std::vector<IDrawProvider*> _providers;
    Camera* _explicitCamera = nullptr;
    DrawList _list;
    int _width = 1;
    int _height = 1;
    std::int64_t _frames = 0;
};

}  // namespace engine
