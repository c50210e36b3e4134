#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
struct SkinButtonParameters;

// One skin in a shop page's list. It shows one of three faces: for sale (the price with a coin, green),
// owned ("Shop/Use", blue, pressable) or in use ("Shop/Used", blue, not pressable).
class ShopSkinItem : public engine::Component {
  public:
    enum class Face { Sale, Owned, Used };

    engine::Text* skinName = nullptr;
    engine::Image* previewImage = nullptr;
    engine::Image* useButtonImage = nullptr;
    engine::Button* useButton = nullptr;
    engine::Text* buttonPriceText = nullptr;
    engine::Text* buttonUsedText = nullptr;
    engine::Image* priceIcon = nullptr;
    const SkinButtonParameters* configData = nullptr;

    void InitializeItem(engine::SpriteRef previewSprite, const std::string& name, std::int32_t price);
    void Unlock();
    void UseItem(bool isUsed);
    void SetButton(engine::Color fontColor, engine::SpriteRef buttonSprite);

    bool isUnlocked() const { return _isUnlocked; }
    Face face() const { return _face; }

  private:
    std::string Translate(const char* term) const;
    void ShowPrice(bool show);
    void Blue();
    void Green();

    bool _isUnlocked = false;
    Face _face = Face::Sale;
};

const char* ToString(ShopSkinItem::Face face);
