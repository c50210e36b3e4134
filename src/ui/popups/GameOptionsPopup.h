#pragma once

#include <array>

#include "engine/core/Event.h"
#include "ui/popups/base/GamePopup.h"

namespace engine {
class Button;
class Image;
}  // namespace engine
class GameOptions;

// The "Game" section of the options: three switches (winnable deals only, smart hints, "no win from
// here"), each a button that turns its option over and shows it by its colour (green on, grey off).
class GameOptionsPopup : public GamePopup {
  public:
    static constexpr unsigned kOnColor = 0x2E9E5B;
    static constexpr unsigned kOffColor = 0x8A8F98;

    GameOptions* options = nullptr;
    engine::Button* winnableDealsButton = nullptr;
    engine::Button* smartHintsButton = nullptr;
    engine::Button* noWinCheckButton = nullptr;
    engine::Button* closeButton = nullptr;

    void OpenPopup() override;
    void ClosePopup() override;
    void OnStart() override;

  private:
    void Refresh();

    engine::SubscriptionSet _clicks;
};
