#pragma once

#include <string>

#include "economy/shop/ShopMenu.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "ui/helpers/TextMaterial.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The look of a page tab's label: the material names come from the translations of the two terms, so
// each language may draw its tabs its own way. Looked up once (isSetup), again only on request.
struct ShopSectionMaterials {
    TextMaterial activeMat;
    TextMaterial inactiveMat;
    std::string activeTerm;
    std::string inactiveTerm;
    bool isSetup = false;
};

// One page of the shop: its tab and the tab's label.
class ShopSection : public engine::Component {
  public:
    using SectionDelegate = engine::Event<bool>;
    SectionDelegate OnSectionSetActive;

    Shop::ShopMenu shopMenu = Shop::ShopMenu::Coins;
    engine::Button* button = nullptr;
    engine::Text* buttonText = nullptr;
    ShopSectionMaterials* materials = nullptr;

    void SetSectionActive(bool isActive);
    // Looks the materials up in the current language (always, even when done before).
    void SetupMaterials();
    bool isActive() const { return _isActive; }

  private:
    bool _isActive = false;
};
