/*
 * Copies the button's state colour to the icon; the disabled test comes first, so it wins over a
 * press.
 */
#include "ui/table/ButtonIconTint.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

void ButtonIconTint::Refresh() {
    if (!button || !icon)
        return;
    if (!button->IsInteractable())
        icon->SetTint(button->disabledColor);
    else if (button->pressed())
        icon->SetTint(button->pressedColor);
    else
        icon->SetTint(button->normalColor);
}
