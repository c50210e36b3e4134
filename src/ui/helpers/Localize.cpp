/*
 * Sets the label's text first and then notifies listeners, which can call back into Translate and
 * GetTranslatedMaterial.
 */
#include "ui/helpers/Localize.h"

#include "engine/core/Scene.h"
#include "engine/system/Localization.h"
#include "engine/ui/Text.h"

namespace GameLocalization {

std::string Localize::Translate(std::string_view key) const {
    const auto* localization = scene().GetSystem<engine::Localization>();
    return localization ? localization->Translate(key) : std::string(key);
}

// With duplicate names the first entry wins. The pointer leads into the materials vector, so use
// it before that vector changes.
const TextMaterial* Localize::GetTranslatedMaterial(std::string_view name) const {
    for (const TextMaterial& m : materials) {
        if (m.name == name)
            return &m;
    }
    return nullptr;
}

void Localize::OnLocalizeApply() {
    if (!term.empty()) {
        if (auto* text = object().GetComponent<engine::Text>())
            text->SetText(Translate(term));
    }
    // Raised even when term is empty, so a listener still updates on a label whose text is left
    // alone.
    OnLocalize.Invoke();
}

void Localize::OnEnable() {
    if (auto* localization = scene().GetSystem<engine::Localization>())
        _languageChanged = localization->languageChanged.SubscribeScoped([this] { OnLocalizeApply(); });
    // Catches up with a language change missed while disabled, when there was no subscription.
    OnLocalizeApply();
}

void Localize::OnDisable() {
    _languageChanged.Reset();
}

}  // namespace GameLocalization
