#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

class SceneObject;

// Local position, Euler rotation (degrees) and scale relative to the parent; world values are derived
// and cached until something above changes.
class Transform {
  public:
    explicit Transform(SceneObject& owner) : _owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return _owner; }

    Vec3 localPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 p);
    Vec3 localEulerAngles() const { return _localEuler; }
    void SetLocalEulerAngles(Vec3 degrees);
    Vec3 localScale() const { return _localScale; }
    void SetLocalScale(Vec3 s);

    Vec3 position() const;  // world position
    void SetPosition(Vec3 world);
    Vec3 lossyScale() const;  // product of the scales up the hierarchy (rotation ignored)
    const Mat4& LocalToWorld() const;

    Transform* parent() const { return _parent; }
    // Re-parents; with worldPositionStays the world position is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = false);
    const std::vector<Transform*>& children() const { return _children; }
    // Leaves the parent without any notice (used while an object is being destroyed).
    void DetachQuietly();
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // Bumped whenever this transform's world matrix may have changed (used by caches elsewhere).
    unsigned version() const { return _version; }
    // From now on a change of the local position or scale moves the scene's layout version (a UI rect
    // on this object keeps its resolved space until then).
    void WatchForLayout() { _layoutWatched = true; }

  private:
    void MarkDirty();

    SceneObject& _owner;
    Vec3 _localPosition{};
    Vec3 _localEuler{};
    Vec3 _localScale{1, 1, 1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable Mat4 _world;
    mutable bool _dirty = true;
    unsigned _version = 0;
    bool _layoutWatched = false;
};

}  // namespace engine
