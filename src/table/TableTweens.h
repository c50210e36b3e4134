#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

// The few tween shapes the table uses, on top of the engine's tweens: a world move and a local turn
// with an easing and a completion, and a timeline owned by the component that builds it.
namespace TableTweens {

using Callback = std::function<void()>;

engine::Tween Move(engine::SceneObject& object, engine::Vec3 target, float duration, engine::Ease ease,
                   float overshoot = engine::kDefaultOvershoot, Callback onComplete = {});
engine::Tween LocalRotate(engine::SceneObject& object, engine::Vec3 euler, float duration, engine::Ease ease,
                          Callback onComplete = {});
// Stops every running tween of the object without completing them.
void Kill(engine::SceneObject& object);

// A timeline of moves, turns and callbacks at absolute times. Reset kills the old one (never running its
// completion) and starts a new, empty one.
class Timeline {
  public:
    void Reset(engine::Scene& scene);
    void InsertMove(float at, engine::SceneObject& object, engine::Vec3 target, float duration,
                    engine::Ease ease, float overshoot = engine::kDefaultOvershoot, Callback onComplete = {});
    void InsertLocalRotate(float at, engine::SceneObject& object, engine::Vec3 euler, float duration,
                           engine::Ease ease, Callback onComplete = {});
    void InsertCallback(float at, Callback callback);
    void Play(Callback onComplete = {});
    void Kill() { _sequence.Kill(); }
    bool IsPlaying() const { return _sequence.IsActive(); }

  private:
    engine::Sequence _sequence;
};

}  // namespace TableTweens
