#pragma once

#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"
#include "ui/viewport/ViewportHandler.h"

namespace engine {
class Button;
class UiLayer;
class UiRect;
}  // namespace engine
class AudioController;
class GameController;
class GamePopup;
class StartScreen;
class Underlay;

// The in-game menu: a column of buttons that slides in from the right over a dimming underlay when the
// menu button is pressed, and out again on the next press, a tap beside the column or the back key.
// It has two configurations, one while the start screen is up (Start) and one while a game is on the
// table (Game); each shows its own list of buttons on the position markers in order.
//
// States: closed (buttons anchored one column width to the right, MenuCanvas off once the underlay has
// faded out) and open (buttons in their slots, MenuCanvas on, underlay shown). A toggle may interrupt a
// slide or fade still running; the new one starts from where the rectangles are.
//
// The component belongs on an object that stays active: MenuCanvas is switched through its component
// flag, and the slide routine must outlive it.
class MenuController : public engine::Component {
  public:
    enum class MenuType { Start = 0, Game = 1 };

    // Anchors of a button slot: filling the column, and one full column width to the right.
    static constexpr engine::Vec2 kShownMin{0, 0};
    static constexpr engine::Vec2 kShownMax{1, 1};
    static constexpr engine::Vec2 kHiddenMin{1, 0};
    static constexpr engine::Vec2 kHiddenMax{2, 1};
    static constexpr float kSlideSeconds = 0.5f;
    static constexpr float kRippleSeconds = 0.01f;

    engine::UiLayer* MenuCanvas = nullptr;
    engine::Button* openButton = nullptr;
    engine::Ease showEase = engine::Ease::OutBack;
    engine::Ease hideEase = engine::Ease::InBack;
    Underlay* underlay = nullptr;
    engine::Button* underlayButton = nullptr;
    engine::Button* settingsButton = nullptr;
    engine::Button* soundsButton = nullptr;
    engine::Button* shopButton = nullptr;
    engine::Button* coinsShopButton = nullptr;
    engine::Button* homeButton = nullptr;
    engine::Button* statsButton = nullptr;
    engine::UiRect* buttonsRect = nullptr;         // its children slide, in child order
    std::vector<engine::UiRect*> buttonPositions;  // the j-th shown button takes the j-th marker's place
    std::vector<engine::Button*> startButtons;     // shown in the Start configuration, in order
    std::vector<engine::Button*> gameButtons;      // shown in the Game configuration, in order
    GameController* gameController = nullptr;
    StartScreen* startScreen = nullptr;
    GamePopup* settingsPopup = nullptr;    // the settings popup, once there is one
    GamePopup* shopPopup = nullptr;        // the shop popup, once there is one
    GamePopup* moreGamesPopup = nullptr;   // the more-games popup, opened from this menu
    std::function<void()> forceCoinsMenu;  // turns the shop to its coins page
    AudioController* audioController = nullptr;
    engine::AudioClipRef showClip;        // the sound button's click
    ViewportHandler* viewport = nullptr;  // the scene's instance when unset

    void OpenCloseMenu() { OpenCloseMenu(true); }
    void OpenCloseMenu(bool playSFX);
    void ShowButtons(bool show);
    engine::Routine MoveButtons(engine::Vec2 min, engine::Vec2 max, engine::Ease ease);

    void SettingsButton();
    void SoundButton();
    void ShopButton();
    void HomeButton();
    void StatsButton();

    void ConfigureMenu(MenuType menuType);
    void OnOrientationChange(ViewportHandler::OrientationEnum orientation);

    bool isOpen() const { return _isOpen; }
    MenuType currentType() const { return _curerntType; }

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

  private:
    void CoinsShopButton();
    // Puts the shown buttons on their markers, shrunk together when the column is too short for them.
    void PlaceButtons();
    void StopUnderlayFade();
    static bool IsVisible(const GamePopup* popup);

    bool _isOpen = false;
    engine::RoutineHandle _slideRoutine;
    MenuType _curerntType = MenuType::Start;
    engine::Tween _underlayTween;
    // Switches MenuCanvas off when the underlay's fade-out ends (the fade's own completion belongs to
    // the underlay, so a call of the same length stands beside it).
    engine::Tween _canvasOffCall;
    engine::SubscriptionSet _subscriptions;
    engine::ScopedSubscription _orientationCompleted;
};

const char* ToString(MenuController::MenuType type);
