#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Button;
class Scene;
}  // namespace engine
class GameOptions;
class GameOptionsPopup;
class LostBanner;
class WinWatch;
class WinnableDeals;
class HintController;
struct MainScene;

// The solver behind the table: the game switches, the watch that checks every position on a worker
// thread, winnable deals (the deal's source, looked for on a worker of its own), smart hints, the "no win
// from here" banner with its rewind button, and the options popup with the switches (reached from the menu's
// settings button).
struct SolverUiObjects {
    GameOptions* options = nullptr;
    WinWatch* watch = nullptr;
    WinnableDeals* deals = nullptr;
    HintController* hint = nullptr;  // the table's hint button, when there is one
    LostBanner* banner = nullptr;
    engine::Button* rewindButton = nullptr;
    GameOptionsPopup* popup = nullptr;  // none for the table alone
};

// Shuffles a deal at most this many times looking for one the solver proves winnable.
constexpr int kWinnableDealShuffles = 30;

SolverUiObjects BuildSolverUi(engine::Scene& scene, MainScene& m, bool withPopup);

// The "solver" field of the driver's state: the watch's verdict for the table, the next move of a
// winning line, the banner and the three switches.
nlohmann::json SolverStateJson(const SolverUiObjects& o);
// The rewind button and the switches, for the "buttons" field.
nlohmann::json SolverButtonsJson(const SolverUiObjects& o);
