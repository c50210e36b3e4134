#pragma once

#include <cstdint>

#include "engine/render/Sprite.h"

// Rounded panels for dialogs and buttons, drawn with cairo once per style and size and shared after
// that (the same style asked twice gives the same sprite).
//
// A large panel is drawn nine-sliced by default: the texture holds only its corners, borders and a short
// middle, and the sprite's border lets a UI image stretch it to the full size with the corners at one
// texture pixel per UI unit. Everything in a panel away from its corners is the same along a row (the
// fill's gradient, the highlight and the border all run top to bottom), so the narrow texture loses
// nothing across; it is cut short top to bottom only for a flat fill without highlight, so a gradient
// keeps all its rows. A side that keeps all its pixels gets no border: like a whole picture, it is
// meant to be shown at its size that way.
struct PanelStyle {
    int width = 256;                     // pixels
    int height = 128;                    // pixels
    float radius = 24;                   // corner radius, pixels
    std::uint32_t fill = 0xFFFFFFFF;     // 0xAARRGGBB; the top of the panel
    std::uint32_t fillLow = 0xFFFFFFFF;  // the bottom: a vertical gradient when it differs from fill
    std::uint32_t border = 0x00000000;   // none when fully transparent
    float borderWidth = 0;               // pixels
    bool highlight = false;              // a soft light band across the top half (buttons)
    // Off for a panel drawn whole (a world sprite such as a particle, which ignores sprite borders).
    bool sliced = true;

    bool operator==(const PanelStyle&) const = default;
};

// The panel as a sprite covering the whole texture, meant to be shown width x height UI units large;
// null (with a log line) for a non-positive size. A sliced panel's sprite is smaller than that and
// carries its nine-slice border.
engine::SpriteRef RoundedPanelSprite(const PanelStyle& style);

// Ready-made styles of the game's dialogs.
namespace PanelStyles {
// The body of a popup: warm white with a thin grey-blue border.
PanelStyle Dialog(int width, int height);
// A button face in the given colour (darker towards the bottom, with a highlight).
PanelStyle Button(int width, int height, std::uint32_t color);
}  // namespace PanelStyles
