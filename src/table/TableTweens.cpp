/*
 * Builds single tweens with an easing and an optional completion, and places such tweens on a
 * sequence at absolute times. The timeline's two tween inserts go through the free functions Move
 * and LocalRotate, and create the sequence from the object's scene when there is none yet.
 * InsertCallback and Play use the sequence as it stands, so a timeline that starts with a callback
 * relies on an earlier Reset.
 */
#include "table/TableTweens.h"

#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"

namespace TableTweens {

engine::Tween Move(engine::SceneObject& object, engine::Vec3 target, float duration, engine::Ease ease,
                   float overshoot, Callback onComplete) {
    engine::Tween t = engine::Tweens::Move(object, target, duration);
    t.SetEase(ease, overshoot);
    // The completion is optional: an empty function is not handed to the tween.
    if (onComplete)
        t.OnComplete(std::move(onComplete));
    return t;
}

engine::Tween LocalRotate(engine::SceneObject& object, engine::Vec3 euler, float duration, engine::Ease ease,
                          Callback onComplete) {
    engine::Tween t = engine::Tweens::LocalRotate(object, euler, duration);
    t.SetEase(ease);
    if (onComplete)
        t.OnComplete(std::move(onComplete));
    return t;
}

void Kill(engine::SceneObject& object) {
    engine::Tweens::KillAll(object);
}

void Timeline::Reset(engine::Scene& scene) {
    _sequence.Kill();
    _sequence = engine::Tweens::CreateSequence(scene);
}

void Timeline::InsertMove(float at, engine::SceneObject& object, engine::Vec3 target, float duration,
                          engine::Ease ease, float overshoot, Callback onComplete) {
    // A first insert without a Reset makes its own sequence; later inserts join the same one.
    if (!_sequence)
        Reset(object.scene());
    _sequence.Insert(at, Move(object, target, duration, ease, overshoot, std::move(onComplete)));
}

void Timeline::InsertLocalRotate(float at, engine::SceneObject& object, engine::Vec3 euler, float duration,
                                 engine::Ease ease, Callback onComplete) {
    if (!_sequence)
        Reset(object.scene());
    _sequence.Insert(at, LocalRotate(object, euler, duration, ease, std::move(onComplete)));
}

void Timeline::InsertCallback(float at, Callback callback) {
    _sequence.InsertCallback(at, std::move(callback));
}

void Timeline::Play(Callback onComplete) {
    if (onComplete)
        _sequence.OnComplete(std::move(onComplete));
    _sequence.Play();
}

}  // namespace TableTweens
