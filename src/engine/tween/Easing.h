#pragma once

// Penner's easing curves as pure functions of normalised time t in 0..1 (0 -> 0, 1 -> 1 for every
// curve; Back and Elastic overshoot in between). Each curve has its own function in engine::easing and
// EaseValue picks one by enum.
namespace engine {

// Overshoot of the Back curves when none is given (about 10% past the target).
inline constexpr float kDefaultOvershoot = 1.70158f;

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// The curve's value at t (t outside 0..1 is clamped). overshoot only matters for the Back curves.
float EaseValue(Ease ease, float t, float overshoot = kDefaultOvershoot);
inline float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot) {
    return EaseValue(ease, t, overshoot);
}
// "Linear", "InSine", ... (for logs and settings files); EaseFromName returns false for unknown names.
const char* EaseName(Ease ease);
bool EaseFromName(const char* name, Ease& out);

namespace easing {
float Linear(float t);
float InSine(float t);
float OutSine(float t);
float InOutSine(float t);
float InQuad(float t);
float OutQuad(float t);
float InOutQuad(float t);
float InCubic(float t);
float OutCubic(float t);
float InOutCubic(float t);
float InQuart(float t);
float OutQuart(float t);
float InOutQuart(float t);
float InQuint(float t);
float OutQuint(float t);
float InOutQuint(float t);
float InExpo(float t);
float OutExpo(float t);
float InOutExpo(float t);
float InCirc(float t);
float OutCirc(float t);
float InOutCirc(float t);
float InBack(float t, float s = kDefaultOvershoot);
float OutBack(float t, float s = kDefaultOvershoot);
float InOutBack(float t, float s = kDefaultOvershoot);
float InElastic(float t);
float OutElastic(float t);
float InOutElastic(float t);
float InBounce(float t);
float OutBounce(float t);
float InOutBounce(float t);
}  // namespace easing

}  // namespace engine
