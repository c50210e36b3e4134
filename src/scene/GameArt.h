#pragma once

#include <optional>

#include "art/ArtLoader.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
class Image;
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

// A deal (or a continued game) shows the deck's back at once: with pictures made in the background, its
// start waits for the back of the deck in use (the few ms the workers may still need). Each face stays
// where it is (on disk, once made) until it is first shown: its upload reads it then, so no face is
// ever missing and the faces a deal keeps face down take no memory. On demand, nothing waits: only
// what is read is made.
void WaitForDeckOnDeal(art::ArtLoader& loader, GameController& game, const DeckSkin* const& deckInUse);

// Pressing play leads to a deal a moment later (after the interstitial, if one shows): the deck's back,
// left on disk until then, is read back on the workers meanwhile.
void PrefetchDeckOnPlay(art::ArtLoader& loader, engine::Button& play, const DeckSkin* const& deckInUse);

// A picture shown only now and then (the start screen's logo, switched off once the table shows) leaves
// memory, its upload included, each time `hidden` is raised, and is read back from the disk cache by its
// next draw (see art::ArtLoader::Unload). Nothing in OnDemand mode.
void UnloadWhenHidden(art::ArtLoader& loader, engine::Event<>& hidden, const engine::Image& image);
