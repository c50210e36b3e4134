/*
 * Supplies the values MenuScreens::Build works from, forwards the build to it, and turns the
 * objects it returns into a JSON snapshot. In the snapshot the start screen's state gates the
 * flags for its play, continue and login controls. The buttons' own entries come from
 * ButtonStateJson and don't pass through that gate.
 */
#include "scene/ScreensUi.h"

#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "scene/UiStateJson.h"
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

// Null counts as not active; a switched-off parent makes the button inactive too.
bool Active(const engine::Button* button) {
    return button && button->object().activeInHierarchy();
}

}  // namespace

nlohmann::json ScreensUiState(const MenuScreens::Objects& o) {
    const bool shown = o.startScreen && o.startScreen->isShown();
    // Without a start screen its flags are all false, and without a menu the entry reads closed
    // with type "Start", so the keys stay the same whatever was built.
    nlohmann::json screens = {
        {"startScreen", shown},
        {"playVisible", shown && Active(o.playButton)},
        {"continueVisible", shown && Active(o.continueButton)},
        {"loginVisible", shown && o.loginButtonsParent && o.loginButtonsParent->activeInHierarchy()},
        {"menuOpen", o.menu && o.menu->isOpen()},
        {"menuType", o.menu ? ToString(o.menu->currentType()) : "Start"},
    };
    nlohmann::json buttons = {
        {"play", ButtonStateJson(o.playButton)},       {"continue", ButtonStateJson(o.continueButton)},
        {"guest", ButtonStateJson(o.guestButton)},     {"menu", ButtonStateJson(o.menuButton)},
        {"menuHome", ButtonStateJson(o.homeButton)},   {"menuSound", ButtonStateJson(o.soundsButton)},
        {"menuStats", ButtonStateJson(o.statsButton)}, {"menuSettings", ButtonStateJson(o.settingsButton)},
        {"menuShop", ButtonStateJson(o.shopButton)},   {"menuCoinShop", ButtonStateJson(o.coinsShopButton)},
    };
    return {{"screens", screens}, {"buttons", buttons}};
}
