#pragma once

#include "engine/core/SceneObject.h"

namespace EngineExtensions {

// The object's component of type T, added first when it has none.
template <class T>
T& GetOrAddComponent(engine::SceneObject& object) {
    if (T* existing = object.GetComponent<T>())
        return *existing;
    return object.AddComponent<T>();
}

}  // namespace EngineExtensions
