#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

// An axis-aligned box that reports contacts with other trigger areas through OnAreaEnter/OnAreaLeave
// on the components of both objects, and that the input system hit-tests for world presses. The box
// is `size` centred at `offset`, both in local units, scaled by the transform's lossy scale; rotation
// is ignored. Disabling the component (or deactivating its object) takes the area out of the world.
class TriggerArea : public Component {
  public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};

    // The box in world space (x, y is the lower-left corner). Asked for every area every physics
    // step: the kept answer is checked here, in line.
    Rect WorldRect() const {
        if (_kept.valid && _kept.version == transform().version() && _kept.size == size &&
            _kept.offset == offset)
            return _kept.rect;
        return WorkOutWorldRect();
    }

    void OnEnable() override;
    void OnDisable() override;

    // Set by the PhysicsWorld while the area is registered; 0 otherwise. A fresh id is given on every
    // registration, so contacts of an earlier registration can never be mistaken for current ones.
    std::uint32_t physicsId() const { return _physicsId; }

  private:
    friend class PhysicsWorld;
    std::uint32_t _physicsId = 0;
    // The PhysicsWorld's partial search: equal to its search number while the area moved, appeared or
    // went in that search.
    std::uint64_t _changedIn = 0;
    Rect WorkOutWorldRect() const;
    // The last world rect and what it came from (asked for every physics step).
    struct Kept {
        bool valid = false;
        unsigned version = 0;
        Vec2 size, offset;
        Rect rect;
    };
    mutable Kept _kept;
};

}  // namespace engine
