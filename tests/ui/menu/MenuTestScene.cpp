/*
 * Builds a small playable scene in code and lets tests drive it by button name. BuildTestScene
 * creates the objects from the table outwards and passes raw pointers from earlier parts to later
 * ones, so the order of its blocks matters. MenuFixture::Launch starts log capture, creates the
 * headless app, fills t, subscribes the counters and only then starts the scene. After that the
 * helpers read the screens as JSON through State, and Tap presses at the position found there. The
 * scene owns the objects, so the pointers in t are good only while app lives.
 */
#include "ui/menu/MenuTestScene.h"

#include "art/EngineAssets.h"
#include "art/SoundBank.h"
#include "art/TablePictures.h"
#include "engine/app/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScaler.h"
#include "player/SaveController.h"
#include "scene/CoinsUi.h"
#include "scene/SceneLayout.h"
#include "scene/ScreensUi.h"
#include "table/GameController.h"
#include "table/SpriteLayers.h"
#include "ui/audio/AudioController.h"
#include "ui/audio/AudioManager.h"
#include "ui/menu/MenuController.h"
#include "ui/popups/ConfirmationPopup.h"
#include "ui/popups/base/Underlay.h"
#include "ui/state/GameManager.h"
#include "ui/viewport/BackgroundController.h"
#include "ui/viewport/CanvasOrientationScaler.h"
#include "ui/viewport/OrientationController.h"
#include "ui/viewport/ScreenHelper.h"
#include "ui/viewport/ViewportHandler.h"

namespace menutest {
namespace {

// Keeps the popup settings alive as long as the popup that reads them.
class PopupAssets : public engine::Component {
  public:
    // Held by value inside a scene component. TestScene is returned by value and assigned into the
    // fixture, so a pointer to a member of it could not be handed to the popup; a pointer into
    // this component stays put.
    PopupParameters params;
};

}  // namespace

// Pointers are copied into the components as they stand at that moment. A part moved below its
// first user would be handed over as null, or could not be passed at all.
TestScene BuildTestScene(engine::Runtime& rt, const SceneOptions& options) {
    engine::Scene& scene = rt.scene();
    TestScene t;
    const SceneLayout layout;
    TableSettings settings = MakeTableSettings();
    t.table = BuildTable(scene, settings, options.plainArt ? MakePlainTableArt() : MakeTableArt());

    t.viewport = &t.table.camera->object().AddComponent<ViewportHandler>();
    t.viewport->unitsSize = layout.UnitsSize();
    t.viewport->portraitScale = layout.PortraitScale();
    t.viewport->landscapeScale = layout.LandscapeScale();
    // Linked afterwards because the two need each other: the viewport component sits on the camera
    // that BuildTable makes, so it does not exist yet while the game controller is being built.
    t.table.gameController->viewport = t.viewport;
    scene.CreateObject("ScreenHelper").AddComponent<ScreenHelper>();

    // The felt: on the background layer in a game, over the cards while the start screen is up.
    engine::SceneObject& felt = scene.CreateObject("BackgroundCanvas");
    t.backgroundCanvas = &felt.AddComponent<engine::UiLayer>();
    // This is the layer during a deal. StartScreenTest expects MenuOverlay right after launch and
    // this value again once the cards are dealt.
    t.backgroundCanvas->SetSortingLayer(SpriteLayers::BackgroundLayer);
    t.backgroundCanvas->SetSortingOrder(-100);
    felt.AddComponent<engine::UiRect>();
    engine::SceneObject& feltImage = scene.CreateObject("Background", &felt);
    feltImage.AddComponent<engine::UiRect>();
    auto& image = feltImage.AddComponent<engine::Image>();
    image.SetSprite(art::ToSprite(art::TableBackground(art::TableStyle::GreenFelt, 64, 64), "felt"));
    // The picture is decoration and takes no presses, which matters while its layer is raised to
    // MenuOverlay, the one the buttons use.
    image.raycastTarget = false;
    feltImage.AddComponent<BackgroundController>();

    engine::SceneObject& canvas = scene.CreateObject("MainCanvas");
    t.mainUi = &canvas.AddComponent<engine::UiLayer>();
    t.mainUi->SetSortingLayer(SpriteLayers::MenuOverlay);
    t.mainScaler = &canvas.AddComponent<engine::UiScaler>();
    t.mainScaler->referenceResolution = layout.referenceResolution;
    // Starts with the portrait match, the same value given to the orientation scaler below, so a
    // portrait launch has one consistent scale from the beginning.
    t.mainScaler->matchWidthOrHeight = layout.portraitMatch;
    auto& canvasRect = canvas.AddComponent<engine::UiRect>();
    auto& canvasScaler = canvas.AddComponent<CanvasOrientationScaler>();
    canvasScaler._portraitScale = layout.portraitMatch;
    canvasScaler._landscapeScale = layout.landscapeMatch;
    t.safeArea = &scene.CreateObject("SafeArea", &canvas).AddComponent<engine::UiRect>();

    auto& orientation = scene.CreateObject("OrientationController").AddComponent<OrientationController>();
    orientation.mainCanvas = &canvasRect;
    orientation.uiParents = {t.safeArea};

    engine::SceneObject& saveObject = scene.CreateObject("SaveController");
    t.save = &saveObject.AddComponent<SaveController>();
    // The save controller and the audio controller share the runtime's one preferences store.
    t.save->preferences = &rt.preferences();
    // Decides the first view of the start screen: true shows play at once, false shows the sign-in
    // area until guest is pressed.
    t.save->playerData.usingFirebase = options.signedIn;

    art::SoundBank sounds;
    t.clickClip = sounds.Clip(art::Sound::ButtonClick);
    // A table without an audio manager is accepted; the popup sounds are then left unset.
    if (AudioManager* audio = t.table.audioManager) {
        audio->popupSound = sounds.Clip(art::Sound::PopupOpen);
        audio->popupSound2 = sounds.Clip(art::Sound::PopupClose);
    }
    t.audioController = &scene.CreateObject("AudioController").AddComponent<AudioController>();
    t.audioController->preferences = &rt.preferences();

    CoinsUiObjects coins = BuildCoinsUi(scene, *t.table.gameController, *t.table.camera, t.viewport,
                                        CoinsUiSettings{}, MakeCoinsUiArt());
    t.coinsUI = coins.coinsUI;

    engine::SceneObject& popupAssets = scene.CreateObject("PopupAssets");
    t.popupParams = &popupAssets.AddComponent<PopupAssets>().params;
    // The underlay has order 90 and the popup 100 on the same layer, so the underlay lies between
    // the screens and the question. An order above 100 here would cover the popup's own buttons.
    Underlay& underlay =
        PopupViews::BuildUnderlay(scene, "PopupUnderlay", SpriteLayers::MenuOverlay, 90, 0.6f, 0.25f);
    t.confirmation =
        PopupViews::BuildConfirmationPopup(scene, t.popupParams, &underlay, SpriteLayers::MenuOverlay, 100);

    // BuildScreens gets its links through this one struct, so the fields have to be filled before
    // the call.
    MenuScreens::Inputs in;
    in.parent = t.safeArea;
    in.mainScaler = t.mainScaler;
    in.sortingLayer = SpriteLayers::MenuOverlay;
    in.backgroundCanvas = t.backgroundCanvas;
    in.gameController = t.table.gameController;
    in.confirmationPopup = t.confirmation.popup;
    in.confirmationMessage = t.confirmation.message;
    in.audioController = t.audioController;
    in.coinsUI = t.coinsUI;
    in.showClip = t.clickClip;
    // Both fields then point at the same popup. Without the option shopPopup keeps its default.
    if (options.confirmationAsShop)
        in.shopPopup = t.confirmation.popup;
    t.screens = BuildScreens(scene, in);
    // The ads link is not part of Inputs and is set on the finished start screen, still before the
    // scene starts. With the default empty link, play logs "PlayButton no gameAds" and deals
    // without waiting for an ad.
    t.screens.startScreen->gameAds = options.gameAds;
    return t;
}

void MenuFixture::Launch(const SceneOptions& options) {
    // Comes first so that lines logged while the scene is being built are captured as well.
    log = std::make_unique<engine::LogCapture>();
    app = std::make_unique<popuptest::HeadlessUiScene>(options.width, options.height);
    t = BuildTestScene(app->runtime(), options);
    // Subscribed before Start, so events raised during start-up count too. A test interested in
    // later openings should note startScreenOpened first and compare with that.
    t.table.gameController->OnGameStarted.Subscribe([this] { ++gamesStarted; });
    t.table.gameController->OnGameContinued.Subscribe([this] { ++gamesContinued; });
    t.screens.startScreen->OnGameContinuePressed.Subscribe([this] { ++continuePressed; });
    t.screens.startScreen->OnStartScreenOpen.Subscribe([this] { ++startScreenOpened; });
    app->Start();
    app->Step(3);  // the viewport's first re-lay and its completion
}

// The app goes first, so lines logged while the scene is torn down still find the capture alive.
// Left to the destructor the order would be the reverse, since log is declared after app. The
// pointers in t dangle from here on.
void MenuFixture::TearDown() {
    app.reset();
    log.reset();
}

// Returns a snapshot. Call it again after a tap or a wait; a stored copy does not follow the
// scene.
nlohmann::json MenuFixture::State() const {
    return ScreensUiState(t.screens);
}

// An unknown name gives a null value here, not an error. The json library throws later, when the
// caller tries to read a bool or a number from it.
nlohmann::json MenuFixture::Button(const std::string& name) const {
    return State()["buttons"][name];
}

// Requires the button to be visible but not interactable, so a test can press a disabled button
// and watch the refusal. The ASSERT leaves only this helper: after a failure the calling test runs
// on.
void MenuFixture::Tap(const std::string& button) {
    const nlohmann::json b = Button(button);
    ASSERT_TRUE(b["visible"].get<bool>()) << button << " is not on screen";
    app->Tap({b["x"].get<float>(), b["y"].get<float>()});
}

bool MenuFixture::GameRunning() const {
    return t.table.gameController->IsGameRunning;
}

bool MenuFixture::MenuOpen() const {
    return State()["screens"]["menuOpen"].get<bool>();
}

std::string MenuFixture::MenuType() const {
    return State()["screens"]["menuType"].get<std::string>();
}

// Works for both kinds of player: if the sign-in area hides play, guest is pressed first to bring
// it up. The 3 s wait is well past the 0.2 s before the deal and the further 1 s before the
// buttons come back.
void MenuFixture::PlayAndSettle() {
    if (!Button("play")["visible"].get<bool>())
        Tap("guest");
    Tap("play");
    Wait(3);
}

}  // namespace menutest
