#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

// A first-in first-out pool of reusable scene objects. The template is a function that dresses a fresh
// object with its components and returns its T (the engine has no object cloning, so the "copy" is made
// by running the template again). Copies are made at the default position and rotation under the pool
// parent, queued and deactivated; Spawn hands out the oldest one (the caller activates it), Despawn puts
// one back (the caller deactivates it). The pool never destroys its copies. When Spawn finds the queue
// empty it first makes increaseAmount more copies.
template <class T>
class ObjectPoolQueue {
  public:
    using Template = std::function<T&(engine::SceneObject& copy)>;

    static constexpr int increaseAmount = 5;

    ObjectPoolQueue(engine::Scene& scene, Template objectTemplate, int size, engine::Vec3 defaultPosition,
                    engine::Vec3 defaultRotation, engine::Transform* poolParent,
                    std::string name = "PoolItem")
        : _scene(scene),
          _template(std::move(objectTemplate)),
          _defaultPosition(defaultPosition),
          _defaultRotation(defaultRotation),
          _poolParent(poolParent),
          _name(std::move(name)) {
        IncreasePoolSize(size);
    }

    void IncreasePoolSize(int size) {
        if (!_template) {
            engine::Log::Error("ObjectPoolQueue " + _name + ": no template to copy");
            return;
        }
        for (int i = 0; i < size; ++i) {
            engine::SceneObject& copy = _scene.CreateObject(_name + " " + std::to_string(_made++),
                                                            _poolParent ? &_poolParent->object() : nullptr);
            copy.transform().SetPosition(_defaultPosition);
            copy.transform().SetLocalEulerAngles(_defaultRotation);
            T& item = _template(copy);
            _queue.push_back(&item);
            copy.SetActive(false);
        }
    }

    // The oldest queued item (the pool grows first when it is empty); null only without a template.
    T* Spawn() {
        if (_queue.empty())
            IncreasePoolSize(increaseAmount);
        if (_queue.empty())
            return nullptr;
        T* item = _queue.front();
        _queue.pop_front();
        return item;
    }

    void Despawn(T& obj) { _queue.push_back(&obj); }

    std::size_t queued() const { return _queue.size(); }
    // Copies made so far.
    int made() const { return _made; }

  private:
    engine::Scene& _scene;
    Template _template;
    std::deque<T*> _queue;
    engine::Vec3 _defaultPosition;
    engine::Vec3 _defaultRotation;
    engine::Transform* _poolParent;
    std::string _name;
    int _made = 0;
};
