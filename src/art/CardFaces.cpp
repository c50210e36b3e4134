#include <cmath>

#include "art/Canvas.h"
#include "art/CardPictures.h"
#include "art/CourtFigures.h"
#include "art/SuitShapes.h"

namespace art {
namespace {

const char* const kRankText[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

// Pip positions of ranks 2..10 as (column, row): column -1 left, 0 middle, 1 right; row 0 top to 1
// bottom. Pips below the middle are drawn upside down, as on printed cards.
struct Pip {
    int column;
    double row;
};
struct PipLayout {
    int count;
    Pip pips[10];
};
const PipLayout kPipLayouts[9] = {
    {2, {{0, 0}, {0, 1}}},
    {3, {{0, 0}, {0, 0.5}, {0, 1}}},
    {4, {{-1, 0}, {1, 0}, {-1, 1}, {1, 1}}},
    {5, {{-1, 0}, {1, 0}, {0, 0.5}, {-1, 1}, {1, 1}}},
    {6, {{-1, 0}, {1, 0}, {-1, 0.5}, {1, 0.5}, {-1, 1}, {1, 1}}},
    {7, {{-1, 0}, {1, 0}, {0, 0.25}, {-1, 0.5}, {1, 0.5}, {-1, 1}, {1, 1}}},
    {8, {{-1, 0}, {1, 0}, {0, 0.25}, {-1, 0.5}, {1, 0.5}, {0, 0.75}, {-1, 1}, {1, 1}}},
    {9,
     {{-1, 0}, {1, 0}, {-1, 1.0 / 3}, {1, 1.0 / 3}, {0, 0.5}, {-1, 2.0 / 3}, {1, 2.0 / 3}, {-1, 1}, {1, 1}}},
    {10,
     {{-1, 0},
      {1, 0},
      {0, 1.0 / 6},
      {-1, 1.0 / 3},
      {1, 1.0 / 3},
      {-1, 2.0 / 3},
      {1, 2.0 / 3},
      {0, 5.0 / 6},
      {-1, 1},
      {1, 1}}},
};

// Rank over suit in the top-left corner; the caller turns the context for the other corner.
void DrawIndex(cairo_t* cr, Suit suit, int rank, const CardOutline& o, int width, int height) {
    const double cx = o.x + width * 0.125;
    const double cap = height * 0.12;
    const double top = o.y + height * 0.035;
    SetColor(cr, IsRed(suit) ? kRedInk : kBlackInk);
    cairo_new_path(cr);
    CenteredText(cr, kRankText[rank], cx, top + cap / 2, cap, true, rank == 9 ? 0.7 : 1.0);
    const double suitSize = height * 0.085;
    FillSuit(cr, suit, cx, top + cap + height * 0.022 + suitSize / 2, suitSize);
}

void DrawPips(cairo_t* cr, Suit suit, int rank, int width, int height) {
    const PipLayout& layout = kPipLayouts[rank - 1];
    const double size = height * 0.12;
    const double top = height * 0.225, bottom = height * 0.775;
    const double columnGap = width * 0.16;
    for (int i = 0; i < layout.count; ++i) {
        const Pip& p = layout.pips[i];
        const double x = width * 0.5 + p.column * columnGap;
        const double y = top + (bottom - top) * p.row;
        FillSuit(cr, suit, x, y, size, p.row > 0.5);
    }
}

void DrawAce(cairo_t* cr, Suit suit, int width, int height) {
    const double size = height * 0.3;
    if (suit == Suit::Spades) {
        // The ace of spades carries a ring around its pip.
        cairo_new_path(cr);
        cairo_arc(cr, width * 0.5, height * 0.5, size * 0.82, 0, 2 * kPi);
        cairo_set_line_width(cr, std::max(1.0, width * 0.012));
        SetColor(cr, 0xFFE0B43C);
        cairo_stroke(cr);
    }
    FillSuit(cr, suit, width * 0.5, height * 0.5, size);
}

void DrawFace(cairo_t* cr, Suit suit, int rank, int width, int height) {
    const CardOutline o = CardOutlineFor(width, height);
    if (rank == 0) {
        DrawAce(cr, suit, width, height);
    } else if (rank <= 9) {
        DrawPips(cr, suit, rank, width, height);
    } else {
        const double px = width * 0.255, py = height * 0.085;
        DrawCourtPanel(cr, suit, rank, px, py, width - 2 * px, height - 2 * py);
    }
    DrawIndex(cr, suit, rank, o, width, height);
    cairo_save(cr);
    cairo_translate(cr, o.x + o.w / 2, o.y + o.h / 2);
    cairo_rotate(cr, kPi);
    cairo_translate(cr, -(o.x + o.w / 2), -(o.y + o.h / 2));
    DrawIndex(cr, suit, rank, o, width, height);
    cairo_restore(cr);
}

bool Valid(Suit suit, int rank, int width, int height) {
    const int s = static_cast<int>(suit);
    return s >= 0 && s < 4 && rank >= 0 && rank < 13 && width >= 8 && height >= 8;
}

}  // namespace

Image CardFace(Suit suit, int rank, int widthPx, int heightPx) {
    if (!Valid(suit, rank, widthPx, heightPx))
        return {};
    Canvas canvas(widthPx, heightPx);
    const CardOutline outline = CardOutlineFor(widthPx, heightPx);
    DrawSoftShadow(canvas.cr(), outline);
    DrawBlankCard(canvas.cr(), outline);
    DrawFace(canvas.cr(), suit, rank, widthPx, heightPx);
    return canvas.ToImage();
}

DeckImages MakeDeck(BackStyle back, int widthPx, int heightPx) {
    DeckImages deck;
    if (widthPx < 8 || heightPx < 8)
        return deck;
    // The blank card with its shadow is drawn once and copied under every face.
    Canvas blank(widthPx, heightPx);
    const CardOutline outline = CardOutlineFor(widthPx, heightPx);
    DrawSoftShadow(blank.cr(), outline);
    DrawBlankCard(blank.cr(), outline);
    cairo_surface_flush(blank.surface());
    for (int s = 0; s < 4; ++s) {
        for (int rank = 0; rank < 13; ++rank) {
            Canvas canvas(widthPx, heightPx);
            cairo_set_source_surface(canvas.cr(), blank.surface(), 0, 0);
            cairo_paint(canvas.cr());
            DrawFace(canvas.cr(), static_cast<Suit>(s), rank, widthPx, heightPx);
            deck.faces[static_cast<std::size_t>(s)][static_cast<std::size_t>(rank)] = canvas.ToImage();
        }
    }
    deck.back = CardBack(back, widthPx, heightPx);
    return deck;
}

}  // namespace art
