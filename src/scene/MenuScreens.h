#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/tween/Easing.h"

namespace engine {
class Button;
class Image;
class Scene;
class SceneObject;
class Text;
class UiLayer;
class UiRect;
class UiScaler;
}  // namespace engine
namespace art {
class ArtLoader;
}
class AudioController;
class CoinsUI;
class ConfirmationPopup;
class GameController;
class GamePopup;
class MenuController;
class StartScreen;
class StartScreenUI;
class TopBarUI;
class Underlay;

// Builds the start screen, the top bar and the slide-in menu with their components wired together.
// Sizes are UI units of a 1080 x 1920 portrait reference screen (the main UI layer's).
namespace MenuScreens {

// The tuning values and the layout of the three screens.
struct Settings {
    // Layers of their own when there is no main scaler to follow.
    engine::Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    // Sorting orders inside the screens' sorting layer: the start screen under the main UI layer (so
    // the top bar stays usable on it), the menu over everything but the popups.
    int startScreenOrder = -50;
    int menuOrder = 60;

    // Start screen. Its content lies in the safe area below the top bar; the logo and the group of
    // buttons sit at anchor points of that area (OrientedPlacement): above one another in portrait,
    // side by side in landscape, where the logo is also scaled by logoScale.
    float fadeDration = 0.4f;
    engine::Ease fadeEase = engine::Ease::OutQuad;
    float logoScale = 0.75f;  // in landscape
    engine::Vec2 logoSize{960, 560};
    engine::Vec2 logoPortrait{0.5f, 0.69f};
    engine::Vec2 logoLandscape{0.28f, 0.5f};
    engine::Vec2 bigButtonSize{640, 170};
    engine::Vec2 buttonsPortrait{0.5f, 0.29f};  // the play/continue group's centre
    engine::Vec2 buttonsLandscape{0.74f, 0.5f};
    float buttonGap = 44;  // between play and continue
    float signInHintHeight = 130;

    // Top bar.
    float topBarHeight = 160;
    engine::Vec2 positionOffset{0, 0};     // the bar's top inset: x portrait, y landscape
    engine::Vec2 topBotPortrait{24, 24};   // a header's top and bottom insets in portrait
    engine::Vec2 topBotLandscape{20, 28};  // and in landscape
    float headerMargin = 30;               // from the screen's sides
    float coinsSlotWidth = 300;

    // Menu: a column on the right below the top bar, one button per marker from the top.
    engine::Ease showEase = engine::Ease::OutBack;
    engine::Ease hideEase = engine::Ease::InBack;
    float underlayAlpha = 0.55f;
    float underlayDuration = 0.25f;
    float columnWidth = 480;
    float columnTopGap = 16;  // below the top bar
    float columnBottom = 40;
    engine::Vec2 menuButtonSize{420, 132};
    float menuButtonGap = 22;
    float menuLabelSize = 46;
};

// What the screens need from the rest of the scene. Everything may be null.
struct Inputs {
    // The main UI layer's safe-area rect: the top bar goes under it, and the start screen's and the
    // menu's layers copy its anchors and insets. Without it the top bar gets a layer of its own and
    // the screens use the whole window.
    engine::UiRect* parent = nullptr;
    const engine::UiScaler* mainScaler = nullptr;  // the start screen and menu layers follow it
    int sortingLayer = 0;                          // of the start screen and menu layers
    engine::UiLayer* backgroundCanvas = nullptr;
    GameController* gameController = nullptr;
    ConfirmationPopup* confirmationPopup = nullptr;
    engine::Text* confirmationMessage = nullptr;  // gets the new-game question
    AudioController* audioController = nullptr;   // the sound button's image is wired into it
    CoinsUI* coinsUI = nullptr;                   // moved into the top bar's coin slot
    GamePopup* settingsPopup = nullptr;
    GamePopup* shopPopup = nullptr;
    engine::AudioClipRef showClip;  // the sound button's click
    art::ArtLoader* art = nullptr;  // makes the pictures (cached; the menu's later); none: drawn at once
};

struct Objects {
    StartScreen* startScreen = nullptr;
    StartScreenUI* startScreenUI = nullptr;
    TopBarUI* topBar = nullptr;
    MenuController* menu = nullptr;
    engine::UiLayer* startScreenCanvas = nullptr;
    engine::UiRect* startScreenSafeArea = nullptr;  // follows the main layer's safe area
    engine::UiLayer* menuCanvas = nullptr;
    engine::UiRect* menuSafeArea = nullptr;
    Underlay* menuUnderlay = nullptr;
    engine::UiRect* topBarRect = nullptr;
    engine::UiRect* coinsSlot = nullptr;
    engine::SceneObject* loginButtonsParent = nullptr;
    engine::Image* logo = nullptr;
    engine::Image* soundIcon = nullptr;
    engine::Button* playButton = nullptr;
    engine::Button* continueButton = nullptr;
    engine::Button* guestButton = nullptr;
    engine::Button* facebookButton = nullptr;  // the sign-in area's
    engine::Button* appleButton = nullptr;
    engine::Button* menuButton = nullptr;  // opens and closes the menu
    engine::Button* settingsButton = nullptr;
    engine::Button* soundsButton = nullptr;
    engine::Button* shopButton = nullptr;
    engine::Button* coinsShopButton = nullptr;
    engine::Button* homeButton = nullptr;
    engine::Button* statsButton = nullptr;
    engine::Button* moreGamesButton = nullptr;  // opens the more-games popup (which binds it)
};

// Creates every object (call before the scene starts, after the main UI layer, the popups and the
// table): the start screen shown, the menu closed in its Start configuration.
Objects Build(engine::Scene& scene, const Inputs& inputs, const Settings& settings = {});

}  // namespace MenuScreens
