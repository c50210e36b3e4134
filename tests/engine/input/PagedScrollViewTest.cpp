/*
 * Checks paging by call and by swipe, and how a grid derives its columns and height. The pager
 * tests put a view with three pages on the shared input fixture, start a move through GoToPage or
 * pushed pointer events, and step frames until the view settles, while a subscription collects the
 * pages reported at the end of a move. The grid test builds a new scene for each case of its
 * table.
 */
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/PagedScrollView.h"

using namespace engine;
using namespace engine::test;

namespace {

// Three pages across the 200 x 100 window.
struct PagerFixture : InputFixture {
    SceneObject& viewObject = scene.CreateObject("Pager", &canvas);
    UiRect& view = viewObject.AddComponent<UiRect>();
    PagedScrollView& pager = viewObject.AddComponent<PagedScrollView>();
    SceneObject& contentObject = scene.CreateObject("Pages", &viewObject);
    UiRect& content = contentObject.AddComponent<UiRect>();
    std::vector<UiRect*> pages;
    std::vector<int> ended;

    PagerFixture() {
        viewObject.AddComponent<Image>();
        for (int i = 0; i < 3; ++i) {
            SceneObject& page = scene.CreateObject("Page" + std::to_string(i), &contentObject);
            pages.push_back(&page.AddComponent<UiRect>());
            page.AddComponent<Image>();
        }
        pager.content = &content;
        pager.OnPageChangeEnded.Subscribe([this](int p) { ended.push_back(p); });
        Frame();
    }
    int FramesUntilSettled() {
        int frames = 0;
        // The cap of 600 frames, ten seconds of scene time, keeps a view that never settles from
        // hanging the test.
        while (pager.isMoving() && frames < 600) {
            Frame();
            ++frames;
        }
        return frames;
    }
    // Moves in ten equal steps, one per frame: from 150 to 90 that is 6 pixels each. The hold
    // before the release leaves the distance alone to decide about the page.
    void Swipe(float fromX, float toX) {
        input.PushPointerDown({fromX, 50});
        Frame();
        for (int i = 1; i <= 10; ++i) {
            input.PushPointerMove({fromX + (toX - fromX) * i / 10.0f, 50});
            Frame();
        }
        for (int i = 0; i < 20; ++i)
            Frame();  // held still: no flick
        input.PushPointerUp({toX, 50});
        Frame();
    }
};

TEST(PagedScrollView, GoToPageEasesAtTheTransitionSpeedAndReportsTheEndOnce) {
    PagerFixture f;
    f.pager.GoToPage(2);
    const int slow = f.FramesUntilSettled();
    // At 60 frames a second the move takes between a third of a second and one and a half.
    EXPECT_GT(slow, 20);
    EXPECT_LT(slow, 90);
    EXPECT_EQ(f.ended, std::vector<int>{2});
    EXPECT_NEAR(f.pages[2]->ScreenRect().x, 0, 0.01f);

    f.pager.transitionSpeed = 100;  // a whole step in one frame
    f.pager.GoToPage(0);
    EXPECT_EQ(f.FramesUntilSettled(), 1);
    EXPECT_EQ(f.ended, (std::vector<int>{2, 0}));
    f.pager.GoToPage(9);  // clamped to the last page
    f.FramesUntilSettled();
    EXPECT_EQ(f.pager.currentPage(), 2);
}

TEST(PagedScrollView, ASwipePastTheThresholdTurnsOnePageAndAShortOneSnapsBack) {
    PagerFixture f;
    // 60 of the window's 200 pixels; a drag to the left brings in the next page.
    f.Swipe(150, 90);  // 30% of a page to the left
    f.FramesUntilSettled();
    EXPECT_EQ(f.pager.currentPage(), 1);
    f.Swipe(150, 140);  // 5%
    f.FramesUntilSettled();
    EXPECT_EQ(f.pager.currentPage(), 1);
    f.Swipe(50, 190);  // back to the right
    f.FramesUntilSettled();
    EXPECT_EQ(f.pager.currentPage(), 0);
    EXPECT_EQ(f.ended.back(), 0);
    f.Swipe(50, 190);  // nothing left of the first page
    f.FramesUntilSettled();
    EXPECT_EQ(f.pager.currentPage(), 0);
}

TEST(GridLayout, FitsAsManyColumnsAsTheWidthTakesAndTheHeightFollowsTheRows) {
    struct Case {
        float width;
        int items, columns;
        float height;
    };
    // Columns fit while n * 90 + (n - 1) * 10 stays within the width: two take 190, three 290,
    // four 390. The height is the padding of 4 + 6, 40 per row and 5 between rows, so 5 items in 2
    // columns make 3 rows and 140. Without items only the padding is left.
    for (const Case c : {Case{200, 5, 2, 10 + 3 * 40 + 2 * 5}, Case{130, 5, 1, 10 + 5 * 40 + 4 * 5},
                         Case{320, 7, 3, 10 + 3 * 40 + 2 * 5}, Case{200, 0, 2, 10}}) {
        InputFixture f;
        SceneObject& o = f.scene.CreateObject("Grid", &f.canvas);
        auto& rect = o.AddComponent<UiRect>();
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetPivot({0, 1});
        // Starts 10 high; with fitHeight on, the grid sets the height itself during the frame.
        rect.SetOffsets({0, -10}, {c.width, 0});
        auto& grid = o.AddComponent<GridLayout>();
        grid.cellSize = {90, 40};
        grid.spacing = {10, 5};
        grid.paddingTop = 4;
        grid.paddingBottom = 6;
        grid.fitHeight = true;
        for (int i = 0; i < c.items; ++i)
            f.scene.CreateObject("Item", &o).AddComponent<UiRect>();
        f.Frame();
        EXPECT_EQ(grid.Columns(), c.columns) << c.width;
        EXPECT_NEAR(rect.size().y, c.height, 1e-3) << c.width;
    }
}

}  // namespace
