#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiSpace.h"

namespace engine {

class DrawList;

// What a UI layer hands to each graphic while it collects the frame's draw items.
struct UiDrawContext {
    DrawList& list;
    int sortingLayer = 0;
    int sortingOrder = 0;
    float alpha = 1;  // product of the group opacities above the graphic
    bool clipped = false;
    Rect clip;  // window pixels (origin top left): the RectMasks above, intersected
};

// Base of everything a UI layer draws (Image, Text). The drawn colour is color() * tint(): the colour
// belongs to the element (and to colour tweens), the tint to whoever decorates it (a Button's state).
class UiGraphic : public Component {
  public:
    Color color() const { return _color; }
    void SetColor(Color c) { _color = c; }
    Color tint() const { return _tint; }
    void SetTint(Color c) { _tint = c; }

    // Whether UiSystem::Raycast can hit this element.
    bool raycastTarget = true;

    // Appends this graphic's quads for a rect resolved to `space` (the rect is space.rect).
    virtual void Draw(UiDrawContext& context, const UiSpace& space) = 0;

  protected:
    Color DrawColor(const UiDrawContext& context) const {
        Color c = _color * _tint;
        c.a *= context.alpha;
        return c;
    }

  private:
    Color _color = Color::White();
    Color _tint = Color::White();
};

}  // namespace engine
