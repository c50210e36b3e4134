#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "scene/MenuScreens.h"
#include "scene/PopupViews.h"
#include "scene/TableBuilder.h"
#include "ui/helpers/HeadlessUiScene.h"
#include "ui/menu/StartScreen.h"
#include "ui/popups/base/PopupParameters.h"

namespace engine {
class UiLayer;
class UiRect;
class UiScaler;
}  // namespace engine
class AudioController;
class CoinsUI;
class SaveController;
class ViewportHandler;

// A small main scene around the start screen, the top bar and the menu, in the order the game builds
// its own: the table, the viewport on its camera, the screen facts, the felt layer and the main UI layer,
// the orientation controller, the save controller, the sound button's controller, the coin counter, the
// confirmation popup over its underlay, then the screens.
namespace menutest {

struct SceneOptions {
    int width = 1080;
    int height = 1920;
    bool plainArt = true;   // quick coloured cards (tests) or the game's pictures
    bool signedIn = false;  // the player record's usingFirebase
    StartScreen::GameAdsLink gameAds;
    bool confirmationAsShop = false;  // the confirmation popup stands in for the shop popup
};

struct TestScene {
    TableObjects table;
    ViewportHandler* viewport = nullptr;
    engine::UiLayer* backgroundCanvas = nullptr;
    engine::UiLayer* mainUi = nullptr;
    engine::UiRect* safeArea = nullptr;
    engine::UiScaler* mainScaler = nullptr;
    SaveController* save = nullptr;
    AudioController* audioController = nullptr;
    CoinsUI* coinsUI = nullptr;
    PopupParameters* popupParams = nullptr;  // owned by the popup's object
    PopupViews::ConfirmationView confirmation;
    engine::AudioClipRef clickClip;
    MenuScreens::Objects screens;
};

// Builds everything into runtime.scene(); call before the scene starts.
TestScene BuildTestScene(engine::Runtime& runtime, const SceneOptions& options = {});

// The scene started and settled (the viewport's first re-lay done), with every log line captured from
// before the start. Buttons are pressed by the name the state output gives them, at the centre it
// reports, through the real input path.
class MenuFixture : public ::testing::Test {
  protected:
    void TearDown() override;

    void Launch(const SceneOptions& options = {});

    nlohmann::json State() const;
    nlohmann::json Button(const std::string& name) const;
    void Tap(const std::string& button);
    void Wait(float seconds) { app->Wait(seconds); }
    void Step(int frames = 1) { app->Step(frames); }

    bool GameRunning() const;
    bool MenuOpen() const;
    std::string MenuType() const;
    // Deal and cards settled: the deal has flown in and the first draw is done.
    void PlayAndSettle();

    std::unique_ptr<popuptest::HeadlessUiScene> app;
    std::unique_ptr<engine::LogCapture> log;
    TestScene t;
    int gamesStarted = 0;
    int gamesContinued = 0;
    int continuePressed = 0;
    int startScreenOpened = 0;
};

}  // namespace menutest
