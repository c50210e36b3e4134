/*
 * A click on a switch turns over one value in the shared GameOptions and then repaints all three
 * buttons from it. The popup keeps no copy of the settings, so the colours follow the options
 * object. Opening repaints too, which picks up values changed while the popup was closed.
 */
#include "ui/popups/GameOptionsPopup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "table/GameOptions.h"

namespace {

// Leaves the colour alone when the button is unset or its own object carries no Image.
void Tint(engine::Button* button, bool on) {
    if (!button)
        return;
    if (auto* image = button->object().GetComponent<engine::Image>())
        image->SetColor(engine::Color::Hex(on ? GameOptionsPopup::kOnColor : GameOptionsPopup::kOffColor));
}

}  // namespace

void GameOptionsPopup::OnStart() {
    // The button and toggle parameters end with each bind call, so the click handler keeps its own
    // copy of toggle.
    const auto bind = [this](engine::Button* button, auto toggle) {
        if (button)
            _clicks += button->onClick.SubscribeScoped([this, toggle] {
                if (options)
                    toggle(*options);
                Refresh();
            });
    };
    bind(winnableDealsButton, [](GameOptions& o) { o.SetWinnableDeals(!o.winnableDeals()); });
    bind(smartHintsButton, [](GameOptions& o) { o.SetSmartHints(!o.smartHints()); });
    bind(noWinCheckButton, [](GameOptions& o) { o.SetNoWinCheck(!o.noWinCheck()); });
    if (closeButton)
        _clicks += closeButton->onClick.SubscribeScoped([this] { ClosePopup(); });
    Refresh();
}

void GameOptionsPopup::Refresh() {
    if (!options)
        return;
    Tint(winnableDealsButton, options->winnableDeals());
    Tint(smartHintsButton, options->smartHints());
    Tint(noWinCheckButton, options->noWinCheck());
}

void GameOptionsPopup::OpenPopup() {
    Refresh();
    ShowTween();
}

void GameOptionsPopup::ClosePopup() {
    HideTween();
}
