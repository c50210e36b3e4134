#pragma once

#include <nlohmann/json.hpp>

#include "economy/CoinParameters.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {
class Scene;
class SceneObject;
class Camera;
class UiLayer;
class Text;
}  // namespace engine
class GameController;
class CoinController;
class CoinVFX;
class CoinsUI;
class ViewportHandler;

// Scene inputs of the coin counter and the coin effects.
struct CoinsUiSettings {
    // The counter: a coin picture and the balance in a pill at the top of the screen (UI units of a
    // 1080 x 1920 reference screen).
    engine::Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;
    engine::Vec2 counterAnchor{0.5f, 1};
    engine::Vec2 counterPosition{0, -70};
    engine::Vec2 counterSize{300, 96};
    float fontSize = 56;
    int uiSortingOrder = 40;

    // The coins: world sprites on their own sorting layer above the table.
    const char* coinSortingLayer = "Coins";
    float coinSize = 1;  // world units at scale 1
    CoinParameters coinParams{
        {0.35f, engine::Ease::Linear}, {0.3f, engine::Ease::InQuart}, 2, {0, 360, 0}, 0.6f};
    engine::Vec3 coinStartOffset{2, -0.6f, -21};  // from the bottom centre of the visible area
    engine::Vec2 forceVector{1.6f, 8.5f};
    engine::Vec2 forceVectorOffesets{0.6f, 1.2f};
    engine::Vec2 animDurations{1.0f, 0.4f};
};

// The pictures and the sound of the coins.
struct CoinsUiArt {
    engine::SpriteRef coin;
    engine::SpriteRef pill;  // the counter's background (plain dark pill when null)
    engine::AudioClipRef coinSound;
};
// The game's coin picture and coin sound.
CoinsUiArt MakeCoinsUiArt();

struct CoinsUiObjects {
    engine::UiLayer* canvas = nullptr;
    CoinsUI* coinsUI = nullptr;
    engine::Text* coinsText = nullptr;
    CoinVFX* coinVFX = nullptr;
    CoinController* coinController = nullptr;
    engine::SceneObject* target = nullptr;  // world point under the counter's coin, kept there every frame
    const CoinParameters* coinParams = nullptr;  // owned by the effect's object
};

// Builds the counter layer, the coin effect with its pool (and the world point the splash flies to,
// which follows the counter through `camera`) and the coin rule wired to the game controller's
// foundations. `viewport` may be null (the effect then stays where it was built, at the camera's bottom
// centre). Call it after BuildTable; give the table's progress manager the returned coinVFX.
CoinsUiObjects BuildCoinsUi(engine::Scene& scene, GameController& gameController, engine::Camera& camera,
                            ViewportHandler* viewport, const CoinsUiSettings& settings,
                            const CoinsUiArt& art);

// {"coins": balance of the player record} (0 without a save controller).
nlohmann::json CoinsUiState();
