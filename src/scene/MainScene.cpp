#include "scene/MainScene.h"

#include <memory>

#include "art/EngineAssets.h"
#include "art/SoundBank.h"
#include "art/TablePictures.h"
#include "engine/app/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/system/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScaler.h"
#include "engine/ui/UiSystem.h"
#include "player/SaveController.h"
#include "player/cloud/CloudSaveController.h"
#include "player/social/AppleLogin.h"
#include "player/social/FacebookLogin.h"
#include "player/social/SocialLogin.h"
#include "scene/FirstDealStarter.h"
#include "scene/GameArt.h"
#include "scene/ScreensUi.h"
#include "services/ads/AdsManager.h"
#include "services/ads/policy/GameAds.h"
#include "table/CardManager.h"
#include "table/CardSpriteSetter.h"
#include "table/GameController.h"
#include "table/GamePositionController.h"
#include "table/SpriteLayers.h"
#include "table/Stock.h"
#include "table/Tableau.h"
#include "ui/audio/AudioController.h"
#include "ui/audio/AudioManager.h"
#include "ui/menu/MenuController.h"
#include "ui/menu/SettingsMenu.h"
#include "ui/menu/StartScreen.h"
#include "ui/popups/AlertPopup.h"
#include "ui/popups/ConfirmationPopup.h"
#include "ui/popups/GameOptionsPopup.h"
#include "ui/popups/MoreGamesPopup.h"
#include "ui/popups/base/PopupParameters.h"
#include "ui/popups/base/Underlay.h"
#include "ui/state/GameManager.h"
#include "ui/viewport/BackgroundController.h"
#include "ui/viewport/CanvasOrientationScaler.h"
#include "ui/viewport/OrientationController.h"
#include "ui/viewport/ScreenHelper.h"
#include "ui/viewport/ViewportHandler.h"

namespace {

// Sorting orders inside the sorting layers the table registers: the felt image below the column
// spots (order 1) and the pile frames, the main UI above every card, dragged ones included.
constexpr int kBackgroundOrder = -100;
constexpr int kMainUiOrder = 0;
// Inside the menu overlay layer: the table's buttons under the felt, which the start screen lifts to
// this layer at order -100 to cover the table, and under the start screen (-50); the dimming sheet
// of the popups over the menu (60), the confirmation over it and the alert over everything that is
// not an input block.
constexpr int kTableUiOrder = -120;
constexpr int kPopupUnderlayOrder = 90;
constexpr int kConfirmationOrder = 100;
constexpr int kAlertOrder = 120;
constexpr float kPopupUnderlayAlpha = 0.6f;
constexpr float kPopupUnderlayFade = 0.25f;
constexpr float kAlertSeconds = 2;

// The table's buttons belong to the table: while the start screen is up (covering the table) they are
// switched off, so that they neither show through nor take presses.
class TableUiVisibility : public engine::Component {
  public:
    engine::UiLayer* tableUi = nullptr;
    const StartScreen* startScreen = nullptr;
    void OnUpdate() override {
        const bool show = !startScreen->isShown();
        if (tableUi->enabled() != show)
            tableUi->SetEnabled(show);
    }
};

// Owns the slide every popup shares (the popups keep a pointer to it).
class PopupAssets : public engine::Component {
  public:
    PopupParameters params;
};

// Keeps what the scene built reachable from the scene itself, for the hooks.
class MainSceneRefs : public engine::Component {
  public:
    MainScene objects;
};

// The pictures and sounds every part of the scene draws from, made once.
struct SceneArt {
    art::ArtLoader& loader;
    art::GameSprites sprites;
    art::SoundBank sounds;
};

void BuildBackground(engine::Scene& scene, const SceneLayout& layout, art::ArtLoader& loader, MainScene& m) {
    engine::SceneObject& layerObject = scene.CreateObject("BackgroundCanvas");
    m.backgroundLayer = &layerObject.AddComponent<engine::UiLayer>();
    m.backgroundLayer->SetSortingLayer(SpriteLayers::BackgroundLayer);
    m.backgroundLayer->SetSortingOrder(kBackgroundOrder);
    layerObject.AddComponent<engine::UiRect>();

    engine::SceneObject& imageObject = scene.CreateObject("Background", &layerObject);
    imageObject.AddComponent<engine::UiRect>();
    m.background = &imageObject.AddComponent<engine::Image>();
    // The wall skin in use replaces it before the first frame; the default wall's is this same picture
    // (same key and size), which the first frame shows: with a window it is made with the scene, beside
    // the renderer, instead of by the first frame's own thread.
    const int px = layout.backgroundPixels;
    m.background->SetSprite(loader.SpriteNow(
        "table 0 " + std::to_string(px) + "x" + std::to_string(px), {px, px},
        [px] { return art::TableBackground(art::TableStyle::GreenFelt, px, px); }, "background"));
    m.background->raycastTarget = false;
    m.backgroundController = &imageObject.AddComponent<BackgroundController>();
    engine::SceneObject& overlayObject = scene.CreateObject("BackgroundOverlay", &imageObject);
    overlayObject.AddComponent<engine::UiRect>();
    m.backgroundOverlay = &overlayObject.AddComponent<engine::Image>();
    m.backgroundOverlay->raycastTarget = false;
}

// A UI layer over the table with the main scaler's rules for both orientations, and a child rect
// that the orientation controller fits to the safe area.
struct OrientedCanvas {
    engine::UiLayer* layer = nullptr;
    engine::UiRect* rect = nullptr;
    CanvasOrientationScaler* scaler = nullptr;
    engine::UiRect* safeArea = nullptr;
};

OrientedCanvas BuildOrientedCanvas(engine::Scene& scene, const SceneLayout& layout, const char* name,
                                   int sortingOrder) {
    OrientedCanvas c;
    engine::SceneObject& canvasObject = scene.CreateObject(name);
    c.layer = &canvasObject.AddComponent<engine::UiLayer>();
    c.layer->SetSortingLayer(SpriteLayers::MenuOverlay);
    c.layer->SetSortingOrder(sortingOrder);
    auto& scaler = canvasObject.AddComponent<engine::UiScaler>();
    scaler.referenceResolution = layout.referenceResolution;
    scaler.matchWidthOrHeight = layout.portraitMatch;
    c.rect = &canvasObject.AddComponent<engine::UiRect>();
    c.scaler = &canvasObject.AddComponent<CanvasOrientationScaler>();
    c.scaler->scaler = &scaler;
    c.scaler->_portraitScale = layout.portraitMatch;
    c.scaler->_landscapeScale = layout.landscapeMatch;
    c.scaler->portraitScaleLargeAR = layout.tabletPortraitMatch;
    c.scaler->landscapeScaleLargeAR = layout.tabletLandscapeMatch;
    c.scaler->tabletLandscapeResolution = layout.tabletLandscapeResolution;
    c.safeArea = &scene.CreateObject("SafeArea", &canvasObject).AddComponent<engine::UiRect>();
    return c;
}

void BuildMainUi(engine::Scene& scene, const SceneLayout& layout, MainScene& m) {
    const OrientedCanvas main = BuildOrientedCanvas(scene, layout, "MainCanvas", kMainUiOrder);
    m.mainUi = main.layer;
    m.mainCanvas = main.rect;
    m.canvasScaler = main.scaler;
    m.safeArea = main.safeArea;
    const OrientedCanvas table = BuildOrientedCanvas(scene, layout, "TableCanvas", kTableUiOrder);
    m.tableUi = table.layer;
    m.tableSafeArea = table.safeArea;
}

void BuildSave(engine::Runtime& rt, const MainSceneSettings& settings, MainScene& m) {
    BuildCloudSave(rt, settings.accounts, m.accounts);  // first: the save controller's creation uses it
    m.save = &rt.scene().CreateObject("SaveController").AddComponent<SaveController>();
    m.save->preferences = &rt.preferences();
    m.save->cloudSave = m.accounts.cloudSave;
}

// The coin counter and effects, the automatic-finish button and the undo and hint buttons.
void BuildTableUi(engine::Scene& scene, const MainSceneSettings& settings, SceneArt& assets, MainScene& m) {
    CoinsUiArt coinsArt;
    coinsArt.coin = assets.sprites.coin;
    coinsArt.coinSound = assets.sounds.Clip(art::Sound::Coin);
    m.coins =
        BuildCoinsUi(scene, *m.table.gameController, *m.table.camera, m.viewport, settings.coins, coinsArt);

    AutoCompleteUiArt finishArt;
    finishArt.icon = assets.sprites.icons[static_cast<std::size_t>(art::Icon::AutoFinish)];
    finishArt.gameWon = assets.sounds.Clip(art::Sound::Win);
    if (m.table.progress) {
        AutoCompleteUiSettings finish = settings.autoComplete;
        if (!finish.parent)
            finish.parent = m.tableSafeArea;  // with the undo and hint buttons, at their scale
        m.autoComplete = BuildAutoCompleteUi(scene, *m.table.progress, m.coins.coinVFX, finish, finishArt);
    }

    m.undoHint = BuildUndoHintUi(scene, m.table, m.tableSafeArea->object(),
                                 MakeUndoHintArt(assets.sprites, assets.sounds), settings.undoHint);
}

void BuildPopups(engine::Scene& scene, const MainSceneSettings& settings, MainScene& m) {
    m.popupParams = &scene.CreateObject("PopupAssets").AddComponent<PopupAssets>().params;
    m.popupUnderlay =
        &PopupViews::BuildUnderlay(scene, "PopupUnderlay", SpriteLayers::MenuOverlay, kPopupUnderlayOrder,
                                   kPopupUnderlayAlpha, kPopupUnderlayFade);
    m.confirmation = PopupViews::BuildConfirmationPopup(scene, m.popupParams, m.popupUnderlay,
                                                        SpriteLayers::MenuOverlay, kConfirmationOrder);
    m.alert = PopupViews::BuildAlertPopup(scene, m.popupParams, SpriteLayers::MenuOverlay, kAlertOrder,
                                          kAlertSeconds);
    BuildAccountsUi(scene, settings.accounts, m.popupParams, m.popupUnderlay, m.alert.popup,
                    SpriteLayers::MenuOverlay, m.accounts);
}

void BuildScreensAndAward(engine::Scene& scene, const MainSceneSettings& settings, SceneArt& assets,
                          MainScene& m) {
    MenuScreens::Inputs in;
    in.parent = m.safeArea;
    in.mainScaler = m.mainCanvas->object().GetComponent<engine::UiScaler>();
    in.sortingLayer = SpriteLayers::MenuOverlay;
    in.backgroundCanvas = m.backgroundLayer;
    in.gameController = m.table.gameController;
    in.confirmationPopup = m.confirmation.popup;
    in.confirmationMessage = m.confirmation.message;
    in.audioController = m.audioController;
    in.coinsUI = m.coins.coinsUI;
    in.showClip = assets.sounds.Clip(art::Sound::ButtonClick);
    in.art = &assets.loader;
    in.settingsPopup = m.accounts.settings.popup;
    m.screens = BuildScreens(scene, in);
    WireStartScreenSignIn(scene, m);
    if (m.screens.startScreen) {
        auto& visibility = scene.CreateObject("TableUiVisibility").AddComponent<TableUiVisibility>();
        visibility.tableUi = m.tableUi;
        visibility.startScreen = m.screens.startScreen;
        m.tableUi->SetEnabled(false);  // the game opens on the start screen
    }

    WinningScreenUiInputs award;
    award.coinsUI = m.coins.coinsUI;
    award.coinVFX = m.coins.coinVFX;
    award.camera = m.table.camera;
    award.progress = m.table.progress;
    award.startScreen = m.screens.startScreen;
    award.gameWonCanvas = m.autoComplete.gameWonCanvas;
    m.award = BuildWinningScreen(scene, award, settings.award,
                                 MakeWinningScreenUiArt(assets.sprites, assets.sounds, &assets.loader));
}

void BuildMoreGames(engine::Runtime& rt, const MainSceneSettings& settings, MainScene& m) {
    MoreGamesUiInputs in;
    in.params = m.popupParams;
    in.underlay = m.popupUnderlay;
    in.sortingLayer = SpriteLayers::MenuOverlay;
    in.showButton = m.screens.moreGamesButton;
    in.catalogueUrl = rt.options().catalogueUrl;
    m.moreGames = BuildMoreGamesUi(rt.scene(), in, settings.moreGames);
    if (m.screens.menu)
        m.screens.menu->moreGamesPopup = m.moreGames.popup;  // the popup takes the back key for itself
}

void BuildShop(engine::Runtime& rt, const MainSceneSettings& settings, SceneArt& assets, MainScene& m) {
    ShopUiInputs in;
    in.runtime = &rt;
    in.popupParams = m.popupParams;
    in.underlay = m.screens.menuUnderlay;
    in.coinsUI = m.coins.coinsUI;
    in.coinVFX = m.coins.coinVFX;
    in.cardSpriteSetter = m.table.spriteSetter;
    in.classicDeck = m.table.spriteSetter ? m.table.spriteSetter->skin : nullptr;
    in.background = m.background;
    in.backgroundOverlay = m.backgroundOverlay;
    in.coin = assets.sprites.coin;
    in.art = &assets.loader;
    ShopUiSettings shop = settings.shop;
    shop.sortingLayer = SpriteLayers::MenuOverlay;
    m.shop = BuildShopUi(rt.scene(), in, shop);
    // The shop and the coin store tell their results through the game's alert.
    if (m.table.gameManager && !m.table.gameManager->alertPopup)
        m.table.gameManager->alertPopup = m.alert.popup;
    ConnectShopToMenu(m.shop, m.screens);
}

void BuildTablePosition(engine::Scene& scene, const SceneLayout& layout, MainScene& m) {
    // The spots stay outside the table: moving the table must not move them.
    engine::SceneObject& pivots = scene.CreateObject("TablePivots");
    engine::SceneObject& portrait = scene.CreateObject("PortraitPivot", &pivots);
    portrait.transform().SetLocalPosition(layout.portraitPivot);
    engine::SceneObject& landscape = scene.CreateObject("LandscapePivot", &pivots);
    landscape.transform().SetLocalPosition(layout.landscapePivot);
    m.portraitPivot = &portrait.transform();
    m.landscapePivot = &landscape.transform();

    m.gamePosition = &pivots.AddComponent<GamePositionController>();
    m.gamePosition->portraitPivot = m.portraitPivot;
    m.gamePosition->landscapePivot = m.landscapePivot;
    m.gamePosition->tabletOffset = layout.tabletOffset;
    m.table.gameController->gamePosition = m.gamePosition;
    // Until the first re-lay moves it, the table waits at the portrait spot.
    m.table.root->transform().SetPosition(layout.portraitPivot);
}

void BuildAudio(engine::Runtime& rt, SceneArt& assets, MainScene& m) {
    if (AudioManager* audio = m.table.audioManager) {
        audio->popupSound = assets.sounds.Clip(art::Sound::PopupOpen);
        audio->popupSound2 = assets.sounds.Clip(art::Sound::PopupClose);
        audio->buttonSound = assets.sounds.Clip(art::Sound::ButtonClick);
    }
    engine::SceneObject& o = rt.scene().CreateObject("AudioController");
    m.audioController = &o.AddComponent<AudioController>();
    m.audioController->preferences = &rt.preferences();
    m.audioController->activeSprite = assets.sprites.icons[static_cast<std::size_t>(art::Icon::SoundOn)];
    m.audioController->inactiveSprite = assets.sprites.icons[static_cast<std::size_t>(art::Icon::SoundOff)];
    // The sound button itself comes with the menu; its image is wired there.
}

// A sign-in suspends the ad on coming back to the foreground (the login leaves the game for a while).
void WireAdPolicy(MainScene& m) {
    GameAds* policy = m.ads.gameAds;
    if (!policy)
        return;
    for (SocialLogin* login :
         {static_cast<SocialLogin*>(m.accounts.facebook), static_cast<SocialLogin*>(m.accounts.apple)})
        if (login)
            policy->socials.push_back(login);
}

// The settings popup's "Game" row hands over to the popup of the game's switches.
void WireGameSwitchesRow(MainScene& m) {
    engine::Button* row = m.accounts.settings.gameButton;
    if (!row)
        return;
    row->object().SetActive(m.solver.popup != nullptr);
    if (!m.solver.popup)
        return;
    row->onClick.Subscribe([&settings = *m.accounts.settings.popup, &options = *m.solver.popup] {
        settings.ClosePopup();
        options.OpenPopup();
    });
}

// The menu's column stays out of the way while the game's switches are up, as while the settings are.
void KeepMenuClearOfSwitches(MainScene& m) {
    MenuController* menu = m.screens.menu;
    if (!menu || !m.solver.popup)
        return;
    m.solver.popup->OnPopupShow.Subscribe([menu] { menu->ShowButtons(false); });
    m.solver.popup->OnPopupHide.Subscribe([menu] { menu->ShowButtons(true); });
}

}  // namespace

MainScene BuildMainScene(engine::Runtime& rt, const MainSceneSettings& settingsIn) {
    engine::Scene& scene = rt.scene();
    MainSceneSettings settings = settingsIn;
    settings.table.worldFelt = false;  // the felt is the background image
    const SceneLayout& layout = settings.layout;
    MainScene m;
    m.layout = layout;

    art::ArtLoader& loader = InstallArtLoader(rt, settings.art);
    SceneArt assets{loader, art::MakeGameSprites(loader), art::SoundBank(&loader)};
    m.table = BuildTable(scene, settings.table, MakeTableArt(assets.sprites, assets.sounds));
    if (m.table.spriteSetter)
        WaitForDeckOnDeal(loader, *m.table.gameController, m.table.spriteSetter->skin);

    // The viewport sits on the table camera and must exist before the orientation controller starts.
    m.viewport = &m.table.camera->object().AddComponent<ViewportHandler>();
    m.viewport->unitsSize = layout.UnitsSize();
    m.viewport->portraitScale = layout.PortraitScale();
    m.viewport->landscapeScale = layout.LandscapeScale();
    m.viewport->widestAspect = layout.widestAspect;
    rt.ui().widestLayoutAspect = layout.widestAspect;
    m.table.camera->orthographicSize = layout.portraitViewHeight / 2;
    m.table.gameController->viewport = m.viewport;
    m.table.stock->viewport = m.viewport;
    for (Tableau* column : m.table.tableau)
        column->viewport = m.viewport;

    m.screenHelper = &scene.CreateObject("ScreenHelper").AddComponent<ScreenHelper>();
    m.screenHelper->deviceKindOverride = rt.options().device;

    BuildBackground(scene, layout, loader, m);
    // The main UI layer before the orientation controller, which reads its size when created.
    BuildMainUi(scene, layout, m);

    m.orientation = &scene.CreateObject("OrientationController").AddComponent<OrientationController>();
    m.orientation->mainCanvas = m.mainCanvas;
    m.orientation->uiParents = {m.safeArea, m.tableSafeArea};
    m.orientation->safeAreaMoveAmount = layout.safeAreaMoveAmount;

    BuildTablePosition(scene, layout, m);
    BuildAudio(rt, assets, m);
    BuildSave(rt, settings, m);
    BuildTableUi(scene, settings, assets, m);
    if (!settings.dealAtLaunch)
        BuildPopups(scene, settings, m);
    m.solver = BuildSolverUi(scene, m, !settings.dealAtLaunch);
    WireGameSwitchesRow(m);
    if (!settings.dealAtLaunch) {
        BuildScreensAndAward(scene, settings, assets, m);
        if (m.screens.startScreen && m.screens.startScreen->playButton && m.table.spriteSetter)
            PrefetchDeckOnPlay(loader, *m.screens.startScreen->playButton, m.table.spriteSetter->skin);
        if (m.screens.logo && m.screens.startScreen)
            UnloadWhenHidden(loader, m.screens.startScreen->OnLogoHidden, *m.screens.logo);
        BuildShop(rt, settings, assets, m);
        BuildMoreGames(rt, settings, m);
    }
    KeepMenuClearOfSwitches(m);
    m.notifications =
        BuildNotifications(rt, settings.notifications, m.table.gameController, m.table.progress);

    m.ads = BuildAds(rt, settings.ads, SpriteLayers::MenuOverlay, m.table.progress, m.screens.startScreen);
    ConnectShopToAds(m.shop, m.ads);
    WireAdPolicy(m);

    m.analytics = BuildAnalytics(rt, settings.analytics);
    BuildGameAnalytics(rt, settings.analytics, m);

    if (settings.dealAtLaunch) {
        m.firstDeal = &scene.CreateObject("FirstDeal").AddComponent<FirstDealStarter>();
        m.firstDeal->gameController = m.table.gameController;
        m.firstDeal->viewport = m.viewport;
    }

    scene.CreateObject("MainScene").AddComponent<MainSceneRefs>().objects = m;
    return m;
}

void BuildMainScene(engine::Runtime& rt) {
    BuildMainScene(rt, MainSceneSettings{});
}

const MainScene* FindMainScene(const engine::Scene& scene) {
    const engine::SceneObject* o = scene.Find("MainScene");
    const MainSceneRefs* refs = o ? o->GetComponent<MainSceneRefs>() : nullptr;
    return refs ? &refs->objects : nullptr;
}
