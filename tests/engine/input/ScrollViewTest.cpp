/*
 * Drives a scroll view holding a list of buttons with simulated taps, drags and flicks, and checks
 * its normalised position, velocity, drawing and hit testing. The fixture builds the view, its
 * content grid and the buttons, and collects clicks and reported positions for the tests to read.
 * Pointer y grows downwards while the normalised position is 1 at the top and 0 at the bottom, so
 * dragging upwards lowers it. Changes go through frames: DragTo runs one per step, and ItemsOf
 * reads what the latest frame drew.
 */
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"

using namespace engine;
using namespace engine::test;

namespace {

// A 200 x 100 window: a masked vertical list 100 high over the whole width holding `rows` rows of
// 50-unit cells, each a button.
struct ListFixture : InputFixture {
    // These members are initialised in declaration order, each using the ones above it: the
    // content object needs the view object as parent, and the view object needs the canvas from
    // the base.
    SceneObject& viewObject = scene.CreateObject("View", &canvas);
    UiRect& view = viewObject.AddComponent<UiRect>();
    ScrollView& scroll = viewObject.AddComponent<ScrollView>();
    SceneObject& contentObject = scene.CreateObject("Content", &viewObject);
    UiRect& content = contentObject.AddComponent<UiRect>();
    GridLayout& grid = contentObject.AddComponent<GridLayout>();
    std::vector<Button*> buttons;
    std::vector<Vec2> changes;
    int clicks = 0;

    explicit ListFixture(int rows = 6) {
        viewObject.AddComponent<Image>();
        viewObject.AddComponent<RectMask>();
        grid.cellSize = {200, 50};
        grid.constraint = GridLayout::Constraint::FixedColumnCount;
        // The content grows with its rows: 6 rows of 50 make it 300 high, which leaves 200 to
        // scroll in a view of 100.
        grid.fitHeight = true;
        for (int i = 0; i < rows; ++i) {
            SceneObject& cell = scene.CreateObject("Cell" + std::to_string(i), &contentObject);
            cell.AddComponent<UiRect>();
            cell.AddComponent<Image>();
            buttons.push_back(&cell.AddComponent<Button>());
            // Both subscriptions capture `this`, so the fixture must stay at the address where it
            // was built.
            buttons.back()->onClick.Subscribe([this] { ++clicks; });
        }
        scroll.content = &content;
        scroll.onValueChanged.Subscribe([this](Vec2 p) { changes.push_back(p); });
        Frame();
        Frame();
    }
    // Press at `from`, move `steps` frames in equal steps to `to`, release there.
    void DragTo(Vec2 from, Vec2 to, int steps = 10) {
        input.PushPointerDown(from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            // The cast keeps the division from being an integer one, which would give 0 until the
            // last step. From y 80 to 30 in 10 steps the pointer moves 5 px a frame; fewer steps
            // make a faster flick.
            input.PushPointerMove(from + (to - from) * (static_cast<float>(i) / steps));
            Frame();
        }
        input.PushPointerUp(to);
        Frame();
    }
    float Y() const { return scroll.verticalNormalizedPosition(); }
    // Returns the items of the last drawn frame that came from `source`, or none if it was not
    // drawn. Run a Frame after a change before asking.
    std::vector<DrawItem> ItemsOf(const void* source) const {
        std::vector<DrawItem> out;
        for (const DrawItem& item : render.lastDrawList().items()) {
            if (item.source == source)
                out.push_back(item);
        }
        return out;
    }
};

TEST(ScrollView, ATapPressesAButtonInTheListAndADragScrollsInsteadOfPressing) {
    ListFixture f;
    EXPECT_FLOAT_EQ(f.Y(), 1);
    f.input.PushPointerDown({100, 20});
    f.Frame();
    f.input.PushPointerUp({100, 20});
    f.Frame();
    EXPECT_EQ(f.clicks, 1);

    f.DragTo({100, 80}, {100, 30});  // 50 px up: one row
    EXPECT_EQ(f.clicks, 1);
    // The drag began at y 80, on row 1 (50 to 100), so that button was pressed first and must have
    // let go when the scroll took over.
    EXPECT_FALSE(f.buttons[1]->pressed());
    EXPECT_NEAR(f.scroll.ScrollRange().y, 200, 1e-3);  // 6 rows of 50 in a view of 100
    // A full row is 50 of the 200 range, so the position falls from 1 to about 0.75.
    EXPECT_LT(f.Y(), 0.8f);  // about a row (the first few pixels only start the drag)
    EXPECT_GT(f.Y(), 0.7f);
    ASSERT_FALSE(f.changes.empty());
    EXPECT_FLOAT_EQ(f.changes.back().y, f.Y());
}

TEST(ScrollView, TheEndsClampDragsAndFlingsAndAFlingSlowsToAStop) {
    ListFixture f;
    f.DragTo({100, 95}, {100, 5}, 3);  // a quick flick up
    const float afterRelease = f.Y();
    EXPECT_GT(f.scroll.velocity().y, 0);
    for (int i = 0; i < 30; ++i)
        f.Frame();
    EXPECT_LT(f.Y(), afterRelease);  // the fling carried on
    // The limit of 600 frames makes a fling that never ends fail at the check below instead of
    // hanging the test.
    for (int i = 0; i < 600 && f.scroll.velocity().y != 0; ++i)
        f.Frame();
    EXPECT_EQ(f.scroll.velocity().y, 0);
    // Five flicks of 90 px make 450, well over the range of 200, so the list must run into its
    // end.
    for (int i = 0; i < 5; ++i)
        f.DragTo({100, 95}, {100, 5}, 3);
    EXPECT_FLOAT_EQ(f.Y(), 0);  // never past the bottom
    // Looks at each reported value, so an overshoot that was corrected a frame later would still
    // be caught.
    for (const Vec2 p : f.changes)
        EXPECT_TRUE(p.y >= 0 && p.y <= 1);
    f.DragTo({100, 5}, {100, 95}, 2);
    for (int i = 0; i < 5; ++i)
        f.DragTo({100, 5}, {100, 95}, 2);
    for (int i = 0; i < 120; ++i)
        f.Frame();
    EXPECT_FLOAT_EQ(f.Y(), 1);  // nor past the top
}

TEST(ScrollView, TheNormalisedPositionMapsOntoTheRangeAndTheMaskHidesWhatIsOutside) {
    struct Case {
        float set, offset;
    };
    ListFixture f;
    // The offset is (1 - position) * 200, so 0.25 gives 150. Values outside 0 to 1 are clamped
    // first: -3 acts as 0 and 7 as 1. No frame runs in between, so the setter must move the
    // content at once.
    for (const Case c : {Case{1, 0}, Case{0, 200}, Case{0.25f, 150}, Case{-3, 200}, Case{7, 0}}) {
        f.scroll.SetVerticalNormalizedPosition(c.set);
        EXPECT_NEAR(f.content.offsetMax().y, c.offset, 1e-3) << c.set;
    }
    f.scroll.SetVerticalNormalizedPosition(1);
    f.Frame();
    // Rows 0 and 1 show; row 5 is neither drawn nor pressable.
    EXPECT_FALSE(f.ItemsOf(f.buttons[0]->targetImage()).empty());
    EXPECT_TRUE(f.ItemsOf(f.buttons[5]->targetImage()).empty());
    const auto rows0 = f.ItemsOf(f.buttons[0]->targetImage());
    EXPECT_TRUE(rows0[0].clipped);
    f.scroll.SetVerticalNormalizedPosition(0);
    f.Frame();
    // Scrolled by 200, the view's y 20 is the content's y 220, which lies in row 4 (200 to 250).
    EXPECT_EQ(f.ui.Raycast({100, 20}), &f.buttons[4]->object());

    // One row of 50 in a view of 100 leaves no range; the position has to stay at 1 instead of
    // coming from a division by zero.
    ListFixture small(1);  // nothing to scroll
    EXPECT_FLOAT_EQ(small.Y(), 1);
    small.DragTo({100, 40}, {100, 5});
    EXPECT_FLOAT_EQ(small.Y(), 1);
}

}  // namespace
