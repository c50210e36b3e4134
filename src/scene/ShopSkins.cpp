/*
 * Turns two fixed tables, decks and walls, into the shop's set of skins. Identity, name, price and
 * preview are filled in at once, while the full pictures are left to a loader function stored in
 * each skin, so building the set doesn't prepare every deck and wall. The classic deck is the
 * exception: its loader copies sprites from the deck passed in. The set owns the skins, and its
 * default deck and wall are plain pointers into it.
 */
#include "scene/ShopSkins.h"

#include <string>

#include "art/ArtLoader.h"
#include "art/EngineAssets.h"
#include "art/TablePictures.h"

namespace {

struct DeckEntry {
    art::DeckStyle style;
    const char* guid;
    const char* name;
    int price;
};
struct WallEntry {
    art::TableStyle style;
    const char* guid;
    const char* name;
    int price;
};

// Fixed for good: player records store these.
constexpr DeckEntry kDecks[] = {
    {art::DeckStyle::Classic, "5d2c1a8e-0b7f-4e35-9a61-2f4e8c3d1b01", "Classic Deck", 0},
    {art::DeckStyle::FourColour, "8a3f6b2c-4d1e-4f7a-b2c5-6e9d0a1f2b02", "Four Colour Deck", 150},
    {art::DeckStyle::LargeIndex, "c7e4d9a1-2b3c-4d5e-8f6a-7b8c9d0e1f03", "Large Index Deck", 150},
    {art::DeckStyle::Vintage, "1f2e3d4c-5b6a-4798-a1b2-c3d4e5f6a704", "Vintage Deck", 300},
    {art::DeckStyle::Midnight, "9b8a7c6d-5e4f-4a3b-9c2d-1e0f2a3b4c05", "Midnight Deck", 400},
    {art::DeckStyle::Modern, "3c4d5e6f-7a8b-4c9d-8e0f-a1b2c3d4e506", "Modern Deck", 500},
};
// Rows keep their order in the finished set. The GreenFelt row must stay, as the default wall is
// picked by that style.
constexpr WallEntry kWalls[] = {
    {art::TableStyle::GreenFelt, "e1d2c3b4-a596-4877-b6c5-d4e3f2a1b011", "Green Wall", 0},
    {art::TableStyle::BlueFelt, "a2b3c4d5-e6f7-4a8b-9c0d-e1f2a3b4c512", "Blue Wall", 100},
    {art::TableStyle::RedFelt, "b3c4d5e6-f7a8-4b9c-8d0e-f1a2b3c4d613", "Red Wall", 100},
    {art::TableStyle::Charcoal, "c4d5e6f7-a8b9-4cad-9e0f-a2b3c4d5e714", "Charcoal Wall", 200},
    {art::TableStyle::PurpleVelvet, "d5e6f7a8-b9ca-4dbe-8f01-b3c4d5e6f815", "Velvet Wall", 300},
    {art::TableStyle::WoodGrain, "e6f7a8b9-cadb-4ecf-9012-c4d5e6f7a916", "Wood Wall", 400},
};

// Background pictures have no sharp detail: made small and stretched (see TableBackground).
constexpr int kWallWidth = 540, kWallHeight = 540;
// The overlay has the 9:16 shape of the portrait reference screen, an eighth of 1080 x 1920, while
// the wall is square like the scene's own background. kWallWidth and kWallHeight must stay equal
// to SceneLayout::backgroundPixels for the default wall to be the picture already made with the
// scene.
constexpr int kOverlayWidth = 135, kOverlayHeight = 240;
constexpr int kPreviewWidth = 300, kPreviewHeight = 220;

// The suit's enum value picks the row in sprites.faces, and the 13 ranks keep their order, so each
// face lands at the same index in the skin.
void FillDeck(DeckSkin& skin, const art::DeckSprites& sprites) {
    skin.backSprite = sprites.back;
    const auto suit = [&](art::Suit s, std::array<engine::SpriteRef, 13>& out) {
        for (std::size_t r = 0; r < 13; ++r)
            out[r] = sprites.faces[static_cast<std::size_t>(s)][r];
    };
    suit(art::Suit::Hearts, skin.hearts);
    suit(art::Suit::Diamonds, skin.diamonds);
    suit(art::Suit::Spades, skin.spades);
    suit(art::Suit::Clubs, skin.clubs);
}

// Builds a picture name out of kind, style number and size, such as "wallPreview 2 300x220", so
// different styles or sizes don't end up under one name.
std::string Preview(const char* kind, int style) {
    return std::string(kind) + "Preview " + std::to_string(style) + " " + std::to_string(kPreviewWidth) +
           "x" + std::to_string(kPreviewHeight);
}

}  // namespace

ShopSkinSet MakeShopSkins(const DeckSkin& classicDeck, art::ArtLoader* loader) {
    ShopSkinSet set;
    for (const DeckEntry& e : kDecks) {
        auto skin = std::make_unique<DeckSkin>();
        skin->guid = SerializableGuid(e.guid);
        skin->skinName = e.name;
        skin->price = e.price;
        const art::DeckStyle style = e.style;
        skin->skinPreview = art::SpriteLater(
            loader, Preview("deck", static_cast<int>(style)), {kPreviewWidth, kPreviewHeight},
            [style] { return art::DeckPreview(style, kPreviewWidth, kPreviewHeight); },
            std::string("preview ") + e.name);
        if (e.style == art::DeckStyle::Classic) {
            // Only the address is kept and the sprites are copied when the loader runs, so
            // classicDeck has to live as long as this skin may still be loaded. In return the
            // default deck shares the sprites the table already has instead of making a second
            // set.
            const DeckSkin* classic = &classicDeck;
            skin->loader = [classic](DeckSkin& self) {
                self.backSprite = classic->backSprite;
                self.hearts = classic->hearts;
                self.diamonds = classic->diamonds;
                self.spades = classic->spades;
                self.clubs = classic->clubs;
            };
            // Taken before the move below: moving a unique_ptr leaves the skin at its address, so
            // the pointer stays good while the vector grows and when the set is returned.
            set.defaultDeck = skin.get();
        } else {
            // The target arrives as self, so the function holds no pointer to its own skin. The
            // art loader is captured as a plain pointer and, unless null, must still exist when
            // the deck is loaded; with null the overload without a loader is used.
            skin->loader = [style, loader](DeckSkin& self) {
                FillDeck(self, loader ? art::MakeDeckSprites(*loader, style, art::BackFor(style))
                                      : art::MakeDeckSprites(style));
            };
        }
        set.decks.push_back(std::move(skin));
    }
    for (const WallEntry& e : kWalls) {
        auto skin = std::make_unique<WallSkin>();
        skin->guid = SerializableGuid(e.guid);
        skin->skinName = e.name;
        skin->price = e.price;
        const art::TableStyle style = e.style;
        skin->skinPreview = art::SpriteLater(
            loader, Preview("wall", static_cast<int>(style)), {kPreviewWidth, kPreviewHeight},
            [style] { return art::WallPreview(style, kPreviewWidth, kPreviewHeight); },
            std::string("preview ") + e.name);
        // Made later, like a deck's faces: a window draws them on a worker (what is drawn before they
        // arrive waits for them), and headless they are made only when a screenshot reads them, so
        // putting a background on again costs no drawing or packing on the main thread.
        skin->loader = [style, loader](WallSkin& self) {
            // Style number and size go into both names, which keeps the wall and overlay pictures
            // of different styles apart.
            const std::string s = std::to_string(static_cast<int>(style));
            self.wallSprite = art::SpriteLater(
                loader, "table " + s + " " + std::to_string(kWallWidth) + "x" + std::to_string(kWallHeight),
                {kWallWidth, kWallHeight},
                [style] { return art::TableBackground(style, kWallWidth, kWallHeight); }, "wall");
            self.darkOverlay = art::SpriteLater(
                loader,
                "darkOverlay " + s + " " + std::to_string(kOverlayWidth) + "x" +
                    std::to_string(kOverlayHeight),
                {kOverlayWidth, kOverlayHeight},
                [style] { return art::DarkOverlay(style, kOverlayWidth, kOverlayHeight); }, "wallOverlay");
        };
        if (style == art::TableStyle::GreenFelt)
            set.defaultWall = skin.get();
        set.walls.push_back(std::move(skin));
    }
    return set;
}
