#pragma once

#include "art/CardPictures.h"
#include "art/Image.h"

namespace art {

// Table colours the shop offers as wall skins.
enum class TableStyle : int {
    GreenFelt = 0,
    BlueFelt = 1,
    RedFelt = 2,
    Charcoal = 3,
    PurpleVelvet = 4,
    WoodGrain = 5
};
constexpr int kTableStyleCount = 6;

// Felt with a soft vignette and fine noise. Meant to be made small (e.g. 270x480) and stretched: the
// pattern has no sharp detail, so scaling it up does not show.
Image TableBackground(TableStyle style = TableStyle::GreenFelt, int widthPx = 270, int heightPx = 480);
// The dark overlay drawn over a background: clear in the middle, shading to the table's own dark tone
// at the edges, so the cards stand out. Stretched like the background.
Image DarkOverlay(TableStyle style = TableStyle::GreenFelt, int widthPx = 135, int heightPx = 240);
// A shop preview of a table: the background with its overlay in a rounded frame, two card spots and a
// small card on it.
Image WallPreview(TableStyle style, int widthPx = 300, int heightPx = 220);

// Card-sized outlines drawn on the felt. Same size and margin as a card, so they line up with one.
Image ColumnSpot(int widthPx = kCardWidth, int heightPx = kCardHeight);  // empty column, faint "K"
Image FoundationSpot(Suit suit, int widthPx = kCardWidth, int heightPx = kCardHeight);  // faint suit, "A"

// The stock: the face-down pile (a back with two cards' edges showing below it), its frame while it
// has cards, and the frame shown when the pile is used up (a circular "start over" arrow).
Image StockPile(BackStyle style = BackStyle::BlueLattice, int widthPx = kCardWidth,
                int heightPx = kCardHeight);
Image StockFrame(int widthPx = kCardWidth, int heightPx = kCardHeight);
Image StockRestartFrame(int widthPx = kCardWidth, int heightPx = kCardHeight);

// A gold coin with a rim and an embossed star, square.
Image Coin(int sizePx = 96);

// A small soft round sparkle for particle bursts (white, tint it with the sprite colour).
Image Sparkle(int sizePx = 32);

// The award roulette's slots: a rounded tile, gold for the jackpot, lit with a glow or unlit.
Image AwardSlot(bool jackpot, bool lit, int widthPx = 150, int heightPx = 110);

}  // namespace art
