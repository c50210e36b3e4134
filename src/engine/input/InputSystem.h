#pragma once

#include <bitset>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/PointerEvent.h"
#include "engine/core/Scene.h"
#include "engine/input/Key.h"
#include "engine/physics/PhysicsLayers.h"

namespace engine {

class TriggerArea;

// Turns raw pointer and key events into the pointer hooks of components and per-frame key state
// (FramePhase::Input). Components reach it through scene().GetSystem<InputSystem>().
//
// The app pushes raw events between frames; Step handles them in the order they came. One touch is
// tracked (the mouse is that touch). A press goes first to the UI (UiSystem::Raycast); when no UI
// element takes it, to the topmost world TriggerArea under the pointer through the main camera (draw
// order of the object's SpriteRenderer: sorting layer, sorting order, nearer z; objects without a
// renderer rank below those with one). The pressed object then receives, on its active components:
//   press:                      OnPointerDown, then (world only) OnMouseDown
//   every later frame held:     OnPointerDrag, then (world only) OnMouseDrag
//   release:                    OnPointerUp, then (world) OnMouseUp, or (UI) OnPointerClick when
//                               the release is over the same raycast target
// each once per touch. An object destroyed or deactivated mid-touch hears nothing more.
//
// UI drags: on a UI press the nearest object at or above the hit element with a drag-handling
// component (Component::HandlesDrag) becomes the drag target and gets OnInitializePotentialDrag. Once
// the touch has moved dragThreshold window pixels from the press it gets OnBeginDrag, and the pressed
// element gets OnPointerUp at once and no click at the release (a scroll started on a button does not
// press it); then OnDrag on every frame the touch moved, and OnEndDrag at the release.
class InputSystem : public SceneSystem {
  public:
    // Raw events, window pixels with the origin at the top left.
    void PushPointerDown(Vec2 px);
    void PushPointerMove(Vec2 px);
    void PushPointerUp(Vec2 px);
    void PushKeyDown(Key key);
    void PushKeyUp(Key key);

    void Step(Scene& scene) override;
    void OnObjectDeactivated(SceneObject& object) override;
    void OnObjectDestroyed(SceneObject& object) override;

    // Key state. GetKeyDown/GetKeyUp are true only during the frame in which the change happened.
    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    // Escape or the Android back key went down this frame.
    bool BackKeyDown() const;

    // The pointer's last known position (window pixels) and whether the touch is held.
    Vec2 pointerPosition() const { return _position; }
    bool pointerHeld() const { return _held; }
    // The touch went down / up during this frame.
    bool pointerDownThisFrame() const { return _downThisFrame; }
    bool pointerUpThisFrame() const { return _upThisFrame; }

    // The object that took the current touch (null when none, or when it went away mid-touch).
    SceneObject* pressedObject() const { return _target; }
    bool pressedIsUi() const { return _targetIsUi; }

    // Physics layers whose trigger areas can take world presses (all by default).
    std::uint32_t worldLayerMask = PhysicsLayers::kAllLayers;

    // Window pixels the touch must move from the press before a UI drag begins.
    float dragThreshold = 10;
    // A UI drag is running (begun and not yet ended).
    bool dragging() const { return _dragging; }

    // The topmost world trigger area at a window point (null when none); used for presses.
    TriggerArea* PickWorldArea(Scene& scene, Vec2 px);

  private:
    enum class RawKind : std::uint8_t { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };
    struct RawEvent {
        RawKind kind;
        Vec2 position;
        Key key;
    };

    void Press(Scene& scene, Vec2 px);
    void Release(Scene& scene, Vec2 px);
    void Drag();
    PointerEvent MakeEvent() const;
    bool TargetAlive() const;
    void ForgetTarget();
    void UpdateUiDrag(const PointerEvent& e);
    static bool Alive(const SceneObject* object);
    static SceneObject* FindDragHandler(SceneObject* from);

    std::vector<RawEvent> _queue;
    std::vector<RawEvent> _processing;      // swapped with the queue each step
    std::vector<TriggerArea*> _candidates;  // reused by PickWorldArea
    std::bitset<kKeyCount> _keys, _keysDown, _keysUp;

    Vec2 _position{0, 0};
    Vec2 _pressPosition{0, 0};
    Vec2 _lastFramePosition{0, 0};  // position at the previous delivery, for deltas
    bool _held = false;
    bool _downThisFrame = false;
    bool _upThisFrame = false;
    SceneObject* _target = nullptr;
    bool _targetIsUi = false;
    SceneObject* _dragTarget = nullptr;  // gets the UI drag events of this touch
    bool _dragging = false;
    bool _pressCancelled = false;  // a drag took the touch from the pressed element
};

}  // namespace engine
