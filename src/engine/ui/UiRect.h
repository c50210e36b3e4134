#pragma once

#include <cstdint>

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
// whenever it is asked for, so it always follows the window size and every change above. The derived
// space is kept while nothing it depends on moved: the scene's layout version (every setter here, the
// local position and scale of a rect's object, re-parenting and attaching move it) and the root space of
// the layer above (window size and scaler, compared by value). Below a ProportionKeeper nothing is kept,
// as its public fields change without notice.
class UiRect : public Component {
  public:
    Vec2 anchorMin() const { return _anchorMin; }
    Vec2 anchorMax() const { return _anchorMax; }
    Vec2 offsetMin() const { return _offsetMin; }
    Vec2 offsetMax() const { return _offsetMax; }
    Vec2 pivot() const { return _pivot; }

    void SetAnchors(Vec2 min, Vec2 max) { Assign(min, max, _offsetMin, _offsetMax); }
    void SetOffsets(Vec2 min, Vec2 max) { Assign(_anchorMin, _anchorMax, min, max); }
    void SetPivot(Vec2 pivot);

    // Insets from the edges of the anchor box (positive values move the edge inwards for stretched
    // anchors).
    void SetLeft(float left) { SetOffsets({left, _offsetMin.y}, _offsetMax); }
    void SetBottom(float bottom) { SetOffsets({_offsetMin.x, bottom}, _offsetMax); }
    void SetRight(float right) { SetOffsets(_offsetMin, {-right, _offsetMax.y}); }
    void SetTop(float top) { SetOffsets(_offsetMin, {_offsetMax.x, -top}); }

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
    // A resolved space with what it was derived from: the layer at the top of the chain (null when none)
    // and the serial of that layer's root space; `keepable` is false below an enabled ProportionKeeper.
    struct Resolved {
        UiSpace space;
        const UiLayer* layer = nullptr;
        std::uint64_t rootSerial = 0;
        bool keepable = true;
    };
    // _kept, resolved again first unless it still holds.
    const Resolved& Fresh() const;
    static Resolved ResolveAbove(const SceneObject& object);
    // Anchors and offsets together; moves the layout version when any of them changes.
    void Assign(Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin, Vec2 offsetMax);
    void PlacementChanged();

    Vec2 _anchorMin{0, 0};
    Vec2 _anchorMax{1, 1};
    Vec2 _offsetMin{0, 0};
    Vec2 _offsetMax{0, 0};
    Vec2 _pivot{0.5f, 0.5f};
    ProportionKeeper* _keeper = nullptr;
    mutable Resolved _kept;
    mutable std::uint64_t _keptVersion = 0;  // the layout version _kept holds for (0: none)
};

}  // namespace engine
