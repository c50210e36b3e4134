/*
 * Exercises the art loader: pictures and sounds are asked for by key together with a job that
 * makes them, and the tests check who runs that job (a worker, the first reader or the asking
 * call), where the result is kept, and when a texture stops being pending. Many tests share one
 * job that draws two card faces and counts its runs, so a needless redraw shows as a wrong count.
 * A second loader over the same temporary folder plays the part of the next program start.
 * Background work is awaited by polling with a two second limit, so a result that never comes ends
 * the wait and fails a later expectation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "art/ArtLoader.h"
#include "art/CardPictures.h"
#include "art/SoundBank.h"
#include "support/TempDir.h"

namespace art::test {
namespace {

using Mode = ArtLoader::Mode;

// Textures are asked for at the size the faces are drawn at; one test stores a face two pixels
// wider on purpose, to get a cache entry that does not fit.
constexpr int kW = 60, kH = 84;

// Expected pixels are drawn afresh for a comparison, so the tests rely on CardFace giving the same
// bytes each time for the same rank and size.
Image Face(int rank) {
    return CardFace(Suit::Spades, rank, kW, kH);
}

// Two pictures made by one job, counting how often it runs.
struct CountedPictures {
    // The job copies this pointer, not the struct, so the count stays valid however long a texture
    // or worker holds the job. It is atomic because workers run the job on their own threads.
    std::shared_ptr<std::atomic<int>> draws = std::make_shared<std::atomic<int>>(0);
    // The lists line up by position: index 0 is "ace" with Face(0), index 1 is "two" with Face(1).
    // One run returns both images, so making the pair raises the count by one, not two.
    std::vector<std::shared_ptr<engine::Texture>> Ask(ArtLoader& loader) const {
        return loader.PicturesLater({"ace", "two"}, {{kW, kH}, {kW, kH}},
                                    [draws = draws] {
                                        ++*draws;
                                        return std::vector<Image>{Face(0), Face(1)};
                                    },
                                    {"ace", "two"});
    }
};

// Gives a new cache object at each call over the same folder, so what a later object finds was
// really left on disk by an earlier one.
std::shared_ptr<const ArtCache> CacheIn(const TempDir& dir) {
    return std::make_shared<const ArtCache>(dir.path());
}

// An empty path stands for having no folder at all: the loader then has nothing but memory to keep
// pictures in.
std::shared_ptr<const ArtCache> NoCache() {
    return std::make_shared<const ArtCache>(std::filesystem::path{});
}

std::size_t CpuBytes(const std::vector<std::shared_ptr<engine::Texture>>& textures) {
    std::size_t bytes = 0;
    for (const auto& texture : textures)
        bytes += texture->cpuBytes();
    return bytes;
}

// Steps "frames" (hand-overs) until nothing is pending, for at most two seconds.
void HandOverUntilDone(ArtLoader& loader) {
    // Running out of time is not reported here: the loop just ends, and the caller's own
    // expectations on busy() or pending() have to catch it. The steady clock keeps the limit right
    // if the system time is changed.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (loader.busy() && std::chrono::steady_clock::now() < until) {
        loader.HandOver(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// With no disk to hold them (no cache, or one that cannot be written), the pictures workers make
// are kept and handed over as drawn.
TEST(ArtLoaderTest, WorkersMakeLaterPicturesAndTheFramesHandThemOverAsDrawn) {
    TempDir dir;
    const std::filesystem::path notAFolder = dir / "file";
    // A regular file stands where the cache's parent folder would have to be, so "file/cache" can
    // never be created and storing fails. The temporary stream closes at the end of this
    // statement, before the path is used.
    std::ofstream(notAFolder) << "x";
    for (const std::shared_ptr<const ArtCache>& cache :
         {NoCache(), std::make_shared<const ArtCache>(notAFolder / "cache")}) {
        SCOPED_TRACE(cache->folder().string());
        ArtLoader loader(cache, Mode::Background, 2);
        const CountedPictures pictures;
        const std::vector<std::shared_ptr<engine::Texture>> textures = pictures.Ask(loader);
        ASSERT_EQ(textures.size(), 2u);
        EXPECT_EQ(textures[0]->width(), kW);
        EXPECT_EQ(textures[0]->height(), kH);
        EXPECT_EQ(textures[1]->name, "two");

        HandOverUntilDone(loader);
        EXPECT_FALSE(loader.busy());
        EXPECT_FALSE(textures[0]->pending());
        EXPECT_FALSE(textures[1]->pending());
        // Two workers and two textures, yet a single run: the pair is one job, and a second worker
        // must not start it again.
        EXPECT_EQ(*pictures.draws, 1);
        EXPECT_TRUE(textures[0]->pixels() == Face(0).rgba);
        EXPECT_TRUE(textures[1]->pixels() == Face(1).rgba);
    }
}

// What workers make ahead and the cache holds is not kept in memory: each texture stays pending until
// its first read, which reads it back (cold start: drawn and stored; warm start: checked and left).
TEST(ArtLoaderTest, PicturesMadeAheadWaitOnDiskUntilTheirFirstRead) {
    TempDir dir;
    const CountedPictures pictures;
    // The folder and the counter outlive both passes while the loader does not: the first pass
    // fills the folder, the second finds it filled. Swapping or separating the passes would break
    // the final count of 1.
    for (const char* start : {"cold", "warm"}) {
        SCOPED_TRACE(start);
        ArtLoader loader(CacheIn(dir), Mode::Background, 2);
        const std::vector<std::shared_ptr<engine::Texture>> textures = pictures.Ask(loader);
        HandOverUntilDone(loader);
        EXPECT_FALSE(loader.busy()) << "nothing left to hand over";
        // Not busy and still pending go together here: pending says the pixels are not in memory,
        // not that work is left to do.
        EXPECT_TRUE(textures[0]->pending());
        EXPECT_TRUE(textures[1]->pending());
        EXPECT_EQ(CpuBytes(textures), 0u);
        EXPECT_TRUE(textures[1]->pixels() == Face(1).rgba);
        // Both pictures came from one job but have an entry each, so reading index 1 must not
        // bring index 0 into memory with it.
        EXPECT_TRUE(textures[0]->pending()) << "read one by one";
        EXPECT_TRUE(textures[0]->pixels() == Face(0).rgba);
        EXPECT_EQ(*pictures.draws, 1) << "drawn at the cold start only";
    }
}

// An entry removed or damaged after its picture was left on disk: the reader draws it again (never a
// blank picture) and stores it again.
TEST(ArtLoaderTest, APictureLeftOnDiskWhoseEntryWentIsDrawnAgain) {
    for (const bool damage : {false, true}) {
        SCOPED_TRACE(damage ? "damaged" : "removed");
        TempDir dir;
        ArtLoader loader(CacheIn(dir), Mode::Background, 1);
        const CountedPictures pictures;
        const auto textures = pictures.Ask(loader);
        HandOverUntilDone(loader);
        ASSERT_TRUE(textures[0]->pending());
        const std::filesystem::path entry = loader.cache().EntryPath("ace");
        if (damage) {
            // Opened for reading as well as writing, since opening for output alone would empty
            // the file. The stream closes at the end of this block, so the changed byte is on disk
            // before the texture is read.
            std::fstream file(entry, std::ios::in | std::ios::out | std::ios::binary);
            file.seekg(-3, std::ios::end);
            const char byte = static_cast<char>(file.get());
            file.seekp(-3, std::ios::end);
            // Inverting all bits gives a different byte whatever was there, for example 0x00
            // becomes 0xff. The file keeps its length, so the damage can be noticed by content
            // alone.
            file.put(static_cast<char>(~byte));
        } else {
            std::filesystem::remove(entry);
        }
        EXPECT_TRUE(textures[0]->pixels() == Face(0).rgba);
        // The first run was the worker's, the second is this reader's, because the entry could no
        // longer be used.
        EXPECT_EQ(*pictures.draws, 2);
        // Looked up without any waiting, so the reader must have stored the new entry by the time
        // pixels() returned.
        const std::optional<Image> stored = loader.cache().LoadPicture("ace");
        ASSERT_TRUE(stored.has_value());
        EXPECT_TRUE(stored->rgba == Face(0).rgba);
        EXPECT_TRUE(textures[1]->pixels() == Face(1).rgba) << "its neighbour read back as it was";
        EXPECT_EQ(*pictures.draws, 2);
    }
}

// At a warm start the workers only look at the entries' headers, reading no pixels: an entry damaged
// since is found by the picture's first reader, which draws it again.
TEST(ArtLoaderTest, AWarmStartsWorkersReadNoPixelsAndADamagedEntryIsDrawnByItsReader) {
    TempDir dir;
    const CountedPictures pictures;
    {
        ArtLoader cold(CacheIn(dir), Mode::Background, 1);
        pictures.Ask(cold);
        // The entries must be complete before the file is damaged below; Finish and the end of
        // this block see to that, and the count of 1 confirms the job ran.
        cold.Finish();
    }
    ASSERT_EQ(*pictures.draws, 1);
    {
        // Damaged between the two loaders, so the warm one meets the bad entry from its start. The
        // changed byte is the last in the file, which leaves the length and the header as they
        // were.
        std::fstream file(CacheIn(dir)->EntryPath("two"), std::ios::in | std::ios::out | std::ios::binary);
        file.seekg(-1, std::ios::end);
        const char last = static_cast<char>(file.get());
        file.seekp(-1, std::ios::end);
        file.put(static_cast<char>(~last));
    }
    ArtLoader warm(CacheIn(dir), Mode::Background, 1);
    const auto textures = pictures.Ask(warm);
    HandOverUntilDone(warm);
    EXPECT_EQ(*pictures.draws, 1) << "the workers drew nothing";
    EXPECT_TRUE(textures[1]->pending());
    // The check that fails comes with this read, not with the workers' look at the header: the
    // count goes from 1 to 2 here and stays there when the undamaged neighbour is read.
    EXPECT_TRUE(textures[1]->pixels() == Face(1).rgba);
    EXPECT_EQ(*pictures.draws, 2);
    EXPECT_TRUE(textures[0]->pixels() == Face(0).rgba);
    EXPECT_EQ(*pictures.draws, 2);
}

// A use coming soon: pictures left on disk are read back by the workers and handed over, and pictures
// not made yet are kept once made; the others stay on disk.
TEST(ArtLoaderTest, APrefetchHandsOverOnlyTheTexturesAskedFor) {
    TempDir dir;
    const CountedPictures pictures;
    // Both passes use one folder, so the job runs in the first pass alone and the total stays at
    // 1. What differs is the moment of the prefetch: after the workers have dealt with the
    // pictures, or while they are still held back.
    for (const bool madeBefore : {true, false}) {
        SCOPED_TRACE(madeBefore ? "left on disk" : "not made yet");
        ArtLoader loader(CacheIn(dir), Mode::Background, 2);
        // Held before the pictures are asked for; otherwise a worker could get to them before the
        // prefetch is known, and the outcome would depend on timing.
        if (!madeBefore)
            loader.HoldWorkers(true);
        const auto textures = pictures.Ask(loader);
        if (madeBefore)
            HandOverUntilDone(loader);
        // Prefetch takes plain pointers; the vector above keeps the textures alive while the
        // request is worked on.
        loader.Prefetch({textures[1].get()});
        loader.HoldWorkers(false);
        HandOverUntilDone(loader);
        EXPECT_FALSE(textures[1]->pending());
        EXPECT_GT(textures[1]->cpuBytes(), 0u);
        if (madeBefore) {
            EXPECT_TRUE(textures[0]->pending()) << "not asked for: still on disk";
        }
        EXPECT_TRUE(textures[0]->pixels() == Face(0).rgba);
        EXPECT_TRUE(textures[1]->pixels() == Face(1).rgba);
    }
    EXPECT_EQ(*pictures.draws, 1);
}

TEST(ArtLoaderTest, AHandOverGivesAtMostItsCountInTheOrderAskedFor) {
    TempDir dir;
    {
        ArtLoader idle(CacheIn(dir), Mode::Background, 0);
        const engine::SpriteRef sprite = idle.SpriteLater(
            "ace", {kW, kH}, [] { return Face(0); }, "ace");
        // Gives a worker that should not exist time to show itself; checking at once could pass
        // simply because nothing had run yet.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(idle.HandOver(8), 0) << "no worker: nothing is made ahead";
        EXPECT_TRUE(sprite->texture->pending());
    }
    ArtLoader loader(NoCache(), Mode::Background, 1);  // kept in memory, so each is handed over
    std::vector<engine::SpriteRef> sprites;
    // The keys differ ("face 0" to "face 2") while the last argument is the same for all three.
    // The rank is captured by value because the job may run on a worker after the loop variable
    // has changed.
    for (int rank = 0; rank < 3; ++rank)
        sprites.push_back(loader.SpriteLater(
            "face " + std::to_string(rank), {kW, kH}, [rank] { return Face(rank); }, "face"));
    int given = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // HandOver returns how many it gave, and 0 while the worker is still drawing, so the loop
    // polls instead of counting on three calls.
    while (given < 3 && std::chrono::steady_clock::now() < until) {
        const int now = loader.HandOver(1);
        EXPECT_LE(now, 1);
        given += now;
        if (now == 1) {
            // The running total doubles as the index: after the first hand-over given is 1 and
            // sprites[0] must be filled, after the second sprites[1].
            EXPECT_FALSE(sprites[static_cast<std::size_t>(given - 1)]->texture->pending()) << "in order";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(given, 3);
    EXPECT_FALSE(loader.busy());
}

TEST(ArtLoaderTest, APendingPictureReadBeforeAnyWorkerStartedItIsDrawnByItsReader) {
    TempDir dir;
    ArtLoader loader(CacheIn(dir), Mode::Background, 1);
    // With the workers held before the request, the read below is certain to come first and has to
    // make the picture itself.
    loader.HoldWorkers(true);
    const CountedPictures pictures;
    const auto textures = pictures.Ask(loader);
    EXPECT_TRUE(textures[1]->pending());
    EXPECT_TRUE(textures[1]->pixels() == Face(1).rgba) << "read: drawn on the spot, never blank";
    loader.HoldWorkers(false);
    HandOverUntilDone(loader);
    // The reader's run made both faces, so neither the released worker nor this read may run the
    // job again.
    EXPECT_TRUE(textures[0]->pixels() == Face(0).rgba);
    EXPECT_EQ(*pictures.draws, 1) << "one job, made once";
}

// A picture no longer shown (an advert closed) leaves memory when the cache holds it, and comes back
// from there; with nothing but memory to hold it, or headless, it stays.
TEST(ArtLoaderTest, AnUnloadedPictureIsReadBackFromTheCache) {
    TempDir dir;
    const CountedPictures pictures;
    {
        // Without workers the reading thread does everything, including the store: the cache must
        // hold the picture as soon as pixels() returns, or Unload would refuse it.
        ArtLoader loader(CacheIn(dir), Mode::Background, 0);
        const auto textures = pictures.Ask(loader);
        EXPECT_FALSE(loader.Unload(*textures[0])) << "still pending";
        EXPECT_TRUE(textures[0]->pixels() == Face(0).rgba);
        EXPECT_TRUE(loader.Unload(*textures[0]));
        EXPECT_TRUE(textures[0]->pending());
        EXPECT_EQ(textures[0]->cpuBytes(), 0u);
        EXPECT_TRUE(textures[0]->pixels() == Face(0).rgba);
        EXPECT_EQ(*pictures.draws, 1) << "read back, not drawn again";
        // Same size and same pixels as a picture of the loader's, so the refusal must rest on
        // where the texture came from, not on what it shows.
        const auto other = engine::Texture::FromPixels(kW, kH, Face(0).rgba);
        EXPECT_FALSE(loader.Unload(*other)) << "not the loader's";
    }
    {
        // A picture made now comes back the same way, and is drawn again once its entry went.
        int draws = 0;
        const auto draw = [&draws] {
            ++draws;
            return Face(2);
        };
        ArtLoader loader(CacheIn(dir), Mode::Background, 1);
        const std::shared_ptr<engine::Texture> now =
            loader.SpriteNow("three", {kW, kH}, draw, "three")->texture;
        // SpriteNow gives a filled texture at once but leaves storing it to the worker. Until the
        // entry exists Unload would refuse, so wait for it.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!loader.cache().HoldsPicture("three") && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // The order matters: the first pass needs the entry and puts the pixels back in memory,
        // which lets the second pass unload them again before removing the entry.
        for (const bool entryGone : {false, true}) {
            SCOPED_TRACE(entryGone ? "entry gone" : "entry there");
            ASSERT_TRUE(loader.Unload(*now));
            EXPECT_TRUE(now->pending());
            if (entryGone)
                std::filesystem::remove(loader.cache().EntryPath("three"));
            EXPECT_TRUE(now->pixels() == Face(2).rgba);
            EXPECT_EQ(draws, entryGone ? 2 : 1);
        }
    }
    // Two separate reasons to refuse: background mode without a cache, then on-demand mode with
    // one. In the second case the folder already holds both pictures from above, so the mode alone
    // decides.
    for (const bool headless : {false, true}) {
        ArtLoader loader(headless ? CacheIn(dir) : NoCache(), headless ? Mode::OnDemand : Mode::Background,
                         0);
        const auto textures = pictures.Ask(loader);
        EXPECT_TRUE(textures[1]->pixels() == Face(1).rgba);
        EXPECT_FALSE(loader.Unload(*textures[1]));
        EXPECT_FALSE(textures[1]->pending());
    }
}

TEST(ArtLoaderTest, OnDemandMakesOnlyWhatIsReadAndLaterStartsLoadIt) {
    TempDir dir;
    const CountedPictures pictures;
    {
        ArtLoader loader(CacheIn(dir), Mode::OnDemand);
        const auto textures = pictures.Ask(loader);
        EXPECT_EQ(loader.HandOver(8), 0);
        EXPECT_EQ(*pictures.draws, 0) << "nothing read: nothing drawn";
        EXPECT_TRUE(textures[0]->pixels() == Face(0).rgba);
        // Reading one texture runs the shared job once; reading its neighbour next must find its
        // picture already made.
        EXPECT_EQ(*pictures.draws, 1);
        EXPECT_TRUE(textures[1]->pixels() == Face(1).rgba);
        EXPECT_EQ(*pictures.draws, 1);
    }
    {
        ArtLoader loader(CacheIn(dir), Mode::OnDemand);
        const auto textures = pictures.Ask(loader);
        EXPECT_TRUE(textures[0]->pixels() == Face(0).rgba);
        EXPECT_TRUE(textures[1]->pixels() == Face(1).rgba);
        EXPECT_EQ(*pictures.draws, 1) << "the second start loads them from the cache";
    }
    {
        ArtLoader loader(CacheIn(dir), Mode::OnDemand);
        int draws = 0;
        // Asks by the key the pictures were stored under by PicturesLater, so both ways of asking
        // share entries. The job has its own counter, which must stay at 0.
        const Image now = loader.PictureNow("ace", [&] {
            ++draws;
            return Face(0);
        });
        EXPECT_EQ(draws, 0);
        EXPECT_TRUE(now.rgba == Face(0).rgba);
    }
}

TEST(ArtLoaderTest, APictureOfAnotherSizeInTheCacheIsDrawnAgain) {
    TempDir dir;
    // The entry is sound but 62 pixels wide where 60 are asked for. Taking it would give the
    // texture pixels that do not fit its size, so it has to count as missing.
    CacheIn(dir)->StorePicture("ace", CardFace(Suit::Spades, 0, kW + 2, kH));
    ArtLoader loader(CacheIn(dir), Mode::OnDemand);
    const CountedPictures pictures;
    const auto textures = pictures.Ask(loader);
    EXPECT_TRUE(textures[0]->pixels() == Face(0).rgba);
    EXPECT_EQ(*pictures.draws, 1);
}

TEST(ArtLoaderTest, PicturesNowAreStoredForTheNextStartByTheWorkers) {
    TempDir dir;
    {
        ArtLoader loader(CacheIn(dir), Mode::Background, 1);
        // The image comes straight back to the caller; the store is checked only after the loader
        // is gone, through a fresh cache object.
        const Image drawn = loader.PictureNow("ace", [] { return Face(0); });
        EXPECT_TRUE(drawn.rgba == Face(0).rgba);
    }  // the workers finish every store before they go
    const std::optional<Image> stored = CacheIn(dir)->LoadPicture("ace");
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->rgba == Face(0).rgba);
}

TEST(ArtLoaderTest, ASoundNotMadeYetIsNotReadyUntilHandedOver) {
    TempDir dir;
    // No workers, so the clip cannot become ready between the request and the first expectation.
    // Finish then has to make and hand over the sound itself.
    ArtLoader loader(CacheIn(dir), Mode::Background, 0);
    const engine::AudioClipRef clip = loader.SoundLater("sound coin", "coin", SoundFrames(Sound::Coin),
                                                        [] { return Synthesize(Sound::Coin); });
    EXPECT_FALSE(clip->ready());
    EXPECT_EQ(clip->name, "coin");
    EXPECT_EQ(clip->frames(), SoundFrames(Sound::Coin));
    loader.Finish();
    EXPECT_TRUE(clip->ready());
    // The expected clip goes through the same conversion from float, so the comparison is between
    // converted samples.
    const auto expected = engine::AudioClip::FromFloat("coin", 1, Synthesize(Sound::Coin));
    EXPECT_TRUE(std::ranges::equal(clip->samples(), expected->samples()));
}

// At a warm start a sound the cache holds stays there: the clip is ready at once, and its first play
// reads its samples (made again should the entry have gone since).
TEST(ArtLoaderTest, AWarmStartsSoundsWaitOnDiskUntilFirstPlayed) {
    TempDir dir;
    std::atomic<int> made{0};
    const auto synthesize = [&made] {
        ++made;
        return Synthesize(Sound::Coin);
    };
    {
        ArtLoader cold(CacheIn(dir), Mode::Background, 1);
        // The returned clip is dropped: this start serves only to leave the entry in the folder.
        cold.SoundLater("sound coin", "coin", SoundFrames(Sound::Coin), synthesize);
        cold.Finish();
    }
    ASSERT_EQ(made, 1);
    const auto expected = engine::AudioClip::FromFloat("coin", 1, Synthesize(Sound::Coin));
    for (const bool entryGone : {false, true}) {
        SCOPED_TRACE(entryGone ? "entry gone" : "entry there");
        ArtLoader warm(CacheIn(dir), Mode::Background, 1);
        // A new loader and clip in each pass, since a clip that has been played already has its
        // samples and would not notice a missing entry.
        const engine::AudioClipRef clip =
            warm.SoundLater("sound coin", "coin", SoundFrames(Sound::Coin), synthesize);
        HandOverUntilDone(warm);
        EXPECT_TRUE(clip->ready());
        EXPECT_EQ(clip->frames(), SoundFrames(Sound::Coin));
        // Removed after the loader has accepted the entry and called the clip ready, so the first
        // play must cope with its loss by making the sound again.
        if (entryGone)
            std::filesystem::remove(warm.cache().EntryPath("sound coin"));
        EXPECT_EQ(made, 1) << "not read nor made yet";
        EXPECT_TRUE(std::ranges::equal(clip->samples(), expected->samples()));
        EXPECT_EQ(made, entryGone ? 2 : 1);
    }
}

TEST(ArtLoaderTest, OnDemandASoundIsMadeByItsFirstReaderAndItsLengthIsKnownWithout) {
    TempDir dir;
    ArtLoader loader(CacheIn(dir), Mode::OnDemand);
    std::atomic<int> made{0};
    const engine::AudioClipRef clip = loader.SoundLater("sound win", "win", SoundFrames(Sound::Win), [&made] {
        ++made;
        return Synthesize(Sound::Win);
    });
    // On demand a clip counts as ready before it is made, because whoever reads it first makes it;
    // in background mode an unmade sound is not ready.
    EXPECT_TRUE(clip->ready());
    EXPECT_DOUBLE_EQ(clip->duration(),
                     static_cast<double>(SoundFrames(Sound::Win)) / engine::AudioClip::kSampleRate);
    EXPECT_EQ(made, 0) << "the length alone does not make it";
    EXPECT_EQ(clip->samples().size(), SoundFrames(Sound::Win));
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(CacheIn(dir)->LoadSound("sound win", 1).has_value());
}

// Clips report SoundFrames before their samples exist, so a change to how a sound is made must
// keep its stated length in step.
TEST(ArtLoaderTest, EverySoundsLengthIsKnownBeforeItIsMade) {
    for (int i = 0; i < kSoundCount; ++i) {
        const Sound sound = static_cast<Sound>(i);
        EXPECT_EQ(Synthesize(sound).size(), SoundFrames(sound)) << SoundName(sound);
    }
}

TEST(ArtLoaderTest, ASoundBankWithALoaderHandsOutItsClips) {
    TempDir dir;
    ArtLoader loader(CacheIn(dir), Mode::OnDemand);
    // The bank is given a pointer to the loader, which is declared first and so outlives it.
    SoundBank bank(&loader);
    const engine::AudioClipRef tick = bank.Clip(Sound::RouletteTick);
    EXPECT_EQ(bank.Clip("rouletteTick"), tick) << "made once, shared";
    EXPECT_EQ(tick->name, "rouletteTick");
    const auto expected = engine::AudioClip::FromFloat("tick", 1, Synthesize(Sound::RouletteTick));
    EXPECT_TRUE(std::ranges::equal(tick->samples(), expected->samples()));
}

// Quitting early leaves what nobody started to its first reader: a texture outliving the loader still
// gets its picture.
TEST(ArtLoaderTest, APictureNobodyStartedIsStillMadeAfterTheLoaderWent) {
    TempDir dir;
    std::vector<std::shared_ptr<engine::Texture>> textures;
    const CountedPictures pictures;
    {
        ArtLoader loader(CacheIn(dir), Mode::Background, 1);
        // Held so that no worker can start the job before the loader is destroyed; the textures
        // live outside this block and go on without it.
        loader.HoldWorkers(true);
        textures = pictures.Ask(loader);
    }
    EXPECT_TRUE(textures[0]->pending());
    // The loader no longer exists here, so a pending texture must carry all it needs to get its
    // picture and may not reach back into the loader.
    EXPECT_TRUE(textures[0]->pixels() == Face(0).rgba);
}

}  // namespace
}  // namespace art::test
