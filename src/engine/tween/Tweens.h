#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

class Scene;
class SpriteRenderer;
class Image;
class Text;
class GroupOpacity;
class UiRect;

// Shortcuts that make the common tweens. Each finds the TweenSystem of the target's scene; on a scene
// without one it returns an empty handle (nothing animates, no completion runs). Every tween starts from
// the property's value on its first update and targets the object the property lives on, so
// KillAll(object) and the object's destruction end it. Durations are seconds.
namespace Tweens {

TweenSystem* SystemOf(Scene& scene);

// Transform.
Tween Move(SceneObject& object, Vec3 worldPosition, float duration);
Tween MoveLocal(SceneObject& object, Vec3 localPosition, float duration);
Tween LocalRotate(SceneObject& object, Vec3 localEulerDegrees, float duration);
Tween Scale(SceneObject& object, Vec3 localScale, float duration);

// Colours and opacity (alpha only, the colour channels stay).
Tween SpriteColor(SpriteRenderer& sprite, Color color, float duration);
Tween SpriteFade(SpriteRenderer& sprite, float alpha, float duration);
Tween ImageColor(Image& image, Color color, float duration);
Tween ImageFade(Image& image, float alpha, float duration);
Tween TextColor(Text& text, Color color, float duration);
Tween TextFade(Text& text, float alpha, float duration);
Tween GroupFade(GroupOpacity& group, float alpha, float duration);
inline Tween Fade(SpriteRenderer& s, float alpha, float duration) {
    return SpriteFade(s, alpha, duration);
}
inline Tween Fade(Image& i, float alpha, float duration) {
    return ImageFade(i, alpha, duration);
}
inline Tween Fade(Text& t, float alpha, float duration) {
    return TextFade(t, alpha, duration);
}
inline Tween Fade(GroupOpacity& g, float alpha, float duration) {
    return GroupFade(g, alpha, duration);
}

// Rect anchors (fractions of the parent rect).
Tween Anchors(UiRect& rect, Vec2 anchorMin, Vec2 anchorMax, float duration);
Tween AnchorMin(UiRect& rect, Vec2 anchorMin, float duration);
Tween AnchorMax(UiRect& rect, Vec2 anchorMax, float duration);

// Any float through a getter and a setter; ends quietly when the target object is destroyed
// (target 0: tied to no object).
Tween Float(Scene& scene, ObjectId target, std::function<float()> getter, std::function<void(float)> setter,
            float endValue, float duration);
// A value running from `from` to `to`, handed to onValue every update (tied to no object).
Tween Value(Scene& scene, float from, float to, float duration, std::function<void(float)> onValue);
// Runs callback once after `seconds` of game time (a tween with nothing to animate).
Tween DelayedCall(Scene& scene, float seconds, std::function<void()> callback);

// Shakes the local position for `duration` seconds: about vibrato moves per second, each one to an offset
// of up to `strength` per axis in the direction opposite to the previous one, turned at random by up to
// `randomness` degrees (0: straight back and forth). No fade-out: the shake keeps its full strength until
// the end, then the object is back at the local position it had when the shake started. No snapping.
// Directions come from the TweenSystem's generator.
Tween ShakePosition(SceneObject& object, float duration, Vec3 strength, int vibrato = 10,
                    float randomness = 90);

// Moves the world position along one cubic Bezier segment from where the object is when the tween
// starts (P0) with control points P1 = control, P2 = end, to P3 = end.
Tween PathCubic(SceneObject& object, Vec3 control, Vec3 end, float duration);

// An empty timeline of the scene's TweenSystem.
Sequence CreateSequence(Scene& scene);

// Stops every tween of the object, including those of its components (sprite, image, rect, ...); with
// complete = true they jump to their end and complete. Returns how many were stopped.
int KillAll(SceneObject& object, bool complete = false);
bool IsTweening(SceneObject& object);

}  // namespace Tweens
}  // namespace engine
