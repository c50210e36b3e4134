#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "scene/TableBuilder.h"

namespace engine {
class Button;
class Scene;
class SceneObject;
class UiRect;
}  // namespace engine
namespace art {
struct GameSprites;
class SoundBank;
}  // namespace art
class UndoController;
class HintController;
class GameStats;

// The pictures and sounds of the undo and hint buttons.
struct UndoHintArt {
    engine::SpriteRef panel;  // the button face
    engine::SpriteRef undoIcon;
    engine::SpriteRef hintIcon;
    engine::AudioClipRef undoSFX;
    engine::AudioClipRef hintSFX;
};

// From the pictures and sounds the main scene made once.
UndoHintArt MakeUndoHintArt(const art::GameSprites& sprites, art::SoundBank& sounds);
// Draws its own icons and panel; the sounds come from the bank.
UndoHintArt MakeUndoHintArt(art::SoundBank& sounds);

// Scene inputs of the two buttons (UI units of the main layer's 1080 x 1920 reference) and of the
// hint's shake (seconds, world units, degrees).
struct UndoHintSettings {
    engine::Vec2 buttonSize{150, 150};
    engine::Vec2 undoAnchor{1, 0};  // bottom right corner of the parent rect
    engine::Vec2 undoPosition{-115, 115};
    engine::Vec2 hintAnchor{1, 0};
    engine::Vec2 hintPosition{-290, 115};
    float hintDuration = 1.0f;
    engine::Vec3 hintStrength{0.08f, 0.08f, 0};  // no depth: z is the cards' draw order
    int hintVibrato = 14;
    float hintRandomness = 90;
};

// What BuildUndoHintUi made: the two buttons (their screen rects and interactable flags feed the state
// output) and the components behind them.
struct UndoHintUi {
    engine::Button* undoButton = nullptr;
    engine::Button* hintButton = nullptr;
    engine::UiRect* undoRect = nullptr;
    engine::UiRect* hintRect = nullptr;
    UndoController* undoController = nullptr;
    HintController* hintController = nullptr;
    GameStats* gameStats = nullptr;
};

// Creates the undo and hint buttons under `uiParent` (an object with a UiRect below a UiLayer), the
// hint controller and the move counter on the table, and wires them: the undo button to the table's
// undo controller (greyed out while there is nothing to undo), the hint button to the hint controller,
// the counter to the controller's, stock's and undo's events. The buttons sit at the bottom right of
// the parent; the caller may re-place them through the returned rects.
UndoHintUi BuildUndoHintUi(engine::Scene& scene, const TableObjects& table, engine::SceneObject& uiParent,
                           const UndoHintArt& art, const UndoHintSettings& settings = {});
