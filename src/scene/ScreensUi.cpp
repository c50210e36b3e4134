#include "scene/ScreensUi.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "ui/menu/MenuController.h"
#include "ui/menu/StartScreen.h"

MenuScreens::Settings MakeScreensSettings() {
    MenuScreens::Settings s;
    s.fadeDration = 0.4f;
    s.fadeEase = engine::Ease::OutQuad;
    s.showEase = engine::Ease::OutBack;
    s.hideEase = engine::Ease::InBack;
    s.logoScale = 0.75f;
    return s;
}

MenuScreens::Objects BuildScreens(engine::Scene& scene, const MenuScreens::Inputs& inputs,
                                  const MenuScreens::Settings& settings) {
    return MenuScreens::Build(scene, inputs, settings);
}

namespace {

// Drawn now: active, on a layer that is on, not faded out, and with its centre inside the window.
bool Visible(const engine::SceneObject& object, const engine::UiRect& rect) {
    if (!object.activeInHierarchy())
        return false;
    const engine::UiLayer* layer = rect.layer();
    if (!layer || !layer->isActiveAndEnabled())
        return false;
    if (engine::GroupOpacity::AlphaAt(object) <= 0)
        return false;
    const engine::Vec2 window = engine::UiSystem::WindowSizeOf(object.scene());
    const engine::Vec2 c = rect.ScreenRect().Center();
    return c.x >= 0 && c.y >= 0 && c.x <= window.x && c.y <= window.y;
}

// A press at the button's centre would reach it: nothing drawn over it (an underlay, a popup) takes
// the press first. Its icon and label are no raycast targets, so the hit is the button's own object.
bool ReachesButton(const engine::Button& button, engine::Vec2 centre) {
    const auto* ui = button.object().scene().GetSystem<engine::UiSystem>();
    return ui && ui->Raycast(centre) == &button.object();
}

nlohmann::json ButtonState(const engine::Button* button) {
    if (!button)
        return {{"x", 0}, {"y", 0}, {"visible", false}, {"interactable", false}};
    const engine::SceneObject& object = button->object();
    const auto* rect = object.GetComponent<engine::UiRect>();
    if (!rect)
        return {{"x", 0}, {"y", 0}, {"visible", false}, {"interactable", false}};
    const engine::Vec2 c = rect->ScreenRect().Center();
    const bool visible = Visible(object, *rect);
    const bool interactable = visible && button->IsInteractable() && ReachesButton(*button, c);
    return {{"x", c.x}, {"y", c.y}, {"visible", visible}, {"interactable", interactable}};
}

bool Active(const engine::Button* button) {
    return button && button->object().activeInHierarchy();
}

}  // namespace

nlohmann::json ScreensUiState(const MenuScreens::Objects& o) {
    const bool shown = o.startScreen && o.startScreen->isShown();
    nlohmann::json screens = {
        {"startScreen", shown},
        {"playVisible", shown && Active(o.playButton)},
        {"continueVisible", shown && Active(o.continueButton)},
        {"loginVisible", shown && o.loginButtonsParent && o.loginButtonsParent->activeInHierarchy()},
        {"menuOpen", o.menu && o.menu->isOpen()},
        {"menuType", o.menu ? ToString(o.menu->currentType()) : "Start"},
    };
    nlohmann::json buttons = {
        {"play", ButtonState(o.playButton)},       {"continue", ButtonState(o.continueButton)},
        {"guest", ButtonState(o.guestButton)},     {"menu", ButtonState(o.menuButton)},
        {"menuHome", ButtonState(o.homeButton)},   {"menuSound", ButtonState(o.soundsButton)},
        {"menuStats", ButtonState(o.statsButton)}, {"menuSettings", ButtonState(o.settingsButton)},
        {"menuShop", ButtonState(o.shopButton)},   {"menuCoinShop", ButtonState(o.coinsShopButton)},
    };
    return {{"screens", screens}, {"buttons", buttons}};
}
