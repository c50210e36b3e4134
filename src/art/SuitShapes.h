#pragma once

#include <cairo.h>

#include "art/CardPictures.h"

namespace art {

// Appends the outline of a suit symbol to the current path, centred on (cx, cy), `size` pixels tall,
// upside down when `flipped`. The shapes are built once and reused.
void AppendSuitPath(cairo_t* cr, Suit suit, double cx, double cy, double size, bool flipped = false);
// Appends and fills it with the suit's ink colour.
void FillSuit(cairo_t* cr, Suit suit, double cx, double cy, double size, bool flipped = false);
// Width of the symbol as a fraction of its height.
double SuitAspect(Suit suit);

}  // namespace art
