#include "ui/menu/MenuController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "table/GameController.h"
#include "ui/audio/AudioController.h"
#include "ui/audio/AudioManager.h"
#include "ui/menu/StartScreen.h"
#include "ui/popups/base/GamePopup.h"
#include "ui/popups/base/Underlay.h"
#include "ui/viewport/UIRectExtensions.h"

namespace {

engine::AudioClipRef PopupSound(bool open) {
    const AudioManager* audio = AudioManager::Instance();
    if (!audio)
        return nullptr;
    return open ? audio->popupSound : audio->popupSound2;
}

bool Contains(const std::vector<engine::Button*>& list, const engine::Button* button) {
    return std::find(list.begin(), list.end(), button) != list.end();
}

}  // namespace

const char* ToString(MenuController::MenuType type) {
    return type == MenuController::MenuType::Start ? "Start" : "Game";
}

void MenuController::OnCreate() {
    auto bind = [this](engine::Button* button, void (MenuController::*handler)()) {
        if (button)
            _subscriptions += button->onClick.SubscribeScoped([this, handler] { (this->*handler)(); });
    };
    if (openButton)
        _subscriptions += openButton->onClick.SubscribeScoped([this] { OpenCloseMenu(); });
    if (underlayButton) {
        _subscriptions += underlayButton->onClick.SubscribeScoped([this] {
            if (_isOpen)
                OpenCloseMenu(true);
        });
    }
    bind(settingsButton, &MenuController::SettingsButton);
    bind(soundsButton, &MenuController::SoundButton);
    bind(homeButton, &MenuController::HomeButton);
    bind(statsButton, &MenuController::StatsButton);
    bind(shopButton, &MenuController::ShopButton);
    bind(coinsShopButton, &MenuController::CoinsShopButton);

    if (gameController) {
        _subscriptions +=
            gameController->OnGameStarted.SubscribeScoped([this] { ConfigureMenu(MenuType::Game); });
        _subscriptions +=
            gameController->OnGameContinued.SubscribeScoped([this] { ConfigureMenu(MenuType::Game); });
    }
    if (startScreen) {
        _subscriptions +=
            startScreen->OnStartScreenOpen.SubscribeScoped([this] { ConfigureMenu(MenuType::Start); });
    }
    if (settingsPopup) {
        // The column slides out while the settings are up and back in when they close; the menu stays
        // open meanwhile.
        _subscriptions += settingsPopup->OnPopupShow.SubscribeScoped([this] { ShowButtons(false); });
        _subscriptions += settingsPopup->OnPopupHide.SubscribeScoped([this] { ShowButtons(true); });
    }
}

void MenuController::OnStart() {
    if (!viewport)
        viewport = ViewportHandler::Instance();
    if (viewport) {
        _orientationCompleted = viewport->OnOrientationChangeCompleted.SubscribeScoped(
            [this](ViewportHandler::OrientationEnum o) { OnOrientationChange(o); });
    }
}

void MenuController::OnDestroy() {
    StopUnderlayFade();
    _subscriptions.Clear();
    _orientationCompleted.Reset();
}

bool MenuController::IsVisible(const GamePopup* popup) {
    return popup && popup->isVisible;
}

void MenuController::OnUpdate() {
    if (!_isOpen || IsVisible(shopPopup) || IsVisible(settingsPopup) || IsVisible(moreGamesPopup))
        return;  // an open popup takes the back key for itself
    const auto* input = scene().GetSystem<engine::InputSystem>();
    if (input && input->BackKeyDown())
        OpenCloseMenu(true);
}

void MenuController::StopUnderlayFade() {
    _underlayTween.Kill();
    _underlayTween = {};
    _canvasOffCall.Kill();
    _canvasOffCall = {};
}

void MenuController::OpenCloseMenu(bool playSFX) {
    StopRoutine(_slideRoutine);
    StopUnderlayFade();
    if (!_isOpen)
        PlaceButtons();  // the window may have changed its shape since the buttons were placed
    engine::AudioClipRef sound;
    if (_isOpen) {
        ShowButtons(false);
        if (underlay)
            _underlayTween = underlay->Hide();
        if (_underlayTween) {
            // Same length as the fade, started in the same frame: it ends in the frame the fade does.
            _canvasOffCall = engine::Tweens::DelayedCall(scene(), _underlayTween.duration(), [this] {
                if (MenuCanvas)
                    MenuCanvas->SetEnabled(false);
            });
        } else if (MenuCanvas) {
            MenuCanvas->SetEnabled(false);
        }
        sound = PopupSound(false);
    } else {
        if (MenuCanvas)
            MenuCanvas->SetEnabled(true);
        ShowButtons(true);
        if (underlay)
            _underlayTween = underlay->Show();
        sound = PopupSound(true);
    }
    if (playSFX)
        AudioManager::PlayOneShot(sound);
    _isOpen = !_isOpen;
}

void MenuController::ShowButtons(bool show) {
    StopRoutine(_slideRoutine);
    _slideRoutine = show ? StartRoutine(MoveButtons(kShownMin, kShownMax, showEase))
                         : StartRoutine(MoveButtons(kHiddenMin, kHiddenMax, hideEase));
}

engine::Routine MenuController::MoveButtons(engine::Vec2 min, engine::Vec2 max, engine::Ease ease) {
    if (!buttonsRect)
        co_return;
    // A copy: the children do not change meanwhile, but the list must not be read across waits.
    const std::vector<engine::Transform*> children = buttonsRect->transform().children();
    for (engine::Transform* child : children) {
        if (auto* rect = child->object().GetComponent<engine::UiRect>()) {
            // A slide still running on this rectangle gives way; the new one starts from here.
            engine::Tweens::KillAll(child->object());
            UIRectExtensions::MoveRect(*rect, min, max, kSlideSeconds, ease);
        }
        co_await engine::WaitSeconds{kRippleSeconds};
    }
}

void MenuController::ConfigureMenu(MenuType menuType) {
    _curerntType = menuType;
    const std::vector<engine::Button*>& current = menuType == MenuType::Start ? startButtons : gameButtons;
    const std::vector<engine::Button*>& other = menuType == MenuType::Start ? gameButtons : startButtons;
    for (engine::Button* button : other) {
        if (button && !Contains(current, button))
            button->object().SetActive(false);
    }
    for (engine::Button* button : current) {
        if (button)
            button->object().SetActive(true);
    }
    PlaceButtons();
}

void MenuController::PlaceButtons() {
    const std::vector<engine::Button*>& current =
        _curerntType == MenuType::Start ? startButtons : gameButtons;
    const std::size_t count = std::min(current.size(), buttonPositions.size());
    // The markers stand at their full size one below the other; when the column is shorter than they
    // need (a wide, low window with every button of the game configuration), the buttons shrink
    // together about their upper right corners and close up, so the last one still ends in the column.
    float scale = 1;
    if (count > 0 && buttonsRect && buttonPositions.front() && buttonPositions[count - 1]) {
        const float needed = -buttonPositions[count - 1]->offsetMin().y;
        const float available = buttonsRect->size().y;
        if (needed > 0 && available > 0 && available < needed)
            scale = available / needed;
    }
    for (std::size_t j = 0; j < count; ++j) {
        engine::Button* button = current[j];
        if (!button || !buttonPositions[j])
            continue;
        // The marker's place inside the column: the slot that holds the button lies on the column when
        // shown, so the button lands on the marker and slides with its slot.
        auto* rect = button->object().GetComponent<engine::UiRect>();
        if (!rect)
            continue;
        const engine::UiRect& marker = *buttonPositions[j];
        const float top = -marker.offsetMax().y;
        const engine::Vec2 lift{0, top * (1 - scale)};
        rect->SetAnchors(marker.anchorMin(), marker.anchorMax());
        rect->SetPivot({1, 1});
        rect->SetOffsets(marker.offsetMin() + lift, marker.offsetMax() + lift);
        button->transform().SetLocalScale({scale, scale, 1});
    }
}

void MenuController::OnOrientationChange(ViewportHandler::OrientationEnum /*orientation*/) {
    const engine::Vec2 min = _isOpen ? kShownMin : kHiddenMin;
    const engine::Vec2 max = _isOpen ? kShownMax : kHiddenMax;
    if (buttonsRect) {
        for (engine::Transform* child : buttonsRect->transform().children()) {
            if (auto* rect = child->object().GetComponent<engine::UiRect>()) {
                engine::Tweens::KillAll(child->object());
                rect->SetAnchors(min, max);
            }
        }
    }
    ConfigureMenu(_curerntType);
}

void MenuController::SettingsButton() {
    AudioManager::PlayOneShot(PopupSound(true));
    engine::Log::Info("OpenSettings");
    if (settingsPopup)
        settingsPopup->OpenPopup();
}

void MenuController::SoundButton() {
    engine::Log::Info("ToggleSound");
    AudioManager::PlayOneShot(showClip);
    if (audioController)
        audioController->ToggleSound();
}

void MenuController::ShopButton() {
    engine::Log::Info("ShopButton");
    if (shopPopup)
        shopPopup->OpenPopup();
    AudioManager::PlayOneShot(PopupSound(true));
}

void MenuController::CoinsShopButton() {
    if (forceCoinsMenu)
        forceCoinsMenu();
    ShopButton();
}

void MenuController::HomeButton() {
    if (gameController)
        gameController->StopGame();  // the deal stays on the table and can be continued
    if (startScreen)
        startScreen->ShowStartScreen(false);
    if (MenuCanvas)
        MenuCanvas->SetEnabled(false);
    // Only an open menu is toggled: the home button can still be hit while the column slides out, and
    // toggling then would open the menu again over the start screen.
    if (_isOpen)
        OpenCloseMenu(false);
    engine::Log::Info("HomeButton");
}

void MenuController::StatsButton() {
    // The statistics view is not part of the game yet: the button is there and does nothing.
}
