#pragma once

#include <memory>

#include "engine/ui/UiGraphic.h"

namespace engine {

struct Sprite;
class Texture;
using SpriteRef = std::shared_ptr<const Sprite>;

// A textured quad filling its rect, tinted by its colour. Without a sprite it is a solid colour quad
// (drawn with a shared 1x1 white texture). With preserveAspect the sprite keeps its aspect, fitted and
// centred inside the rect.
//
// A sprite with a border is drawn nine-sliced (nine quads): one texture pixel of the border covers one
// UI unit, so the corners keep their size whatever the rect's size, the edges stretch along their
// side and the centre both ways. When the rect is smaller than two opposite borders, those borders
// shrink in proportion to fit it. preserveAspect does not apply to such a sprite: it is made to
// stretch.
class Image : public UiGraphic {
  public:
    void SetSprite(SpriteRef sprite) { _sprite = std::move(sprite); }
    const SpriteRef& sprite() const { return _sprite; }
    bool preserveAspect = false;

    void Draw(UiDrawContext& context, const UiSpace& space) override;

    // The rect (in the space's units) the image actually covers inside `rect`.
    Rect DrawnRect(Rect rect) const;

    // The shared 1x1 white texture used for solid colour quads.
    static const std::shared_ptr<Texture>& WhiteTexture();

  private:
    void DrawSliced(UiDrawContext& context, const UiSpace& space, Rect screen, Color color);

    SpriteRef _sprite;
};

}  // namespace engine
