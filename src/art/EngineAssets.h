#pragma once

#include <array>
#include <memory>
#include <string>

#include "art/CardPictures.h"
#include "art/IconPictures.h"
#include "art/Image.h"
#include "art/TablePictures.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace art {

// Hands a picture to the renderer. Null for an empty image.
std::shared_ptr<engine::Texture> ToTexture(Image image, std::string name = {});
engine::SpriteRef ToSprite(const Image& image, std::string name = {}, float pixelsPerUnit = 100);

// A deck as sprites: faces[suit][rank] by the numbers of Suit, and the back.
struct DeckSprites {
    std::array<std::array<engine::SpriteRef, 13>, 4> faces;
    engine::SpriteRef back;
};
DeckSprites MakeDeckSprites(BackStyle back = BackStyle::BlueLattice, int widthPx = kCardWidth,
                            int heightPx = kCardHeight);
DeckSprites MakeDeckSprites(DeckStyle style, int widthPx = kCardWidth, int heightPx = kCardHeight);
DeckSprites ToSprites(const DeckImages& deck);

class ArtLoader;
// A deck through the loader: its back at once, its faces later (a suit per job).
DeckSprites MakeDeckSprites(ArtLoader& loader, DeckStyle style, BackStyle back, int widthPx = kCardWidth,
                            int heightPx = kCardHeight);

// Every table picture the game uses, made once at start. Sounds come from SoundBank.
struct GameSprites {
    DeckSprites deck;
    engine::SpriteRef columnSpot;
    std::array<engine::SpriteRef, 4> foundationSpots;  // by the numbers of Suit
    engine::SpriteRef stockPile, stockFrame, stockRestartFrame;
    engine::SpriteRef table;
    engine::SpriteRef coin, sparkle;
    engine::SpriteRef awardJackpotGlow, awardJackpotNormal, awardBasicGlow, awardBasicNormal;
    std::array<engine::SpriteRef, kIconCount> icons;  // by the numbers of Icon, white
    engine::SpriteRef buttonPanel;
};
GameSprites MakeGameSprites(BackStyle back = BackStyle::BlueLattice,
                            TableStyle table = TableStyle::GreenFelt);
// The same through the loader: what the start screen shows (the table's spots and frames, the back,
// the coin) at once, the rest (the faces, the icons, the award's slots...) later.
GameSprites MakeGameSprites(ArtLoader& loader, BackStyle back = BackStyle::BlueLattice,
                            TableStyle table = TableStyle::GreenFelt);

}  // namespace art
