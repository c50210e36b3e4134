#pragma once

#include "engine/core/PointerEvent.h"
#include "engine/routine/Routine.h"

namespace engine {

class Scene;
class SceneObject;
class Transform;
class TriggerArea;

// Behaviour attached to a scene object. The scene calls the hooks below; every hook is optional.
//
// Lifecycle: OnCreate once, when the object is first active (at scene start, or at once for objects
// made at run time); OnEnable/OnDisable whenever the component becomes active-and-enabled or stops
// being so; OnStart once before its first OnUpdate; OnDestroy when its object is destroyed (deferred to
// the end of the frame).
class Component {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    SceneObject& object() const { return *_object; }
    // Both kept from the attach: asked for by many components in every frame.
    Transform& transform() const { return *_transform; }
    Scene& scene() const { return *_scene; }

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and created.
    bool isActiveAndEnabled() const { return _enabledCalled; }

    // Routines run on this component; they stop when the object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);  // clears the handle
    void StopAllRoutines();

    // Lifecycle hooks.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnStart() {}
    // The empty default marks the component as one without an update of its own, so that the scene
    // stops calling it (an override must not call this one).
    virtual void OnUpdate() { _noOwnUpdate = true; }
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}
    virtual void OnDestroy() {}

    // Pointer events of the UI event system, sent to the components of the UI element or world
    // trigger area that took the press.
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerDrag(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    // Drag events of the UI event system. They go to the nearest object at or above the pressed UI
    // element that has a component answering true to HandlesDrag: the potential-drag notice on the
    // press, begin once the touch has moved past the drag threshold (the press on the element is then
    // cancelled: it gets its pointer-up and no click), a drag on every later frame the touch moves, and
    // the end on release.
    virtual bool HandlesDrag() const { return false; }
    virtual void OnInitializePotentialDrag(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
    // Collider mouse events of a world trigger area (a touch counts as the mouse).
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    // Physics contacts between trigger areas.
    virtual void OnAreaEnter(TriggerArea& /*other*/) {}
    virtual void OnAreaLeave(TriggerArea& /*other*/) {}

  protected:
    // From inside OnUpdate: the update has nothing to do until a component is attached anywhere, an
    // object destroyed or re-parented, or this component switched on again; the scene stops calling it
    // until then. For an update whose work depends on nothing else (a no-op in every frame between).
    void SleepUntilStructureChanges();

  private:
    friend class SceneObject;
    friend class Scene;
    // Every change of _enabledCalled goes through here, so the scene's list of updates sees it.
    void MarkEnabledCalled(bool called);

    SceneObject* _object = nullptr;
    Scene* _scene = nullptr;
    Transform* _transform = nullptr;
    bool _enabled = true;
    bool _created = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool _noOwnUpdate = false;    // OnUpdate is the empty default (found on its first call)
    bool _sleeping = false;       // SleepUntilStructureChanges: left out of the updates
    int _updaterSlot = -1;        // its place in the scene's list of updates (-1: not in it)
};

}  // namespace engine
