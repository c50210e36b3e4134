#pragma once

#include "scene/AccountsUi.h"
#include "scene/AdsScene.h"
#include "scene/AnalyticsBuilder.h"
#include "scene/AutoCompleteUi.h"
#include "scene/CoinsUi.h"
#include "scene/GameArt.h"
#include "scene/MenuScreens.h"
#include "scene/MoreGamesUi.h"
#include "scene/NotificationsSetup.h"
#include "scene/PopupViews.h"
#include "scene/SceneLayout.h"
#include "scene/ShopUi.h"
#include "scene/SolverUi.h"
#include "scene/TableBuilder.h"
#include "scene/TableSettings.h"
#include "scene/UndoHintUi.h"
#include "scene/WinningScreenUi.h"

namespace engine {
class Runtime;
class Scene;
class Transform;
class UiLayer;
class UiRect;
class Image;
}  // namespace engine
class ViewportHandler;
class ScreenHelper;
class OrientationController;
class GamePositionController;
class CanvasOrientationScaler;
class BackgroundController;
class AudioController;
class FirstDealStarter;
class SaveController;
class Underlay;
struct PopupParameters;

// Every scene input of the main scene.
struct MainSceneSettings {
    TableSettings table = MakeTableSettings();
    SceneLayout layout;
    CoinsUiSettings coins;
    AutoCompleteUiSettings autoComplete;
    UndoHintSettings undoHint;
    WinningScreenUiSettings award;
    AccountsSettings accounts;  // cloud save, sign-in, settings popup
    NotificationsSceneSettings notifications = MakeNotificationsSettings();
    MoreGamesUiSettings moreGames;
    AdsSceneSettings ads;
    ShopUiSettings shop;
    AnalyticsSettings analytics;
    GameArtSettings art;  // how the pictures and sounds are made
    // The table alone: no start screen, menu or award; the first deal starts as soon as the table has
    // settled after launch, and a won game leaves the table idle. For tests of the table and its buttons.
    bool dealAtLaunch = false;
};

// What BuildMainScene made, for the hooks (state, autoplay) and for tests.
struct MainScene {
    SceneLayout layout;  // the values the scene was built with
    TableObjects table;
    ViewportHandler* viewport = nullptr;  // on the table camera's object
    ScreenHelper* screenHelper = nullptr;
    OrientationController* orientation = nullptr;
    GamePositionController* gamePosition = nullptr;
    engine::Transform* portraitPivot = nullptr;
    engine::Transform* landscapePivot = nullptr;
    engine::UiLayer* backgroundLayer = nullptr;  // the felt, under the table
    engine::Image* background = nullptr;
    engine::Image* backgroundOverlay = nullptr;  // the wall skin's dark overlay over the felt
    BackgroundController* backgroundController = nullptr;
    engine::UiLayer* mainUi = nullptr;  // over the table
    engine::UiRect* mainCanvas = nullptr;
    engine::UiRect* safeArea = nullptr;  // fitted to the screen's safe area; the screens go under it
    CanvasOrientationScaler* canvasScaler = nullptr;
    AudioController* audioController = nullptr;
    FirstDealStarter* firstDeal = nullptr;  // only with dealAtLaunch
    SaveController* save = nullptr;

    // The table's buttons and the coins.
    engine::UiLayer* tableUi = nullptr;  // under the start screen: the buttons belong to the table
    engine::UiRect* tableSafeArea = nullptr;
    CoinsUiObjects coins;
    AutoCompleteUiObjects autoComplete;
    UndoHintUi undoHint;

    // The popups, the screens and the award (not built with dealAtLaunch).
    const PopupParameters* popupParams = nullptr;
    Underlay* popupUnderlay = nullptr;
    PopupViews::AlertView alert;
    PopupViews::ConfirmationView confirmation;
    MenuScreens::Objects screens;
    WinningScreenUiObjects award;

    NotificationsObjects notifications;
    MoreGamesUiObjects moreGames;  // not built with dealAtLaunch
    ShopUiObjects shop;
    SolverUiObjects solver;
    AccountObjects accounts;  // cloud save and sign-in (the settings popup not with dealAtLaunch)

    // The ads: the desktop network, the manager and the policy.
    AdsObjects ads;
    AnalyticsObjects analytics;
};

// Creates every object of the game in runtime.scene(), in an order that lets each one find what it
// needs: the table (camera, layers, managers, piles, controller), the viewport on the table camera, the
// screen facts (with the --device choice), the background and main UI layers, the orientation
// controller, the table's two spots, the sound button's controller, the player record, the coins, the
// table's buttons, the popups, the start screen with the top bar and the menu and the award. Call before
// the scene starts.
MainScene BuildMainScene(engine::Runtime& runtime, const MainSceneSettings& settings);
void BuildMainScene(engine::Runtime& runtime);

// The main scene built into this scene, or null.
const MainScene* FindMainScene(const engine::Scene& scene);
