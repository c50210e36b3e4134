#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiSpace.h"

namespace engine {

class UiLayer;
class ProportionKeeper;

// Placement of a UI element inside its parent rect (the nearest UiRect above it, or the window for
// the layer's root).
//
// The anchors are fractions of the parent rect (0,0 lower left, 1,1 upper right). The lower offset is
// (left, bottom) from the lower anchor, the upper offset is (-right, -top) from the upper anchor, both
// in UI units; with equal anchors the offsets give the size, with stretched anchors they are insets.
// The pivot (fraction of the rect) is the point the local scale of the object's transform scales
// around; the scale carries down to the children. The transform's local position (x, y) is added to
// the rect's position in UI units, so position tweens and shakes move UI elements too.
//
// A new rect fills its parent (anchors 0..1, offsets 0). The screen rect is derived from the parents
// whenever it is asked for, so it always follows the window size and every change above.
class UiRect : public Component {
  public:
    Vec2 anchorMin() const { return _anchorMin; }
    Vec2 anchorMax() const { return _anchorMax; }
    Vec2 offsetMin() const { return _offsetMin; }
    Vec2 offsetMax() const { return _offsetMax; }
    Vec2 pivot() const { return _pivot; }

    void SetAnchors(Vec2 min, Vec2 max) {
        _anchorMin = min;
        _anchorMax = max;
    }
    void SetOffsets(Vec2 min, Vec2 max) {
        _offsetMin = min;
        _offsetMax = max;
    }
    void SetPivot(Vec2 pivot) { _pivot = pivot; }

    // Insets from the edges of the anchor box (positive values move the edge inwards for stretched
    // anchors).
    void SetLeft(float left) { _offsetMin.x = left; }
    void SetBottom(float bottom) { _offsetMin.y = bottom; }
    void SetRight(float right) { _offsetMax.x = -right; }
    void SetTop(float top) { _offsetMax.y = -top; }

    // Position of the pivot relative to the anchor reference point (the anchors blended by the pivot).
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);  // keeps sizeDelta
    // Size minus the anchor box's size (the plain size for point anchors).
    Vec2 sizeDelta() const { return _offsetMax - _offsetMin; }
    void SetSizeDelta(Vec2 sizeDelta);  // keeps anchoredPosition

    // Point anchors at `anchor` with the given size (UI units) and anchored position.
    void Place(Vec2 anchor, Vec2 size, Vec2 anchoredPosition = {0, 0});
    // Stretch over the whole parent with the given insets.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The nearest rect above, or null for a layer root.
    UiRect* parentRect() const;
    // The layer that draws this rect, or null when it is not under an enabled UiLayer.
    UiLayer* layer() const;

    // The rect in window pixels, origin top left, y down.
    Rect ScreenRect() const { return ResolveSpace().ScreenRect(); }
    // The rect's size in its own UI units (before the local scale).
    Vec2 size() const;
    bool ContainsScreenPoint(Vec2 windowPx) const { return ScreenRect().Contains(windowPx); }

    // The space of this rect's children, resolved from the layer down.
    UiSpace ResolveSpace() const;
    // The space of this rect's children given its parent's space (one step of ResolveSpace).
    UiSpace Resolve(const UiSpace& parent) const;

  private:
    friend class ProportionKeeper;
    Vec2 _anchorMin{0, 0};
    Vec2 _anchorMax{1, 1};
    Vec2 _offsetMin{0, 0};
    Vec2 _offsetMax{0, 0};
    Vec2 _pivot{0.5f, 0.5f};
    ProportionKeeper* _keeper = nullptr;
};

}  // namespace engine
