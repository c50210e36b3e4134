/*
 * Registers with the scene's RenderSystem while enabled, and derives the quad's size, corners and
 * sort key from the sprite and the transform.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteQuad.h"

namespace engine {

Vec2 SpriteRenderer::size() const {
    if (_size)
        return *_size;
    return _sprite ? _sprite->WorldSize() : Vec2{};
}

float SpriteRenderer::depth() const {
    return transform().position().z;
}

std::array<Vec3, 4> SpriteRenderer::WorldCorners() const {
    // Lends its centred default pivot when no sprite is set, so a size given through SetSize still
    // yields corners.
    static const Sprite kNoSprite;
    return SpriteWorldCorners(_sprite ? *_sprite : kNoSprite, size(), transform().LocalToWorld());
}

std::uint64_t SpriteRenderer::SortKey() const {
    return MakeSortKey(_sortingLayer, _sortingOrder, depth());
}

void SpriteRenderer::OnEnable() {
    // A scene without a RenderSystem is accepted; the renderer is then simply not registered.
    if (auto* render = scene().GetSystem<RenderSystem>())
        render->RegisterSprite(*this);
}

void SpriteRenderer::OnDisable() {
    if (auto* render = scene().GetSystem<RenderSystem>())
        render->UnregisterSprite(*this);
}

}  // namespace engine
