/*
 * Puts a material's colour and weight on a label.
 */
#include "ui/helpers/TextMaterial.h"

#include "engine/ui/Text.h"

void TextMaterial::ApplyTo(engine::Text& text) const {
    text.SetColor(color);
    text.SetBold(bold);
}
