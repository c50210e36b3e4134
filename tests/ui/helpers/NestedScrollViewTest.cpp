/*
 * Checks how a vertical list nested in a horizontal pager shares drags with it. The fixture builds
 * the scene by hand with its own input, render and UI systems, and Drag() feeds pointer events
 * through the input system frame by frame. One drag along each axis then shows which of the two
 * views moved.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "ui/helpers/NestedScrollView.h"

using namespace engine;

namespace {

// A 200 x 100 window: a pager of two pages, the first holding a vertical-only list of eight rows.
struct NestedFixture {
    // Must stay the first member: the references below are initialised from it, in declaration
    // order.
    Scene scene;
    InputSystem& input = scene.AddSystem<InputSystem>(FramePhase::Input);
    RenderSystem& render = scene.AddSystem<RenderSystem>(FramePhase::Render);
    UiSystem& ui = scene.AddService<UiSystem>();
    SceneObject& canvas = scene.CreateObject("Canvas");
    PagedScrollView* pager = nullptr;
    NestedScrollView* list = nullptr;

    NestedFixture() {
        canvas.AddComponent<UiLayer>();
        SceneObject& pagerObject = scene.CreateObject("Pager", &canvas);
        pagerObject.AddComponent<UiRect>();
        pager = &pagerObject.AddComponent<PagedScrollView>();
        SceneObject& pages = scene.CreateObject("Pages", &pagerObject);
        pager->content = &pages.AddComponent<UiRect>();
        SceneObject& page = scene.CreateObject("Page0", &pages);
        page.AddComponent<UiRect>();
        scene.CreateObject("Page1", &pages).AddComponent<UiRect>();

        // The list sits on the page itself, inside the pager's content, so a drag that starts on
        // the list is also within the pager.
        list = &page.AddComponent<NestedScrollView>();
        page.AddComponent<Image>();
        SceneObject& content = scene.CreateObject("Rows", &page);
        list->content = &content.AddComponent<UiRect>();
        auto& grid = content.AddComponent<GridLayout>();
        // Eight rows of 50 make 400 units of content against a window 100 high, which leaves the
        // list room to scroll.
        grid.cellSize = {200, 50};
        grid.constraint = GridLayout::Constraint::FixedColumnCount;
        grid.fitHeight = true;
        for (int i = 0; i < 8; ++i) {
            SceneObject& row = scene.CreateObject("Row", &content);
            row.AddComponent<UiRect>();
            row.AddComponent<Image>();
        }
        render.SetScreenSize(200, 100);
        scene.Start();
        Frame();
    }
    void Frame() { scene.Frame(1.0f / 60.0f); }
    // Presses, moves in ten equal steps of one frame each, releases, then runs 90 frames (1.5 s)
    // so that any movement after the release can settle before the caller checks positions.
    void Drag(Vec2 from, Vec2 to) {
        input.PushPointerDown(from);
        Frame();
        for (int i = 1; i <= 10; ++i) {
            // Each point is computed from the start, not from the previous point, so the tenth
            // lands on the target and the release adds no real movement. From x 170 to 60, a step
            // is 11 pixels.
            input.PushPointerMove(from + (to - from) * (i / 10.0f));
            Frame();
        }
        input.PushPointerUp(to);
        for (int i = 0; i < 90; ++i)
            Frame();
    }
};

TEST(NestedScrollView, AHorizontalSwipeOnAVerticalListTurnsThePagerAndAVerticalOneScrollsTheList) {
    NestedFixture f;
    f.Drag({100, 90}, {100, 20});
    EXPECT_LT(f.list->verticalNormalizedPosition(), 1);
    EXPECT_EQ(f.pager->currentPage(), 0);
    const float listY = f.list->verticalNormalizedPosition();

    // Mostly sideways, 110 pixels against 5, but not purely: the small vertical part must not leak
    // into the list, whose position is compared with the one saved above.
    f.Drag({170, 50}, {60, 55});
    EXPECT_EQ(f.pager->currentPage(), 1);
    EXPECT_FLOAT_EQ(f.list->verticalNormalizedPosition(), listY);
    EXPECT_FALSE(f.list->routeToParent);  // back to its own drags once the drag ended
}

}  // namespace
