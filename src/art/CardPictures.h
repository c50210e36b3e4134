#pragma once

#include <array>

#include "art/Image.h"

namespace art {

// Same numbers as the table's suits.
enum class Suit : int { Spades = 0, Hearts = 1, Diamonds = 2, Clubs = 3 };

inline bool IsRed(Suit suit) {
    return suit == Suit::Hearts || suit == Suit::Diamonds;
}

// Default card size in pixels: sharp on a phone at ~130 px card width, 52 faces + back ~7.6 MB RGBA.
constexpr int kCardWidth = 160;
constexpr int kCardHeight = 224;

// The face colours, shared with the tests that check them.
constexpr Argb kRedInk = 0xFFD32F2F;
constexpr Argb kBlackInk = 0xFF212121;

// Designs of the card back; the shop offers them as deck skins.
enum class BackStyle : int {
    BlueLattice = 0,
    RedDiamonds = 1,
    GreenWaves = 2,
    PurpleStars = 3,
    SepiaScrolls = 4,
    TealTiles = 5,
};
constexpr int kBackStyleCount = 6;

// The deck designs the shop offers: the classic deck, a four-colour deck (green clubs, blue diamonds),
// a deck with large corner indices for small screens, and three styled ones (cream vintage paper with
// serif ranks, a dark midnight deck, a flat modern one). Each has its own back.
enum class DeckStyle : int {
    Classic = 0,
    FourColour = 1,
    LargeIndex = 2,
    Vintage = 3,
    Midnight = 4,
    Modern = 5
};
constexpr int kDeckStyleCount = 6;
BackStyle BackFor(DeckStyle style);

// One face: white rounded card, thin border, large corner indices (rank over suit) top left and
// mirrored bottom right, pips for 2-10, one big pip for the ace, a framed emblem for J, Q, K.
// rank 0 is the ace, 12 the king; out-of-range suit or rank gives an empty image. The card fills
// the image except a transparent margin of about 2% that holds its soft shadow.
Image CardFace(Suit suit, int rank, int widthPx = kCardWidth, int heightPx = kCardHeight);
Image CardFace(DeckStyle style, Suit suit, int rank, int widthPx = kCardWidth, int heightPx = kCardHeight);

// The back of a card in the given design, same outline and margin as the faces.
Image CardBack(BackStyle style = BackStyle::BlueLattice, int widthPx = kCardWidth,
               int heightPx = kCardHeight);

// A whole deck: faces[suit][rank] (suit by the numbers of Suit) and one back.
struct DeckImages {
    std::array<std::array<Image, 13>, 4> faces;
    Image back;
};
DeckImages MakeDeck(BackStyle back = BackStyle::BlueLattice, int widthPx = kCardWidth,
                    int heightPx = kCardHeight);
// The faces of a design with that design's back.
DeckImages MakeDeck(DeckStyle style, int widthPx = kCardWidth, int heightPx = kCardHeight);
// The 13 faces of one suit of a design (by rank), exactly as MakeDeck draws them: a deck can be made a
// suit at a time, on several threads.
std::array<Image, 13> SuitFaces(DeckStyle style, Suit suit, int widthPx = kCardWidth,
                                int heightPx = kCardHeight);

// A shop preview of a design: an ace, a king and a back fanned on a transparent picture.
Image DeckPreview(DeckStyle style, int widthPx = 300, int heightPx = 220);

}  // namespace art
