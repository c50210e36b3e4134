/*
 * Builds tweens for transforms, plain floats, shakes and paths, and answers per-object queries.
 * The creating functions fetch the scene's TweenSystem through SystemOf and hand it the target, a
 * way to read and write the value, the end value and the duration. Without a system they return an
 * empty handle, on which further chained calls do nothing, so callers need no check of their own.
 */
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

// The transform shortcuts, the generic ones and the per-object queries.
namespace engine::Tweens {

namespace {

// One accessor is instantiated for each getter and setter pair, with the member functions as
// template arguments so that the lambdas need no captures. Both cast the untyped pointer back to
// Transform, so the accessor must be paired with a Transform and nothing else. It has static
// storage, so references to it stay valid while tweens run.
template <Vec3 (Transform::*Get)() const, void (Transform::*Set)(Vec3)>
const PropertyAccess kTransformVec3{
    3,
    [](void* o, float* out) {
        const Vec3 v = (static_cast<Transform*>(o)->*Get)();
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
    },
    [](void* o, const float* in) {
        (static_cast<Transform*>(o)->*Set)(Vec3{in[0], in[1], in[2]});
    },
};

// Passes the object's id along with the raw transform pointer, so the tween is tied to the object
// that KillAll and IsTweening ask about. The array order x, y, z must match the accessor's.
Tween TransformTween(SceneObject& object, const PropertyAccess& access, Vec3 end, float duration) {
    TweenSystem* system = SystemOf(object.scene());
    if (!system)
        return {};
    const float values[3] = {end.x, end.y, end.z};
    return system->CreateProperty(object.id(), &object.transform(), access, values, duration);
}

}  // namespace

TweenSystem* SystemOf(Scene& scene) {
    TweenSystem* system = scene.GetSystem<TweenSystem>();
    // Shared by all scenes, so the warning is logged once per process, not once per scene or call.
    static bool warned = false;
    if (!system && !warned) {
        warned = true;
        Log::Warning("Tweens: the scene has no TweenSystem; tweens do nothing");
    }
    return system;
}

Tween Move(SceneObject& object, Vec3 worldPosition, float duration) {
    return TransformTween(object, kTransformVec3<&Transform::position, &Transform::SetPosition>,
                          worldPosition, duration);
}

Tween MoveLocal(SceneObject& object, Vec3 localPosition, float duration) {
    return TransformTween(object, kTransformVec3<&Transform::localPosition, &Transform::SetLocalPosition>,
                          localPosition, duration);
}

Tween LocalRotate(SceneObject& object, Vec3 localEulerDegrees, float duration) {
    return TransformTween(object,
                          kTransformVec3<&Transform::localEulerAngles, &Transform::SetLocalEulerAngles>,
                          localEulerDegrees, duration);
}

Tween Scale(SceneObject& object, Vec3 localScale, float duration) {
    return TransformTween(object, kTransformVec3<&Transform::localScale, &Transform::SetLocalScale>,
                          localScale, duration);
}

Tween Float(Scene& scene, ObjectId target, std::function<float()> getter, std::function<void(float)> setter,
            float endValue, float duration) {
    TweenSystem* system = SystemOf(scene);
    if (!system)
        return {};
    return system->CreateFloat(target, std::move(getter), std::move(setter), endValue, duration);
}

Tween Value(Scene& scene, float from, float to, float duration, std::function<void(float)> onValue) {
    // The getter returns the fixed from value, so the tween starts there whenever it begins.
    // Target 0 ties it to no object. Linear replaces the default ease: going from 10 to 20,
    // onValue gets 15 halfway.
    return Float(
               scene, 0, [from] { return from; }, std::move(onValue), to, duration)
        .SetEase(Ease::Linear);
}

Tween DelayedCall(Scene& scene, float seconds, std::function<void()> callback) {
    // There is no value to read or write here; the tween serves as a clock whose duration is the
    // wait and whose completion is the callback. It can therefore be paused, killed or put in a
    // Sequence like other tweens.
    return Float(scene, 0, nullptr, nullptr, 0, seconds)
        .SetEase(Ease::Linear)
        .OnComplete(std::move(callback));
}

Tween ShakePosition(SceneObject& object, float duration, Vec3 strength, int vibrato, float randomness) {
    TweenSystem* system = SystemOf(object.scene());
    if (!system)
        return {};
    return system->CreateShake(object, duration, strength, vibrato, randomness);
}

Tween PathCubic(SceneObject& object, Vec3 control, Vec3 end, float duration) {
    TweenSystem* system = SystemOf(object.scene());
    if (!system)
        return {};
    return system->CreatePath(object, control, end, duration);
}

Sequence CreateSequence(Scene& scene) {
    TweenSystem* system = SystemOf(scene);
    return system ? system->CreateSequence() : Sequence{};
}

int KillAll(SceneObject& object, bool complete) {
    // Asks the scene directly instead of through SystemOf: with no system there is nothing to
    // kill, so no warning is due and the count is 0.
    TweenSystem* system = object.scene().GetSystem<TweenSystem>();
    return system ? system->KillAll(object.id(), complete) : 0;
}

bool IsTweening(SceneObject& object) {
    // Also skips the warning, since without a system the answer is simply false.
    TweenSystem* system = object.scene().GetSystem<TweenSystem>();
    return system && system->IsTweening(object.id());
}

}  // namespace engine::Tweens
