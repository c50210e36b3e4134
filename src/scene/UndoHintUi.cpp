/*
 * Builds the undo and hint buttons and joins them to the table. One of the two MakeUndoHintArt
 * overloads collects the pictures and clips, which go into BuildUndoHintUi together with the
 * layout settings. The undo controller belongs to the table and may be absent, while the hint
 * controller and the stats component are created here. The returned struct holds plain pointers
 * into the scene, valid only as long as those objects exist.
 */
#include "scene/UndoHintUi.h"

#include "art/EngineAssets.h"
#include "art/IconPictures.h"
#include "art/SoundBank.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "scene/IconButton.h"
#include "table/GameController.h"
#include "table/GameStats.h"
#include "table/HintController.h"
#include "table/UndoController.h"

namespace {
constexpr art::Argb kPanelColor = 0xFF2E9E5B;
constexpr int kIconPixels = 96;
}  // namespace

UndoHintArt MakeUndoHintArt(const art::GameSprites& sprites, art::SoundBank& sounds) {
    UndoHintArt result;
    result.panel = sprites.buttonPanel;
    // Indexed by the enum's value, so the icon array has to keep the order of art::Icon.
    result.undoIcon = sprites.icons[static_cast<std::size_t>(art::Icon::Undo)];
    result.hintIcon = sprites.icons[static_cast<std::size_t>(art::Icon::Hint)];
    result.undoSFX = sounds.Clip(art::Sound::ButtonClick);
    result.hintSFX = sounds.Clip(art::Sound::PopupOpen);
    return result;
}

UndoHintArt MakeUndoHintArt(art::SoundBank& sounds) {
    UndoHintArt result;
    // Drawn at 150 x 150, the default buttonSize; a different size in the settings does not redraw
    // it.
    result.panel = art::ToSprite(art::ButtonPanel(150, 150, kPanelColor), "buttonPanel");
    result.undoIcon = art::ToSprite(art::IconImage(art::Icon::Undo, kIconPixels), "undoIcon");
    result.hintIcon = art::ToSprite(art::IconImage(art::Icon::Hint, kIconPixels), "hintIcon");
    result.undoSFX = sounds.Clip(art::Sound::ButtonClick);
    result.hintSFX = sounds.Clip(art::Sound::PopupOpen);
    return result;
}

UndoHintUi BuildUndoHintUi(engine::Scene& scene, const TableObjects& table, engine::SceneObject& uiParent,
                           const UndoHintArt& art, const UndoHintSettings& settings) {
    UndoHintUi ui;
    const IconButton undo = BuildIconButton(scene, uiParent, "UndoButton", art.panel, art.undoIcon,
                                            settings.buttonSize, settings.undoAnchor, settings.undoPosition);
    const IconButton hint = BuildIconButton(scene, uiParent, "HintButton", art.panel, art.hintIcon,
                                            settings.buttonSize, settings.hintAnchor, settings.hintPosition);
    ui.undoButton = undo.button;
    ui.undoRect = undo.rect;
    ui.hintButton = hint.button;
    ui.hintRect = hint.rect;

    ui.undoController = table.undoController;
    // Without an undo controller the button is still built, but nothing here binds it and the
    // returned undoController stays null.
    if (ui.undoController) {
        ui.undoController->undoButton = undo.button;
        ui.undoController->undoSFX = art.undoSFX;
        // Bound now as well as before the controller's first frame (binding again replaces the old
        // subscription): the table may have started before the buttons were built. Greyed out while
        // nothing is recorded.
        ui.undoController->BindButton();
    }

    // The fallback "Table" object is created only when the table has no root; the hint controller
    // and the stats both go under whichever owner is chosen.
    engine::SceneObject* owner = table.root ? table.root : &scene.CreateObject("Table");
    engine::SceneObject& hintObject = scene.CreateObject("HintController", owner);
    ui.hintController = &hintObject.AddComponent<HintController>();
    ui.hintController->gameController = table.gameController;
    ui.hintController->hintButton = hint.button;
    ui.hintController->duration = settings.hintDuration;
    ui.hintController->strength = settings.hintStrength;
    ui.hintController->vibrato = settings.hintVibrato;
    ui.hintController->randomness = settings.hintRandomness;
    ui.hintController->hintSFX = art.hintSFX;

    engine::SceneObject& statsObject = scene.CreateObject("GameStats", owner);
    ui.gameStats = &statsObject.AddComponent<GameStats>();
    ui.gameStats->gameController = table.gameController;
    // Passed on as it came from the table, so it is null here when the table has no undo
    // controller.
    ui.gameStats->undoController = table.undoController;
    ui.gameStats->stock = table.stock;
    return ui;
}
