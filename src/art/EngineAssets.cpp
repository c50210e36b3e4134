/*
 * Turns the drawn pictures into named textures and sprites for the engine. There are two routes to
 * the same structures: the direct one draws at once and passes images through ToTexture and
 * ToSprite, while the other hands an ArtLoader a key, a size and a function that draws the
 * picture. On the loader route the key spells out the choices that change a picture, such as
 * style, suit, rank and size, so a new choice belongs in the key as well. The arrays are indexed
 * by the numbers of Suit, by rank and by the numbers of Icon on both routes.
 */
#include "art/EngineAssets.h"

#include <utility>

#include "art/ArtLoader.h"

namespace art {

// Takes the image by value so that its pixels can be moved into the texture; pass an rvalue to
// avoid a copy. The result is null for an empty image or when the engine returns no texture.
std::shared_ptr<engine::Texture> ToTexture(Image image, std::string name) {
    if (image.Empty())
        return nullptr;
    std::shared_ptr<engine::Texture> texture =
        engine::Texture::FromPixels(image.width, image.height, std::move(image.rgba));
    if (texture)
        texture->name = std::move(name);
    return texture;
}

// The caller's image stays intact because ToTexture works on a copy. The name is needed twice, so
// it is copied for the texture and moved only in the last step. No texture means a null sprite.
engine::SpriteRef ToSprite(const Image& image, std::string name, float pixelsPerUnit) {
    std::shared_ptr<engine::Texture> texture = ToTexture(image, name);
    if (!texture)
        return nullptr;
    return engine::MakeSprite(std::move(texture), pixelsPerUnit, std::move(name));
}

// Draws the whole deck before it returns. The overload is picked by the type of the enum: this one
// chooses a back, the next one a deck design.
DeckSprites MakeDeckSprites(BackStyle back, int widthPx, int heightPx) {
    return ToSprites(MakeDeck(back, widthPx, heightPx));
}

DeckSprites MakeDeckSprites(DeckStyle style, int widthPx, int heightPx) {
    return ToSprites(MakeDeck(style, widthPx, heightPx));
}

namespace {

// Indexed by the numbers of Suit, so the order must match that enum.
const char* const kSuitNames[4] = {"Spades", "Hearts", "Diamonds", "Clubs"};

// Names count ranks from one: suit 1 with rank 0 gives "1 Hearts", with rank 12 "13 Hearts". The
// suit must be below 4.
std::string FaceName(std::size_t suit, std::size_t rank) {
    return std::to_string(rank + 1) + " " + kSuitNames[suit];
}

// Starts with a space so that it can be appended directly to a key.
std::string SizeKey(int widthPx, int heightPx) {
    return " " + std::to_string(widthPx) + "x" + std::to_string(heightPx);
}

// Shared by the deck and the start scene so that both ask for a back under the same key, for
// example "cardBack 0 160x224" for BlueLattice at the default size.
std::string BackKey(BackStyle back, int widthPx, int heightPx) {
    return "cardBack " + std::to_string(static_cast<int>(back)) + SizeKey(widthPx, heightPx);
}

}  // namespace

// An empty picture leaves a null sprite in its place; the other entries keep their positions.
DeckSprites ToSprites(const DeckImages& deck) {
    DeckSprites sprites;
    for (std::size_t s = 0; s < 4; ++s) {
        for (std::size_t rank = 0; rank < 13; ++rank)
            sprites.faces[s][rank] = ToSprite(deck.faces[s][rank], FaceName(s, rank));
    }
    sprites.back = ToSprite(deck.back, "back");
    return sprites;
}

DeckSprites MakeDeckSprites(ArtLoader& loader, DeckStyle style, BackStyle back, int widthPx, int heightPx) {
    DeckSprites sprites;
    const std::string size = SizeKey(widthPx, heightPx);
    // Later like the faces: a deck put on again headless then draws nothing until a screenshot reads it.
    sprites.back = loader.SpriteLater(
        BackKey(back, widthPx, heightPx), {widthPx, heightPx},
        [=] { return CardBack(back, widthPx, heightPx); }, "back");
    for (std::size_t s = 0; s < 4; ++s) {
        // Keys, names, sizes and drawn images are matched by position, so all four must hold 13
        // entries in rank order.
        std::vector<std::string> keys, names;
        for (std::size_t rank = 0; rank < 13; ++rank) {
            // The king of hearts in the classic design at default size becomes "cardFace 0 1 12
            // 160x224". The spaces keep neighbouring numbers apart.
            keys.push_back("cardFace " + std::to_string(static_cast<int>(style)) + " " + std::to_string(s) +
                           " " + std::to_string(rank) + size);
            names.push_back(FaceName(s, rank));
        }
        const Suit suit = static_cast<Suit>(s);
        std::vector<std::shared_ptr<engine::Texture>> faces = loader.PicturesLater(
            keys, std::vector<ArtLoader::Size>(13, {widthPx, heightPx}),
            [=] {
                // Draws the suit in one go; captures are copies, so the function does not depend
                // on this loop's variables. The move iterators turn the array into the vector
                // without copying the images.
                std::array<Image, 13> drawn = SuitFaces(style, suit, widthPx, heightPx);
                return std::vector<Image>(std::make_move_iterator(drawn.begin()),
                                          std::make_move_iterator(drawn.end()));
            },
            names);
        // Uses 100 pixels per unit, the default of ToSprite, so cards have the same size on both
        // routes.
        for (std::size_t rank = 0; rank < 13; ++rank)
            sprites.faces[s][rank] = engine::MakeSprite(std::move(faces[rank]), 100, names[rank]);
    }
    return sprites;
}

// Draws every picture before it returns, at the default sizes of the drawing functions.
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

GameSprites MakeGameSprites(ArtLoader& loader, BackStyle back, TableStyle table) {
    // The spots and frames below are drawn with their default arguments, so this size describes
    // them but does not set it. If those defaults change, the key and the size must follow.
    const std::string card = SizeKey(kCardWidth, kCardHeight);
    const ArtLoader::Size cardSize{kCardWidth, kCardHeight};
    GameSprites g;
    // The first frame shows the back (the stock): made with the scene, the deck below then shares it.
    const engine::SpriteRef firstBack = loader.SpriteNow(
        BackKey(back, kCardWidth, kCardHeight), cardSize,
        [back] { return CardBack(back, kCardWidth, kCardHeight); }, "back");
    // Asks for the back under the key used just above, as the deck's default size is also
    // kCardWidth by kCardHeight. Keep this after firstBack, which is still held here.
    g.deck = MakeDeckSprites(loader, DeckStyle::Classic, back);
    g.columnSpot = loader.SpriteNow(
        "columnSpot" + card, cardSize, [] { return ColumnSpot(); }, "columnSpot");
    for (int s = 0; s < 4; ++s) {
        const std::string name = "foundationSpot" + std::to_string(s);
        g.foundationSpots[static_cast<std::size_t>(s)] = loader.SpriteNow(
            name + card, cardSize, [s] { return FoundationSpot(static_cast<Suit>(s)); }, name);
    }
    // The pile depends on the back design, so its number is part of the key; the frames below have
    // no such choice.
    g.stockPile = loader.SpriteLater(
        "stockPile " + std::to_string(static_cast<int>(back)) + card, cardSize,
        [back] { return StockPile(back); }, "stockPile");
    g.stockFrame = loader.SpriteNow(
        "stockFrame" + card, cardSize, [] { return StockFrame(); }, "stockFrame");
    g.stockRestartFrame = loader.SpriteLater(
        "stockRestartFrame" + card, cardSize, [] { return StockRestartFrame(); }, "stockRestartFrame");
    g.table = loader.SpriteLater(
        "table " + std::to_string(static_cast<int>(table)) + SizeKey(270, 480), {270, 480},
        [table] { return TableBackground(table); }, "table");
    g.coin = loader.SpriteNow(
        "coin 96", {96, 96}, [] { return Coin(); }, "coin");
    g.sparkle = loader.SpriteLater(
        "sparkle 32", {32, 32}, [] { return Sparkle(); }, "sparkle");
    // The two digits of the key are jackpot and lit, so a lit basic slot is "awardSlot 01
    // 150x110". The inner function copies both flags because they are gone once slot returns.
    const auto slot = [&loader](bool jackpot, bool lit, const char* name) {
        return loader.SpriteLater(
            std::string("awardSlot ") + (jackpot ? "1" : "0") + (lit ? "1" : "0") + SizeKey(150, 110),
            {150, 110}, [=] { return AwardSlot(jackpot, lit); }, name);
    };
    g.awardJackpotGlow = slot(true, true, "jackpotGlow");
    g.awardJackpotNormal = slot(true, false, "jackpotNormal");
    g.awardBasicGlow = slot(false, true, "basicGlow");
    g.awardBasicNormal = slot(false, false, "basicNormal");
    for (int i = 0; i < kIconCount; ++i) {
        const std::string name = "icon" + std::to_string(i);
        // The key comes from IconKey while the sprite's own name is just the number; the 96
        // appears in both key and size and must agree.
        g.icons[static_cast<std::size_t>(i)] = loader.SpriteLater(
            IconKey(static_cast<Icon>(i), 96), {96, 96}, [i] { return IconImage(static_cast<Icon>(i)); },
            name);
    }
    g.buttonPanel = loader.SpriteLater(
        "buttonPanel 240x88 ff2e9e5b", {240, 88}, [] { return ButtonPanel(); }, "buttonPanel");
    return g;
}

}  // namespace art
