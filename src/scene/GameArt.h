#pragma once

#include <optional>

#include "art/ArtLoader.h"

namespace engine {
class Button;
class Runtime;
class Scene;
}  // namespace engine
struct DeckSkin;
class GameController;

// How the main scene makes its pictures and sounds (see art::ArtLoader).
struct GameArtSettings {
    // Default: in the background with a window, on demand headless.
    std::optional<art::ArtLoader::Mode> mode;
    int threads = art::ArtLoader::DefaultThreads();  // background workers; 0: none (tests)
    // Finished pictures and sounds handed to their textures and clips per frame.
    int handOverPerFrame = 8;
    // In the background, the workers start only once the first frame is on screen: making the renderer
    // and the first frame then have the cores to themselves (the first screen's own pictures are made
    // with the scene, and a later one the first frame reads is made by its reader).
    bool workersAfterFirstFrame = true;
};

// The scene's art loader, on a scene object of its own that hands finished work over once per frame;
// its disk cache is the data folder's "cache/" (none without a data folder). Lives as long as the scene.
art::ArtLoader& InstallArtLoader(engine::Runtime& runtime, const GameArtSettings& settings);
art::ArtLoader* FindArtLoader(const engine::Scene& scene);

// A deal (or a continued game) shows its faces at once: with pictures made in the background, their
// start waits for the deck in use (the few ms the workers may still need; nothing is drawn meanwhile,
// so no face is ever missing). On demand, nothing waits: only what is read is made.
void WaitForDeckOnDeal(art::ArtLoader& loader, GameController& game, const DeckSkin* const& deckInUse);

// Pressing play leads to a deal a moment later (after the interstitial, if one shows): the deck's
// pictures, left on disk until then, are read back on the workers meanwhile.
void PrefetchDeckOnPlay(art::ArtLoader& loader, engine::Button& play, const DeckSkin* const& deckInUse);
