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
class SceneObject;
class Camera;
class Text;
class UiLayer;
class UiRect;
}  // namespace engine
namespace art {
struct GameSprites;
class SoundBank;
class ArtLoader;
}  // namespace art
class CoinsUI;
class CoinVFX;
class ConfettiBurst;
class ProgressManager;
class StartScreen;
class Underlay;
class WinningScreen;

// Scene inputs of the award of a won game: its look (UI units of a 1080 x 1920 reference screen; the
// panel shrinks to fit flatter or narrower screens), the slots' amounts and every timing of the
// roulette.
struct WinningScreenUiSettings {
    engine::Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    // The award's layer: over the table, its buttons, the top bar and the coin counter, under the menu.
    // While it is on it takes every press aimed at what lies below it.
    int sortingOrder = 48;
    // The dimming sheet: over the table and its buttons (and the start screen), under the main UI layer
    // with the top bar, so the coin counter stays bright while the coins land on it.
    int underlaySortingOrder = -10;
    float underlayAlpha = 0.65f;
    float underlayFade = 0.3f;

    engine::Vec2 panelSize{960, 600};
    engine::Vec2 panelPosition{0, -30};   // from the screen's centre; the banner rises above the panel
    engine::Vec2 panelFit{0.94f, 0.86f};  // largest share of the screen the panel may take
    engine::Vec2 ribbonSize{760, 160};    // straddles the panel's top edge
    engine::Vec2 slotSize{172, 150};
    float slotSpacing = 8;
    float slotRowY = 0;         // the row's centre from the panel's centre
    float subtitleY = 172;      // from the panel's centre
    float jackpotTagY = 106;    // the tag over slot 0, from the panel's centre
    float resultY = -170;       // the result line, from the panel's centre
    float litSlotScale = 1.1f;  // the lit slot stands out by this much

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

    // Confetti: world particles on the coins' sorting layer, just under the coins, thrown up from the
    // title and raining down over the panel.
    const char* confettiSortingLayer = "Coins";
    int confettiSortingOrder = -1;
    int confettiPiecesPerColour = 28;
    // Each colour's burst: thrown up within a cone, falling back under gravity, fading out late.
    struct ConfettiThrow {
        float coneDegrees = 120;
        float minSpeed = 4;  // world units per second
        float maxSpeed = 11;
        engine::Vec2 gravity{0, -8};
        float lifetime = 2.6f;   // seconds
        float fadeStart = 0.7f;  // share of the lifetime before the fade
        engine::Vec2 paperSize{0.14f, 0.24f};
        engine::Vec2 flakeSize{0.2f, 0.2f};
        std::vector<unsigned> colours{0xFFD54F, 0xFF5A6E, 0x4FC3F7, 0x81E27A, 0xF48FD6, 0xFFFFFF};
    } confettiThrow;
};

// The pictures and sounds of the award.
struct WinningScreenUiArt {
    engine::SpriteRef jackpotGlow, jackpotNormal, basicGlow, basicNormal;
    engine::SpriteRef coin;      // beside each amount (none when null)
    engine::SpriteRef rays;      // light behind the panel (none when null)
    engine::SpriteRef ribbon;    // the title's banner (a plain band when null)
    engine::SpriteRef confetti;  // one paper piece, white (tinted per colour)
    engine::SpriteRef sparkle;   // a round piece, white
    engine::AudioClipRef rollClip, jackpotClip, basicWinClip;
};
// The game's slot pictures, coin, award pictures and roulette sounds.
WinningScreenUiArt MakeWinningScreenUiArt();
// The same, taking the coin, the sparkle and the sounds from the ones the main scene makes once for
// every part (the slots and the award's own pictures are drawn here at the size the award shows them).
// With a loader, the award's own pictures are made later (see art::ArtLoader).
WinningScreenUiArt MakeWinningScreenUiArt(const art::GameSprites& sprites, art::SoundBank& sounds,
                                          art::ArtLoader* loader = nullptr);

// What the award needs from the rest of the scene. Each may be null: without a counter or coin effect
// the coins are still paid and saved (only the splash and the counter's refresh are missing); without a
// camera the render system's main camera turns screen places into world points; without a progress
// manager nothing starts the award but a direct GiveAward.
struct WinningScreenUiInputs {
    CoinsUI* coinsUI = nullptr;        // the counter the award refreshes (CoinsUiObjects::coinsUI)
    CoinVFX* coinVFX = nullptr;        // the coin splash (CoinsUiObjects::coinVFX)
    engine::Camera* camera = nullptr;  // the table camera (TableObjects::camera)
    // Its award is wired to the winning screen's GiveAward. When nothing else has been wired there yet,
    // its start screen is wired to `startScreen` (ShowStartScreen, animated, whose completion raises
    // OnGameWonCompleted), or, without a start screen, to a step that completes at once so that
    // OnGameWonCompleted still follows the award.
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
    std::vector<engine::Text*> amounts;  // slot i's amount
    engine::Text* result = nullptr;      // "+250 coins" once paid
    ConfettiBurst* confetti = nullptr;
    std::vector<engine::SceneObject*> splashPoints;  // the two jackpot splash origins
};

// Builds the award: its own layer (off, transparent) with a press-catching sheet, the light rays, the
// panel with its title banner, subtitle, the slot row with amounts and coins, the jackpot's tag and the
// result line; the dimming underlay; the confetti; the two jackpot splash points; and the winning
// screen wired to them and to `inputs`. Call before the scene starts, after the coin counter and coin
// effects (and after the start screen, if it is to be wired).
WinningScreenUiObjects BuildWinningScreen(engine::Scene& scene, const WinningScreenUiInputs& inputs,
                                          const WinningScreenUiSettings& settings = {},
                                          const WinningScreenUiArt& art = MakeWinningScreenUiArt());

// {"award":{"running":..,"slot":..,"amount":..}}: whether an award runs, the slot it drew (-1 before
// the draw) and that slot's coins (0 before the draw).
nlohmann::json WinningScreenUiState(const WinningScreenUiObjects& objects);
