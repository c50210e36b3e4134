/*
 * Drives the lifecycle hooks of an object's components as the object becomes active or inactive in
 * the hierarchy. SetActive and HierarchyChanged both end in RefreshActivation, which caches the
 * new state, runs the hooks and walks down to the children; Attach does the same for a single new
 * component. Until the scene has started only the flags change and no hook runs. The _created and
 * _enabledCalled flags keep a hook from running twice, since a hook may itself attach, switch or
 * re-parent.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, ObjectId id, std::string name)
    : _scene(scene), _id(id), _name(std::move(name)), _transform(*this) {}

SceneObject::~SceneObject() {
    // Children are destroyed first by the scene; leave the parent without hooks.
    _transform.DetachQuietly();
}

SceneObject* SceneObject::parent() const {
    Transform* p = _transform.parent();
    return p ? &p->object() : nullptr;
}

void SceneObject::Attach(std::unique_ptr<Component> owned) {
    Component* c = owned.get();
    c->_object = this;
    c->_scene = &_scene;
    c->_transform = &_transform;
    _components.push_back(std::move(owned));
    // A kept answer, even a null one, may be wrong once a component is added.
    _found.clear();
    _scene.NotifyAttached();
    if (!_scene.started() || !_activeInHierarchy)
        return;
    Scene::DispatchScope dispatch(_scene);
    c->_created = true;
    c->OnCreate();
    // Checked again because OnCreate may have disabled the component, deactivated the object, or
    // already led to OnEnable through a nested call.
    if (c->_enabled && _activeInHierarchy && !c->_enabledCalled) {
        c->MarkEnabledCalled(true);
        c->OnEnable();
        _scene.QueueStart(*c);
    }
}

void SceneObject::SetActive(bool active) {
    if (active == _activeSelf)
        return;
    _activeSelf = active;
    _scene.BumpLayoutVersion();  // grids lay out the active children only
    Scene::DispatchScope dispatch(_scene);
    RefreshActivation();
}

void SceneObject::StampLineage(std::uint64_t stamp) {
    _lineage = stamp;
    for (Transform* child : _transform.children())
        child->object().StampLineage(stamp);
}

void SceneObject::HierarchyChanged() {
    _scene.BumpStructureVersion();
    StampLineage(_scene.NextLineage());
    Scene::DispatchScope dispatch(_scene);
    RefreshActivation();
}

void SceneObject::RefreshActivation() {
    const SceneObject* p = parent();
    const bool now = _activeSelf && (p ? p->_activeInHierarchy : true);
    // The children's flags depend on this one, so if it stays the same nothing below changes:
    // under an inactive parent, SetActive(true) stops here.
    if (now == _activeInHierarchy)
        return;
    _activeInHierarchy = now;
    if (!_scene.started()) {
        for (Transform* child : _transform.children())
            child->object().RefreshActivation();
        return;
    }
    if (now) {
        // The size is read on each pass because a hook may attach components, and the loop ends
        // once a hook deactivates this object.
        for (std::size_t i = 0; i < _components.size() && _activeInHierarchy; ++i) {
            Component* c = _components[i].get();
            if (!c->_created) {
                c->_created = true;
                c->OnCreate();
            }
            if (c->_enabled && _activeInHierarchy && !c->_enabledCalled) {
                c->MarkEnabledCalled(true);
                c->OnEnable();
                _scene.QueueStart(*c);
            }
        }
        // Copy: a hook may re-parent children.
        const std::vector<Transform*> children = _transform.children();
        for (Transform* child : children)
            child->object().RefreshActivation();
    } else {
        for (std::size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            if (c->_enabledCalled) {
                c->MarkEnabledCalled(false);
                c->OnDisable();
            }
        }
        const std::vector<Transform*> children = _transform.children();
        for (Transform* child : children)
            child->object().RefreshActivation();
        // Comes after the walk down, so the children that went inactive have given their notices
        // first.
        _scene.NotifyDeactivated(*this);
    }
}

}  // namespace engine
