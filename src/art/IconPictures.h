#pragma once

#include <string>

#include "art/Image.h"

namespace art {

enum class Icon : int {
    Undo,        // curved arrow turning left
    Hint,        // light bulb
    AutoFinish,  // magic wand with sparkles
    Menu,        // three bars
    Play,        // triangle
    SoundOn,     // speaker with waves
    SoundOff,    // speaker with a cross
    Home,        // house
    Close,       // cross
    Settings,    // gear
    Shop,        // shopping bag
    NewGame,     // two cards fanned with a plus
};
constexpr int kIconCount = 12;

// A flat icon of the given colour on a transparent square.
Image IconImage(Icon icon, int sizePx = 96, Argb color = 0xFFFFFFFF);
// The art loader's key for IconImage(icon, sizePx) in white: every part asking for the same icon
// shares one picture.
std::string IconKey(Icon icon, int sizePx);

// A rounded button panel with a soft top highlight and a darker lower edge; stretch it or make it at
// the size needed.
Image ButtonPanel(int widthPx = 240, int heightPx = 88, Argb color = 0xFF2E9E5B);

}  // namespace art
