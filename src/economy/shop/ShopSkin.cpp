/*
 * Fills a shop page with skins, sells them for coins and puts the chosen one on. OnStart builds an
 * item per skin and applies the stored or default one; a press goes to OnItemPressed, which pays
 * if needed, and both reach UseItem. From there the virtual SetSkin leads to PutOn, which loads,
 * applies and stores the skin, for decks in ShopCard and for walls in ShopWall. The player record
 * holds the owned skins and the one in use.
 */
#include "economy/shop/ShopSkin.h"

#include "economy/CoinsUI.h"
#include "economy/shop/PurchaseController.h"
#include "economy/shop/ShopSkinItem.h"
#include "economy/shop/WallChanger.h"
#include "economy/shop/WallSkin.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/system/Localization.h"
#include "engine/ui/Button.h"
#include "player/SaveController.h"
#include "table/CardSpriteSetter.h"
#include "table/DeckSkin.h"
#include "ui/audio/AudioManager.h"
#include "ui/state/GameManager.h"

namespace {

PlayerData* Record() {
    SaveController* save = SaveController::Instance();
    return save ? &save->playerData : nullptr;
}

void Save(bool saveToFirebase) {
    if (SaveController* save = SaveController::Instance())
        save->SaveData(saveToFirebase);
}

// The skin put on before the first frame is stored without making the record newer: a fresh device
// that fills in its default skins must not win over the player's cloud copy at the next sign-in.
void SavePutOn(bool playerChoice) {
    SaveController* save = SaveController::Instance();
    if (!save)
        return;
    if (playerChoice)
        save->SaveData(false);
    else
        save->SaveDefaults();
}

}  // namespace

void ShopSkin::OnStart() {
    PlayerData* record = Record();
    if (!record || !defaultSkin)
        return;
    std::optional<SerializableGuid>& stored = GetMatchGuid();
    // A copy, because putting a skin on writes to the stored field while the loop below still
    // compares against this value.
    SerializableGuid guid = stored.value_or(SerializableGuid(std::nullopt));
    if (guid.IsNullOrEmpty()) {
        engine::Log::Info("Set default skin");
        guid = defaultSkin->guid;
        // The default skin is added to the owned ones, so its item starts unlocked. Its identifier
        // reaches the record's field later, when the loop puts it on.
        record->AddSkin(guid);
    }
    const auto* localization = scene().GetSystem<engine::Localization>();
    // While this is set, SetSkin passes playerChoice as false and PutOn stores through
    // SaveDefaults. It must be cleared after the loop, or the player's own choices would be saved
    // as defaults.
    _applyingStored = true;
    for (SkinObject* skin : skins) {
        if (!skin || !itemTemplate || !scrollContent)
            continue;
        ShopSkinItem* item = itemTemplate(*scrollContent);
        if (!item)
            continue;
        _items.emplace_back(item, skin);
        if (record->HasSkin(skin->guid))
            item->Unlock();
        if (skin->guid.CompareTo(guid) == 0)
            UseItem(*item, *skin);
        const std::string term = "Skins/" + skin->guid.ToString();
        // Without a localization system the item shows the raw term.
        item->InitializeItem(skin->skinPreview, localization ? localization->Translate(term) : term,
                             skin->price);
        // The handler holds bare pointers, so the item and the skin must live as long as the
        // button can be pressed.
        if (item->useButton)
            item->useButton->onClick.Subscribe([this, item, skin] { OnItemPressed(*item, *skin); });
    }
    _applyingStored = false;
}

void ShopSkin::UseItem(ShopSkinItem& item, SkinObject& skin) {
    SetSkin(skin);
    item.Unlock();
    // Only one item is marked as used. Choosing the current one again must not unmark it, hence
    // the comparison.
    if (_currentItem && _currentItem != &item)
        _currentItem->UseItem(false);
    item.UseItem(true);
    _currentItem = &item;
}

void ShopSkin::OnItemPressed(ShopSkinItem& item, SkinObject& skin) {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySFX(audio->buttonSound, true);
    PlayerData* record = Record();
    if (!record)
        return;
    if (!record->HasSkin(skin.guid)) {
        // Success has already taken the price: with 250 coins and a price of 200 the counter below
        // shows 50. With 150 the alert appears and nothing changes.
        if (!PurchaseController::CanPurchase(skin.price)) {
            if (GameManager* gm = GameManager::Instance(); gm && gm->alertPopup)
                gm->alertPopup->ShowAlertTerm("Alert/NoCoins");
            return;
        }
        OnSkinPurchased.Invoke(skin.skinName, skin.price);
        if (coinsUI)
            coinsUI->UpdateUI(record->coins);
        record->AddSkin(skin.guid);
        // For a fresh purchase this event comes before the skin is put on; for an owned skin it
        // comes after.
        OnSkinUsed.Invoke(skin.skinName, skin.price);
        UseItem(item, skin);
        // PutOn has saved with the Firebase flag off; this second save sets it, so it covers the
        // payment and the new skin together.
        Save(true);
        return;
    }
    UseItem(item, skin);
    OnSkinUsed.Invoke(skin.skinName, skin.price);
}

namespace {

// Puts a skin of type T on with `apply`, lets the one taken off drop its pictures (what showed them
// now shows the new ones), stores the skin's identifier in the record's `field` and saves locally.
template <class T, class Apply>
void PutOn(SkinObject& skin, SkinObject*& inUse, std::optional<SerializableGuid> PlayerData::*field,
           bool playerChoice, Apply apply) {
    // A skin of another type ends here, with nothing applied, stored or saved.
    auto* typed = dynamic_cast<T*>(&skin);
    if (!typed)
        return;
    // The pictures must be loaded before apply hands them on for display.
    typed->EnsureLoaded();
    apply(*typed);
    // Putting the same skin on again must not unload the pictures that are now showing.
    if (auto* old = dynamic_cast<T*>(inUse); old && old != typed)
        old->Unload();
    inUse = typed;
    if (PlayerData* record = Record())
        record->*field = skin.guid;
    SavePutOn(playerChoice);
}

// The result is a reference, so the case without a record needs an object that outlives the call.
// Callers share that object and must only read it.
std::optional<SerializableGuid>& RecordField(std::optional<SerializableGuid> PlayerData::*field) {
    static std::optional<SerializableGuid> none;  // no record: nothing stored
    PlayerData* record = Record();
    return record ? record->*field : none;
}

}  // namespace

void ShopCard::SetSkin(SkinObject& skin) {
    // The lambda is the only step particular to decks; loading, unloading and storing are shared
    // with ShopWall through PutOn.
    PutOn<DeckSkin>(skin, _inUse, &PlayerData::deckSkinGuid, !applyingStored(), [this](DeckSkin& deck) {
        if (cardSpriteSetter)
            cardSpriteSetter->SetSkin(&deck);
    });
}

std::optional<SerializableGuid>& ShopCard::GetMatchGuid() {
    return RecordField(&PlayerData::deckSkinGuid);
}

void ShopWall::SetSkin(SkinObject& skin) {
    PutOn<WallSkin>(skin, _inUse, &PlayerData::wallSkinGuid, !applyingStored(), [this](WallSkin& wall) {
        if (wallChanger)
            wallChanger->SetNewSkin(wall);
    });
}

std::optional<SerializableGuid>& ShopWall::GetMatchGuid() {
    return RecordField(&PlayerData::wallSkinGuid);
}
