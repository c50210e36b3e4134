// Per-frame cost of the screens over the built table: the start screen up with its logo and buttons,
// the top bar with the coin counter, and the menu open over its underlay, drawn into the headless draw
// list every frame.
//
// `screens_frame --screenshots DIR` writes DIR/screens-{start,menu,alert}-{portrait,landscape}.png
// instead of timing anything (the game's art, drawn by the software renderer; the alert over the whole
// game as the program builds it).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "art/EngineAssets.h"
#include "art/SoundBank.h"
#include "art/TablePictures.h"
#include "engine/app/GameHooks.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScaler.h"
#include "player/SaveController.h"
#include "scene/CoinsUi.h"
#include "scene/GameHooks.h"
#include "scene/MainScene.h"
#include "scene/PopupViews.h"
#include "scene/SceneLayout.h"
#include "scene/ScreensUi.h"
#include "scene/TableBuilder.h"
#include "support/BenchSupport.h"
#include "table/GameController.h"
#include "table/SpriteLayers.h"
#include "ui/audio/AudioController.h"
#include "ui/audio/AudioManager.h"
#include "ui/menu/MenuController.h"
#include "ui/popups/AlertPopup.h"
#include "ui/popups/base/PopupParameters.h"
#include "ui/popups/base/Underlay.h"
#include "ui/viewport/BackgroundController.h"
#include "ui/viewport/CanvasOrientationScaler.h"
#include "ui/viewport/OrientationController.h"
#include "ui/viewport/ScreenHelper.h"
#include "ui/viewport/ViewportHandler.h"

namespace {

// Keeps the popup settings alive as long as the popups that read them.
class PopupAssets : public engine::Component {
  public:
    PopupParameters params;
};

// The table with the screens over it, wired the way the game wires them.
class ScreensScene {
  public:
    // The build hook captures this and fills _table and _screens, so _runtime has to be set before
    // Build is called on it. The two frames at the end mean that callers get a scene that has
    // already been stepped.
    ScreensScene(const std::filesystem::path& folder, int width, int height) {
        const engine::AppOptions options = bench::HeadlessOptions(folder, 21, width, height);
        _runtime = std::make_unique<engine::Runtime>(options);
        engine::GameHooks hooks;
        hooks.buildScene = [this](engine::Runtime& rt) { Build(rt); };
        _runtime->Build(hooks);
        Frames(2);
    }

    // The order the game builds in: the table, the viewport on its camera, the screen facts, the felt
    // and main UI layers, the orientation controller, the player record, the sound button's controller,
    // the coin counter, the confirmation popup, then the screens.
    void Build(engine::Runtime& rt) {
        engine::Scene& scene = rt.scene();
        art::GameSprites sprites = art::MakeGameSprites();
        art::SoundBank sounds;
        TableSettings tableSettings = MakeTableSettings();
        // The felt is the UI image on BackgroundCanvas further down, so the table is built without
        // a felt of its own.
        tableSettings.worldFelt = false;
        _table = BuildTable(scene, tableSettings, MakeTableArt(sprites, sounds));
        const SceneLayout layout;
        auto& viewport = _table.camera->object().AddComponent<ViewportHandler>();
        viewport.unitsSize = layout.UnitsSize();
        viewport.portraitScale = layout.PortraitScale();
        viewport.landscapeScale = layout.LandscapeScale();
        // The controller was made by BuildTable, before there was a viewport, so the link is set
        // by hand here.
        _table.gameController->viewport = &viewport;
        scene.CreateObject("ScreenHelper").AddComponent<ScreenHelper>();

        engine::SceneObject& felt = scene.CreateObject("BackgroundCanvas");
        auto& background = felt.AddComponent<engine::UiLayer>();
        background.SetSortingLayer(SpriteLayers::BackgroundLayer);
        background.SetSortingOrder(-100);
        felt.AddComponent<engine::UiRect>();
        engine::SceneObject& feltImage = scene.CreateObject("Background", &felt);
        feltImage.AddComponent<engine::UiRect>();
        auto& image = feltImage.AddComponent<engine::Image>();
        image.SetSprite(art::ToSprite(art::TableBackground(art::TableStyle::GreenFelt, 512, 512), "felt"));
        // Left out of pointer hits, so the backdrop does not take presses meant for what lies over
        // it.
        image.raycastTarget = false;
        feltImage.AddComponent<BackgroundController>();

        engine::SceneObject& canvas = scene.CreateObject("MainCanvas");
        auto& mainUi = canvas.AddComponent<engine::UiLayer>();
        mainUi.SetSortingLayer(SpriteLayers::MenuOverlay);
        auto& scaler = canvas.AddComponent<engine::UiScaler>();
        scaler.referenceResolution = layout.referenceResolution;
        // Only a starting value, the portrait one even in a landscape window.
        // CanvasOrientationScaler gets this same scaler together with the match values of both
        // orientations.
        scaler.matchWidthOrHeight = layout.portraitMatch;
        auto& canvasRect = canvas.AddComponent<engine::UiRect>();
        auto& canvasScaler = canvas.AddComponent<CanvasOrientationScaler>();
        canvasScaler.scaler = &scaler;
        canvasScaler._portraitScale = layout.portraitMatch;
        canvasScaler._landscapeScale = layout.landscapeMatch;
        canvasScaler.portraitScaleLargeAR = layout.tabletPortraitMatch;
        canvasScaler.landscapeScaleLargeAR = layout.tabletLandscapeMatch;
        canvasScaler.tabletLandscapeResolution = layout.tabletLandscapeResolution;
        // One rect with two users: the orientation controller lists it in uiParents, and the
        // screens are built under it through in.parent. Both must keep naming the same object, or
        // the screens would hang outside the rect the controller was given.
        auto& safeArea = scene.CreateObject("SafeArea", &canvas).AddComponent<engine::UiRect>();
        auto& orientation = scene.CreateObject("OrientationController").AddComponent<OrientationController>();
        orientation.mainCanvas = &canvasRect;
        orientation.uiParents = {&safeArea};

        auto& save = scene.CreateObject("SaveController").AddComponent<SaveController>();
        save.preferences = &rt.preferences();
        // Put straight into the record in memory before the coin counter is built; no save is
        // asked for here.
        save.playerData.coins = 250;
        // The table may come without an AudioManager. The two popup clips are then left unset and
        // the build goes on.
        if (AudioManager* audio = _table.audioManager) {
            audio->popupSound = sounds.Clip(art::Sound::PopupOpen);
            audio->popupSound2 = sounds.Clip(art::Sound::PopupClose);
        }
        auto& audioController = scene.CreateObject("AudioController").AddComponent<AudioController>();
        audioController.preferences = &rt.preferences();
        CoinsUiObjects coins = BuildCoinsUi(scene, *_table.gameController, *_table.camera, &viewport,
                                            CoinsUiSettings{}, MakeCoinsUiArt());

        // The confirmation popup gets the address of these settings, so they live in a component
        // of the scene and not in a local, which would be gone when Build returns.
        PopupParameters& params = scene.CreateObject("PopupAssets").AddComponent<PopupAssets>().params;
        // The underlay and the popup share the MenuOverlay layer, so their orders decide which is
        // in front: 90 puts the underlay behind the popup at 100. A new popup using this underlay
        // needs an order above 90 as well.
        Underlay& underlay =
            PopupViews::BuildUnderlay(scene, "PopupUnderlay", SpriteLayers::MenuOverlay, 90, 0.6f, 0.25f);
        PopupViews::ConfirmationView confirmation =
            PopupViews::BuildConfirmationPopup(scene, &params, &underlay, SpriteLayers::MenuOverlay, 100);

        // Nearly every input is a pointer to something made above, which is why the screens come
        // last. Moving this block up would hand over objects that do not exist yet.
        MenuScreens::Inputs in;
        in.parent = &safeArea;
        in.mainScaler = &scaler;
        in.sortingLayer = SpriteLayers::MenuOverlay;
        in.backgroundCanvas = &background;
        in.gameController = _table.gameController;
        in.confirmationPopup = confirmation.popup;
        in.confirmationMessage = confirmation.message;
        in.audioController = &audioController;
        in.coinsUI = coins.coinsUI;
        in.showClip = sounds.Clip(art::Sound::ButtonClick);
        _screens = BuildScreens(scene, in);
    }

    void Frame() { _runtime->StepFrame(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Steps 60 frames after the call, so that the opening has had time to play before the caller
    // times a frame or takes a picture.
    void OpenMenu() {
        _screens.menu->OpenCloseMenu(false);
        Frames(60);
    }
    bool Shot(const std::string& path) { return _runtime->SaveScreenshot(path); }

  private:
    // Declared first and so destroyed last: _table and _screens hold pointers to objects in its
    // scene and go before it.
    std::unique_ptr<engine::Runtime> _runtime;
    TableObjects _table;
    MenuScreens::Objects _screens;
};

void BM_ScreensFrame(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    const bench::BenchFolder folder;
    {
        // The inner block ends the runtime before the folder it was given is destroyed. Building
        // the scene and opening the menu happen ahead of the loop, so neither is timed.
        ScreensScene scene(folder.path(), 1080, 1920);
        scene.OpenMenu();
        for (auto _ : state)
            scene.Frame();
    }
}
// Each repetition calls the function again and so builds a new scene. Only the aggregates over the
// nine runs, such as mean and median, are printed.
BENCHMARK(BM_ScreensFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The whole game on its start screen with the not-enough-coins alert shown.
bool WriteAlertShot(const std::filesystem::path& path, int width, int height) {
    const bench::BenchFolder folder;
    // Declared outside the block so that the result outlives the runtime. It stays false if the
    // main scene or its alert popup is not found, as well as when the screenshot fails.
    bool ok = false;
    {
        const engine::AppOptions options = bench::HeadlessOptions(folder.path(), 7, width, height);
        engine::Runtime runtime(options);
        runtime.Build(MakeGameHooks());
        const MainScene* scene = FindMainScene(runtime.scene());
        if (scene && scene->alert.popup) {
            // The game runs 30 frames before the alert is asked for, then 40 more so that the
            // alert has had time to appear when the picture is taken.
            for (int i = 0; i < 30; ++i)
                runtime.StepFrame();
            scene->alert.popup->ShowAlertTerm("Alert/NoCoins");
            for (int i = 0; i < 40; ++i)
                runtime.StepFrame();
            ok = runtime.SaveScreenshot(path.string());
        }
    }
    return ok;
}

// Writes three pictures for each of two shapes and returns the process exit code. A failure is
// counted and the rest are still attempted, so one failed picture out of six gives 1. Paths are
// printed whether or not the write worked; the exit code tells the difference.
int WriteScreenshots(const std::filesystem::path& dir) {
    struct Shape {
        const char* name;
        int width, height;
    };
    int failures = 0;
    for (const Shape shape : {Shape{"portrait", 1080, 1920}, Shape{"landscape", 1920, 1080}}) {
        const bench::BenchFolder folder;
        {
            // The size is fixed when the runtime is built, so each shape gets its own scene and
            // folder.
            ScreensScene scene(folder.path(), shape.width, shape.height);
            // With the two frames from the constructor, the start picture shows frame 32. It has
            // to come before OpenMenu, since nothing here closes the menu again.
            scene.Frames(30);
            const std::string start = (dir / (std::string("screens-start-") + shape.name + ".png")).string();
            failures += scene.Shot(start) ? 0 : 1;
            scene.OpenMenu();
            const std::string menu = (dir / (std::string("screens-menu-") + shape.name + ".png")).string();
            failures += scene.Shot(menu) ? 0 : 1;
            std::cout << start << "\n" << menu << "\n";
        }
        // Its own game, once this scene (and its single player record) is gone.
        const auto alert = dir / (std::string("screens-alert-") + shape.name + ".png");
        failures += WriteAlertShot(alert, shape.width, shape.height) ? 0 : 1;
        std::cout << alert.string() << "\n";
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace

// A main of its own in place of BENCHMARK_MAIN, because --screenshots has to be caught before the
// benchmark library sees it. The match is exact: without DIR, or with a further argument, the
// option falls through, is reported as unrecognized and the program returns 1.
int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--screenshots") == 0)
        return WriteScreenshots(argv[2]);
    // Initialize takes the flags it knows out of argv, so whatever remains for the next check is a
    // mistake on the command line.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
