/*
 * Draws card faces for the deck designs, and assembles whole decks and a small preview. LookFor
 * turns a DeckStyle into a FaceLook of colours and switches, and DrawFace reads that to place the
 * ace, pips, court panel or large centre pip together with the corner indices. DrawFace expects
 * the shadow and blank card to be on the canvas already: CardFace draws them for a single card,
 * while SuitFaces draws them once and copies them under thirteen. MakeDeck combines the four suits
 * with the back that BackFor picks. Ranks are numbered from 0 for the ace to 12 for the king.
 */
#include <cmath>

#include "art/Canvas.h"
#include "art/CardPictures.h"
#include "art/CourtFigures.h"
#include "art/SuitShapes.h"

namespace art {
namespace {

// Indexed by rank, so 0 is the ace, 9 is the ten and 12 the king.
const char* const kRankText[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

// Pip positions of ranks 2..10 as (column, row): column -1 left, 0 middle, 1 right; row 0 top to 1
// bottom. Pips below the middle are drawn upside down, as on printed cards.
struct Pip {
    int column;
    double row;
};
// count is needed because unused entries of pips are zero, which would otherwise read as a pip at
// the top of the middle column.
struct PipLayout {
    int count;
    Pip pips[10];
};
// Indexed by rank - 1, since the ace has no layout: rank 6, the seven, uses entry 5 with its 7
// pips.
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

// How one deck design draws its faces.
struct FaceLook {
    BlankCardStyle blank;
    Argb ink[4];               // by the numbers of Suit
    double indexScale = 1;     // corner index size
    bool serif = false;        // serif rank letters
    bool bigIndex = false;     // large corner indices and one big centre pip (small screens)
    Argb innerLine = 0;        // a thin decorative frame inside the edge (none when 0)
    Argb accent = 0xFFE0B43C;  // the ring of the ace of spades
};

// Starts from the classic look and lets each style override what differs, so a field not mentioned
// in a case keeps its default.
FaceLook LookFor(DeckStyle style) {
    FaceLook l;
    // These pairs go by the suit numbers: 0 and 3 share the black ink, 1 and 2 the red.
    // Renumbering Suit would recolour the cards without any compile error.
    l.ink[0] = l.ink[3] = kBlackInk;
    l.ink[1] = l.ink[2] = kRedInk;
    switch (style) {
        case DeckStyle::FourColour:
            l.ink[static_cast<int>(Suit::Clubs)] = 0xFF2E7D32;
            l.ink[static_cast<int>(Suit::Diamonds)] = 0xFF1565C0;
            break;
        case DeckStyle::LargeIndex:
            l.bigIndex = true;
            break;
        case DeckStyle::Vintage:
            // The final 0 leaves the edge width to DrawBlankCard, which scales it with the card.
            l.blank = {0xFFF5EAD0, 0xFF8B6B3D, 0};
            l.ink[0] = l.ink[3] = 0xFF2B2118;
            l.ink[1] = l.ink[2] = 0xFFA3261E;
            l.serif = true;
            l.innerLine = 0xFFB8955A;
            l.accent = 0xFF8B6B3D;
            break;
        case DeckStyle::Midnight:
            l.blank = {0xFF1F2633, 0xFF5A6B85, 0};
            l.ink[0] = l.ink[3] = 0xFFE9EEF5;
            l.ink[1] = l.ink[2] = 0xFFFF7A7A;
            l.innerLine = 0xFF3C4A60;
            l.accent = 0xFF7FB3FF;
            break;
        case DeckStyle::Modern:
            l.blank = {0xFFFFFFFF, 0xFFD5D9DE, 0};
            l.ink[0] = l.ink[3] = 0xFF37474F;
            l.ink[1] = l.ink[2] = 0xFFE53935;
            l.indexScale = 1.1;
            l.accent = 0xFF26A69A;
            break;
        case DeckStyle::Classic:
            break;
    }
    return l;
}

// Draws one suit symbol in its ink. It clears the current path and changes the source colour, so
// callers cannot count on either afterwards.
void FillInk(cairo_t* cr, const FaceLook& look, Suit suit, double cx, double cy, double size,
             bool flipped = false) {
    cairo_new_path(cr);
    AppendSuitPath(cr, suit, cx, cy, size, flipped);
    SetColor(cr, look.ink[static_cast<int>(suit)]);
    cairo_fill(cr);
}

// Rank over suit in the top-left corner; the caller turns the context for the other corner.
void DrawIndex(cairo_t* cr, const FaceLook& look, Suit suit, int rank, const CardOutline& o, int width,
               int height) {
    // The large index has its own fixed scale; indexScale applies only to the normal layout.
    const double scale = look.bigIndex ? 1.75 : look.indexScale;
    const double cx = o.x + width * (look.bigIndex ? 0.19 : 0.125);
    // At 200 by 280 with scale 1 the letter is 33.6 tall and starts at y = 12.8. The suit below it
    // is 23.8 high, centred at about y = 64.5.
    const double cap = height * 0.12 * scale;
    const double top = o.y + height * 0.035;
    // CenteredText fills with the current source, so the ink has to be set before it is called.
    SetColor(cr, look.ink[static_cast<int>(suit)]);
    cairo_new_path(cr);
    // Rank 9 is "10", the only label with two characters; it is narrowed to 0.7 to fit the corner.
    CenteredText(cr, kRankText[rank], cx, top + cap / 2, cap, true, rank == 9 ? 0.7 : 1.0, look.serif);
    const double suitSize = height * 0.085 * scale;
    FillInk(cr, look, suit, cx, top + cap + height * 0.022 + suitSize / 2, suitSize);
}

// Only for ranks 1 to 9, which are the ones that have a layout.
void DrawPips(cairo_t* cr, const FaceLook& look, Suit suit, int rank, int width, int height) {
    const PipLayout& layout = kPipLayouts[rank - 1];
    const double size = height * 0.12;
    // Row 0 and row 1 map to these heights: at 280 they are 63 and 217, and row 0.5 lands on 140.
    // With a width of 200 the columns are at 68, 100 and 132.
    const double top = height * 0.225, bottom = height * 0.775;
    const double columnGap = width * 0.16;
    for (int i = 0; i < layout.count; ++i) {
        const Pip& p = layout.pips[i];
        const double x = width * 0.5 + p.column * columnGap;
        const double y = top + (bottom - top) * p.row;
        // Strictly greater, so pips exactly in the middle stay upright.
        FillInk(cr, look, suit, x, y, size, p.row > 0.5);
    }
}

void DrawAce(cairo_t* cr, const FaceLook& look, Suit suit, int width, int height) {
    const double size = height * 0.3;
    if (suit == Suit::Spades) {
        // The ace of spades carries a ring around its pip.
        cairo_new_path(cr);
        // Drawn before the pip, so the pip lies on top. The radius is 0.82 of the pip's size,
        // about 69 pixels on a card 280 high.
        cairo_arc(cr, width * 0.5, height * 0.5, size * 0.82, 0, 2 * kPi);
        cairo_set_line_width(cr, std::max(1.0, width * 0.012));
        SetColor(cr, look.accent);
        cairo_stroke(cr);
    }
    FillInk(cr, look, suit, width * 0.5, height * 0.5, size);
}

// The large-index design: one big pip low in the middle, court cards with their letter in a frame.
void DrawBigCentre(cairo_t* cr, const FaceLook& look, Suit suit, int rank, int width, int height) {
    // This is also the centre of the frame below: 0.3 + 0.52 / 2 = 0.56 across and 0.44 + 0.44 / 2
    // = 0.66 down.
    const double cx = width * 0.56, cy = height * 0.66;
    // Jack, queen and king get a tinted frame around a smaller suit symbol; their letter comes
    // from DrawIndex.
    if (rank >= 10) {
        cairo_new_path(cr);
        RoundedRectPath(cr, width * 0.3, height * 0.44, width * 0.52, height * 0.44, width * 0.06);
        SetColor(cr, look.ink[static_cast<int>(suit)], 0.12);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, std::max(1.0, width * 0.014));
        SetColor(cr, look.ink[static_cast<int>(suit)], 0.7);
        cairo_stroke(cr);
        FillInk(cr, look, suit, cx, cy, height * 0.26);
        return;
    }
    FillInk(cr, look, suit, cx, cy, height * 0.36);
}

// Needs a rank from 0 to 12, because the rank is used as an index without another check. The
// indices come last, so they lie over whatever else reaches the corners.
void DrawFace(cairo_t* cr, const FaceLook& look, Suit suit, int rank, int width, int height) {
    const CardOutline o = CardOutlineFor(width, height);
    if (look.innerLine) {
        const double in = width * 0.045;
        cairo_new_path(cr);
        RoundedRectPath(cr, o.x + in, o.y + in, o.w - 2 * in, o.h - 2 * in, o.radius * 0.6);
        cairo_set_line_width(cr, std::max(1.0, width * 0.008));
        SetColor(cr, look.innerLine);
        cairo_stroke(cr);
    }
    if (look.bigIndex) {
        DrawBigCentre(cr, look, suit, rank, width, height);
        DrawIndex(cr, look, suit, rank, o, width, height);
        return;  // one corner only: the large index reads from where a column shows it
    }
    if (rank == 0) {
        DrawAce(cr, look, suit, width, height);
    } else if (rank <= 9) {
        DrawPips(cr, look, suit, rank, width, height);
    } else {
        // At 200 by 280 the court panel starts at (51, 23.8) and is 98 by 232.4, leaving room for
        // the indices on both sides.
        const double px = width * 0.255, py = height * 0.085;
        DrawCourtPanel(cr, suit, rank, px, py, width - 2 * px, height - 2 * py);
    }
    DrawIndex(cr, look, suit, rank, o, width, height);
    cairo_save(cr);
    // Turns by half a circle about the centre of the outline, not of the picture, as the margins
    // above and below differ. With the outline at (5, 3) and 190 by 270, the centre is (100, 138),
    // so a point (x, y) lands on (200 - x, 276 - y) and both indices sit equally far from their
    // card edges.
    cairo_translate(cr, o.x + o.w / 2, o.y + o.h / 2);
    cairo_rotate(cr, kPi);
    cairo_translate(cr, -(o.x + o.w / 2), -(o.y + o.h / 2));
    DrawIndex(cr, look, suit, rank, o, width, height);
    cairo_restore(cr);
}

// The suit is checked as a number too, because an enum can hold a cast value outside 0..3 and it
// indexes the ink table.
bool Valid(Suit suit, int rank, int width, int height) {
    const int s = static_cast<int>(suit);
    return s >= 0 && s < 4 && rank >= 0 && rank < 13 && width >= 8 && height >= 8;
}

}  // namespace

BackStyle BackFor(DeckStyle style) {
    switch (style) {
        case DeckStyle::FourColour:
            return BackStyle::GreenWaves;
        case DeckStyle::LargeIndex:
            return BackStyle::RedDiamonds;
        case DeckStyle::Vintage:
            return BackStyle::SepiaScrolls;
        case DeckStyle::Midnight:
            return BackStyle::PurpleStars;
        case DeckStyle::Modern:
            return BackStyle::TealTiles;
        case DeckStyle::Classic:
            break;
    }
    // Reached by Classic and by values outside the enum. The MakeDeck that takes a back relies on
    // Classic giving the blue lattice.
    return BackStyle::BlueLattice;
}

Image CardFace(Suit suit, int rank, int widthPx, int heightPx) {
    return CardFace(DeckStyle::Classic, suit, rank, widthPx, heightPx);
}

// Returns an empty image for a bad suit, rank or size. For all ranks of a suit, SuitFaces avoids
// redrawing the blank card.
Image CardFace(DeckStyle style, Suit suit, int rank, int widthPx, int heightPx) {
    if (!Valid(suit, rank, widthPx, heightPx))
        return {};
    const FaceLook look = LookFor(style);
    Canvas canvas(widthPx, heightPx);
    const CardOutline outline = CardOutlineFor(widthPx, heightPx);
    DrawSoftShadow(canvas.cr(), outline);
    DrawBlankCard(canvas.cr(), outline, look.blank);
    DrawFace(canvas.cr(), look, suit, rank, widthPx, heightPx);
    return canvas.ToImage();
}

DeckImages MakeDeck(BackStyle back, int widthPx, int heightPx) {
    // The classic deck already comes with the blue lattice, so the back is redrawn only for
    // another style. An empty back means that the size was refused, and then the deck is returned
    // as it is.
    DeckImages deck = MakeDeck(DeckStyle::Classic, widthPx, heightPx);
    if (back != BackStyle::BlueLattice && !deck.back.Empty())
        deck.back = CardBack(back, widthPx, heightPx);
    return deck;
}

// On a bad suit or size the array still has 13 entries, all of them empty images. The rank passed
// to Valid is just a legal placeholder.
std::array<Image, 13> SuitFaces(DeckStyle style, Suit suit, int widthPx, int heightPx) {
    std::array<Image, 13> faces;
    if (widthPx < 8 || heightPx < 8 || !Valid(suit, 0, widthPx, heightPx))
        return faces;
    const FaceLook look = LookFor(style);
    // The blank card with its shadow is drawn once and copied under every face.
    Canvas blank(widthPx, heightPx);
    const CardOutline outline = CardOutlineFor(widthPx, heightPx);
    DrawSoftShadow(blank.cr(), outline);
    DrawBlankCard(blank.cr(), outline, look.blank);
    cairo_surface_flush(blank.surface());
    for (int rank = 0; rank < 13; ++rank) {
        Canvas canvas(widthPx, heightPx);
        // Both canvases have the same size and the new one starts fully transparent, so painting
        // at (0, 0) copies the blank card pixel for pixel, soft shadow included.
        cairo_set_source_surface(canvas.cr(), blank.surface(), 0, 0);
        cairo_paint(canvas.cr());
        DrawFace(canvas.cr(), look, suit, rank, widthPx, heightPx);
        faces[static_cast<std::size_t>(rank)] = canvas.ToImage();
    }
    return faces;
}

// faces is indexed by suit number, then by rank. Below 8 pixels either way the faces and the back
// stay empty.
DeckImages MakeDeck(DeckStyle style, int widthPx, int heightPx) {
    DeckImages deck;
    if (widthPx < 8 || heightPx < 8)
        return deck;
    for (int s = 0; s < 4; ++s)
        deck.faces[static_cast<std::size_t>(s)] = SuitFaces(style, static_cast<Suit>(s), widthPx, heightPx);
    deck.back = CardBack(BackFor(style), widthPx, heightPx);
    return deck;
}

Image DeckPreview(DeckStyle style, int widthPx, int heightPx) {
    if (widthPx < 16 || heightPx < 16)
        return {};
    // Three small cards fanned about a point below the picture: a back, an ace and a king.
    const int cardH = static_cast<int>(heightPx * 0.78);
    const int cardW = cardH * kCardWidth / kCardHeight;
    const Image cards[3] = {CardBack(BackFor(style), cardW, cardH),
                            CardFace(style, Suit::Spades, 0, cardW, cardH),
                            CardFace(style, Suit::Hearts, 12, cardW, cardH)};
    Canvas canvas(widthPx, heightPx);
    cairo_t* cr = canvas.cr();
    // Painted from left to right, so the back lies lowest and the king on top.
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        // The pivot is 15 percent of the height below the bottom edge. The turns are -0.26, 0 and
        // 0.26 radians, about 15 degrees each way.
        cairo_translate(cr, widthPx / 2.0, heightPx * 1.15);
        cairo_rotate(cr, (i - 1) * 0.26);
        // Centres the card over the pivot with its top edge 1.08 heights above it. For the upright
        // middle card that puts the top at 1.15 - 1.08 = 0.07 of the height and the bottom at
        // about 0.85.
        cairo_translate(cr, -cardW / 2.0, -heightPx * 1.08);
        PaintImage(cr, cards[i], 0, 0);
        cairo_restore(cr);
    }
    return canvas.ToImage();
}

}  // namespace art
