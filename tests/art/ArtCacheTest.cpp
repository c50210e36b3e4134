/*
 * Exercises the picture and sound cache on real files, with a temporary folder for each test that
 * touches the disk. The tests store entries, then change the file, the key, the version or the
 * conditions for writing, and check that a load gives back exactly what was stored or nothing.
 * Files are reached through EntryPath, so damage can be done behind the cache's back. A card face
 * and a felt background stand for pictures that pack well and pictures that do not.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "art/ArtCache.h"
#include "art/CardPictures.h"
#include "art/SoundBank.h"
#include "art/TablePictures.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "support/TempDir.h"

namespace art::test {
namespace {

Image Drawn() {
    return CardFace(Suit::Hearts, 11, 80, 112);  // a queen: text, pips and a figure
}

// With the error code a folder that cannot be opened yields an empty list instead of an exception.
std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        names.push_back(entry.path().filename().string());
    return names;
}

int WarningsIn(const engine::LogCapture& log) {
    int n = 0;
    for (const auto& line : log.lines())
        n += line.level == engine::LogLevel::Warning ? 1 : 0;
    return n;
}

TEST(ArtCacheTest, AStoredPictureLoadsByteForByteAsDrawnAndOnlyUnderItsOwnKey) {
    TempDir dir;
    // The subfolder is not made here, so the first store has to create it.
    const ArtCache cache(dir / "cache");
    const Image drawn = Drawn();
    EXPECT_FALSE(cache.LoadPicture("queen").has_value()) << "nothing stored yet";
    cache.StorePicture("queen", drawn);

    // A second cache object on the same folder shows that the picture comes from the disk and not
    // from memory held by the first.
    const std::optional<Image> loaded = ArtCache(dir / "cache").LoadPicture("queen");
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->width, drawn.width);
    EXPECT_EQ(loaded->height, drawn.height);
    EXPECT_TRUE(loaded->rgba == drawn.rgba);
    // Drawing is deterministic: what a later start loads is what it would have drawn.
    EXPECT_TRUE(loaded->rgba == Drawn().rgba);

    EXPECT_FALSE(cache.LoadPicture("king").has_value());
    // The key exists, so this miss has to come from the kind of entry.
    EXPECT_FALSE(cache.LoadSound("queen", 1).has_value()) << "a picture is no sound";
}

// Flat pictures are kept packed, grainy ones raw: both come back as drawn.
TEST(ArtCacheTest, FlatAndGrainyPicturesBothComeBackAsDrawnAndFlatOnesTakeLessRoom) {
    TempDir dir;
    const ArtCache cache(dir.path());
    const Image flat = Drawn();
    const Image grainy = TableBackground(TableStyle::GreenFelt, 64, 64);
    cache.StorePicture("flat", flat);
    cache.StorePicture("grainy", grainy);
    EXPECT_TRUE(cache.LoadPicture("flat")->rgba == flat.rgba);
    EXPECT_TRUE(cache.LoadPicture("grainy")->rgba == grainy.rgba);
    EXPECT_LT(std::filesystem::file_size(cache.EntryPath("flat")), flat.Bytes() / 2);
    // Raw pixels plus the entry's own header make the file larger than the picture itself.
    EXPECT_GT(std::filesystem::file_size(cache.EntryPath("grainy")), grainy.Bytes());
}

// A picture stored as its texture holds it (packed words, or raw pixels when packing does not pay) loads
// as drawn, both ways; one whose words or pixels do not fit the size given is refused.
TEST(ArtCacheTest, APreparedPictureIsStoredAsHeldAndLoadsAsDrawn) {
    TempDir dir;
    const ArtCache cache(dir.path());
    const Image flat = Drawn();
    const Image grainy = TableBackground(TableStyle::GreenFelt, 64, 64);
    // Both pictures go under the same key, so the second round also shows that a store replaces an
    // entry held in the other form.
    for (const Image* image : {&flat, &grainy}) {
        const engine::Texture::Prepared prepared =
            engine::Texture::Prepare(image->width, image->height, image->rgba);
        // The comparison of addresses picks the expectation: packed words for the flat picture,
        // none for the grainy one.
        EXPECT_EQ(prepared.packed.empty(), image == &grainy);
        ASSERT_TRUE(cache.StorePrepared("picture", image->width, image->height, prepared));
        const std::optional<Image> loaded = cache.LoadPicture("picture");
        ASSERT_TRUE(loaded.has_value());
        EXPECT_EQ(loaded->width, image->width);
        EXPECT_TRUE(loaded->rgba == image->rgba);
        // One column too many no longer matches the prepared data. The check after the loop makes
        // sure that neither refusal left a file behind.
        EXPECT_FALSE(cache.StorePrepared("wrong", image->width + 1, image->height, prepared));
    }
    EXPECT_FALSE(std::filesystem::exists(cache.EntryPath("wrong")));
}

// Whether a picture is held is told by the entry's header alone: its size and kind count, its pixels
// are not read (so a damaged payload still counts, and only loading it refuses it).
TEST(ArtCacheTest, WhetherAPictureIsHeldIsToldByItsHeader) {
    TempDir dir;
    const ArtCache cache(dir.path());
    const Image drawn = Drawn();
    cache.StorePicture("queen", drawn);
    cache.StoreSound("coin", 1, {0, 16384});
    EXPECT_TRUE(cache.HoldsPicture("queen", drawn.width, drawn.height));
    EXPECT_TRUE(cache.HoldsPicture("queen"));
    EXPECT_FALSE(cache.HoldsPicture("queen", drawn.width + 1, drawn.height));
    EXPECT_FALSE(cache.HoldsPicture("king"));
    EXPECT_FALSE(cache.HoldsPicture("coin")) << "a sound is no picture";

    // Opening for both reading and writing keeps the contents, so a single byte can be changed in
    // place.
    std::fstream file(cache.EntryPath("queen"), std::ios::in | std::ios::out | std::ios::binary);
    file.seekg(-1, std::ios::end);
    const char last = static_cast<char>(file.get());
    // Reading the byte moved the position past it, and a file stream needs a seek between a read
    // and a write anyway.
    file.seekp(-1, std::ios::end);
    // Inverting all the bits guarantees a different byte whatever was there, while the length and
    // the header stay as they were.
    file.put(static_cast<char>(~last));
    file.close();
    EXPECT_TRUE(cache.HoldsPicture("queen", drawn.width, drawn.height));
    EXPECT_FALSE(cache.LoadPrepared("queen", drawn.width, drawn.height).has_value());
    EXPECT_FALSE(ArtCache(dir.path(), 12345).HoldsPicture("queen")) << "another art version";
}

TEST(ArtCacheTest, ASoundRoundTripsWithItsChannels) {
    TempDir dir;
    const ArtCache cache(dir.path());
    // Converted to 16-bit samples before storing, so the comparison after loading can be exact.
    const std::vector<std::int16_t> samples = engine::AudioClip::ToInt16(Synthesize(Sound::Coin));
    cache.StoreSound("coin", 1, samples);
    const std::optional<std::vector<std::int16_t>> loaded = cache.LoadSound("coin", 1);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_TRUE(*loaded == samples);
    // The channel count must match too: a sound stored with one channel is not handed out as two.
    EXPECT_FALSE(cache.LoadSound("coin", 2).has_value());
}

// A stale entry (another art version) or a damaged one is not used; storing the thing again replaces it.
TEST(ArtCacheTest, StaleOrDamagedEntriesAreNotUsedAndAreReplacedByTheNextStore) {
    const Image drawn = Drawn();
    struct Case {
        const char* name;
        // A plain function pointer, which only lambdas without captures convert to.
        void (*spoil)(const std::filesystem::path& entry);
        bool otherVersion;
    };
    const auto rewrite = [](const std::filesystem::path& entry, auto change) {
        std::ifstream in(entry, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        in.close();
        change(bytes);
        std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes;
    };
    // Static, so the lambdas in the table can use it without capturing it and still convert to the
    // function pointer in Case.
    static const auto kRewrite = rewrite;
    // The damage covers the middle of the file, the header at byte 20, and the length in both
    // directions: 7 bytes short, 2 bytes over, and nothing at all. Each flip uses XOR with a set
    // bit, so the byte is sure to change.
    const Case cases[] = {
        {"another art version", [](const std::filesystem::path&) {}, true},
        {"one pixel bit flipped",
         [](const std::filesystem::path& e) { kRewrite(e, [](std::string& b) { b[b.size() / 2] ^= 0x10; }); },
         false},
        {"header size changed",
         [](const std::filesystem::path& e) { kRewrite(e, [](std::string& b) { b[20] ^= 0x01; }); }, false},
        {"cut short",
         [](const std::filesystem::path& e) { kRewrite(e, [](std::string& b) { b.resize(b.size() - 7); }); },
         false},
        {"longer", [](const std::filesystem::path& e) { kRewrite(e, [](std::string& b) { b += "xx"; }); },
         false},
        {"empty", [](const std::filesystem::path& e) { kRewrite(e, [](std::string& b) { b.clear(); }); },
         false},
        {"a folder in its place",
         [](const std::filesystem::path& e) {
             // The file has to go first, because a folder cannot be created under a name that a
             // file holds.
             std::filesystem::remove(e);
             std::filesystem::create_directory(e);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const ArtCache old(dir.path(), 1);
        // In the first case the file is left untouched and only the reader's version differs, 2
        // against the stored 1.
        const ArtCache current(dir.path(), c.otherVersion ? 2 : 1);
        old.StorePicture("queen", drawn);
        // Shows that the entry was good before it was spoiled, so the miss below is due to the
        // damage.
        ASSERT_TRUE(old.LoadPicture("queen").has_value());
        c.spoil(current.EntryPath("queen"));
        EXPECT_FALSE(current.LoadPicture("queen").has_value());

        if (std::filesystem::is_directory(current.EntryPath("queen")))
            continue;  // not replaceable; a store fails (see below) and the picture is drawn each start
        current.StorePicture("queen", drawn);
        const std::optional<Image> again = current.LoadPicture("queen");
        ASSERT_TRUE(again.has_value());
        EXPECT_TRUE(again->rgba == drawn.rgba);
    }
}

// Another key's file under this key's name (a hash collision, a file copied by hand) is not this key's.
TEST(ArtCacheTest, AnEntryOfAnotherKeyUnderThisNameIsNotUsed) {
    TempDir dir;
    const ArtCache cache(dir.path());
    cache.StorePicture("queen", Drawn());
    // The file stays intact and only its name changes, so the key has to be checked against the
    // entry's contents and not just its path.
    std::filesystem::rename(cache.EntryPath("queen"), cache.EntryPath("king"));
    EXPECT_FALSE(cache.LoadPicture("king").has_value());
}

TEST(ArtCacheTest, AnUnwritableFolderCostsOneLogLineAndNothingElse) {
    TempDir dir;
    // A plain file on the path makes creating the folder fail even for a user whom permissions
    // would not stop.
    std::ofstream(dir / "cache") << "a file where the folder should be";
    const ArtCache cache(dir / "cache" / "pictures");
    engine::LogCapture log;
    cache.StorePicture("queen", Drawn());
    cache.StorePicture("king", Drawn());
    cache.StoreSound("coin", 1, {0, 16384});
    // Three stores fail, two pictures and a sound, yet they share a single warning.
    EXPECT_EQ(WarningsIn(log), 1) << "said once";
    ASSERT_FALSE(log.lines().empty());
    EXPECT_NE(log.lines()[0].text.find("cannot be written"), std::string::npos) << log.lines()[0].text;
    EXPECT_FALSE(cache.LoadPicture("queen").has_value());
}

// A disk that fills up mid-write (here: a file size limit, which fails the write the same way) leaves
// no partial entry and no temporary file behind.
TEST(ArtCacheTest, AFullDiskLeavesNoPartialOrTemporaryFile) {
    TempDir dir;
    const ArtCache cache(dir.path());
    engine::LogCapture log;
    struct rlimit before {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Exceeding the limit raises SIGXFSZ, which ends the process by default; ignored, it lets the
    // write fail with an error that the cache can handle.
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = before;
    // Lowering the soft limit alone leaves the hard one in place, so the old value can be restored
    // without special rights.
    small.rlim_cur = 4096;  // far less than the picture
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    cache.StorePicture("queen", Drawn());
    // The limit holds for the whole process, so it is lifted before the checks and before the
    // second store, which needs the room.
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, oldHandler);

    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(FilesIn(dir.path()).empty()) << FilesIn(dir.path()).front();
    EXPECT_EQ(WarningsIn(log), 1);
    EXPECT_FALSE(cache.LoadPicture("queen").has_value());
    cache.StorePicture("queen", Drawn());  // room again: stored
    EXPECT_TRUE(cache.LoadPicture("queen").has_value());
}

TEST(ArtCacheTest, WithoutAFolderNothingIsReadOrWritten) {
    // An empty path switches the cache off. That is a normal state and no failure, hence the check
    // that nothing is logged.
    const ArtCache cache{std::filesystem::path{}};
    EXPECT_FALSE(cache.enabled());
    engine::LogCapture log;
    cache.StorePicture("queen", Drawn());
    EXPECT_FALSE(cache.LoadPicture("queen").has_value());
    EXPECT_TRUE(log.lines().empty());
}

TEST(ArtCacheTest, LeftoversOfCutStoresAreRemoved) {
    TempDir dir;
    const ArtCache cache(dir.path());
    cache.StorePicture("queen", Drawn());
    const std::string entry = cache.EntryPath("queen").filename().string();
    // Imitates a store cut off before its end: the entry's name with a temporary suffix.
    std::ofstream(dir / (entry + ".tmp-123-4")) << "cut";
    cache.RemoveLeftovers();
    // Comparing the whole listing checks both sides at once: the leftover is gone and the finished
    // entry is still there.
    EXPECT_EQ(FilesIn(dir.path()), std::vector<std::string>{entry});
}

TEST(ArtCacheTest, TheChecksumSeesEveryBitAndEveryLength) {
    std::vector<unsigned char> bytes(1000);
    // The factor 31 is odd, so the low byte takes all 256 values before it repeats; index 9, for
    // instance, gives 279 - 256 = 23.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 31);
    const std::uint64_t sum = Checksum64(bytes.data(), bytes.size());
    EXPECT_EQ(sum, Checksum64(bytes.data(), bytes.size())) << "repeatable";
    // The places include the first and the last byte, where a loop over blocks would most easily
    // miss something.
    for (std::size_t at :
         {std::size_t{0}, std::size_t{7}, std::size_t{500}, std::size_t{995}, std::size_t{999}}) {
        for (int bit = 0; bit < 8; ++bit) {
            bytes[at] ^= static_cast<unsigned char>(1 << bit);
            EXPECT_NE(Checksum64(bytes.data(), bytes.size()), sum) << at << " " << bit;
            // The same XOR again restores the byte, so each round differs from the reference by
            // exactly one bit.
            bytes[at] ^= static_cast<unsigned char>(1 << bit);
        }
    }
    // Prefixes of 990 to 999 bytes hold the same leading data, so a differing sum shows that the
    // missing tail counts.
    for (std::size_t n = 990; n < 1000; ++n)
        EXPECT_NE(Checksum64(bytes.data(), n), sum) << n;
    EXPECT_NE(Checksum64(bytes.data(), bytes.size(), 1), sum) << "the seed counts";
}

}  // namespace
}  // namespace art::test
