#pragma once

#include "art/Image.h"

// The pictures the start screen and the menu draw with cairo that the shared art does not have.
namespace MenuPictures {

// The game's title: four aces fanned above "Solitaire" in gold serif letters, with "KLONDIKE" on a
// ribbon below. About 16:9; the size is the picture's in pixels.
art::Image Logo(int widthPx = 960, int heightPx = 560);

// Flat icons on a transparent square, like the shared icon set.
art::Image StatsIcon(int sizePx = 96, art::Argb color = 0xFFFFFFFF);  // three rising bars
art::Image GuestIcon(int sizePx = 96, art::Argb color = 0xFFFFFFFF);  // a head and shoulders

}  // namespace MenuPictures
