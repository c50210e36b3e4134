#pragma once

#include <cstdint>

#include "engine/render/Sprite.h"

// Rounded panels for dialogs and buttons, drawn with cairo once per style and size and shared after
// that (the same style asked twice gives the same sprite).
struct PanelStyle {
    int width = 256;                     // pixels
    int height = 128;                    // pixels
    float radius = 24;                   // corner radius, pixels
    std::uint32_t fill = 0xFFFFFFFF;     // 0xAARRGGBB; the top of the panel
    std::uint32_t fillLow = 0xFFFFFFFF;  // the bottom: a vertical gradient when it differs from fill
    std::uint32_t border = 0x00000000;   // none when fully transparent
    float borderWidth = 0;               // pixels
    bool highlight = false;              // a soft light band across the top half (buttons)

    bool operator==(const PanelStyle&) const = default;
};

// The panel as a sprite covering the whole texture; null (with a log line) for a non-positive size.
engine::SpriteRef RoundedPanelSprite(const PanelStyle& style);

// Ready-made styles of the game's dialogs.
namespace PanelStyles {
// The body of a popup: warm white with a thin grey-blue border.
PanelStyle Dialog(int width, int height);
// A button face in the given colour (darker towards the bottom, with a highlight).
PanelStyle Button(int width, int height, std::uint32_t color);
}  // namespace PanelStyles
