#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// Stable identity of a scene object; stays unique after the object is destroyed, so holders of an id
// (tweens, for example) can tell that their target is gone.
using ObjectId = std::uint64_t;

class SceneObject {
  public:
    SceneObject(Scene& scene, ObjectId id, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Scene& scene() const { return _scene; }
    ObjectId id() const { return _id; }
    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    Transform& transform() { return _transform; }
    const Transform& transform() const { return _transform; }
    SceneObject* parent() const;

    bool activeSelf() const { return _activeSelf; }
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool destroyPending() const { return _destroyPending; }

    // Physics layer index (see PhysicsLayers); 0 is the default layer.
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    // The first component that is a T. Each type is searched for once and the answer kept (a null one
    // too): components are only ever added, and attaching one forgets every kept answer.
    template <class T>
    T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (const Found& f : _found) {
            if (f.type == type)
                return static_cast<T*>(f.component);
        }
        T* result = nullptr;
        for (const auto& c : _components) {
            if ((result = dynamic_cast<T*>(c.get())))
                break;
        }
        _found.push_back({type, result});
        return result;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>())
            return t;
        for (const Transform* child : _transform.children()) {
            if (auto* t = child->object().GetComponentInChildren<T>())
                return t;
        }
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent()) {
            if (auto* t = o->GetComponent<T>())
                return t;
        }
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Calls fn on every component that is active and enabled (for event delivery).
    template <class Fn>
    void ForEachActiveComponent(Fn&& fn) {
        for (std::size_t i = 0; i < _components.size(); ++i) {
            Component* c = _components[i].get();
            if (c->isActiveAndEnabled())
                fn(*c);
        }
    }

    // Called by Transform after a re-parent: the object may have become active or inactive.
    void HierarchyChanged();
    // Stamped anew (one scene-wide counter) whenever this object or one above it gets another parent:
    // what a cache of things found up the parent chain compares.
    std::uint64_t lineage() const { return _lineage; }

  private:
    friend class Scene;
    friend class Component;
    void Attach(std::unique_ptr<Component> component);
    // Recomputes the cached hierarchy flag here and below, running enable/disable hooks on changes.
    void RefreshActivation();
    void StampLineage(std::uint64_t stamp);

    Scene& _scene;
    ObjectId _id;
    std::string _name;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
    // GetComponent's kept answers: the type asked for and the component found as that type (or null).
    // Types are told apart by their type_info's address; a type with two would only be searched twice.
    struct Found {
        const std::type_info* type;
        void* component;
    };
    mutable std::vector<Found> _found;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _destroyPending = false;
    int _layer = 0;
    std::uint64_t _lineage = 0;
};

}  // namespace engine
