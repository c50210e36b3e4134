#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {
class Button;
class Scene;
class SceneObject;
class Text;
class UiRect;
}  // namespace engine
namespace NEB::Tools::MoreGames {
class IHttpGetClient;
class MoreGames;
}  // namespace NEB::Tools::MoreGames
class MoreGamesPopup;
class Underlay;
struct PopupParameters;

// The scene inputs of the more-games page.
struct MoreGamesUiSettings {
    // The maker's web root (the catalogue is at /api/v1.0/games below it); --catalogue-url overrides it.
    std::string rootLink = "https://games.nebula-cards.example";
    std::string currentGameName = "Solitaire Klondike";  // this game's catalogue name, never listed
    double requestTimeout = 10;                          // seconds per request
    int sortingOrder = 105;                              // over the confirmation, under the alert
    engine::Vec2 portraitPanel{960, 1500};
    engine::Vec2 landscapePanel{1780, 960};
    engine::Vec2 cellSize{272, 340};
    engine::Vec2 spacing{28, 32};
    float iconSize = 240;
};

struct MoreGamesUiInputs {
    const PopupParameters* params = nullptr;
    Underlay* underlay = nullptr;
    int sortingLayer = 0;
    engine::Button* showButton = nullptr;                   // the menu's; bound by the popup
    NEB::Tools::MoreGames::IHttpGetClient* http = nullptr;  // the framework's HTTP client when null
    std::string catalogueUrl;                               // overrides settings.rootLink when set
};

struct MoreGamesUiObjects {
    MoreGamesPopup* popup = nullptr;
    NEB::Tools::MoreGames::MoreGames* moreGames = nullptr;
    engine::Button* closeButton = nullptr;
    engine::UiRect* grid = nullptr;
    engine::SceneObject* loading = nullptr;
    engine::Text* message = nullptr;     // the error (or empty-page) text
    const std::string* error = nullptr;  // the last catalogue error shown, empty when none
};

// Builds the popup (hidden) with the page inside: the grid, the loading ring, the message line and the
// close button. Sets the catalogue loader's web root, HTTP client and timeout, and forgets any catalogue
// an earlier run in this process held. Call before the scene starts.
MoreGamesUiObjects BuildMoreGamesUi(engine::Scene& scene, const MoreGamesUiInputs& inputs,
                                    const MoreGamesUiSettings& settings = {});

// {"moreGames":{"open":..,"loading":..,"error":..|null,"items":[{"name","hasImage","link","x","y"}]}}
// with the items in grid order and x, y their centres in window pixels.
nlohmann::json MoreGamesState(const MoreGamesUiObjects& objects);
// Puts MoreGamesState into `state`, and the menu's show button and the close button into its "buttons"
// as "moreGames" and "moreGamesClose".
void AddMoreGamesState(const MoreGamesUiObjects& objects, nlohmann::json& state);
