/*
 * Switches a shop tab between its active and inactive look and tells listeners about it.
 * SetSectionActive looks the label materials up on first use.
 */
#include "economy/shop/ShopSection.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "ui/helpers/Localize.h"

void ShopSection::SetupMaterials() {
    if (!materials || !buttonText)
        return;
    // The label's Localize knows the materials by name; the terms' translations name them.
    const auto* localize = buttonText->object().GetComponent<GameLocalization::Localize>();
    if (localize) {
        // A term that yields no material leaves the one already set in place.
        if (const TextMaterial* m =
                localize->GetTranslatedMaterial(localize->Translate(materials->activeTerm)))
            materials->activeMat = *m;
        if (const TextMaterial* m =
                localize->GetTranslatedMaterial(localize->Translate(materials->inactiveTerm)))
            materials->inactiveMat = *m;
    }
    materials->isSetup = true;
}

void ShopSection::SetSectionActive(bool isActive) {
    _isActive = isActive;
    if (materials && !materials->isSetup)
        SetupMaterials();
    if (materials && buttonText)
        (isActive ? materials->activeMat : materials->inactiveMat).ApplyTo(*buttonText);
    // Raised last, so listeners find isActive() and the label already changed.
    OnSectionSetActive.Invoke(isActive);
}
