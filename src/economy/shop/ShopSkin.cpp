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

}  // namespace

void ShopSkin::OnStart() {
    PlayerData* record = Record();
    if (!record || !defaultSkin)
        return;
    std::optional<SerializableGuid>& stored = GetMatchGuid();
    SerializableGuid guid = stored.value_or(SerializableGuid(std::nullopt));
    if (guid.IsNullOrEmpty()) {
        engine::Log::Info("Set default skin");
        guid = defaultSkin->guid;
        record->AddSkin(guid);
    }
    const auto* localization = scene().GetSystem<engine::Localization>();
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
        item->InitializeItem(skin->skinPreview, localization ? localization->Translate(term) : term,
                             skin->price);
        if (item->useButton)
            item->useButton->onClick.Subscribe([this, item, skin] { OnItemPressed(*item, *skin); });
    }
}

void ShopSkin::UseItem(ShopSkinItem& item, SkinObject& skin) {
    SetSkin(skin);
    item.Unlock();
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
        if (!PurchaseController::CanPurchase(skin.price)) {
            if (GameManager* gm = GameManager::Instance(); gm && gm->alertPopup)
                gm->alertPopup->ShowAlertTerm("Alert/NoCoins");
            return;
        }
        OnSkinPurchased.Invoke(skin.skinName, skin.price);
        if (coinsUI)
            coinsUI->UpdateUI(record->coins);
        record->AddSkin(skin.guid);
        OnSkinUsed.Invoke(skin.skinName, skin.price);
        UseItem(item, skin);
        Save(true);
        return;
    }
    UseItem(item, skin);
    OnSkinUsed.Invoke(skin.skinName, skin.price);
}

void ShopCard::SetSkin(SkinObject& skin) {
    auto* deck = dynamic_cast<DeckSkin*>(&skin);
    if (!deck)
        return;
    deck->EnsureLoaded();
    if (cardSpriteSetter)
        cardSpriteSetter->SetSkin(deck);
    // The deck taken off lets its pictures go (the cards now show the new ones).
    if (auto* old = dynamic_cast<DeckSkin*>(_inUse); old && old != deck)
        old->Unload();
    _inUse = deck;
    if (PlayerData* record = Record())
        record->deckSkinGuid = skin.guid;
    Save(false);
}

std::optional<SerializableGuid>& ShopCard::GetMatchGuid() {
    static std::optional<SerializableGuid> none;
    PlayerData* record = Record();
    return record ? record->deckSkinGuid : none;
}

void ShopWall::SetSkin(SkinObject& skin) {
    auto* wall = dynamic_cast<WallSkin*>(&skin);
    if (!wall)
        return;
    wall->EnsureLoaded();
    if (wallChanger)
        wallChanger->SetNewSkin(*wall);
    if (auto* old = dynamic_cast<WallSkin*>(_inUse); old && old != wall)
        old->Unload();
    _inUse = wall;
    if (PlayerData* record = Record())
        record->wallSkinGuid = skin.guid;
    Save(false);
}

std::optional<SerializableGuid>& ShopWall::GetMatchGuid() {
    static std::optional<SerializableGuid> none;
    PlayerData* record = Record();
    return record ? record->wallSkinGuid : none;
}
