/*
 * Switches a component on and off and starts and stops its routines through the scene. _enabled is
 * the setting asked for, while _enabledCalled tells whether the enable hook is in effect. They can
 * differ: on an inactive object SetEnabled stores the setting and runs no hook.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

void Component::MarkEnabledCalled(bool called) {
    _enabledCalled = called;
    if (called)
        _sleeping = false;
    if (_updaterSlot >= 0)
        _scene->UpdaterSwitched(_updaterSlot, called);
}

void Component::SleepUntilStructureChanges() {
    if (_sleeping || !_scene)
        return;
    _sleeping = true;
    _scene->Sleep(*this);
}

void Component::SetEnabled(bool enabled) {
    if (enabled == _enabled)
        return;
    _enabled = enabled;
    if (!_object || !_created || !_object->activeInHierarchy())
        return;
    Scene::DispatchScope dispatch(scene());
    if (enabled && !_enabledCalled) {
        // Marked before the hook runs, so a SetEnabled(false) made inside OnEnable sees the flag
        // and calls OnDisable.
        MarkEnabledCalled(true);
        OnEnable();
        scene().QueueStart(*this);
    } else if (!enabled && _enabledCalled) {
        MarkEnabledCalled(false);
        OnDisable();
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!_object->activeInHierarchy() || _object->destroyPending()) {
        Log::Warning("Routine not started: object '" + _object->name() + "' is inactive");
        return {};
    }
    return scene().routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (handle)
        scene().routines().Stop(handle);
    // Emptied in the caller too, so stopping the same handle twice does nothing.
    handle = {};
}

void Component::StopAllRoutines() {
    scene().routines().StopAll(this);
}

}  // namespace engine
