#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteQuad.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/backends/headless/HeadlessRenderBackend.h"

namespace engine {

namespace {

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
    if (!_backend)
        _backend = std::make_unique<HeadlessRenderBackend>();
}

RenderSystem::~RenderSystem() = default;

void RenderSystem::SetScreenSize(int width, int height) {
    _width = std::max(1, width);
    _height = std::max(1, height);
}

Camera* RenderSystem::mainCamera() const {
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
        item.depth = world.m[3][2];
        item.source = renderer;
    }
    for (IDrawProvider* provider : _providers)
        provider->CollectDrawItems(_list);
    _list.Sort();
}

void RenderSystem::Step(Scene& /*scene*/) {
    BuildDrawList();
    _backend->Present(_list, backgroundColor(), _width, _height);
    ++_frames;
}

bool RenderSystem::SaveScreenshot(const std::string& path) const {
    return _backend->SaveScreenshot(_list, backgroundColor(), _width, _height, path);
}

}  // namespace engine
