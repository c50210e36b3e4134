#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "table/TableParameters.h"

namespace engine {
class Scene;
class Camera;
class Text;
class UiLayer;
class UiRect;
}  // namespace engine
namespace art {
struct GameSprites;
class SoundBank;
}  // namespace art
class CoinsUI;
class CoinVFX;
class ConfettiBurst;
class ProgressManager;
class StartScreen;
class Underlay;
class WinningScreen;

// Scene inputs of the award of a won game: its look (UI units of a 1080 x 1920 reference screen), the
// slots' amounts and every timing of the roulette.
struct WinningScreenUiSettings {
    engine::Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 48;          // the award's layer: over the table's buttons, under the menu
    int underlaySortingOrder = 38;  // the dimming sheet: under the coin counter, so the coins land in light
    float underlayAlpha = 0.65f;
    float underlayFade = 0.3f;

    engine::Vec2 panelSize{940, 660};
    engine::Vec2 panelPosition{0, 30};  // from the screen's centre
    engine::Vec2 slotSize{164, 120};
    float slotSpacing = 12;
    float slotRowY = -10;  // the row's centre from the panel's centre

    // Slot 0 is the jackpot. Every slot pays at least 100: a smaller one would launch no splash coin
    // and the counter would keep the old balance after the award.
    std::vector<std::int32_t> awards{1000, 100, 250, 150, 500};
    float nCycles = 3;
    engine::Vec2 minMax{0.05f, 0.3f};
    float easeMultiplier = 1.6f;
    std::int32_t nAwardFlash = 3;
    float awardDelay = 0.4f;
    TweenParameters fadeParams{0.3f, engine::Ease::Linear};
    TweenParameters canvasFade{0.3f, engine::Ease::OutQuad};

    // Confetti: world particles on the coins' sorting layer, just under the coins.
    const char* confettiSortingLayer = "Coins";
    int confettiSortingOrder = -1;
    int confettiPiecesPerColour = 28;
};

// The pictures and sounds of the award.
struct WinningScreenUiArt {
    engine::SpriteRef jackpotGlow, jackpotNormal, basicGlow, basicNormal;
    engine::SpriteRef coin;  // beside each amount (none when null)
    engine::AudioClipRef rollClip, jackpotClip, basicWinClip;
};
// The game's slot pictures, coin and roulette sounds.
WinningScreenUiArt MakeWinningScreenUiArt();
// The same from pictures and sounds already made (the main scene makes them once for every part).
WinningScreenUiArt MakeWinningScreenUiArt(const art::GameSprites& sprites, art::SoundBank& sounds);

// What the award needs from the rest of the scene. Each may be null: without a counter or coin effect
// the coins are still paid and saved; without a progress manager nothing starts the award but a direct
// GiveAward; without a start screen the award's completion goes straight on.
struct WinningScreenUiInputs {
    CoinsUI* coinsUI = nullptr;
    CoinVFX* coinVFX = nullptr;
    engine::Camera* camera = nullptr;  // the table camera: screen places to world points for the coins
    // Its award is wired to the winning screen, and, when nothing else has been wired there yet, its
    // start screen to `startScreen` (shown with animation; without one the completion runs at once).
    ProgressManager* progress = nullptr;
    StartScreen* startScreen = nullptr;
    engine::UiLayer* gameWonCanvas = nullptr;  // switched off with the award's layers when it ends
};

struct WinningScreenUiObjects {
    WinningScreen* winningScreen = nullptr;
    engine::UiLayer* canvas = nullptr;  // the award's layer (off until an award)
    Underlay* underlay = nullptr;
    engine::UiRect* panel = nullptr;
    engine::Text* title = nullptr;
    std::vector<engine::UiRect*> slots;  // slot i's rect
    engine::Text* result = nullptr;      // "+250 coins" once paid
    ConfettiBurst* confetti = nullptr;
};

// Builds the award: its own layer (off, transparent) with a panel, a title, the slot row with their
// amounts and the result line, the dimming underlay, the confetti and the two jackpot splash points,
// and the winning screen wired to them and to `inputs`. Call before the scene starts, after the coin
// counter and coin effects.
WinningScreenUiObjects BuildWinningScreen(engine::Scene& scene, const WinningScreenUiInputs& inputs,
                                          const WinningScreenUiSettings& settings = {},
                                          const WinningScreenUiArt& art = MakeWinningScreenUiArt());

// {"award":{"running":..,"slot":..,"amount":..}}: whether an award runs, the slot it drew (-1 before
// the draw) and that slot's coins (0 before the draw).
nlohmann::json WinningScreenUiState(const WinningScreenUiObjects& objects);
