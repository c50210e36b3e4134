#include "scene/MainScene.h"

#include <memory>

#include "art/EngineAssets.h"
#include "art/SoundBank.h"
#include "art/TablePictures.h"
#include "engine/app/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/system/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScaler.h"
#include "scene/FirstDealStarter.h"
#include "table/CardManager.h"
#include "table/GameController.h"
#include "table/GamePositionController.h"
#include "table/SpriteLayers.h"
#include "table/Stock.h"
#include "table/Tableau.h"
#include "table/TestController.h"
#include "ui/audio/AudioController.h"
#include "ui/audio/AudioManager.h"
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

// Keeps what the scene built reachable from the scene itself, for the hooks.
class MainSceneRefs : public engine::Component {
  public:
    MainScene objects;
};

// The pictures and sounds every part of the scene draws from, made once.
struct SceneArt {
    art::GameSprites sprites;
    art::SoundBank sounds;
};

// Hands the test controller a card once the game controller has made them (before its first frame;
// this object is created after the controller's, so its start comes later).
class TestCardWiring : public engine::Component {
  public:
    TestController* testController = nullptr;
    CardManager* cardManager = nullptr;
    void OnStart() override {
        if (testController && cardManager && cardManager->isInit)
            testController->card = cardManager->GetCards()[0];
    }
};

void BuildBackground(engine::Scene& scene, const SceneLayout& layout, MainScene& m) {
    engine::SceneObject& layerObject = scene.CreateObject("BackgroundCanvas");
    m.backgroundLayer = &layerObject.AddComponent<engine::UiLayer>();
    m.backgroundLayer->SetSortingLayer(SpriteLayers::BackgroundLayer);
    m.backgroundLayer->SetSortingOrder(kBackgroundOrder);
    layerObject.AddComponent<engine::UiRect>();

    engine::SceneObject& imageObject = scene.CreateObject("Background", &layerObject);
    imageObject.AddComponent<engine::UiRect>();
    m.background = &imageObject.AddComponent<engine::Image>();
    m.background->SetSprite(art::ToSprite(
        art::TableBackground(art::TableStyle::GreenFelt, layout.backgroundPixels, layout.backgroundPixels),
        "background"));
    m.background->raycastTarget = false;
    m.backgroundController = &imageObject.AddComponent<BackgroundController>();
}

void BuildMainUi(engine::Scene& scene, const SceneLayout& layout, MainScene& m) {
    engine::SceneObject& canvasObject = scene.CreateObject("MainCanvas");
    m.mainUi = &canvasObject.AddComponent<engine::UiLayer>();
    m.mainUi->SetSortingLayer(SpriteLayers::MenuOverlay);
    m.mainUi->SetSortingOrder(kMainUiOrder);
    auto& scaler = canvasObject.AddComponent<engine::UiScaler>();
    scaler.referenceResolution = layout.referenceResolution;
    scaler.matchWidthOrHeight = layout.portraitMatch;
    m.mainCanvas = &canvasObject.AddComponent<engine::UiRect>();
    m.canvasScaler = &canvasObject.AddComponent<CanvasOrientationScaler>();
    m.canvasScaler->scaler = &scaler;
    m.canvasScaler->_portraitScale = layout.portraitMatch;
    m.canvasScaler->_landscapeScale = layout.landscapeMatch;
    m.canvasScaler->portraitScaleLargeAR = layout.tabletPortraitMatch;
    m.canvasScaler->landscapeScaleLargeAR = layout.tabletLandscapeMatch;
    m.canvasScaler->tabletLandscapeResolution = layout.tabletLandscapeResolution;

    engine::SceneObject& safeObject = scene.CreateObject("SafeArea", &canvasObject);
    m.safeArea = &safeObject.AddComponent<engine::UiRect>();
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

}  // namespace

MainScene BuildMainScene(engine::Runtime& rt, const MainSceneSettings& settingsIn) {
    engine::Scene& scene = rt.scene();
    MainSceneSettings settings = settingsIn;
    settings.table.worldFelt = false;  // the felt is the background image
    const SceneLayout& layout = settings.layout;
    MainScene m;
    m.layout = layout;

    SceneArt assets{art::MakeGameSprites(), {}};
    m.table = BuildTable(scene, settings.table, MakeTableArt(assets.sprites, assets.sounds));

    // The viewport sits on the table camera and must exist before the orientation controller starts.
    m.viewport = &m.table.camera->object().AddComponent<ViewportHandler>();
    m.viewport->unitsSize = layout.UnitsSize();
    m.viewport->portraitScale = layout.PortraitScale();
    m.viewport->landscapeScale = layout.LandscapeScale();
    m.table.camera->orthographicSize = layout.portraitViewHeight / 2;
    m.table.gameController->viewport = m.viewport;
    m.table.stock->viewport = m.viewport;
    for (Tableau* column : m.table.tableau)
        column->viewport = m.viewport;

    m.screenHelper = &scene.CreateObject("ScreenHelper").AddComponent<ScreenHelper>();
    m.screenHelper->deviceKindOverride = rt.options().device;

    BuildBackground(scene, layout, m);
    // The main UI layer before the orientation controller, which reads its size when created.
    BuildMainUi(scene, layout, m);

    m.orientation = &scene.CreateObject("OrientationController").AddComponent<OrientationController>();
    m.orientation->mainCanvas = m.mainCanvas;
    m.orientation->uiParents = {m.safeArea};
    m.orientation->safeAreaMoveAmount = layout.safeAreaMoveAmount;

    BuildTablePosition(scene, layout, m);
    BuildAudio(rt, assets, m);

    engine::SceneObject& testObject = scene.CreateObject("TestController");
    m.testController = &testObject.AddComponent<TestController>();
    auto& wiring = testObject.AddComponent<TestCardWiring>();
    wiring.testController = m.testController;
    wiring.cardManager = m.table.cardManager;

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
