/*
 * Stores the local placement and derives world values on demand. Each setter marks the transform
 * and its whole subtree dirty, and LocalToWorld later rebuilds only the dirty matrices on the way
 * up the parent chain. SetParent changes both ends of the link and finishes by telling the owner,
 * which refreshes its activation.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

void Transform::SetLocalPosition(Vec3 p) {
    // An equal value leaves the layout version alone, so cached layout is not thrown away for
    // nothing.
    if (_layoutWatched && !(p == _localPosition))
        _owner.scene().BumpLayoutVersion();
    _localPosition = p;
    MarkDirty();
}

void Transform::SetLocalEulerAngles(Vec3 d) {
    _localEuler = d;
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    if (_layoutWatched && !(s == _localScale))
        _owner.scene().BumpLayoutVersion();
    _localScale = s;
    MarkDirty();
}

const Mat4& Transform::LocalToWorld() const {
    if (_dirty) {
        const Mat4 local = Mat4::TRS(_localPosition, _localEuler, _localScale);
        _world = _parent ? _parent->LocalToWorld() * local : local;
        _dirty = false;
    }
    return _world;
}

Vec3 Transform::position() const {
    if (!_parent)
        return _localPosition;
    return _parent->LocalToWorld().TransformPoint(_localPosition);
}

void Transform::SetPosition(Vec3 world) {
    // The parent's inverse brings the world point into local space: under an unrotated, unscaled
    // parent at x = 10, world x = 12 becomes local x = 2.
    SetLocalPosition(_parent ? _parent->LocalToWorld().Inverse().TransformPoint(world) : world);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = _localScale;
    for (const Transform* p = _parent; p; p = p->_parent)
        s = Vec3::Scale(s, p->_localScale);
    return s;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent || parent == this)
        return;
    // Read before _parent changes, since position() goes through the current parent.
    const Vec3 world = position();
    if (_parent)
        std::erase(_parent->_children, this);
    _parent = parent;
    if (_parent)
        _parent->_children.push_back(this);
    if (worldPositionStays) {
        SetPosition(world);
    } else {
        MarkDirty();
    }
    _owner.HierarchyChanged();
}

void Transform::DetachQuietly() {
    if (_parent)
        std::erase(_parent->_children, this);
    _parent = nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!_parent)
        return 0;
    const auto& c = _parent->_children;
    return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

void Transform::SetAsLastSibling() {
    if (!_parent)
        return;
    auto& c = _parent->_children;
    std::erase(c, this);
    c.push_back(this);
}

void Transform::SetAsFirstSibling() {
    if (!_parent)
        return;
    auto& c = _parent->_children;
    std::erase(c, this);
    c.insert(c.begin(), this);
}

// The version moves for descendants too, even those already dirty, so a cache comparing versions
// notices a second change made before the matrix is rebuilt.
void Transform::MarkDirty() {
    ++_version;
    _dirty = true;
    for (Transform* child : _children)
        child->MarkDirty();
}

}  // namespace engine
