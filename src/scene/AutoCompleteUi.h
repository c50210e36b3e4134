#pragma once

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class Scene;
class SceneObject;
class Button;
class UiLayer;
class UiRect;
}  // namespace engine
class ProgressManager;
class CoinVFX;

// Scene inputs of the automatic-finish button and the overlay that blocks input while the finish runs
// (UI units of a 1080 x 1920 reference screen).
struct AutoCompleteUiSettings {
    engine::Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    // Where the button sits on its parent: bottom centre in portrait, under the columns; in landscape
    // at the bottom right above the hint and undo buttons, beside the table.
    engine::Vec2 buttonAnchor{0.5f, 0};
    engine::Vec2 buttonPosition{0, 300};
    engine::Vec2 buttonAnchorLandscape{1, 0};
    engine::Vec2 buttonPositionLandscape{-260, 290};
    engine::Vec2 buttonSize{440, 130};
    // The rect the button goes on (the table's buttons' safe area, so that it scales with them); its own
    // layer when null.
    engine::UiRect* parent = nullptr;
    int sortingOrder = 45;         // the button's layer
    int blockSortingOrder = 1000;  // the overlay's layer: above everything that takes touches
    int winningAnimSkip = 3;
};

struct AutoCompleteUiArt {
    engine::SpriteRef icon;  // drawn left of the label (none when null)
    engine::AudioClipRef gameWon;
};
// The game's wand icon and win sound.
AutoCompleteUiArt MakeAutoCompleteUiArt();

struct AutoCompleteUiObjects {
    engine::UiLayer* canvas = nullptr;  // the button's own layer (none when it went on a given parent)
    engine::SceneObject* autoCompleteParent = nullptr;  // active while the finish is offered
    engine::Button* autoCompleteButton = nullptr;
    engine::SceneObject* inputBlock = nullptr;  // active while the finish runs
    engine::UiLayer* gameWonCanvas = nullptr;   // enabled on a win (empty: the award draws itself)
    ProgressManager* progress = nullptr;
};

// Builds the button layer (the button hidden), the input-blocking overlay (inactive) and the won layer,
// and wires them, the win sound and the coin effect (may be null) into the table's progress manager.
AutoCompleteUiObjects BuildAutoCompleteUi(engine::Scene& scene, ProgressManager& progress, CoinVFX* coinVFX,
                                          const AutoCompleteUiSettings& settings,
                                          const AutoCompleteUiArt& art);

// {"score":..,"canAutoComplete":..,"won":..,"autoCompleting":..,
//  "buttons":{"autoComplete":{"x":..,"y":..,"visible":..,"interactable":..}}}; x, y the button's centre
// in window pixels.
nlohmann::json AutoCompleteUiState(const AutoCompleteUiObjects& objects);
