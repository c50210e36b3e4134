#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "player/SerializableGuid.h"

namespace engine {
class SceneObject;
}
class CardSpriteSetter;
class CoinsUI;
class ShopSkinItem;
class WallChanger;
struct SkinObject;

// A skin page of the shop: lists its skins, sells them for coins and puts the chosen one on. Before its
// first frame (whether or not the shop is ever opened) it puts on the skin the player record names, or
// the default skin when it names none.
class ShopSkin : public engine::Component {
  public:
    using SkinDelegate = engine::Event<const std::string&, std::int32_t>;
    SkinDelegate OnSkinPurchased;
    SkinDelegate OnSkinUsed;

    CoinsUI* coinsUI = nullptr;
    std::vector<SkinObject*> skins;  // in display order
    SkinObject* defaultSkin = nullptr;
    // Makes one item under the given parent (the item template).
    std::function<ShopSkinItem*(engine::SceneObject& parent)> itemTemplate;
    engine::SceneObject* scrollContent = nullptr;
    ShopSkinItem* _currentItem = nullptr;

    virtual void SetSkin(SkinObject& skin) = 0;
    // The record's identifier of the skin in use on this page.
    virtual std::optional<SerializableGuid>& GetMatchGuid() = 0;

    void OnStart() override;
    // The item handler: a press on an item's button.
    void OnItemPressed(ShopSkinItem& item, SkinObject& skin);
    void UseItem(ShopSkinItem& item, SkinObject& skin);

    // True while the page puts on the skin the record names before its first frame: what it stores
    // then is the game's own filling-in, not the player's choice (see SaveController::SaveDefaults).
    bool applyingStored() const { return _applyingStored; }

    // The listed items in display order, with their skins.
    const std::vector<std::pair<ShopSkinItem*, SkinObject*>>& items() const { return _items; }

  private:
    bool _applyingStored = false;

    std::vector<std::pair<ShopSkinItem*, SkinObject*>> _items;
};

// The deck page.
class ShopCard : public ShopSkin {
  public:
    CardSpriteSetter* cardSpriteSetter = nullptr;
    void SetSkin(SkinObject& skin) override;
    std::optional<SerializableGuid>& GetMatchGuid() override;

  private:
    SkinObject* _inUse = nullptr;
};

// The table-background page.
class ShopWall : public ShopSkin {
  public:
    WallChanger* wallChanger = nullptr;
    void SetSkin(SkinObject& skin) override;
    std::optional<SerializableGuid>& GetMatchGuid() override;

  private:
    SkinObject* _inUse = nullptr;
};
