#pragma once

#include "engine/core/Event.h"
#include "ui/popups/base/GamePopup.h"

namespace engine {
class Button;
}
namespace NEB::Tools::MoreGames {
class MoreGames;
}
class Underlay;

// The page of the maker's other games over a dimmed screen. showButton opens it, hideButton and the
// back key close it; opening it loads the page (the catalogue comes from memory after the first time).
class MoreGamesPopup : public GamePopup {
  public:
    engine::Button* showButton = nullptr;
    engine::Button* hideButton = nullptr;
    Underlay* underlay = nullptr;
    NEB::Tools::MoreGames::MoreGames* moreGames = nullptr;  // the page inside

    void OpenPopup() override;
    void ClosePopup() override;

    void OnCreate() override;

  private:
    engine::SubscriptionSet _buttonClicks;
};
