/*
 * Computes the easing curves and ties the Ease values to their functions and names. EaseValue
 * clamps t to 0..1 and then picks the curve, while a direct call to a function in easing gets no
 * such general clamp. Many curves are built from others by mirroring: an Out curve is its In curve
 * flipped in time and value, and an InOut curve joins a half-size copy of each. The name table is
 * indexed by the enum's integer value and serves lookups both ways.
 */
#include "engine/tween/Easing.h"

#include <cmath>
#include <cstring>

#include "engine/core/Math.h"

namespace engine {
namespace easing {

namespace {
// The In-Out curves are two halves of the In curve: pow of (2t) below the middle, mirrored above it.
float Pow(float x, int n) {
    float r = 1;
    for (int i = 0; i < n; ++i)
        r *= x;
    return r;
}
// The factor 2^(n-1) makes both halves meet at 0.5. With n = 3, t = 0.25 gives 4 * 0.015625 =
// 0.0625 and t = 0.75 gives 1 - 0.125 / 2 = 0.9375.
float InOutPow(float t, int n) {
    return t < 0.5f ? Pow(2, n - 1) * Pow(t, n) : 1 - Pow(-2 * t + 2, n) / 2;
}
constexpr float kElasticStep = 2 * kPi / 3;          // period 0.3 of the unit curve
constexpr float kElasticStepInOut = 2 * kPi / 4.5f;  // period 0.45 for the two halves
}  // namespace

float Linear(float t) {
    return t;
}
float InSine(float t) {
    return 1 - std::cos(t * kPi / 2);
}
float OutSine(float t) {
    return std::sin(t * kPi / 2);
}
float InOutSine(float t) {
    return -(std::cos(kPi * t) - 1) / 2;
}
float InQuad(float t) {
    return t * t;
}
float OutQuad(float t) {
    return 1 - (1 - t) * (1 - t);
}
float InOutQuad(float t) {
    return InOutPow(t, 2);
}
float InCubic(float t) {
    return Pow(t, 3);
}
float OutCubic(float t) {
    return 1 - Pow(1 - t, 3);
}
float InOutCubic(float t) {
    return InOutPow(t, 3);
}
float InQuart(float t) {
    return Pow(t, 4);
}
float OutQuart(float t) {
    return 1 - Pow(1 - t, 4);
}
float InOutQuart(float t) {
    return InOutPow(t, 4);
}
float InQuint(float t) {
    return Pow(t, 5);
}
float OutQuint(float t) {
    return 1 - Pow(1 - t, 5);
}
float InOutQuint(float t) {
    return InOutPow(t, 5);
}
float InExpo(float t) {
    // The power alone would give about 0.001 at t = 0, so the start is pinned to exactly 0.
    return t <= 0 ? 0 : std::exp2(10 * t - 10);
}
float OutExpo(float t) {
    // Pinned for the same reason at the other end, where the formula stops about 0.001 short of 1.
    return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
}
float InOutExpo(float t) {
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
}
float InCirc(float t) {
    // fmax keeps the root's argument from going negative, which would yield NaN for t outside
    // 0..1.
    return 1 - std::sqrt(std::fmax(0.0f, 1 - t * t));
}
float OutCirc(float t) {
    return std::sqrt(std::fmax(0.0f, 1 - (t - 1) * (t - 1)));
}
float InOutCirc(float t) {
    return t < 0.5f ? (1 - std::sqrt(std::fmax(0.0f, 1 - 4 * t * t))) / 2
                    : (std::sqrt(std::fmax(0.0f, 1 - (-2 * t + 2) * (-2 * t + 2))) + 1) / 2;
}
float InBack(float t, float s) {
    // Negative until t = s / (s + 1), about 0.63 with the default s; that dip is the pull back
    // before the move. A larger s deepens it.
    return t * t * ((s + 1) * t - s);
}
float OutBack(float t, float s) {
    const float u = t - 1;
    // u runs from -1 to 0, which mirrors InBack: at t = 0 the sum is -(s + 1) + s + 1 = 0, and at
    // t = 1 only the final 1 is left.
    return u * u * ((s + 1) * u + s) + 1;
}
float InOutBack(float t, float s) {
    const float k = s * 1.525f;  // Penner's widening of the overshoot for the two halves
    if (t < 0.5f) {
        const float u = 2 * t;
        // u reaches 1 at the middle, where this gives 0.5 for any k; the second half starts at u =
        // -1 with the same value, so there is no jump.
        return u * u * ((k + 1) * u - k) / 2;
    }
    const float u = 2 * t - 2;
    return (u * u * ((k + 1) * u + k) + 2) / 2;
}
float InElastic(float t) {
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    // The 10.75 offset puts the sine at -1 when t = 1, so the formula ends on 1. At t = 0 a tiny
    // remainder would be left, hence the early returns.
    return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * kElasticStep);
}
float OutElastic(float t) {
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * kElasticStep) + 1;
}
float InOutElastic(float t) {
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    const float wave = std::sin((20 * t - 11.125f) * kElasticStepInOut);
    // At t = 0.5 the wave is -1 and both powers are 1, so either branch gives 0.5.
    return t < 0.5f ? -(std::exp2(20 * t - 10) * wave) / 2 : std::exp2(-20 * t + 10) * wave / 2 + 1;
}
// Four parabolas with the same steepness. Since n equals d squared, the first arc reaches 1 at t =
// 1 / d. Each later arc is recentred on its own low point, at 0.75, 0.9375 and 0.984375. For t =
// 0.5 the second arc applies: t becomes about -0.045 and the result is 0.765625.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) {
    return 1 - OutBounce(1 - t);
}
float InOutBounce(float t) {
    // Each half runs a whole bounce at double speed and half height: t = 0.25 gives (1 - 0.765625)
    // / 2, about 0.117.
    return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
}

}  // namespace easing

namespace {
// The order must match the Ease enum. A value added there without a name here would leave a null
// entry, which EaseFromName would pass to strcmp.
const char* const kNames[kEaseCount] = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};
}  // namespace

float EaseValue(Ease ease, float t, float overshoot) {
    t = Clamp01(t);
    using namespace easing;
    switch (ease) {
        case Ease::Linear:
            return Linear(t);
        case Ease::InSine:
            return InSine(t);
        case Ease::OutSine:
            return OutSine(t);
        case Ease::InOutSine:
            return InOutSine(t);
        case Ease::InQuad:
            return InQuad(t);
        case Ease::OutQuad:
            return OutQuad(t);
        case Ease::InOutQuad:
            return InOutQuad(t);
        case Ease::InCubic:
            return InCubic(t);
        case Ease::OutCubic:
            return OutCubic(t);
        case Ease::InOutCubic:
            return InOutCubic(t);
        case Ease::InQuart:
            return InQuart(t);
        case Ease::OutQuart:
            return OutQuart(t);
        case Ease::InOutQuart:
            return InOutQuart(t);
        case Ease::InQuint:
            return InQuint(t);
        case Ease::OutQuint:
            return OutQuint(t);
        case Ease::InOutQuint:
            return InOutQuint(t);
        case Ease::InExpo:
            return InExpo(t);
        case Ease::OutExpo:
            return OutExpo(t);
        case Ease::InOutExpo:
            return InOutExpo(t);
        case Ease::InCirc:
            return InCirc(t);
        case Ease::OutCirc:
            return OutCirc(t);
        case Ease::InOutCirc:
            return InOutCirc(t);
        case Ease::InBack:
            return InBack(t, overshoot);
        case Ease::OutBack:
            return OutBack(t, overshoot);
        case Ease::InOutBack:
            return InOutBack(t, overshoot);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOutElastic(t);
        case Ease::InBounce:
            return InBounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOutBounce(t);
    }
    // Reached only for a value outside the enum, which then behaves as Linear.
    return t;
}

const char* EaseName(Ease ease) {
    const int i = static_cast<int>(ease);
    // An out-of-range value is reported as Linear, in line with EaseValue's fallback.
    return i >= 0 && i < kEaseCount ? kNames[i] : "Linear";
}

// The match is exact and case-sensitive; out is left untouched when nothing matches.
bool EaseFromName(const char* name, Ease& out) {
    if (!name)
        return false;
    for (int i = 0; i < kEaseCount; ++i) {
        if (std::strcmp(kNames[i], name) == 0) {
            out = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

}  // namespace engine
