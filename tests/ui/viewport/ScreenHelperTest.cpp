/*
 * Checks how ScreenHelper derives the aspect ratios and the device type from pixels, dpi and an
 * optional override. Without an override, a whole-number quotient of 2 between long and short side
 * means a phone; at quotient 1 the diagonal decides, and only above 6.5 inches is it a tablet. The
 * results are static, so they are read without an instance, and each started scene sets them anew.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "ViewportFixture.h"

using namespace viewport_test;
using ScreenHelperTest = ViewportFixture;
using DeviceType = ScreenHelper::DeviceType;

TEST_F(ScreenHelperTest, ScreenFactsFromPixelsDpiAndOverride) {
    // dpi that puts the 2560-pixel diagonal of a 1536 x 2048 screen at the given inches.
    const auto dpiFor = [](float inches) { return 2560.0f / inches; };
    struct Case {
        const char* name;
        int width, height;
        float dpi;
        std::optional<engine::DeviceKind> kindOverride;
        DeviceType expected;
    } cases[] = {
        // Long side exactly twice the short one: a phone whatever its size.
        {"1080x2400 small", 1080, 2400, 420, {}, DeviceType::Phone},
        {"1080x2400 huge", 1080, 2400, 100, {}, DeviceType::Phone},
        {"2400x1080 landscape", 2400, 1080, 420, {}, DeviceType::Phone},
        {"1536x2048 7.9 in", 1536, 2048, dpiFor(7.9f), {}, DeviceType::Tablet},
        {"2048x1536 7.9 in", 2048, 1536, dpiFor(7.9f), {}, DeviceType::Tablet},
        {"1536x2048 6.4 in", 1536, 2048, dpiFor(6.4f), {}, DeviceType::Phone},
        // 1248 x 1664 has a 2080-pixel diagonal: exactly 6.5 in at 320 dpi, not above it.
        {"1248x1664 6.5 in", 1248, 1664, 320, {}, DeviceType::Phone},
        {"1248x1664 6.6 in", 1248, 1664, 315, {}, DeviceType::Tablet},
        // The device kind given on the command line wins.
        {"phone forced tablet", 1080, 2400, 420, engine::DeviceKind::Tablet, DeviceType::Tablet},
        {"tablet forced phone", 1536, 2048, dpiFor(7.9f), engine::DeviceKind::Phone, DeviceType::Phone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildAndStart({c.width, c.height, c.dpi, c.kindOverride});
        EXPECT_EQ(ScreenHelper::deviceType, c.expected);
        EXPECT_EQ(ScreenHelper::isTablet(), c.expected == DeviceType::Tablet);
        // The ratios depend on the sides' lengths and not on the current turn: 1080x2400 and
        // 2400x1080 both give portraitAR 0.45 and landscapeAR 2.22.
        const float shortSide = static_cast<float>(std::min(c.width, c.height));
        const float longSide = static_cast<float>(std::max(c.width, c.height));
        EXPECT_FLOAT_EQ(ScreenHelper::portraitAR, shortSide / longSide);
        EXPECT_FLOAT_EQ(ScreenHelper::landscapeAR, longSide / shortSide);
    }
}

TEST(ScreenHelperRuleTest, DiagonalMustBeAboveSixAndAHalfInches) {
    EXPECT_EQ(ScreenHelper::DeviceTypeFor(1536, 2048, 6.5), DeviceType::Phone);
    EXPECT_EQ(ScreenHelper::DeviceTypeFor(1536, 2048, 6.5001), DeviceType::Tablet);
    // The quotient is cut to a whole number, so a single pixel decides: 1999 / 1000 gives 1 and
    // leaves it to the 10 inch diagonal, 2000 / 1000 gives 2 and ignores it.
    EXPECT_EQ(ScreenHelper::DeviceTypeFor(1000, 1999, 10), DeviceType::Tablet);  // quotient 1
    EXPECT_EQ(ScreenHelper::DeviceTypeFor(1000, 2000, 10), DeviceType::Phone);   // quotient 2
    EXPECT_DOUBLE_EQ(ScreenHelper::DiagonalInches(1248, 1664, 320), 6.5);
    // A dpi of 0 gives 0 inches instead of a division by zero.
    EXPECT_EQ(ScreenHelper::DiagonalInches(1248, 1664, 0), 0);
}

TEST_F(ScreenHelperTest, AspectRatiosFollowTheWindowButTheDeviceKindStays) {
    BuildAndStart({1536, 2048, 2560.0f / 7.9f});
    ASSERT_TRUE(ScreenHelper::isTablet());
    // 2200 / 1000 has quotient 2, so deciding the type again would give a phone. The ratios are
    // expected right after the resize, with no frame in between.
    Resize(1000, 2200);
    EXPECT_FLOAT_EQ(ScreenHelper::portraitAR, 1000.0f / 2200.0f);
    EXPECT_FLOAT_EQ(ScreenHelper::landscapeAR, 2.2f);
    EXPECT_TRUE(ScreenHelper::isTablet());
}
