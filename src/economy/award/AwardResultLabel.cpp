/*
 * Keeps a text line in step with the award by comparing the screen's state each frame with what
 * was last shown. A language change rebuilds the line even when that state is unchanged.
 */
#include "economy/award/AwardResultLabel.h"

#include <string>

#include "economy/WinningScreen.h"
#include "economy/award/AwardTexts.h"
#include "engine/core/Scene.h"
#include "engine/system/Localization.h"
#include "engine/ui/Text.h"

void AwardResultLabel::OnStart() {
    if (auto* localization = scene().GetSystem<engine::Localization>())
        _languageChanged = localization->languageChanged.SubscribeScoped([this] { Refresh(); });
    Refresh();
}

void AwardResultLabel::OnUpdate() {
    if (!winningScreen)
        return;
    // Cheap to ask every frame; the text is only rebuilt when what it says changes.
    if (winningScreen->paid() != _shownPaid || winningScreen->drawnAmount() != _shownAmount)
        Refresh();
}

void AwardResultLabel::Refresh() {
    if (!winningScreen || !label)
        return;
    // Recording the state first stops OnUpdate from rebuilding again next frame. The amount
    // changes at the draw, before the payment, so that refresh still leaves the line empty.
    _shownPaid = winningScreen->paid();
    _shownAmount = winningScreen->drawnAmount();
    std::string shown;
    if (_shownPaid) {
        const auto* localization = scene().GetSystem<engine::Localization>();
        // Without a term the bare number is shown, such as 250; without localization the term
        // itself serves as the pattern.
        const std::string text =
            term ? (localization ? localization->Translate(term) : std::string(term)) : "{0}";
        shown = AwardTexts::Format(text, std::to_string(_shownAmount));
    }
    if (shadow)
        shadow->SetText(shown);
    // The label is set last because the move gives the string away.
    label->SetText(std::move(shown));
}
