#pragma once

#include "art/Image.h"

namespace art {

// The loading indicator: a ring of twelve dots fading round the circle (white; tint it).
Image LoadingSpinner(int sizePx = 160);
// A bold chevron pointing down (white), for the list arrows; flip it to point up.
Image Chevron(int sizePx = 96);
// The shop's header ribbon. The side form has a gold medallion at its left end (mirror it for the
// right); the centre form carries it in the middle.
Image ShopHeader(bool centre, int widthPx = 1000, int heightPx = 150);

}  // namespace art
