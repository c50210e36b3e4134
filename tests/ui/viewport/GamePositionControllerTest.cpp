/*
 * Checks where GamePositionController::RepositionGame puts the table: at the world position of the
 * pivot for the given orientation, 0.4 lower on tablets, or nowhere new when that pivot is not
 * set. Each scene is started before the call, so the device kind is already settled.
 */
#include <gtest/gtest.h>

#include "ViewportFixture.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "table/GamePositionController.h"

using namespace viewport_test;
using GamePositionControllerTest = ViewportFixture;

TEST_F(GamePositionControllerTest, TableGoesToThePivotAndSitsLowerOnTablets) {
    struct Case {
        engine::DeviceKind kind;
        Orientation orientation;
        engine::Vec3 expected;
    } cases[] = {
        {engine::DeviceKind::Phone, Orientation::Portrait, {1, 2, 3}},
        {engine::DeviceKind::Phone, Orientation::Landscape, {-4, 5, 6}},
        {engine::DeviceKind::Tablet, Orientation::Portrait, {1, 1.6f, 3}},
        {engine::DeviceKind::Tablet, Orientation::Landscape, {-4, 4.6f, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << engine::ToString(c.kind) << " " << ToString(c.orientation));
        // The window is portrait in all four cases, so the orientation passed to RepositionGame
        // has to choose the pivot, not the shape of the window.
        BuildAndStart({1080, 1920, engine::DeviceInfo::kDefaultDpi, c.kind});
        // The pivots hang under a moved parent: their world positions count.
        auto& pivots = scene->CreateObject("Pivots");
        // With this offset the portrait pivot lies at (1, 1, 1) + (0, 1, 2) = (1, 2, 3) and the
        // landscape one at (1, 1, 1) + (-5, 4, 5) = (-4, 5, 6).
        pivots.transform().SetPosition({1, 1, 1});
        auto& portrait = scene->CreateObject("PortraitPivot", &pivots);
        portrait.transform().SetLocalPosition({0, 1, 2});
        auto& landscape = scene->CreateObject("LandscapePivot", &pivots);
        landscape.transform().SetLocalPosition({-5, 4, 5});
        auto& table = scene->CreateObject("Table", &scene->CreateObject("World"));
        // The table's parent is moved too: a pivot position written as a local one would put the
        // table at (11, 12, 3) in the first case.
        table.parent()->transform().SetPosition({10, 10, 0});

        auto& controller = scene->CreateObject("GamePosition").AddComponent<GamePositionController>();
        controller.portraitPivot = &portrait.transform();
        controller.landscapePivot = &landscape.transform();
        controller.RepositionGame(table.transform(), c.orientation);
        const engine::Vec3 p = table.transform().position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(p.z, c.expected.z, 1e-5f);
    }
}

TEST_F(GamePositionControllerTest, MissingPivotIsLoggedAndTheTableStays) {
    BuildAndStart();
    auto& table = scene->CreateObject("Table");
    table.transform().SetPosition({1, 2, 3});
    auto& controller = scene->CreateObject("GamePosition").AddComponent<GamePositionController>();
    // The capture has to exist before the call whose message it should hold.
    engine::LogCapture log;
    controller.RepositionGame(table.transform(), Orientation::Landscape);
    EXPECT_TRUE(log.Contains("[GamePositionController] no pivot for Landscape"));
    EXPECT_EQ(table.transform().position(), (engine::Vec3{1, 2, 3}));
}
