/*
 * Finds a text material in two steps: termName is translated to a material name, and that name is
 * searched in the Localize component's list. The Text and Localize components are looked up on
 * creation and again at start. From then on each language application repeats the material lookup
 * through the subscription.
 */
#include "ui/helpers/FontMaterialSetter.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/helpers/Localize.h"

namespace GameLocalization {

void FontMaterialSetter::OnCreate() {
    if (logDebug)
        engine::Log::Info("FMS " + object().name() + ": awake");
    FindComponents();
}

void FontMaterialSetter::FindComponents() {
    if (!_selfText)
        _selfText = object().GetComponent<engine::Text>();
    if (!_localize)
        _localize = object().GetComponent<Localize>();
    // This runs more than once, so the Active test keeps a later call from replacing a live
    // subscription.
    if (_localize && !_onLocalize.Active())
        _onLocalize = _localize->OnLocalize.SubscribeScoped([this] { OnLocalizeChangeMaterial(); });
}

void FontMaterialSetter::OnStart() {
    // The Localize component may have applied its language before this one was created or subscribed.
    FindComponents();
    OnLocalizeChangeMaterial();
}

void FontMaterialSetter::OnLocalizeChangeMaterial() {
    std::string error;
    if (!_selfText) {
        error = "no Text on the object";
    } else if (!_localize) {
        error = "no Localize on the object";
    } else {
        // Without a Localization system Translate returns termName itself, which then serves as
        // the material name.
        const std::string materialName = _localize->Translate(termName);
        if (const TextMaterial* material = _localize->GetTranslatedMaterial(materialName)) {
            material->ApplyTo(*_selfText);
            if (logDebug)
                engine::Log::Info("FMS " + object().name() + ": material updated");
            return;
        }
        error = "no text material named \"" + materialName + "\"";
    }
    if (logDebug)
        engine::Log::Info("FMS " + object().name() + ": failed: " + error);
}

}  // namespace GameLocalization
