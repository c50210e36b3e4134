/*
 * Carries the player between the start screen and the table. A press on play goes to PlayButton,
 * which asks for confirmation if a deal is running, then to StartGame, which may show an ad, then
 * to a routine that waits, fades the screen and deals. Continue takes a shorter path and fades at
 * once. Showing and hiding share the two tweens, _fadingOut and _logoColor, so both call KillFades
 * before they start fades of their own.
 */
#include "ui/menu/StartScreen.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/DisabledButtonPress.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayer.h"
#include "player/SaveController.h"
#include "table/GameController.h"
#include "table/SpriteLayers.h"
#include "ui/popups/ConfirmationPopup.h"
#include "ui/state/GameManager.h"

namespace {
constexpr float kDealDelay = 0.2f;      // after the press (or the ad), before the deal
constexpr float kButtonsBackAfter = 1;  // after the deal has started
}  // namespace

// The sign-in event and the guest button must be assigned before this runs; one set later is not
// subscribed.
void StartScreen::OnCreate() {
    if (cloudSignInCompleted)
        _subscriptions += cloudSignInCompleted->SubscribeScoped([this] { ShowPlayButton(); });
    if (guestButton)
        _subscriptions += guestButton->onClick.SubscribeScoped([this] { ShowPlayButton(); });
}

void StartScreen::OnStart() {
    if (logo)
        _logoColor = logo->color();
    // Looked up before ShowStartScreen below, which sets the group's alpha.
    if (startScreenCanvas)
        _canvasGroup = startScreenCanvas->object().GetComponent<engine::GroupOpacity>();
    if (playButton)
        _subscriptions += playButton->onClick.SubscribeScoped([this] { PlayButton(); });
    if (playButtonDisabledPress)
        _subscriptions += playButtonDisabledPress->onPress.SubscribeScoped([this] { PlayButton(); });
    if (continueButton)
        _subscriptions += continueButton->onClick.SubscribeScoped([this] { ContinueButton(); });
    if (confirmationPopup && confirmationPopup->yesButton) {
        // Yes calls StartGame directly: PlayButton would find the deal still running and open the
        // popup again.
        _subscriptions += confirmationPopup->yesButton->onClick.SubscribeScoped([this] {
            OnGameContinuePressed.Invoke();
            StartGame();
        });
    }
    ShowStartScreen(false);

    const SaveController* save = SaveController::Instance();
    const bool signedIn = save && save->playerData.usingFirebase;
    if (!signedIn) {
        // The guest choice is not stored: the sign-in buttons come back at every launch until the
        // player signs in.
        if (playButton)
            playButton->object().SetActive(false);
        if (loginButtonsParent)
            loginButtonsParent->SetActive(true);
    }
}

// The fades' callbacks capture this, so they are stopped before the component goes.
void StartScreen::OnDestroy() {
    KillFades();
    _subscriptions.Clear();
}

bool StartScreen::IsGameRunning() const {
    return gameController && gameController->IsGameRunning;
}

bool StartScreen::isShown() const {
    return startScreenCanvas && startScreenCanvas->isActiveAndEnabled() && !_fadingOut;
}

void StartScreen::ShowPlayButton() {
    if (playButton)
        playButton->object().SetActive(true);
    if (loginButtonsParent)
        loginButtonsParent->SetActive(false);
}

void StartScreen::SetButtonsEnabled(bool enabled) {
    if (playButton)
        playButton->SetEnabled(enabled);
    if (continueButton)
        continueButton->SetEnabled(enabled);
}

void StartScreen::MoveBackground(int sortingLayer) {
    if (backgroundCanvas)
        backgroundCanvas->SetSortingLayer(sortingLayer);
}

void StartScreen::KillFades() {
    _groupFade.Kill();
    _groupFade = {};
    // Only an active fade needs the colour put back, since a finished fade-out has already done so
    // itself. The group's alpha is not restored here: ShowStartScreen sets it to 0 or 1 on its
    // own.
    if (_logoFade.IsActive()) {
        _logoFade.Kill();
        if (logo)
            logo->SetColor(_logoColor);
    }
    _logoFade = {};
    _fadingOut = false;
}

void StartScreen::ShowStartScreen(bool animate, std::function<void()> onComplete) {
    GameManager::CurrentGameState = GameState::Idle;
    // A fade-out still running would switch the layer off under the shown screen.
    KillFades();
    if (logo)
        logo->SetEnabled(true);
    if (startScreenCanvas)
        startScreenCanvas->SetEnabled(true);
    MoveBackground(SpriteLayers::MenuOverlay);

    if (animate) {
        if (logo) {
            // KillFades has already restored a half-faded logo, so the colour saved here is the
            // resting one. Saved before that call, it could hold a partial alpha that later fades
            // would then give back.
            _logoColor = logo->color();
            logo->SetColor(_logoColor.WithAlpha(0));
            _logoFade = engine::Tweens::Fade(*logo, 1, fadeDration).SetEase(fadeEase);
        }
        if (_canvasGroup) {
            _canvasGroup->alpha = 0;
            _groupFade = engine::Tweens::Fade(*_canvasGroup, 1, fadeDration).SetEase(fadeEase);
        }
        // KillFades emptied the handle, so it is set here only if a new group fade began. The
        // callback hangs on that fade alone, not on the logo's.
        if (_groupFade) {
            _groupFade.OnComplete([done = std::move(onComplete)] {
                if (done)
                    done();
            });
        } else if (onComplete) {
            onComplete();  // nothing to fade (no group or no tween system)
        }
    } else {
        if (_canvasGroup)
            _canvasGroup->alpha = 1;
        if (onComplete)
            onComplete();
    }

    // With no game controller this is false, so continue is hidden and play deals without asking.
    const bool running = IsGameRunning();
    engine::Log::Info(std::string("can continue=") + (running ? "True" : "False"));
    if (continueButton)
        continueButton->object().SetActive(running);
    OnStartScreenOpen.Invoke();
}

void StartScreen::PlayButton() {
    // Needed because playButtonDisabledPress leads here as well. With no play button set, the
    // check is passed over.
    if (playButton && !playButton->enabled()) {
        engine::Log::Info("PlayButton is disabled");
        return;
    }
    engine::Log::Info("PlayButton enabled -> start game");
    if (IsGameRunning()) {
        if (confirmationPopup)
            confirmationPopup->OpenPopup();
        return;  // the deal starts only on yes
    }
    StartGame();
}

void StartScreen::StartGame() {
    // Switched off first, so that a second press cannot start another deal during the ad or the
    // wait. StartGameRoutine switches them on again.
    SetButtonsEnabled(false);
    if (gameAds && gameAds.areAdsEnabled()) {
        engine::Log::Info("PlayButton gameAds");
        gameAds.ShowInterstitial([this](bool /*shown*/) {
            // Stopping the earlier routine first leaves at most one deal pending.
            StopRoutine(_startRoutine);
            _startRoutine = StartRoutine(StartGameRoutine());
        });
        return;
    }
    engine::Log::Info("PlayButton no gameAds");
    StopRoutine(_startRoutine);
    _startRoutine = StartRoutine(StartGameRoutine());
}

// With the default fade and no ad, counted from the press: at 0.2 s the background drops back and
// the fade and the deal start, at 0.6 s the fade ends, at 1.2 s the buttons work again.
engine::Routine StartScreen::StartGameRoutine() {
    co_await engine::WaitSeconds{kDealDelay};
    MoveBackground(SpriteLayers::BackgroundLayer);
    FadeStartScreen();
    if (gameController)
        gameController->StartGame();
    co_await engine::WaitSeconds{kButtonsBackAfter};
    SetButtonsEnabled(true);
}

// Skips the confirmation, the ad and the delay, since the running deal goes on and no new one
// replaces it.
void StartScreen::ContinueButton() {
    SetButtonsEnabled(false);
    MoveBackground(SpriteLayers::BackgroundLayer);
    FadeStartScreen();
    if (gameController)
        gameController->ContinueGame();
    SetButtonsEnabled(true);
}

void StartScreen::FadeStartScreen() {
    KillFades();
    // Set after KillFades, which clears it; in the other order isShown would stay true during the
    // fade.
    _fadingOut = true;
    if (_canvasGroup) {
        _groupFade = engine::Tweens::Fade(*_canvasGroup, 0, fadeDration).SetEase(fadeEase);
        _groupFade.OnComplete([this] {
            _fadingOut = false;
            if (startScreenCanvas)
                startScreenCanvas->SetEnabled(false);
            // Alpha returns to 1 only once the layer is off, so the screen does not flash back at
            // full strength.
            if (_canvasGroup)
                _canvasGroup->alpha = 1;
        });
    }
    if (logo) {
        _logoColor = logo->color();
        _logoFade = engine::Tweens::Fade(*logo, 0, fadeDration).SetEase(fadeEase);
        _logoFade.OnComplete([this] {
            // ShowStartScreen without animation only enables the logo and leaves its colour alone,
            // so an alpha left at 0 would keep it invisible.
            logo->SetColor(_logoColor);
            logo->SetEnabled(false);
            OnLogoHidden.Invoke();
        });
    }
    if (!_groupFade) {
        // Nothing fades (no group or no tween system): the screen goes at once.
        _fadingOut = false;
        if (startScreenCanvas)
            startScreenCanvas->SetEnabled(false);
    }
}
