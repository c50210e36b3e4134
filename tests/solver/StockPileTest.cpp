// The stock inside the solver runs exactly as the table's: the index, the start-over, the short last
// draws, and the draw a take makes by itself when it empties the waste.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "solver/Position.h"

namespace {

using solver::StockPile;

StockPile Pile(int count, int index, int shown) {
    StockPile s;
    for (int i = 0; i < count; ++i)
        s.cards[i] = static_cast<solver::CardId>(i);  // card i sits at place i
    s.count = static_cast<std::uint8_t>(count);
    s.index = static_cast<std::uint8_t>(index);
    s.shown = static_cast<std::uint8_t>(shown);
    return s;
}

struct DrawCase {
    std::string name;
    int count, index, shown;
    bool canDraw;
    int indexAfter, shownAfter, topAfter;  // top as the card's place in the list
};

class StockDraw : public testing::TestWithParam<DrawCase> {};

TEST_P(StockDraw, MatchesTheTable) {
    const DrawCase& c = GetParam();
    StockPile s = Pile(c.count, c.index, c.shown);
    ASSERT_EQ(s.CanDraw(), c.canDraw);
    if (!c.canDraw)
        return;
    s.Draw();
    EXPECT_EQ(s.index, c.indexAfter);
    EXPECT_EQ(s.shown, c.shownAfter);
    ASSERT_TRUE(s.Top());
    EXPECT_EQ(*s.Top(), c.topAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StockDraw,
    testing::Values(DrawCase{"ThreeFromTheStart", 24, 0, 3, true, 3, 3, 2},
                    DrawCase{"LastThreeStartOver", 24, 21, 3, true, 0, 3, 23},
                    DrawCase{"RestOfThePileIsShort", 5, 3, 3, true, 0, 2, 4},
                    DrawCase{"AfterTheEndStartsOver", 5, 0, 2, true, 3, 3, 2},
                    // Fewer than three in all: all shown, going round from the index, right-aligned.
                    DrawCase{"TwoLeftFromTheMiddle", 2, 1, 1, true, 1, 2, 0},
                    DrawCase{"TwoLeftFromTheStart", 2, 0, 1, true, 0, 2, 1},
                    DrawCase{"ThreeLeftAllShownDoesNothing", 3, 0, 3, false, 0, 0, 0},
                    DrawCase{"TwoLeftAllShownDoesNothing", 2, 1, 2, false, 0, 0, 0},
                    DrawCase{"OneLeftShownDoesNothing", 1, 0, 1, false, 0, 0, 0},
                    DrawCase{"ThreeLeftOneShownDrawsTheRest", 3, 1, 1, true, 0, 2, 2},
                    DrawCase{"EmptyDoesNothing", 0, 0, 0, false, 0, 0, 0}),
    [](const testing::TestParamInfo<DrawCase>& info) { return info.param.name; });

TEST(StockTake, RemovesThePlayableCardAndStepsTheIndexBack) {
    StockPile s = Pile(24, 6, 3);  // places 3, 4, 5 shown
    EXPECT_EQ(s.Take(), 5);
    EXPECT_EQ(s.count, 23);
    EXPECT_EQ(s.index, 5);
    EXPECT_EQ(s.shown, 2);
    EXPECT_EQ(*s.Top(), 4);
    s.Draw();  // the next tap draws the cards now at places 5, 6, 7: the old 6, 7, 8
    EXPECT_EQ(*s.Top(), 8);
}

TEST(StockTake, EmptyingTheWasteDrawsByItself) {
    StockPile s = Pile(4, 1, 1);  // place 0 shown
    EXPECT_EQ(s.Take(), 0);
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(s.shown, 3);  // the three left, drawn at once
    EXPECT_EQ(s.index, 0);
    EXPECT_EQ(*s.Top(), 3);
}

TEST(StockTake, AtTheEndOfThePileTheIndexStaysAtTheStart) {
    StockPile s = Pile(5, 0, 2);  // places 3, 4 shown after a draw that finished the pile
    EXPECT_EQ(s.Take(), 4);
    EXPECT_EQ(s.index, 0);
    EXPECT_EQ(*s.Top(), 3);
    EXPECT_EQ(s.Take(), 3);
    // The waste emptied: the pile starts over by itself.
    EXPECT_EQ(s.shown, 3);
    EXPECT_EQ(*s.Top(), 2);
}

TEST(StockTake, TheLastCardLeavesAnEmptyStock) {
    StockPile s = Pile(1, 0, 1);
    EXPECT_EQ(s.Take(), 0);
    EXPECT_EQ(s.count, 0);
    EXPECT_FALSE(s.Top());
    EXPECT_FALSE(s.CanDraw());
}

}  // namespace
