/*
 * Checks how a window size, a reference resolution and a match weight become one UI scale factor,
 * first through the static ScaleFor and then through a layer that has a scaler on its object. The
 * layer tests change a setting and query again with no call in between, so the query itself has to
 * notice the change. The last test keeps a second layer with equal settings in the same scene as a
 * yardstick.
 */
#include <gtest/gtest.h>

#include <functional>

#include "UiFixture.h"
#include "engine/ui/UiScaler.h"

using namespace engine;
using engine::test::UiFixture;

namespace {

struct ScaleCase {
    Vec2 window;
    Vec2 reference;
    float match;
    float expected;
};

TEST(UiScaler, BlendsWidthAndHeightFactorsInLogSpace) {
    // At weight 0.5 a 1920x1080 window on a 1080x1920 reference has factors 1.78 and 0.5625, whose
    // logs cancel out, giving 1. A zero size on either side yields 1 instead of a zero or infinite
    // scale.
    const ScaleCase cases[] = {
        {{1080, 1920}, {1080, 1920}, 0.0f, 1.0f},
        {{540, 960}, {1080, 1920}, 0.0f, 0.5f},  // same aspect: the weight does not matter
        {{540, 960}, {1080, 1920}, 1.0f, 0.5f},
        {{1920, 1080}, {1080, 1920}, 0.0f, 1920.0f / 1080.0f},  // landscape on a portrait reference
        {{1920, 1080}, {1080, 1920}, 1.0f, 1080.0f / 1920.0f},
        {{1920, 1080}, {1080, 1920}, 0.5f, 1.0f},        // geometric mean, not the arithmetic 1.17
        {{1000, 500}, {500, 1000}, 0.25f, 1.41421356f},  // 2^lerp(1, -1, 0.25) = 2^0.5
        {{1000, 500}, {500, 1000}, 2.0f, 0.5f},          // weight clamped to 1
        {{0, 500}, {500, 1000}, 0.5f, 1.0f},             // minimised window
        {{1000, 500}, {0, 1000}, 0.5f, 1.0f},            // unusable reference
    };
    for (const ScaleCase& c : cases) {
        EXPECT_NEAR(UiScaler::ScaleFor(c.window, c.reference, c.match), c.expected, 1e-4f)
            << c.window.x << "x" << c.window.y << " ref " << c.reference.x << "x" << c.reference.y
            << " match " << c.match;
    }
}

TEST(UiScaler, RootCoversTheWindowInUiUnits) {
    UiFixture f;
    auto& scaler = f.root.AddComponent<UiScaler>();
    scaler.referenceResolution = {1080, 1920};
    // Weight 1 uses the height factor alone: 1080 / 1920 = 0.5625.
    scaler.matchWidthOrHeight = 1;
    f.render.SetScreenSize(1920, 1080);
    EXPECT_NEAR(f.layer.scaleFactor(), 0.5625f, 1e-5f);
    const UiSpace root = f.layer.RootSpace();
    EXPECT_NEAR(root.rect.h, 1920, 1e-3f);  // matched height: always the reference's height
    // About 3413.33 units. The tolerance is wider because a small error in the factor grows with
    // the width.
    EXPECT_NEAR(root.rect.w, 1920 / 0.5625f, 1e-2f);
    EXPECT_EQ(root.ScreenRect(), (Rect{0, 0, 1920, 1080}));
    scaler.SetEnabled(false);
    EXPECT_EQ(f.layer.scaleFactor(), 1);
}

// The layer keeps its root space between queries: every setting it comes from, changed after a query,
// shows in the next one (a fresh layer with the same settings agrees).
TEST(UiScaler, TheKeptRootSpaceFollowsEverySettingItComesFrom) {
    UiFixture f;
    auto& scaler = f.root.AddComponent<UiScaler>();
    scaler.referenceResolution = {1080, 1920};
    SceneObject& other = f.scene.CreateObject("fresh");
    auto& fresh = other.AddComponent<UiLayer>();
    auto& freshScaler = other.AddComponent<UiScaler>();
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // The rows run in order and their changes add up: the switch-on row needs the scaler switched
    // off before it. Window size and widest layout are set once, as both layers are expected to
    // follow them, while scaler settings go to both scalers.
    const Case cases[] = {
        {"window size", [&] { f.render.SetScreenSize(1920, 1080); }},
        {"reference",
         [&] {
             scaler.referenceResolution = freshScaler.referenceResolution = {720, 1280};
         }},
        {"widest layout", [&] { f.ui.widestLayoutAspect = 1.2f; }},
        {"match", [&] { scaler.matchWidthOrHeight = freshScaler.matchWidthOrHeight = 1; }},
        {"scaler switched off",
         [&] {
             scaler.SetEnabled(false);
             freshScaler.SetEnabled(false);
         }},
        {"scaler switched on",
         [&] {
             scaler.SetEnabled(true);
             freshScaler.SetEnabled(true);
         }},
    };
    freshScaler.referenceResolution = scaler.referenceResolution;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This query must come before the change, so that the layer already holds a root space
        // that could go stale.
        const UiSpace before = f.layer.RootSpace();
        c.change();
        const UiSpace after = f.layer.RootSpace();
        EXPECT_NE(after, before);
        EXPECT_EQ(after, fresh.RootSpace());
    }
}

}  // namespace
