#pragma once

#include "engine/audio/AudioClip.h"
#include "scene/TableBuilder.h"
#include "ui/menu/MenuScreens.h"
#include "ui/popups/PopupParameters.h"
#include "ui/popups/PopupViews.h"

namespace engine {
class Runtime;
class UiLayer;
class UiRect;
class UiScaler;
}  // namespace engine
class AudioController;
class CoinsUI;
class SaveController;
class ViewportHandler;

// A small main scene around the start screen, the top bar and the menu, in the order the game builds
// its own: the table, the viewport on its camera, the screen facts, the felt layer and the main UI layer
// (both under the table's sorting layers), the orientation controller, the save controller, the sound
// button's controller, the coin counter, the confirmation popup over its underlay, then the screens.
namespace menutest {

struct SceneOptions {
    bool plainArt = true;     // quick coloured cards (tests) or the game's pictures (screenshots)
    bool signedIn = false;    // the player record's usingFirebase
    bool withCoins = true;    // the coin counter in the top bar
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

// Builds everything into runtime.scene(); call before Runtime::Build starts it.
TestScene BuildTestScene(engine::Runtime& runtime, const SceneOptions& options = {});

}  // namespace menutest
