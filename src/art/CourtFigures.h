#pragma once

#include <cairo.h>

#include "art/CardPictures.h"

namespace art {

// The framed, double-ended figure of a jack (rank 10), queen (11) or king (12), drawn into the
// rectangle (x, y, w, h) of a face.
void DrawCourtPanel(cairo_t* cr, Suit suit, int rank, double x, double y, double w, double h);

}  // namespace art
