/*
 * Fills in one shop entry and switches its button between the price and the use label. Two values
 * carry the state: _isUnlocked, which Unlock sets and nothing clears again, and _face, which
 * remembers the state last chosen. UseItem(false) reads _isUnlocked to pick the owned look or the
 * price, so a bought item has to be unlocked before that call. A widget pointer left null is
 * skipped, and the state still changes.
 */
#include "economy/shop/ShopSkinItem.h"

#include "economy/shop/SkinButtonParameters.h"
#include "engine/core/Scene.h"
#include "engine/system/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

const char* ToString(ShopSkinItem::Face face) {
    switch (face) {
        case ShopSkinItem::Face::Sale:
            return "sale";
        case ShopSkinItem::Face::Owned:
            return "owned";
        case ShopSkinItem::Face::Used:
            return "used";
    }
    // Reached only by a value outside the enumerators, so that every path returns a string.
    return "sale";
}

std::string ShopSkinItem::Translate(const char* term) const {
    const auto* localization = scene().GetSystem<engine::Localization>();
    // Without a Localization system the term itself, such as "Shop/Use", becomes the label.
    return localization ? localization->Translate(term) : std::string(term);
}

void ShopSkinItem::InitializeItem(engine::SpriteRef previewSprite, const std::string& name,
                                  std::int32_t price) {
    if (previewImage)
        previewImage->SetSprite(std::move(previewSprite));
    if (skinName)
        skinName->SetText(name);
    if (buttonPriceText)
        buttonPriceText->SetText(std::to_string(price));
}

void ShopSkinItem::ShowPrice(bool show) {
    // Price and label share the button, so one is hidden whenever the other is shown.
    if (priceIcon)
        priceIcon->object().SetActive(show);
    if (buttonPriceText)
        buttonPriceText->object().SetActive(show);
    if (buttonUsedText)
        buttonUsedText->object().SetActive(!show);
}

void ShopSkinItem::Blue() {
    if (configData)
        SetButton(configData->blueColor, configData->blueSprite);
}

void ShopSkinItem::Green() {
    if (configData)
        SetButton(configData->greenColor, configData->greenSprite);
}

void ShopSkinItem::Unlock() {
    _isUnlocked = true;
    ShowPrice(false);
    Blue();
    if (buttonUsedText)
        buttonUsedText->SetText(Translate("Shop/Use"));
    // Only a sale face moves on: an item already in use keeps Face::Used.
    if (_face == Face::Sale)
        _face = Face::Owned;
}

void ShopSkinItem::UseItem(bool isUsed) {
    if (isUsed) {
        if (useButton)
            useButton->SetInteractable(false);
        ShowPrice(false);
        if (buttonUsedText)
            buttonUsedText->SetText(Translate("Shop/Used"));
        Blue();
        _face = Face::Used;
    } else if (_isUnlocked) {
        if (useButton)
            useButton->SetInteractable(true);
        ShowPrice(false);
        if (buttonUsedText)
            buttonUsedText->SetText(Translate("Shop/Use"));
        Blue();
        _face = Face::Owned;
    } else {
        ShowPrice(true);
        Green();
        _face = Face::Sale;
    }
}

void ShopSkinItem::SetButton(engine::Color fontColor, engine::SpriteRef buttonSprite) {
    if (buttonUsedText)
        buttonUsedText->SetColor(fontColor);
    if (buttonPriceText)
        buttonPriceText->SetColor(fontColor);
    if (useButtonImage)
        useButtonImage->SetSprite(std::move(buttonSprite));
}
