#include "art/EngineAssets.h"

#include <utility>

namespace art {

std::shared_ptr<engine::Texture> ToTexture(const Image& image, std::string name) {
    if (image.Empty())
        return nullptr;
    std::shared_ptr<engine::Texture> texture =
        engine::Texture::FromPixels(image.width, image.height, image.rgba);
    if (texture)
        texture->name = std::move(name);
    return texture;
}

engine::SpriteRef ToSprite(const Image& image, std::string name, float pixelsPerUnit) {
    std::shared_ptr<engine::Texture> texture = ToTexture(image, name);
    if (!texture)
        return nullptr;
    return engine::MakeSprite(std::move(texture), pixelsPerUnit, std::move(name));
}

DeckSprites MakeDeckSprites(BackStyle back, int widthPx, int heightPx) {
    return ToSprites(MakeDeck(back, widthPx, heightPx));
}

DeckSprites MakeDeckSprites(DeckStyle style, int widthPx, int heightPx) {
    return ToSprites(MakeDeck(style, widthPx, heightPx));
}

DeckSprites ToSprites(const DeckImages& deck) {
    static const char* const kSuitNames[4] = {"Spades", "Hearts", "Diamonds", "Clubs"};
    DeckSprites sprites;
    for (std::size_t s = 0; s < 4; ++s) {
        for (std::size_t rank = 0; rank < 13; ++rank) {
            sprites.faces[s][rank] =
                ToSprite(deck.faces[s][rank], std::to_string(rank + 1) + " " + kSuitNames[s]);
        }
    }
    sprites.back = ToSprite(deck.back, "back");
    return sprites;
}

GameSprites MakeGameSprites(BackStyle back, TableStyle table) {
    GameSprites g;
    g.deck = MakeDeckSprites(back);
    g.columnSpot = ToSprite(ColumnSpot(), "columnSpot");
    for (int s = 0; s < 4; ++s) {
        g.foundationSpots[static_cast<std::size_t>(s)] =
            ToSprite(FoundationSpot(static_cast<Suit>(s)), "foundationSpot" + std::to_string(s));
    }
    g.stockPile = ToSprite(StockPile(back), "stockPile");
    g.stockFrame = ToSprite(StockFrame(), "stockFrame");
    g.stockRestartFrame = ToSprite(StockRestartFrame(), "stockRestartFrame");
    g.table = ToSprite(TableBackground(table), "table");
    g.coin = ToSprite(Coin(), "coin");
    g.sparkle = ToSprite(Sparkle(), "sparkle");
    g.awardJackpotGlow = ToSprite(AwardSlot(true, true), "jackpotGlow");
    g.awardJackpotNormal = ToSprite(AwardSlot(true, false), "jackpotNormal");
    g.awardBasicGlow = ToSprite(AwardSlot(false, true), "basicGlow");
    g.awardBasicNormal = ToSprite(AwardSlot(false, false), "basicNormal");
    for (int i = 0; i < kIconCount; ++i) {
        g.icons[static_cast<std::size_t>(i)] =
            ToSprite(IconImage(static_cast<Icon>(i)), "icon" + std::to_string(i));
    }
    g.buttonPanel = ToSprite(ButtonPanel(), "buttonPanel");
    return g;
}

}  // namespace art
