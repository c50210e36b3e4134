#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

class UiRect;

// A scroll view: the `content` rect moves inside the `viewport` rect (the view's own rect when unset)
// as the touch drags it, keeps going after a fling and slows down, and stops at the ends (clamped: it
// never moves past the first or last row). The content hangs from the viewport's top left; its size
// is its own (a GridLayout with fitHeight sets it). Put a RectMask on the viewport to clip it.
//
// The normalised position is 0..1 per axis: vertically 1 shows the top of the content and 0 its
// bottom, horizontally 0 the left end and 1 the right end; with nothing to scroll an axis reads 1
// (vertical) or 0 (horizontal). onValueChanged carries it whenever it changes (drag, fling, a set, a
// change of the content's size), at most once per frame from the frame update.
class ScrollView : public Component {
  public:
    UiRect* content = nullptr;
    UiRect* viewport = nullptr;
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity kept after one second of a fling

    Event<Vec2> onValueChanged;

    Vec2 normalizedPosition() const;
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    // Jumps there at once (clamped to 0..1) and stops a fling.
    void SetNormalizedPosition(Vec2 position);
    void SetVerticalNormalizedPosition(float y);
    void SetHorizontalNormalizedPosition(float x);

    // UI units per second of the running fling.
    Vec2 velocity() const { return _velocity; }
    bool isDragging() const { return _dragging; }
    // How far the content can move on each axis, UI units.
    Vec2 ScrollRange() const;

    bool HandlesDrag() const override { return true; }
    void OnInitializePotentialDrag(const PointerEvent& e) override;
    void OnBeginDrag(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnEndDrag(const PointerEvent& e) override;
    void OnStart() override;
    void OnUpdate() override;

  protected:
    // The scroll view's own handling, which NestedScrollView calls when the drag is its own.
    void ScrollBeginDrag();
    void ScrollDrag(const PointerEvent& e);
    void ScrollEndDrag();

  private:
    UiRect* View() const;
    // Content offset: x how far it moved left, y how far up (UI units, 0 at the top left).
    Vec2 Offset() const;
    void SetOffset(Vec2 offset);
    Vec2 Clamp(Vec2 offset) const;
    static Vec2 ClampTo(Vec2 offset, Vec2 range);
    Vec2 NormalizedAt(Vec2 range) const;
    void PrepareContent();
    void NotifyIfChanged();
    void NotifyAt(Vec2 range);

    Vec2 _velocity{0, 0};
    bool _dragging = false;
    bool _notified = false;
    Vec2 _lastNotified{0, 0};
};

}  // namespace engine
