/*
 * Turns the registered sprites and draw providers into one sorted list and hands it to the backend
 * when the picture differs from the last one presented. Step drives this: BuildDrawList fills
 * _list, SameAsShown compares it with the _shown snapshot and updates that snapshot, and Present
 * follows on a difference or a pending _mustPresent. When building on demand, Step only marks the
 * list stale and lastDrawList builds it later. The registration lists hold raw pointers, so an
 * object must unregister before it is destroyed.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteQuad.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/backends/headless/HeadlessRenderBackend.h"

namespace engine {

namespace {

// Ignores a pointer already listed: a duplicate would be drawn twice, and one entry would remain
// after a single unregister.
template <class T>
void AddOnce(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

// Keeps the others in their order: registration order is the submission order of equal keys.
template <class T>
void RemoveKeepingOrder(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end())
        list.erase(it);
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<IRenderBackend> backend) : _backend(std::move(backend)) {
    // Together with the same fallback in SetBackend this keeps _backend non-null, so other methods
    // use it unchecked.
    if (!_backend)
        _backend = std::make_unique<HeadlessRenderBackend>();
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetBackend(std::unique_ptr<IRenderBackend> backend) {
    _backend = backend ? std::move(backend) : std::make_unique<HeadlessRenderBackend>();
    // Clearing the snapshot is not enough by itself: an empty draw list would still compare equal
    // to it, so _mustPresent is set as well.
    _shown.clear();
    _mustPresent = true;
}

void RenderSystem::SetScreenSize(int width, int height) {
    _width = std::max(1, width);
    _height = std::max(1, height);
}

Camera* RenderSystem::mainCamera() const {
    // The chosen camera wins even while disabled; only the fallback search below asks whether a
    // camera is active.
    if (_explicitCamera)
        return _explicitCamera;
    for (Camera* c : _cameras) {
        if (c->isActiveAndEnabled())
            return c;
    }
    return nullptr;
}

OrthoProjection RenderSystem::Projection() const {
    OrthoProjection p;
    if (const Camera* camera = mainCamera())
        p = camera->Projection();
    // The screen size comes from this system, replacing whatever the camera's projection carries.
    p.screenWidth = _width;
    p.screenHeight = _height;
    return p;
}

Color RenderSystem::backgroundColor() const {
    const Camera* camera = mainCamera();
    return camera ? camera->backgroundColor : Color::Black();
}

void RenderSystem::RegisterSprite(SpriteRenderer& sprite) {
    AddOnce(_sprites, &sprite);
}

void RenderSystem::UnregisterSprite(SpriteRenderer& sprite) {
    RemoveKeepingOrder(_sprites, &sprite);
}

void RenderSystem::RegisterCamera(Camera& camera) {
    AddOnce(_cameras, &camera);
}

void RenderSystem::UnregisterCamera(Camera& camera) {
    RemoveKeepingOrder(_cameras, &camera);
    // The explicit choice must go too, or mainCamera() would return a dangling pointer once the
    // camera is destroyed.
    if (_explicitCamera == &camera)
        _explicitCamera = nullptr;
}

void RenderSystem::RegisterProvider(IDrawProvider& provider) {
    AddOnce(_providers, &provider);
}

void RenderSystem::UnregisterProvider(IDrawProvider& provider) {
    RemoveKeepingOrder(_providers, &provider);
}

void RenderSystem::BuildDrawList() {
    _listStale = false;
    _list.Clear();
    const OrthoProjection projection = Projection();
    for (const SpriteRenderer* renderer : _sprites) {
        const SpriteRef& sprite = renderer->sprite();
        if (!sprite || !renderer->isActiveAndEnabled())
            continue;
        const Mat4& world = renderer->transform().LocalToWorld();
        DrawItem& item = _list.Add();
        WriteSpriteQuad(item, *sprite, renderer->size(), world, projection);
        item.color = renderer->color();
        item.sortingLayer = renderer->sortingLayer();
        item.sortingOrder = renderer->sortingOrder();
        // Row 3 of the matrix holds the translation, so this is the object's world z.
        item.depth = world.m[3][2];
        item.source = renderer;
    }
    // Providers append after the sprites, so at equal sort keys their items are drawn over them.
    for (IDrawProvider* provider : _providers)
        provider->CollectDrawItems(_list);
    _list.Sort();
}

const DrawList& RenderSystem::lastDrawList() const {
    // Building the list changes no state anyone sees but the list itself, which this call returns.
    if (_listStale)
        const_cast<RenderSystem*>(this)->BuildDrawList();
    return _list;
}

bool RenderSystem::SameAsShown(Color background) {
    const auto& items = _list.items();
    bool same = background == _shownBackground && _width == _shownWidth && _height == _shownHeight &&
                items.size() == _shown.size();
    // Resized before the loop so that _shown[i] exists for every item; a changed count has already
    // made `same` false.
    _shown.resize(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        ShownItem shown;
        std::copy(std::begin(item.corners), std::end(item.corners), shown.corners);
        std::copy(std::begin(item.uvs), std::end(item.uvs), shown.uvs);
        shown.color = item.color;
        // Id and version are compared instead of the pointer, since a new texture can reuse a
        // freed address and SetPixels changes the picture in place.
        if (item.texture) {
            shown.texture = item.texture->id();
            shown.version = item.texture->version();
        }
        shown.clipped = item.clipped;
        // The clip is copied only when it applies, so a leftover rectangle in an unclipped item
        // does not count as a change.
        if (item.clipped)
            shown.clip = item.clip;
        if (same && shown == _shown[i])
            continue;
        // From the first difference on, entries are overwritten without comparing. With five items
        // and the third changed, items 0 and 1 are kept and items 2 to 4 are rewritten.
        same = false;
        _shown[i] = shown;
    }
    _shownBackground = background;
    _shownWidth = _width;
    _shownHeight = _height;
    return same;
}

void RenderSystem::Step(Scene& /*scene*/) {
    ++_frames;
    if (_buildOnDemand) {
        _listStale = true;
        return;
    }
    BuildDrawList();
    const Color background = backgroundColor();
    // SameAsShown must stay on the left: with _mustPresent tested first, a forced frame would skip
    // the snapshot update.
    if (SameAsShown(background) && !_mustPresent)
        return;
    _mustPresent = false;
    _backend->Present(_list, background, _width, _height);
    ++_presented;
}

bool RenderSystem::SaveScreenshot(const std::string& path) const {
    return _backend->SaveScreenshot(lastDrawList(), backgroundColor(), _width, _height, path);
}

}  // namespace engine
