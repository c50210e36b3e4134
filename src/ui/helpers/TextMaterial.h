#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {
class Text;
}

// How a label is drawn, picked per language (a script that reads better bold, a colour for a
// language's font): the stand-in for a font material, found by name.
struct TextMaterial {
    std::string name;
    engine::Color color = engine::Color::White();
    bool bold = false;

    // Gives the label this material's colour and weight.
    void ApplyTo(engine::Text& text) const;
};
