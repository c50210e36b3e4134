// How the game makes its pictures and sounds at start: the first screen's at once, the rest later (on
// worker threads with a window, on demand headless), a deal never shows a face still to come, a sound
// still to come is not played, and every way of making a picture gives the same pixels.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "SceneFixture.h"
#include "art/ArtLoader.h"
#include "art/CardPictures.h"
#include "engine/app/Runtime.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/backends/headless/HeadlessAudioBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "scene/GameArt.h"
#include "support/TempDir.h"
#include "table/Card.h"
#include "table/CardManager.h"
#include "table/CardSpriteSetter.h"
#include "table/DeckSkin.h"
#include "table/GameController.h"
#include "ui/menu/StartScreen.h"

namespace {

std::vector<const engine::Texture*> DeckTextures(const DeckSkin& deck) {
    std::vector<const engine::Texture*> out;
    for (const auto* suit : {&deck.hearts, &deck.diamonds, &deck.spades, &deck.clubs})
        for (const engine::SpriteRef& face : *suit)
            out.push_back(face ? face->texture.get() : nullptr);
    return out;
}

int PendingCount(const std::vector<const engine::Texture*>& textures) {
    int n = 0;
    for (const engine::Texture* t : textures)
        n += !t || t->pending() ? 1 : 0;
    return n;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

class StartupArtTest : public SceneFixture {
  protected:
    // Made in the background, but with no worker: nothing is made ahead of its use.
    void NoWorkers() {
        settings.art.mode = art::ArtLoader::Mode::Background;
        settings.art.threads = 0;
    }
    // A window's way of making pictures (two workers, the disk cache in `data`), on the start screen.
    art::ArtLoader* LaunchWithWorkers(const TempDir& data) {
        settings.dealAtLaunch = false;
        settings.art.mode = art::ArtLoader::Mode::Background;
        settings.art.threads = 2;
        Launch([&](engine::AppOptions& o) { o.dataDir = data.path().string(); });
        return FindArtLoader(app().scene());
    }
    const DeckSkin& Deck() const { return *t().spriteSetter->skin; }
    engine::HeadlessAudioBackend& Audio() {
        return static_cast<engine::HeadlessAudioBackend&>(app().runtime().audio().backend());
    }
    // Steps until the first deal starts; returns how many faces were still to come as it started.
    int StepUntilTheDealStarts() {
        int pendingAtStart = -1;
        auto started = t().gameController->OnGameStarted.SubscribeScoped(
            [&] { pendingAtStart = PendingCount(DeckTextures(Deck())); });
        for (int i = 0; i < 120 && pendingAtStart < 0; ++i)
            app().Step();
        EXPECT_GE(pendingAtStart, 0) << "no deal started";
        app().Step(2);
        return pendingAtStart;
    }
    bool Played(const std::string& clip) {
        for (const auto& r : Audio().history())
            if (r.clip == clip)
                return true;
        return false;
    }
};

// The back comes from a worker; when none has made it yet, the deal's start makes it (the few ms a
// worker would still need) rather than showing a back still to come. A face is made when first shown:
// once the table is drawn, the faces of the cards showing them are there and the others are not.
TEST_F(StartupArtTest, ADealWaitsForItsBackAndEachFaceComesWhenFirstShown) {
    NoWorkers();
    Launch();
    ASSERT_EQ(PendingCount(DeckTextures(Deck())), 52) << "before the deal: nothing made ahead";
    ASSERT_TRUE(Deck().backSprite);
    StepUntilTheDealStarts();
    EXPECT_FALSE(Deck().backSprite->texture->pending());
    Settle();
    TempDir dir;
    ASSERT_TRUE(app().runtime().SaveScreenshot((dir / "dealt.png").string()));
    int shown = 0;
    for (const Card* card : t().cardManager->GetCards()) {
        ASSERT_TRUE(card->cardSprite);
        const bool faceUp = card->cardPicture->sprite() == card->cardSprite;
        EXPECT_EQ(card->cardSprite->texture->pending(), !faceUp) << card->object().name();
        shown += faceUp ? 1 : 0;
    }
    EXPECT_GE(shown, 7);
    EXPECT_EQ(PendingCount(DeckTextures(Deck())), 52 - shown);
}

TEST_F(StartupArtTest, ASoundStillToComeIsNotPlayedWhileHeadlessOnesAreMadeWhenPlayed) {
    NoWorkers();
    Launch();
    StepUntilTheDealStarts();
    EXPECT_FALSE(Played("dealStart")) << "no worker made it: skipped, never waited for";

    settings.art = {};  // headless default: made by its first reader
    Launch();
    StepUntilTheDealStarts();
    EXPECT_TRUE(Played("dealStart"));
}

// With a window, the workers make the deck ahead but leave it on disk (the start screen shows no card);
// pressing play has them read the back before the deal, which then waits for nothing.
TEST_F(StartupArtTest, MadeAheadTheDeckWaitsOnDiskUntilPlayIsPressed) {
    TempDir data;
    art::ArtLoader* loader = LaunchWithWorkers(data);
    ASSERT_NE(loader, nullptr);
    const auto handOverFor = [&](const std::function<bool()>& until) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!until() && std::chrono::steady_clock::now() < end) {
            loader->HandOver(64);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    };
    app().Step(2);  // the workers start once the first frame is shown
    handOverFor([&] { return !loader->busy(); });
    const std::vector<const engine::Texture*> faces = DeckTextures(Deck());
    EXPECT_EQ(PendingCount(faces), 52);
    std::size_t held = 0;
    for (const engine::Texture* face : faces)
        held += face->cpuBytes();
    EXPECT_EQ(held, 0u);

    app().Step(5);
    TapButton("guest");
    app().Step(2);
    TapButton("play");
    const engine::Texture* back = Deck().backSprite->texture.get();
    handOverFor([&] { return !back->pending(); });
    EXPECT_FALSE(back->pending()) << "the back is read back by the workers, no frame needed";
    EXPECT_EQ(PendingCount(faces), 52) << "the faces wait on disk until shown";
    EXPECT_EQ(StepUntilTheDealStarts(), 52);
    Settle();
}

// The start screen's logo (2 MB uploaded) leaves memory once the table shows, and is read back as it
// was when the start screen shows again.
TEST_F(StartupArtTest, TheLogoLeavesMemoryWhileTheTableShowsAndComesBackAsItWas) {
    TempDir data;
    art::ArtLoader* loader = LaunchWithWorkers(data);
    ASSERT_NE(loader, nullptr);
    ASSERT_NE(m().screens.logo, nullptr);
    const std::shared_ptr<engine::Texture> logo = m().screens.logo->sprite()->texture;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    app().Step(2);  // the workers start, and store the start screen's pictures
    while (!loader->cache().HoldsPicture("logo 960x560") && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const std::vector<std::uint8_t> drawn = logo->pixels();
    ASSERT_FALSE(drawn.empty());

    PlayFromStartScreen();
    app().Step(2);
    EXPECT_TRUE(logo->pending()) << "left memory";
    EXPECT_EQ(logo->cpuBytes(), 0u);

    m().screens.startScreen->ShowStartScreen(false);
    app().Step(2);
    ASSERT_TRUE(app().runtime().SaveScreenshot((data / "start.png").string()));
    EXPECT_FALSE(logo->pending()) << "drawn again";
    EXPECT_TRUE(logo->pixels() == drawn);
}

// With a window, the workers start only once the first frame is shown, so that the renderer and the
// first frame have the cores to themselves: until then nothing is made ahead (a card face, say).
TEST_F(StartupArtTest, WorkersStartOnceTheFirstFrameIsShown) {
    TempDir data;
    art::ArtLoader* loader = LaunchWithWorkers(data);
    ASSERT_NE(loader, nullptr);
    const std::filesystem::path ace = loader->cache().EntryPath(
        "cardFace 0 0 0 " + std::to_string(art::kCardWidth) + "x" + std::to_string(art::kCardHeight));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(std::filesystem::exists(ace)) << "made before the first frame";
    app().Step(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(std::filesystem::exists(ace)) << "made while the first frame was drawn";
    app().Step(1);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!std::filesystem::exists(ace) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(std::filesystem::exists(ace)) << "the workers made the deck once the first frame was shown";
}

// Headless, a picture nothing shows is never made: the start screen draws none of the faces.
TEST_F(StartupArtTest, HeadlessTheStartScreenMakesNoFace) {
    settings.dealAtLaunch = false;
    Launch();
    app().Step(10);
    TempDir dir;
    ASSERT_TRUE(app().runtime().SaveScreenshot((dir / "start.png").string()));
    EXPECT_EQ(PendingCount(DeckTextures(Deck())), 52);
}

// Headless, the start screen's own pictures (logo, button icons, table spots) wait for a reader too: a
// start that reads none draws and stores none, and the screenshot that reads them shows the same start
// screen as pictures made at once with workers beside, from a cold cache and then from a warm one.
TEST_F(StartupArtTest, HeadlessTheStartScreenDrawsItsPicturesOnlyWhenRead) {
    settings.dealAtLaunch = false;
    TempDir shots;
    const auto shoot = [&](const std::string& name, const std::filesystem::path& data) {
        Launch([&](engine::AppOptions& o) { o.dataDir = data.string(); });
        app().Step(10);
        const auto cache = data / "cache";
        const bool drewAny = std::filesystem::exists(cache) && !std::filesystem::is_empty(cache);
        const std::filesystem::path file = shots / (name + ".png");
        EXPECT_TRUE(app().runtime().SaveScreenshot(file.string()));
        EXPECT_TRUE(std::filesystem::exists(cache) && !std::filesystem::is_empty(cache)) << name;
        return std::make_pair(drewAny, ReadFile(file));
    };
    TempDir onDemandData;
    const auto [drewBeforeTheShot, onDemand] = shoot("onDemand", onDemandData.path());
    EXPECT_FALSE(drewBeforeTheShot) << "a start nothing reads draws nothing";
    ASSERT_FALSE(onDemand.empty());

    settings.art.mode = art::ArtLoader::Mode::Background;
    settings.art.threads = 2;
    TempDir data;
    EXPECT_TRUE(shoot("coldAtOnce", data.path()).second == onDemand);
    EXPECT_TRUE(shoot("warmAtOnce", data.path()).second == onDemand);
}

// The same table drawn from pictures made on worker threads, on demand, and loaded from the cache of
// an earlier start is the same picture, pixel for pixel.
TEST_F(StartupArtTest, WorkersOnDemandAndTheCacheDrawTheSameTable) {
    TempDir shots;
    TempDir data;
    const auto shoot = [&](const std::string& name, bool sharedData) {
        if (sharedData)
            Launch([&](engine::AppOptions& o) { o.dataDir = data.path().string(); });
        else
            Launch();
        Settle();
        const std::filesystem::path file = shots / (name + ".png");
        EXPECT_TRUE(app().runtime().SaveScreenshot(file.string()));
        return ReadFile(file);
    };
    const std::string onDemand = shoot("onDemand", false);
    settings.art.mode = art::ArtLoader::Mode::Background;
    settings.art.threads = 2;
    const std::string workers = shoot("workers", true);  // a cold cache: drawn and stored
    ASSERT_FALSE(onDemand.empty());
    EXPECT_TRUE(onDemand == workers);
    EXPECT_FALSE(std::filesystem::is_empty(data / "cache"));
    settings.art = {};
    const std::string cached = shoot("cached", true);  // a warm one
    EXPECT_TRUE(onDemand == cached);
}

}  // namespace
