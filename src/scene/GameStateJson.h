#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Runtime;
}
struct MainScene;

// The game's part of the script driver's `state` line: the game state, the orientation, every pile
// with its cards (code, face up and playable, centre in window pixels), the stock pile's picture and
// the game counters. Card codes are rank and suit letter ("AH", "10S", "KC").
nlohmann::json GameStateJson(engine::Runtime& runtime, const MainScene& scene);
