/*
 * Draws the table, card spots, stock pictures, coin, award slots, button panel and icons, and
 * checks them by reading pixels. Since exact artwork may change, the tests look at sizes, share of
 * visible pixels, opacity and the colour at chosen points. Where pictures have to differ, their
 * bytes go into a set whose size is then compared with the number drawn. A sample point depends on
 * the layout of its picture, so moving a shape can mean moving the point.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "PixelChecks.h"
#include "art/IconPictures.h"
#include "art/TablePictures.h"

namespace art::test {
namespace {

// The picture is held as a function so that it is drawn inside the loop, under the trace that
// names its case.
struct PictureCase {
    const char* name;
    std::function<Image()> make;
    int width, height;
};

TEST(TablePicturesTest, EveryPictureHasItsSizeAndVisibleContent) {
    const PictureCase cases[] = {
        {"table", [] { return TableBackground(); }, 270, 480},
        {"table blue 100x200", [] { return TableBackground(TableStyle::BlueFelt, 100, 200); }, 100, 200},
        {"column spot", [] { return ColumnSpot(); }, kCardWidth, kCardHeight},
        {"foundation spot", [] { return FoundationSpot(Suit::Clubs); }, kCardWidth, kCardHeight},
        {"stock pile", [] { return StockPile(); }, kCardWidth, kCardHeight},
        {"stock frame", [] { return StockFrame(); }, kCardWidth, kCardHeight},
        {"stock restart frame", [] { return StockRestartFrame(); }, kCardWidth, kCardHeight},
        {"coin", [] { return Coin(64); }, 64, 64},
        {"sparkle", [] { return Sparkle(); }, 32, 32},
        {"award slot", [] { return AwardSlot(false, true); }, 150, 110},
        {"icon", [] { return IconImage(Icon::Undo, 48); }, 48, 48},
        {"button panel", [] { return ButtonPanel(200, 60); }, 200, 60},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Image image = c.make();
        ASSERT_EQ(image.width, c.width);
        ASSERT_EQ(image.height, c.height);
        // Four bytes per pixel, so the 270 x 480 table takes 518400 bytes.
        ASSERT_EQ(image.Bytes(), static_cast<std::size_t>(c.width * c.height * 4));
        // More than a twentieth of the area must show something: for 100 x 200 that is over 1000
        // pixels.
        EXPECT_GT(CountPixels(image, IsVisible), c.width * c.height / 20);
    }
}

TEST(TablePicturesTest, BadSizesGiveEmptyPictures) {
    // Covers a zero or negative side, a card shape too small to draw, and enum values past the
    // last one; each gives an empty picture instead of a crash.
    const std::function<Image()> bad[] = {
        [] { return TableBackground(TableStyle::GreenFelt, 0, 10); },
        [] { return ColumnSpot(3, 3); },
        [] { return FoundationSpot(static_cast<Suit>(7)); },
        [] { return StockPile(BackStyle::BlueLattice, 2, 2); },
        [] { return Coin(0); },
        [] { return IconImage(static_cast<Icon>(kIconCount)); },
        [] { return ButtonPanel(-1, 10); },
    };
    for (const auto& make : bad)
        EXPECT_TRUE(make().Empty());
}

TEST(TablePicturesTest, TheTableIsOpaqueSmallAndEachStyleHasItsOwnColour) {
    std::set<std::string> seen;
    for (int i = 0; i < kTableStyleCount; ++i) {
        const Image t = TableBackground(static_cast<TableStyle>(i));
        // The count has to equal the whole area, so a single translucent pixel fails.
        EXPECT_EQ(CountPixels(t, IsOpaque), t.width * t.height);
        EXPECT_LE(t.Bytes(), 2u * 1024 * 1024);
        seen.insert(Bytes(t));
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kTableStyleCount));
    // The default felt is green: at the centre green leads.
    const Image green = TableBackground();
    // Pixels are stored as red, green, blue, alpha, so c[1] is green.
    const std::uint8_t* c = green.At(green.width / 2, green.height / 2);
    EXPECT_GT(c[1], c[0] + 40);
    EXPECT_GT(c[1], c[2] + 30);
}

TEST(TablePicturesTest, SpotsAndFramesAreTranslucentAndDistinct) {
    std::set<std::string> seen;
    for (int s = 0; s < 4; ++s)
        seen.insert(Bytes(FoundationSpot(static_cast<Suit>(s))));
    seen.insert(Bytes(ColumnSpot()));
    seen.insert(Bytes(StockFrame()));
    seen.insert(Bytes(StockRestartFrame()));
    // Four foundation spots, the column spot and two stock frames make seven.
    EXPECT_EQ(seen.size(), 7u);
    // Drawn over the felt, a spot lets it show through: its middle is not opaque.
    const Image spot = ColumnSpot();
    EXPECT_LT(spot.At(spot.width / 4, spot.height / 2)[3], 128);
}

TEST(TablePicturesTest, TheCoinIsGoldAndRound) {
    const Image coin = Coin(96);
    const std::uint8_t* mid = coin.At(30, 60);  // on the face, off the star
    EXPECT_GT(mid[0], 200);
    EXPECT_GT(mid[1], 140);
    EXPECT_LT(mid[2], 120);
    // The two top corners lie outside the circle and must be fully transparent; column 95 is the
    // last of the 96.
    EXPECT_EQ(coin.At(0, 0)[3], 0);
    EXPECT_EQ(coin.At(95, 0)[3], 0);
}

TEST(TablePicturesTest, LitAwardSlotsAreBrighterAndTheJackpotIsGold) {
    auto brightness = [](const Image& im) {
        // Takes one pixel in the middle, two thirds of the way down, and sums its colours without
        // alpha. In a slot of 150 x 110 that is the pixel (75, 73).
        const std::uint8_t* p = im.At(im.width / 2, im.height * 2 / 3);
        return p[0] + p[1] + p[2];
    };
    for (bool jackpot : {false, true}) {
        EXPECT_GT(brightness(AwardSlot(jackpot, true)), brightness(AwardSlot(jackpot, false)));
    }
    // Unlit on purpose: the gold must be visible without help from the glow.
    const Image gold = AwardSlot(true, false);
    const std::uint8_t* p = gold.At(gold.width / 2, gold.height / 2);
    EXPECT_GT(p[0], p[2] + 60);
}

TEST(IconPicturesTest, EveryIconIsDistinctAndTakesItsColour) {
    std::set<std::string> seen;
    for (int i = 0; i < kIconCount; ++i) {
        // The colour is packed as alpha, red, green, blue, so 0xFF1565C0 comes out as the bytes
        // 15, 65, C0 and alpha FF.
        const Image icon = IconImage(static_cast<Icon>(i), 64, 0xFF1565C0);
        seen.insert(Bytes(icon));
        // Exact matches count the solid inside of the shape; blended edge pixels have another
        // alpha or colour and are left out.
        const int blue = CountPixels(icon, [](const std::uint8_t* p) {
            return p[3] == 255 && p[0] == 0x15 && p[1] == 0x65 && p[2] == 0xC0;
        });
        // 64 * 64 / 20 is 204 in integer division, so at least 205 solid pixels are needed.
        EXPECT_GT(blue, 64 * 64 / 20) << "icon " << i;
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kIconCount));
}

}  // namespace
}  // namespace art::test
