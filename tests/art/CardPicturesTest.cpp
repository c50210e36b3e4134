/*
 * Checks the drawn card pictures pixel by pixel: size, opacity, ink colour, the turned-over index
 * and that no two look the same, largely by counting the pixels in a rectangle that meet a
 * condition. The fixture's tests read one deck that is drawn once for all of them, so none may
 * change it. The remaining tests draw their own pictures to cover other sizes, bad arguments and
 * the designs of the back. Suits and ranks are plain indexes from zero, so rank 0 is the ace and
 * rank 12 the king.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "PixelChecks.h"
#include "art/CardPictures.h"

namespace art::test {
namespace {

class CardPicturesTest : public ::testing::Test {
  protected:
    // GoogleTest builds a new fixture object for each test, so the deck is static and made here
    // once; otherwise all 53 pictures would be drawn again per test.
    static void SetUpTestSuite() { deck = new DeckImages(MakeDeck()); }
    static void TearDownTestSuite() {
        delete deck;
        deck = nullptr;
    }
    // Indexes without a check of its own: suit must be 0 to 3 and rank 0 to 12. Valid only between
    // suite set-up and tear-down, while the deck exists.
    static const Image& Face(int suit, int rank) {
        return deck->faces[static_cast<std::size_t>(suit)][static_cast<std::size_t>(rank)];
    }
    static DeckImages* deck;
};
DeckImages* CardPicturesTest::deck = nullptr;

TEST_F(CardPicturesTest, EveryFaceHasTheCardSizeAnOpaqueBodyAndTransparentCorners) {
    for (int s = 0; s < 4; ++s) {
        for (int r = 0; r < 13; ++r) {
            SCOPED_TRACE("suit " + std::to_string(s) + " rank " + std::to_string(r));
            const Image& f = Face(s, r);
            ASSERT_EQ(f.width, kCardWidth);
            ASSERT_EQ(f.height, kCardHeight);
            ASSERT_EQ(f.Bytes(), static_cast<std::size_t>(kCardWidth * kCardHeight * 4));
            // The card body (inside the margin and rounded corners) is fully opaque.
            const int inner = CountPixels(f, 16, 16, f.width - 16, f.height - 16, IsOpaque);
            // Leaving out 16 pixels on each side makes the area width - 32 by height - 32;
            // equality means that not a single pixel in it may be see-through.
            EXPECT_EQ(inner, (f.width - 32) * (f.height - 32));
            // The outermost corner pixel lies outside the rounded card.
            EXPECT_LT(f.At(0, 0)[3], 40);
            EXPECT_LT(f.At(f.width - 1, f.height - 1)[3], 120);  // under the soft shadow, still faint
        }
    }
}

TEST_F(CardPicturesTest, AllFacesAndTheBackDifferFromEachOther) {
    std::set<std::string> seen;
    for (int s = 0; s < 4; ++s) {
        for (int r = 0; r < 13; ++r)
            seen.insert(Bytes(Face(s, r)));
    }
    seen.insert(Bytes(deck->back));
    // 4 suits of 13 faces and one back make 53; two equal pictures would fall together in the set
    // and lower the count.
    EXPECT_EQ(seen.size(), 53u);
}

// Hearts and diamonds carry red ink in the corner index; spades and clubs never do there, and their
// number cards have no red anywhere (court figures may wear red clothes).
TEST_F(CardPicturesTest, RedSuitsUseRedInkAndBlackSuitsDoNot) {
    const int cornerW = kCardWidth / 4, cornerH = kCardHeight / 3;
    for (int s = 0; s < 4; ++s) {
        const bool red = IsRed(static_cast<Suit>(s));
        for (int r = 0; r < 13; ++r) {
            SCOPED_TRACE("suit " + std::to_string(s) + " rank " + std::to_string(r));
            const Image& f = Face(s, r);
            const int cornerRed = CountPixels(f, 0, 0, cornerW, cornerH, IsRedInk);
            if (red) {
                EXPECT_GT(cornerRed, 150);
            } else {
                EXPECT_EQ(cornerRed, 0);
                // Ranks 0 to 9 are the ace to the ten; 10 to 12 are the court figures, left out
                // here.
                if (r < 10) {
                    EXPECT_EQ(CountPixels(f, IsRedInk), 0);
                }
            }
        }
    }
}

TEST_F(CardPicturesTest, MoreRanksPutMoreInkOnTheCard) {
    // Pip cards 2..10: each rank adds a pip, so the ink grows with the rank.
    auto ink = [](const Image& f) {
        // Counts fully opaque pixels low in both red and green, which leaves out the white card
        // and the half-transparent shadow.
        return CountPixels(f, [](const std::uint8_t* p) { return p[3] == 255 && p[0] < 120 && p[1] < 120; });
    };
    // Starts at index 2, comparing the three with the two, and ends at index 9, the ten with the
    // nine. The ace and the court cards do not follow the pip count.
    for (int r = 2; r <= 9; ++r) {
        EXPECT_GT(ink(Face(0, r)), ink(Face(0, r - 1))) << "rank " << r;
    }
}

// The card sits a few pixels above the picture's centre (room for the shadow below), so the turned
// copy is looked for within a small offset.
TEST_F(CardPicturesTest, BottomRightIndexIsTheTopLeftOneTurnedOver) {
    const int w = kCardWidth, h = kCardHeight;
    for (int s = 0; s < 4; ++s) {
        for (int r : {0, 6, 9, 12}) {
            const Image& f = Face(s, r);
            int inked = 0;
            int bestDiffering = w * h;
            for (int dy = -6; dy <= 6; ++dy) {
                for (int dx = -6; dx <= 6; ++dx) {
                    int differing = 0;
                    inked = 0;
                    // Starting at 8 keeps the turned pixel inside the picture at any offset: for x
                    // = 8 and dx = 6 it lies at w - 3, still below w.
                    for (int y = 8; y < h / 4; ++y) {
                        for (int x = 8; x < w / 5; ++x) {
                            const std::uint8_t* a = f.At(x, y);
                            const std::uint8_t* b = f.At(w - 1 - x + dx, h - 1 - y + dy);
                            // Testing red or green catches both inks: black is low in both, red is
                            // low in green. The count does not depend on the offset, so resetting
                            // it in each try leaves the same value at the end.
                            if (a[0] < 200 || a[1] < 200)
                                ++inked;
                            if (std::abs(a[0] - b[0]) > 60 || std::abs(a[1] - b[1]) > 60)
                                ++differing;
                        }
                    }
                    bestDiffering = std::min(bestDiffering, differing);
                }
            }
            EXPECT_GT(inked, 100) << "suit " << s << " rank " << r;
            // At the best of the 169 offsets fewer than a tenth of the inked pixels may differ, so
            // 250 inked pixels allow at most 24. The lower limit on ink makes sure the window
            // really covers an index.
            EXPECT_LT(bestDiffering, inked / 10) << "suit " << s << " rank " << r;
        }
    }
}

TEST_F(CardPicturesTest, TheDeckMatchesSingleFacesAndFitsTheMemoryBudget) {
    EXPECT_EQ(Bytes(CardFace(Suit::Hearts, 5)), Bytes(Face(1, 5)));
    EXPECT_EQ(Bytes(CardFace(Suit::Clubs, 11)), Bytes(Face(3, 11)));
    std::size_t total = deck->back.Bytes();
    for (const auto& suit : deck->faces) {
        for (const Image& f : suit)
            total += f.Bytes();
    }
    // Nine mebibytes over 53 pictures is about 178,000 bytes each, or some 44,500 pixels at four
    // bytes; a larger default card size would soon pass it.
    EXPECT_LE(total, 9u * 1024 * 1024);
}

TEST(CardPictureArgumentsTest, OtherSizesAndBadArguments) {
    const Image small = CardFace(Suit::Diamonds, 0, 100, 140);
    EXPECT_EQ(small.width, 100);
    EXPECT_EQ(small.height, 140);
    EXPECT_GT(CountPixels(small, IsRedInk), 50);

    struct Bad {
        int suit, rank, w, h;
    };
    // Ranks -1 and 13 and suits -1 and 4 lie just outside the valid ranges, followed by a zero
    // width and a negative height. The answer must be an empty image, not an index past a table.
    for (const Bad& b : {Bad{0, -1, 160, 224}, Bad{0, 13, 160, 224}, Bad{4, 0, 160, 224},
                         Bad{-1, 0, 160, 224}, Bad{1, 1, 0, 224}, Bad{1, 1, 160, -5}}) {
        EXPECT_TRUE(CardFace(static_cast<Suit>(b.suit), b.rank, b.w, b.h).Empty())
            << b.suit << " " << b.rank << " " << b.w << "x" << b.h;
    }
    // A positive size can still be too small: 2 by 2 must give an empty picture as well.
    EXPECT_TRUE(CardBack(BackStyle::BlueLattice, 2, 2).Empty());
    EXPECT_TRUE(MakeDeck(BackStyle::BlueLattice, 0, 0).back.Empty());
}

TEST(CardBackTest, EveryDesignIsDistinctAndColouredInside) {
    std::set<std::string> seen;
    for (int i = 0; i < kBackStyleCount; ++i) {
        const Image back = CardBack(static_cast<BackStyle>(i));
        ASSERT_EQ(back.width, kCardWidth);
        ASSERT_EQ(back.height, kCardHeight);
        seen.insert(Bytes(back));
        // The panel is a saturated colour, not the white card: few near-white pixels inside it.
        const int white =
            CountPixels(back, 30, 30, back.width - 30, back.height - 30,
                        [](const std::uint8_t* p) { return p[0] > 235 && p[1] > 235 && p[2] > 235; });
        // Dividing by 20 allows less than five per cent of the inner area, 30 pixels in from each
        // side, to be near white.
        EXPECT_LT(white, (back.width - 60) * (back.height - 60) / 20) << "style " << i;
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kBackStyleCount));
}

}  // namespace
}  // namespace art::test
