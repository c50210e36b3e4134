/*
 * Compares the engine's easing curves with a second implementation written in double precision.
 * Reference picks the formula for a curve, leaning on the bounce and elastic helpers, and the
 * parameterised EveryEase tests run it against EaseValue for the whole list from AllEases. The
 * same suite checks the end points, the clamping of time and the round trip between a curve and
 * its name. A last test covers what the overshoot argument does and which name lookups fail.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/tween/Easing.h"

using namespace engine;

namespace {

// Penner's equations in their original (t, b, c, d) form with b = 0, c = 1, d = 1, in double precision:
// written independently of the engine's normalised versions, so the two check each other.
constexpr double kPiD = 3.14159265358979323846;

// Four parabolas of the same steepness, each shifted to the middle of its arc and raised so that
// the arcs meet at 1. For t = 0.5 the second applies: 0.5 - 1.5 / 2.75 is about -0.04545, its
// square times 7.5625 is 0.015625, and adding 0.75 gives 0.765625.
double OutBounceRef(double t) {
    if (t < 1 / 2.75)
        return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + .75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + .9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + .984375;
}

double ElasticRef(double t, bool in) {
    // Penner: p = 0.3, a = c, s = p / 4.
    const double p = 0.3, s = p / 4;
    // The ends are returned as they are because the decaying sine does not land on exactly 0 or 1
    // there: its envelope is still 2^-10, about 0.001.
    if (t == 0 || t == 1)
        return t;
    if (in) {
        t -= 1;
        return -(std::pow(2, 10 * t) * std::sin((t - s) * (2 * kPiD) / p));
    }
    return std::pow(2, -10 * t) * std::sin((t - s) * (2 * kPiD) / p) + 1;
}

double InOutElasticRef(double t) {
    // Penner: d = 1 halved into t *= 2, p = 0.3 * 1.5, s = p / 4.
    const double p = 0.3 * 1.5, s = p / 4;
    if (t == 0 || t == 1)
        return t;
    // Doubling t maps each half of the curve to a unit range of its own. The first half then runs
    // over -1..0 with a growing envelope, the second over 0..1 with a shrinking one, and each is
    // scaled by a half.
    t *= 2;
    if (t < 1) {
        t -= 1;
        return -.5 * (std::pow(2, 10 * t) * std::sin((t - s) * (2 * kPiD) / p));
    }
    t -= 1;
    return std::pow(2, -10 * t) * std::sin((t - s) * (2 * kPiD) / p) * .5 + 1;
}

// Only the Back cases read s; the other curves must come out the same whatever overshoot is
// passed.
double Reference(Ease e, double t, double s) {
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return -std::cos(t * (kPiD / 2)) + 1;
        case Ease::OutSine:
            return std::sin(t * (kPiD / 2));
        case Ease::InOutSine:
            return -0.5 * (std::cos(kPiD * t) - 1);
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return -t * (t - 2);
        case Ease::InOutQuad: {
            t *= 2;
            if (t < 1)
                return 0.5 * t * t;
            t -= 1;
            return -0.5 * (t * (t - 2) - 1);
        }
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            t -= 1;
            return t * t * t + 1;
        }
        case Ease::InOutCubic: {
            t *= 2;
            if (t < 1)
                return 0.5 * t * t * t;
            t -= 2;
            return 0.5 * (t * t * t + 2);
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            t -= 1;
            return -(t * t * t * t - 1);
        }
        case Ease::InOutQuart: {
            t *= 2;
            if (t < 1)
                return 0.5 * t * t * t * t;
            t -= 2;
            return -0.5 * (t * t * t * t - 2);
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            t -= 1;
            return t * t * t * t * t + 1;
        }
        case Ease::InOutQuint: {
            t *= 2;
            if (t < 1)
                return 0.5 * t * t * t * t * t;
            t -= 2;
            return 0.5 * (t * t * t * t * t + 2);
        }
        case Ease::InExpo:
            return t == 0 ? 0 : std::pow(2, 10 * (t - 1));
        case Ease::OutExpo:
            return t == 1 ? 1 : -std::pow(2, -10 * t) + 1;
        case Ease::InOutExpo: {
            if (t == 0 || t == 1)
                return t;
            t *= 2;
            if (t < 1)
                return 0.5 * std::pow(2, 10 * (t - 1));
            t -= 1;
            return 0.5 * (-std::pow(2, -10 * t) + 2);
        }
        case Ease::InCirc:
            return -(std::sqrt(1 - t * t) - 1);
        case Ease::OutCirc: {
            t -= 1;
            return std::sqrt(1 - t * t);
        }
        case Ease::InOutCirc: {
            t *= 2;
            if (t < 1)
                return -0.5 * (std::sqrt(1 - t * t) - 1);
            t -= 2;
            return 0.5 * (std::sqrt(1 - t * t) + 1);
        }
        case Ease::InBack:
            return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            t -= 1;
            return t * t * ((s + 1) * t + s) + 1;
        }
        case Ease::InOutBack: {
            // The in-out form widens the overshoot first: 1.70158 becomes about 2.595. At t = 0.25
            // the doubled time is 0.5, and 0.5 * 0.25 * (3.595 * 0.5 - 2.595) is about -0.1, the
            // dip below the start.
            s *= 1.525;
            t *= 2;
            if (t < 1)
                return 0.5 * (t * t * ((s + 1) * t - s));
            t -= 2;
            return 0.5 * (t * t * ((s + 1) * t + s) + 2);
        }
        case Ease::InElastic:
            return ElasticRef(t, true);
        case Ease::OutElastic:
            return ElasticRef(t, false);
        case Ease::InOutElastic:
            return InOutElasticRef(t);
        case Ease::InBounce:
            return 1 - OutBounceRef(1 - t);
        case Ease::OutBounce:
            return OutBounceRef(t);
        case Ease::InOutBounce:
            // Each half is a whole bounce curve squeezed to half size, the first one mirrored. For
            // t = 0.25: (1 - OutBounceRef(0.5)) * 0.5 = 0.234375 * 0.5, about 0.117.
            return t < 0.5 ? (1 - OutBounceRef(1 - 2 * t)) * .5 : OutBounceRef(t * 2 - 1) * .5 + .5;
    }
    // Reached only by a value without a case. The curves stay far above -1 at the sample points,
    // so a curve added to the enum but not here fails the comparison.
    return -1;
}

// The cast relies on the enumerators running from 0 to kEaseCount - 1 without gaps.
std::vector<Ease> AllEases() {
    std::vector<Ease> all;
    for (int i = 0; i < kEaseCount; ++i)
        all.push_back(static_cast<Ease>(i));
    return all;
}

class EveryEase : public ::testing::TestWithParam<Ease> {};

TEST_P(EveryEase, MatchesPennersFormulaAtSamplePoints) {
    const Ease e = GetParam();
    // Points on both halves of the In-Out curves, on every bounce arc, near both ends.
    for (double t : {0.05, 0.1, 0.2, 0.25, 0.3, 0.4, 0.45, 0.5, 0.55, 0.6, 0.7, 0.75, 0.8, 0.9, 0.95, 0.99}) {
        // Both overshoots are tried on every curve, which also shows that curves other than Back
        // ignore the argument.
        for (double s : {1.70158, 0.6}) {
            EXPECT_NEAR(EaseValue(e, static_cast<float>(t), static_cast<float>(s)), Reference(e, t, s), 2e-5)
                << EaseName(e) << " at t=" << t << " overshoot=" << s;
        }
    }
}

TEST_P(EveryEase, StartsAtZeroEndsAtOneAndClampsTime) {
    const Ease e = GetParam();
    EXPECT_NEAR(EaseValue(e, 0), 0, 1e-6) << EaseName(e);
    EXPECT_NEAR(EaseValue(e, 1), 1, 1e-6) << EaseName(e);
    // Times outside 0..1 must give exactly the end values, so these comparisons have no tolerance.
    EXPECT_EQ(EaseValue(e, -0.5f), EaseValue(e, 0)) << EaseName(e);
    EXPECT_EQ(EaseValue(e, 3), EaseValue(e, 1)) << EaseName(e);
    Ease back{};
    ASSERT_TRUE(EaseFromName(EaseName(e), back));
    EXPECT_EQ(back, e);
}

// The curve's name becomes the suffix of the test's name, so GoogleTest needs the names to be
// unique and made of characters it accepts.
INSTANTIATE_TEST_SUITE_P(Penner, EveryEase, ::testing::ValuesIn(AllEases()),
                         [](const auto& info) { return std::string(EaseName(info.param)); });

TEST(Easing, OvershootShapesTheBackCurvesOnly) {
    // OutBack with the default overshoot peaks about 10% past the end; a zero overshoot never passes it.
    float peak = 0, flatPeak = 0;
    for (int i = 0; i <= 100; ++i) {
        // With u = t - 1 the curve peaks at u = -2s / (3(s + 1)), about -0.42 for s = 1.70158,
        // which is t = 0.58 and one of the sampled steps. With s = 0 the formula shrinks to u^3 +
        // 1, which stays at or below 1.
        peak = std::fmax(peak, EaseValue(Ease::OutBack, i / 100.0f));
        flatPeak = std::fmax(flatPeak, EaseValue(Ease::OutBack, i / 100.0f, 0));
    }
    EXPECT_NEAR(peak, 1.1f, 0.005f);
    EXPECT_LE(flatPeak, 1.0f + 1e-6f);
    EXPECT_EQ(EaseValue(Ease::OutQuad, 0.3f, 5), EaseValue(Ease::OutQuad, 0.3f, 0.1f));
    Ease unknown = Ease::Linear;
    // A longer string that merely begins like a curve's name must not match, and a null name is a
    // failed lookup.
    EXPECT_FALSE(EaseFromName("OutQuadratic", unknown));
    EXPECT_FALSE(EaseFromName(nullptr, unknown));
}

}  // namespace
