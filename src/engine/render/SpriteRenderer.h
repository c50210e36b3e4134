#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

// Draws a sprite as a quad through the object's full 3D transform, projected orthographically (a
// sprite turned about the vertical axis narrows to its edge). Draw order: sorting layer, sorting
// order, then the world z of the object (farther first).
class SpriteRenderer : public Component {
  public:
    void SetSprite(SpriteRef sprite) { _sprite = std::move(sprite); }
    const SpriteRef& sprite() const { return _sprite; }
    void SetColor(Color c) { _color = c; }
    Color color() const { return _color; }
    void SetSortingLayer(int sortingLayerId) { _sortingLayer = sortingLayerId; }
    int sortingLayer() const { return _sortingLayer; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    int sortingOrder() const { return _sortingOrder; }

    // Size of the quad in local world units (before the transform's scale); without it the sprite's
    // region divided by its pixels per unit.
    void SetSize(Vec2 worldUnits) { _size = worldUnits; }
    void ClearSize() { _size.reset(); }
    Vec2 size() const;

    // World z of the object, used for the draw order.
    float depth() const;
    // The quad's corners in world space: top left, top right, bottom right, bottom left of the image.
    std::array<Vec3, 4> WorldCorners() const;
    // The draw order key (see MakeSortKey): larger is drawn later, on top.
    std::uint64_t SortKey() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    SpriteRef _sprite;
    Color _color = Color::White();
    int _sortingLayer = 0;
    int _sortingOrder = 0;
    std::optional<Vec2> _size;
};

}  // namespace engine
