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
//
// A frame whose picture is the one already shown (the same items, textures at the same versions, the
// same background and screen size) is not handed to the backend again: a still table costs no drawing.
// RequestPresent() forces the next frame out, for a window whose shown picture was lost (exposed,
// restored). With SetBuildOnDemand(true) (headless runs, where nothing is shown) frames build no list
// at all: the list is built when it is looked at (lastDrawList(), a screenshot).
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

    // The next frame is presented even if its picture did not change.
    void RequestPresent() { _mustPresent = true; }
    // Frames only mark the list out of date; it is built when asked for.
    void SetBuildOnDemand(bool onDemand) { _buildOnDemand = onDemand; }

    // The list of the last frame, in draw order (built now when frames build on demand).
    const DrawList& lastDrawList() const;
    Color backgroundColor() const;

    // Writes the last frame as a PNG of the screen size, drawn by the backend (the headless one replays
    // it in a software renderer, so it works without a display). False (with a log line) when the
    // file cannot be written.
    bool SaveScreenshot(const std::string& path) const;

    IRenderBackend& backend() { return *_backend; }
    // Draws with `backend` from the next frame on (null: the headless one). The next frame is
    // presented whatever it shows.
    void SetBackend(std::unique_ptr<IRenderBackend> backend);
    std::int64_t framesRendered() const { return _frames; }
    // Frames handed to the backend (unchanged pictures are not).
    std::int64_t framesPresented() const { return _presented; }

  private:
    // What decides whether a drawn item looks the same as last frame's.
    struct ShownItem {
        Vec2 corners[4];
        Vec2 uvs[4];
        Color color;
        std::uint64_t texture = 0;  // Texture::id(), 0 for a solid quad
        std::uint32_t version = 0;
        bool clipped = false;
        Rect clip;
        bool operator==(const ShownItem&) const = default;
    };
    // Whether the list just built shows what was presented last; remembers it when not.
    bool SameAsShown(Color background);

    std::unique_ptr<IRenderBackend> _backend;
    std::vector<SpriteRenderer*> _sprites;
    std::vector<Camera*> _cameras;
    std::vector<IDrawProvider*> _providers;
    Camera* _explicitCamera = nullptr;
    DrawList _list;
    bool _listStale = false;
    bool _buildOnDemand = false;
    bool _mustPresent = true;
    std::vector<ShownItem> _shown;
    Color _shownBackground;
    int _shownWidth = 0;
    int _shownHeight = 0;
    int _width = 1;
    int _height = 1;
    std::int64_t _frames = 0;
    std::int64_t _presented = 0;
};

}  // namespace engine
