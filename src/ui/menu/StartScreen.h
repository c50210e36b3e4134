#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace engine {
class Button;
class DisabledButtonPress;
class GroupOpacity;
class Image;
class SceneObject;
class UiLayer;
}  // namespace engine
class ConfirmationPopup;
class GameController;

// The first screen of the game and the place it returns to: play (a new deal), continue (the running
// deal) and, for a player who is not signed in to the cloud save, the sign-in area with the guest way
// past it.
//
// States: shown (its layer on, the background on the menu overlay layer, game state Idle), fading out
// (after play or continue), hidden (a deal on the table). Shown at launch, by the menu's home button
// and after a won game (with animation).
//
// The component belongs on an object that stays active: the layer is switched through its component
// flag, and the start routine and the fades must outlive it.
class StartScreen : public engine::Component {
  public:
    using StartScreenDelegate = engine::Event<>;

    // The ad policy asked before a new deal. Empty until the ads are wired in: a new deal then starts
    // without an interstitial. ShowInterstitial's completion is called exactly once in every case.
    struct GameAdsLink {
        std::function<bool()> areAdsEnabled;
        std::function<void(std::function<void(bool)>)> ShowInterstitial;
        explicit operator bool() const { return areAdsEnabled && ShowInterstitial; }
    };

    GameController* gameController = nullptr;
    // The cloud save's OnCredentionSignInCompleted (null until the accounts are wired in): a sign-in
    // brings the play button back like the guest button does.
    engine::Event<>* cloudSignInCompleted = nullptr;
    GameAdsLink gameAds;
    ConfirmationPopup* confirmationPopup = nullptr;
    engine::UiLayer* startScreenCanvas = nullptr;
    engine::UiLayer* backgroundCanvas = nullptr;  // moved between the menu overlay and background layers
    engine::SceneObject* loginButtonsParent = nullptr;
    engine::Button* playButton = nullptr;
    // Reports presses on play while its component is disabled, so they are refused with a log line.
    engine::DisabledButtonPress* playButtonDisabledPress = nullptr;
    engine::Button* continueButton = nullptr;
    engine::Button* guestButton = nullptr;
    engine::Image* logo = nullptr;
    float fadeDration = 0.4f;
    engine::Ease fadeEase = engine::Ease::OutQuad;

    StartScreenDelegate OnStartScreenOpen;      // every time the start screen is shown
    StartScreenDelegate OnGameContinuePressed;  // the player confirmed a new deal over a running one
    StartScreenDelegate OnLogoHidden;           // every time the logo's fade out ends and it is switched off

    // Shows the start screen; with animation the logo and the whole layer fade in and onComplete runs
    // when the layer's fade ends, without it onComplete runs at once.
    void ShowStartScreen(bool animate, std::function<void()> onComplete = {});
    void PlayButton();
    void ContinueButton();
    // A new deal through the ad policy: the deal starts 0.2 s after the ad's completion.
    void StartGame();
    void FadeStartScreen();

    // The start screen is up (its layer on and not fading out).
    bool isShown() const;
    engine::GroupOpacity* canvasGroup() const { return _canvasGroup; }

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

  private:
    engine::Routine StartGameRoutine();  // the start routine: wait, fade, deal, buttons back
    void SetButtonsEnabled(bool enabled);
    void ShowPlayButton();
    void MoveBackground(int sortingLayer);
    // Stops both fades; a stopped logo fade gives the logo its resting colour back.
    void KillFades();
    bool IsGameRunning() const;

    engine::GroupOpacity* _canvasGroup = nullptr;
    engine::Tween _groupFade;
    engine::Tween _logoFade;
    engine::Color _logoColor{1, 1, 1, 1};  // the logo's colour at rest, given back after a fade
    bool _fadingOut = false;
    engine::RoutineHandle _startRoutine;
    engine::SubscriptionSet _subscriptions;
};
