/*
 * Checks what is derived from window size and dpi, how a safe area is fitted to the window, and
 * when the change event fires.
 */
#include "engine/system/DeviceInfo.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DeviceInfoTest, OrientationAndKindFollowTheShape) {
    struct Case {
        int w, h;
        float dpi;
        Orientation orientation;
        DeviceKind kind;
    };
    // Kind depends on physical size, not pixels: the shorter sides of the phones are about 3.4 and
    // 2.6 inches, those of the tablets 5 and 5.8. So 1080 pixels at 420 dpi is a phone, while 800
    // at 160 is a tablet.
    const Case cases[] = {
        {540, 960, 160, Orientation::Portrait, DeviceKind::Phone},
        {960, 540, 160, Orientation::Landscape, DeviceKind::Phone},
        {800, 800, 160, Orientation::Portrait, DeviceKind::Tablet},  // square counts as portrait
        {1536, 2048, 264, Orientation::Portrait, DeviceKind::Tablet},
        {1080, 2400, 420, Orientation::Portrait, DeviceKind::Phone},
        {2400, 1080, 420, Orientation::Landscape, DeviceKind::Phone},
    };
    for (const auto& c : cases) {
        const DeviceInfo info(c.w, c.h, c.dpi);
        EXPECT_EQ(info.orientation(), c.orientation) << c.w << "x" << c.h;
        EXPECT_EQ(info.kind(), c.kind) << c.w << "x" << c.h << "@" << c.dpi;
    }
}

TEST(DeviceInfoTest, SafeAreaIsTheWindowUnlessSetAndStaysInsideIt) {
    DeviceInfo info(540, 960);
    EXPECT_EQ(info.safeArea(), (Rect{0, 0, 540, 960}));
    info.SetSafeArea(Rect{0, 40, 540, 880});
    EXPECT_EQ(info.safeArea(), (Rect{0, 40, 540, 880}));
    info.SetScreenSize(540, 600);  // smaller window: the safe area is cut to it
    // The area keeps its top at 40 and loses height: 600 - 40 = 560.
    EXPECT_EQ(info.safeArea(), (Rect{0, 40, 540, 560}));
    info.SetSafeArea(std::nullopt);
    EXPECT_EQ(info.safeArea(), (Rect{0, 0, 540, 600}));
}

TEST(DeviceInfoTest, ChangedIsRaisedOnlyForRealChanges) {
    DeviceInfo info(540, 960);
    int calls = 0;
    auto sub = info.changed.SubscribeScoped([&] { ++calls; });
    // These three calls repeat the values already in force, so none may raise the event.
    info.SetScreenSize(540, 960);
    info.SetDpi(160);
    info.SetKindOverride(std::nullopt);
    EXPECT_EQ(calls, 0);
    info.SetScreenSize(960, 540);
    EXPECT_TRUE(info.isLandscape());
    info.SetKindOverride(DeviceKind::Tablet);
    EXPECT_EQ(info.kind(), DeviceKind::Tablet);
    info.SetDpi(320);
    info.SetDpi(-1);  // ignored
    EXPECT_EQ(info.dpi(), 320);
    // One call each for the new size, the kind override and dpi 320.
    EXPECT_EQ(calls, 3);
}

}  // namespace
}  // namespace engine
