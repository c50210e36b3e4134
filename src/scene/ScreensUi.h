#pragma once

#include <nlohmann/json.hpp>

#include "scene/MenuScreens.h"

namespace engine {
class Scene;
}

// The scene inputs of the start screen, the top bar and the menu: the game's timings, easings and
// layout (MenuScreens::Settings holds them; these are the values the game ships with).
MenuScreens::Settings MakeScreensSettings();

// Creates the start screen (shown at launch), the top bar under inputs.parent (the main UI layer's
// safe-area rect) and the slide-in menu (closed), wired to the game controller, the confirmation popup,
// the sound button's controller and the coin counter given in `inputs`. Call before the scene starts,
// after the table, the main UI layer, the popups and the coin counter have been built.
MenuScreens::Objects BuildScreens(engine::Scene& scene, const MenuScreens::Inputs& inputs,
                                  const MenuScreens::Settings& settings = MakeScreensSettings());

// {"screens":{"startScreen":..,"playVisible":..,"continueVisible":..,"loginVisible":..,"menuOpen":..,
//  "menuType":"Start"|"Game"},
//  "buttons":{"play":{"x":..,"y":..,"visible":..,"interactable":..},"continue":..,"guest":..,"menu":..,
//  "menuHome":..,"menuSound":..,"menuStats":..,"menuSettings":..,"menuShop":..,"menuCoinShop":..}}
// x, y the button's centre in window pixels; visible when it is drawn on screen now.
nlohmann::json ScreensUiState(const MenuScreens::Objects& objects);
