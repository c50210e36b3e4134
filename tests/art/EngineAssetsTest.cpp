/*
 * Converts drawn pictures into engine textures and sprites and checks that nothing is lost on the
 * way. One coin picture goes through ToSprite and is compared with its source, then
 * MakeGameSprites builds the whole set for one back and table style, and its members are tested
 * for null.
 */
#include <gtest/gtest.h>

#include "art/EngineAssets.h"

namespace art::test {
namespace {

TEST(EngineAssetsTest, SpritesCarryThePicturesPixels) {
    const Image coin = Coin(40);
    const engine::SpriteRef sprite = ToSprite(coin, "coin", 80);
    // The two null checks are fatal because the lines below dereference both the sprite and its
    // texture.
    ASSERT_NE(sprite, nullptr);
    ASSERT_NE(sprite->texture, nullptr);
    EXPECT_EQ(sprite->texture->width(), 40);
    EXPECT_EQ(sprite->texture->height(), 40);
    EXPECT_EQ(sprite->texture->pixels(), coin.rgba);
    EXPECT_EQ(sprite->texture->name, "coin");
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, 80);
    // An empty picture converts to null, not to a texture of size zero.
    EXPECT_EQ(ToSprite(Image{}), nullptr);
    EXPECT_EQ(ToTexture(Image{}), nullptr);
}

TEST(EngineAssetsTest, GameSpritesAreAllMade) {
    const GameSprites g = MakeGameSprites(BackStyle::RedDiamonds, TableStyle::Charcoal);
    for (const auto& suit : g.deck.faces) {
        for (const auto& face : suit) {
            ASSERT_NE(face, nullptr);
            EXPECT_EQ(face->texture->width(), kCardWidth);
        }
    }
    // The first index is the suit and the second counts from 0, while the name counts from 1:
    // faces[3][12] is "13 Clubs".
    EXPECT_EQ(g.deck.faces[1][0]->name, "1 Hearts");
    EXPECT_EQ(g.deck.faces[3][12]->name, "13 Clubs");
    // A hand-kept list: a single sprite added to GameSprites is tested for null once it is named
    // here too.
    const engine::SpriteRef others[] = {g.deck.back,
                                        g.columnSpot,
                                        g.stockPile,
                                        g.stockFrame,
                                        g.stockRestartFrame,
                                        g.table,
                                        g.coin,
                                        g.sparkle,
                                        g.awardJackpotGlow,
                                        g.awardJackpotNormal,
                                        g.awardBasicGlow,
                                        g.awardBasicNormal,
                                        g.buttonPanel};
    for (const auto& s : others)
        EXPECT_NE(s, nullptr);
    for (const auto& s : g.foundationSpots)
        EXPECT_NE(s, nullptr);
    for (const auto& s : g.icons)
        EXPECT_NE(s, nullptr);
    // The stock pile shows the chosen back design.
    EXPECT_NE(g.stockPile->texture->pixels(), ToTexture(StockPile(BackStyle::BlueLattice))->pixels());
}

}  // namespace
}  // namespace art::test
