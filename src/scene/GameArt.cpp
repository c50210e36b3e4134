/*
 * Installs the loader that makes the game's pictures and sounds, and ties its work to game events.
 * A scene object owns the loader and passes finished work on at each update. The other functions
 * subscribe to events, to have the deck's back ready for a deal or to free a hidden picture's
 * memory. Their callbacks hold references, so the loader, the deck pointer and the image must live
 * as long as those events can fire.
 */
#include "scene/GameArt.h"

#include <memory>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "table/DeckSkin.h"
#include "table/GameController.h"

namespace {

class ArtHandOver : public engine::Component {
  public:
    std::unique_ptr<art::ArtLoader> loader;
    int perFrame = 8;
    bool workersHeld = false;  // until the first frame is shown
    // Counts only while the workers are held.
    int updates = 0;
    void OnUpdate() override {
        // The second update comes after the first frame was drawn and shown.
        if (workersHeld && ++updates == 2) {
            loader->HoldWorkers(false);
            workersHeld = false;
        }
        loader->HandOver(perFrame);
    }
};

constexpr const char* kObjectName = "ArtLoader";

// What a deal shows before any face (null without a deck).
const engine::Texture* BackOf(const DeckSkin* deck) {
    return deck && deck->backSprite ? deck->backSprite->texture.get() : nullptr;
}

}  // namespace

art::ArtLoader& InstallArtLoader(engine::Runtime& rt, const GameArtSettings& settings) {
    const art::ArtLoader::Mode mode = settings.mode.value_or(
        rt.headless() ? art::ArtLoader::Mode::OnDemand : art::ArtLoader::Mode::Background);
    std::filesystem::path folder;
    if (!rt.dataDir().empty())
        folder = std::filesystem::path(rt.dataDir()) / "cache";
    auto cache = std::make_shared<const art::ArtCache>(folder);
    cache->RemoveLeftovers();  // the runtime holds the data folder's lock
    auto& handOver = rt.scene().CreateObject(kObjectName).AddComponent<ArtHandOver>();
    handOver.loader = std::make_unique<art::ArtLoader>(cache, mode, settings.threads);
    handOver.perFrame = settings.handOverPerFrame;
    // The hold and the flag go together: OnUpdate releases the workers only while workersHeld is
    // set, so a hold without the flag would not end there.
    if (mode == art::ArtLoader::Mode::Background && settings.workersAfterFirstFrame) {
        handOver.loader->HoldWorkers(true);
        handOver.workersHeld = true;
    }
    return *handOver.loader;
}

art::ArtLoader* FindArtLoader(const engine::Scene& scene) {
    const engine::SceneObject* o = scene.Find(kObjectName);
    const ArtHandOver* handOver = o ? o->GetComponent<ArtHandOver>() : nullptr;
    return handOver ? handOver->loader.get() : nullptr;
}

void WaitForDeckOnDeal(art::ArtLoader& loader, GameController& game, const DeckSkin* const& deckInUse) {
    if (loader.mode() != art::ArtLoader::Mode::Background)
        return;
    // Refers to the caller's deck pointer itself, so a deck changed after this call is the one
    // waited for. Without a deck or a back, the deal goes on at once.
    const auto wait = [&deckInUse] {
        if (const engine::Texture* back = BackOf(deckInUse))
            back->WaitForPixels();
    };
    game.OnGameStarted.Subscribe(wait);
    game.OnGameContinued.Subscribe(wait);
}

void PrefetchDeckOnPlay(art::ArtLoader& loader, engine::Button& play, const DeckSkin* const& deckInUse) {
    play.onClick.Subscribe([&loader, &deckInUse] {
        if (const engine::Texture* back = BackOf(deckInUse))
            loader.Prefetch({back});
    });
}

void UnloadWhenHidden(art::ArtLoader& loader, engine::Event<>& hidden, const engine::Image& image) {
    if (loader.mode() != art::ArtLoader::Mode::Background)
        return;
    hidden.Subscribe([&loader, &image] {
        // The sprite is looked up when the event fires, so a picture swapped in since then is the
        // one unloaded; an image without a sprite or texture is skipped.
        if (const engine::SpriteRef& sprite = image.sprite(); sprite && sprite->texture)
            loader.Unload(*sprite->texture);
    });
}
