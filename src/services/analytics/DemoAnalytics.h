#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace NEB::Services {

// A test panel that drives the facade by hand (its own scene, never the game's): each button handler
// sends one kind of event with the panel's level and coins, which its two texts show.
class DemoAnalytics : public engine::Component {
  public:
    std::int32_t level = 1;
    std::int32_t coins = 100;
    engine::Text* textLevel = nullptr;
    engine::Text* textCoins = nullptr;

    void OnStart() override;

    void TutorialStart();
    void TutorialComplete();
    void LevelPlus();
    void LevelMinus();
    void LevelStart();
    void LevelComplete();
    void LevelLose();
    void LevelUp();
    void CoinsEarn();
    void CoinsSpendEnergy();
    void CoinsSpendHits();

  private:
    void ShowLevel();
    void ShowCoins();
};

}  // namespace NEB::Services
