#pragma once

#include <array>
#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "scene/TableSettings.h"
#include "table/DeckSkin.h"

namespace engine {
class Scene;
class SceneObject;
class Camera;
class SpriteRenderer;
}  // namespace engine
class GameManager;
class GameController;
class Tableau;
class Foundation;
class Stock;
class CardManager;
class CardSpriteSetter;
class UndoController;
class ProgressManager;
class SpriteLayers;
class GameLayers;
class AudioManager;
class ParticleVFX;

// The pictures and sounds the table is built with.
struct TableArt {
    DeckSkin deck;
    engine::SpriteRef table;                           // the felt under everything
    engine::SpriteRef columnSpot;                      // an empty column
    std::array<engine::SpriteRef, 4> foundationSpots;  // Hearts, Diamonds, Spades, Clubs
    engine::SpriteRef stockPile;                       // the face-down pile
    engine::SpriteRef sparkle;                         // one particle of the good-move burst
    engine::SpriteRef stockBackground;                 // the pile's frame while it has cards
    engine::SpriteRef stockBackgroundNoCards;          // the pile's frame when three or fewer cards are left
    engine::AudioClipRef cardOpen, wrongMove, goodMove, goodMoveFoundation, startSound, stockSound;
};

// Plain coloured cards (red and black faces brightening with the rank, a blue back) and short silent
// clips: enough to play and test the table without the real art.
TableArt MakePlainTableArt();

namespace art {
struct GameSprites;
class SoundBank;
}  // namespace art

// The game's procedural card faces, backs, table pictures and synthesized sounds.
TableArt MakeTableArt();
// The same from pictures and sounds already made (the main scene makes them once for every part).
TableArt MakeTableArt(const art::GameSprites& sprites, art::SoundBank& sounds);

// What BuildTable made, for the rest of the scene's wiring and for tests.
struct TableObjects {
    engine::SceneObject* root = nullptr;  // the game controller's object; the whole table hangs under it
    engine::Camera* camera = nullptr;
    GameManager* gameManager = nullptr;
    GameController* gameController = nullptr;
    std::array<Tableau*, 7> tableau{};
    std::array<Foundation*, 4> foundations{};  // Hearts, Diamonds, Spades, Clubs
    Stock* stock = nullptr;
    engine::SpriteRenderer* stockPile = nullptr;
    CardManager* cardManager = nullptr;
    CardSpriteSetter* spriteSetter = nullptr;
    UndoController* undoController = nullptr;
    ProgressManager* progress = nullptr;
    SpriteLayers* spriteLayers = nullptr;
    GameLayers* gameLayers = nullptr;
    AudioManager* audioManager = nullptr;
    ParticleVFX* goodMoveBurst = nullptr;
    const TableSettings* settings = nullptr;  // owned by the table root, lives as long as the scene
};

// Creates the table camera, the layer registries, the game manager, the audio manager, the seven
// columns, four foundations, the stock with its waste slots, the card manager with its card template
// and the game controller wired to all of them. The settings and art are kept by the table root for the
// life of the scene. The cards themselves are spawned by the game controller before its first frame.
TableObjects BuildTable(engine::Scene& scene, const TableSettings& settings, const TableArt& art);
