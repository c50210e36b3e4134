#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiSpace.h"

namespace engine {

class SceneObject;
class UiRect;
class UiScaler;

// A UI canvas: the tree of UI rects below this object, drawn over the whole window. The root (this
// object) covers the window; a UiScaler on the same object sets the UI units (else 1 unit = 1 pixel).
// The layer is on while its object is active and the component enabled. Its items go into the
// RenderSystem's one draw list under the layer's sorting layer and order, so UI layers and world
// sprites interleave by those keys; within the layer parents are drawn before their children and
// siblings in sibling order. A nested UiLayer draws its own subtree.
class UiLayer : public Component, public IDrawProvider {
  public:
    void SetSortingLayer(int sortingLayerId) { _sortingLayer = sortingLayerId; }
    int sortingLayer() const { return _sortingLayer; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    int sortingOrder() const { return _sortingOrder; }

    // Window pixels per UI unit (from the UiScaler on this object, else 1).
    float scaleFactor() const;
    // The window size in pixels (from the RenderSystem, else the UiSystem's own setting).
    Vec2 windowSize() const;
    // The space of the root's children: the whole window in UI units.
    UiSpace RootSpace() const;

    void CollectDrawItems(DrawList& list) override;

    // The topmost raycast target of this layer under the point, or null.
    SceneObject* Raycast(Vec2 windowPx) const;

    // Order in which layers were switched on; later layers win ties of sorting layer and order.
    std::uint64_t enableSerial() const { return _enableSerial; }

    void OnEnable() override;
    void OnDisable() override;

    // Moves whenever RootSpace() gives another space than the last time it was worked out. A serial
    // that stands means the same root space; asked by every kept rect's check (RootSerialIs, which
    // looks at the root space's settings first).
    std::uint64_t rootSerial() const { return _rootKept.serial; }
    bool RootSerialIs(std::uint64_t serial) const;

  private:
    // What the root space is worked out from: the window, the enabled scaler (or none) and the widest
    // layout aspect; and whether the kept root space was worked out from these (and the scaler's
    // settings as they are now).
    struct RootSettings {
        Vec2 window;
        const UiScaler* scaler = nullptr;
        float widest = 0;
    };
    RootSettings CurrentRootSettings() const;
    bool KeptFor(const RootSettings& now) const;
    // The UiScaler on this object (GetComponent's answer), found again after a component was attached
    // anywhere: the root space is asked for by every kept layout's check.
    const UiScaler* Scaler() const;

    mutable const UiScaler* _scaler = nullptr;
    mutable std::uint64_t _scalerAttach = 0;  // the scene's attach version when found (0: never)
    // The last root space and everything it was worked out from (bit for bit): asked for many times a
    // frame, it changes with the window or the scaler's settings.
    struct RootKept {
        bool valid = false;
        Vec2 window;
        const UiScaler* scaler = nullptr;  // enabled, or none
        Vec2 reference;
        float match = 0;
        float widest = 0;
        UiSpace space;
        std::uint64_t serial = 0;
    };
    mutable RootKept _rootKept;
    int _sortingLayer = 0;
    int _sortingOrder = 0;
    std::uint64_t _enableSerial = 0;
};

}  // namespace engine
