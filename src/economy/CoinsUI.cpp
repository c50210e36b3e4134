/*
 * Writes the balance to a text element and does nothing when none is set.
 */
#include "economy/CoinsUI.h"

#include <string>

#include "engine/ui/Text.h"

void CoinsUI::UpdateUI(std::int32_t coins) {
    if (coinsText)
        coinsText->SetText(std::to_string(coins));
}

const std::string& CoinsUI::shownText() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::string none;
    return coinsText ? coinsText->text() : none;
}
