#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "art/Image.h"
#include "engine/render/Texture.h"

namespace art {

// Bump whenever drawing or synthesis code changes what it makes: every entry written before is then
// stale and is made again (and replaced) on its next use.
constexpr std::uint32_t kArtCodeVersion = 1;

// Drawn pictures and synthesized sounds kept on disk between starts, one file per entry in a folder
// of their own ("cache/" in the data folder). An entry is named by a hash of its key (what it is and
// every parameter it was made with: "face classic 0 3 160x224"), and holds a short header (the art
// version it was made by, its kind and size, its key in full) followed by the pixels (raw, or packed
// when that halves them) or samples and a checksum of both, so loading is one read and a sum.
//
// An entry of another art version, another key, a wrong size or checksum is not used: the caller
// makes the thing again and stores it over the old one. Stores write a temporary file and rename it
// into place, so a reader never sees a partial entry; a store that fails (a full disk, a folder that
// cannot be written) removes its temporary file and says so in one log line the first time, then
// keeps quiet: the cache only saves time, it never fails anything. Safe to use from several threads.
class ArtCache {
  public:
    // An empty folder turns the cache off (nothing is read or written).
    explicit ArtCache(std::filesystem::path folder, std::uint64_t version = CurrentVersion());

    // kArtCodeVersion together with the drawing library's version (its output is part of the art).
    static std::uint64_t CurrentVersion();

    const std::filesystem::path& folder() const { return _folder; }
    bool enabled() const { return !_folder.empty(); }

    std::optional<Image> LoadPicture(std::string_view key) const;
    // The picture as a texture takes it: still packed when stored packed, so loading it is a read and a
    // sum. Nothing when missing, damaged, or (for a positive width) not of this size.
    std::optional<engine::Texture::Prepared> LoadPrepared(std::string_view key, int width = 0,
                                                          int height = 0) const;
    // True when the entry is on disk now (false with the cache off or a store that failed).
    bool StorePicture(std::string_view key, const Image& image) const;
    // The same for a picture already made ready for its texture (width x height), stored as it is held:
    // packed words are written as they are, not unpacked and packed again.
    bool StorePrepared(std::string_view key, int width, int height,
                       const engine::Texture::Prepared& pixels) const;
    // Whether a picture of this key and size (any size for width 0) is on disk, by its header alone:
    // the pixels are neither read nor checked (LoadPrepared does that, and refuses a damaged one).
    bool HoldsPicture(std::string_view key, int width = 0, int height = 0) const;
    // Whether a sound of this key, channel count and length is on disk, by its header alone.
    bool HoldsSound(std::string_view key, int channels, std::size_t frames) const;
    // Mono or stereo 16-bit samples, as the clip that plays them holds them.
    std::optional<std::vector<std::int16_t>> LoadSound(std::string_view key, int channels) const;
    void StoreSound(std::string_view key, int channels, const std::vector<std::int16_t>& samples) const;

    // The file an entry lives in (for tests).
    std::filesystem::path EntryPath(std::string_view key) const;

    // Removes the temporary files of stores cut short by a crash. Only while no other process uses the
    // folder (the data folder's lock is held).
    void RemoveLeftovers() const;

  private:
    // A picture is kept run-length packed (engine/render/PixelRuns.h) when that halves it, as drawn
    // pictures with their flat areas mostly are.
    // Sounds were once stored as float samples (2); those entries are no longer read, and are
    // replaced by 16-bit ones on their next store.
    enum class Kind : std::uint32_t { Picture = 1, PackedPicture = 3, Sound16 = 4 };
    // What an entry's header says of it.
    struct Entry {
        Kind kind{};
        std::uint32_t a = 0, b = 0;  // picture: width, height; sound: channels, frames
        std::size_t bytes = 0;       // of the payload
        std::uint64_t checksum = 0;  // the header's, of the whole entry
        // The checksum of the header and the key, which the payload's continues (see ArtCache.cpp).
        std::uint64_t sumBeforePayload = 0;
    };
    // Opens the entry of this key and reads its header and key: the descriptor, positioned at the
    // payload, or -1 for a missing, stale, foreign or cut one.
    int OpenEntry(std::string_view key, Entry& entry) const;
    // The header of the entry of this key, the file closed again; none for a missing, stale, foreign or
    // cut one (its payload is neither read nor checked).
    std::optional<Entry> EntryHeader(std::string_view key) const;
    // Where a payload is read to: a buffer of entry.bytes for an entry the caller takes, else null.
    using PayloadBuffer = std::function<void*(const Entry& entry)>;
    // Reads a valid entry of this key into the buffer `into` gives. False for a missing, stale, foreign
    // or damaged one, or one `into` refused (the buffer's contents are then not to be used).
    bool Load(std::string_view key, const PayloadBuffer& into) const;
    // Whether a picture entry has a plausible size and payload (and this size, for a positive width).
    static bool PictureFits(const Entry& entry, int width, int height);
    // Whether a sound entry is of 16-bit samples in this many channels, its payload as long as it says.
    static bool SoundFits(const Entry& entry, int channels);
    bool Store(std::string_view key, Kind kind, std::uint32_t a, std::uint32_t b, const void* payload,
               std::size_t bytes) const;
    void ReportStoreFailure(const std::string& why) const;

    std::filesystem::path _folder;
    std::uint64_t _version;
    mutable std::atomic<bool> _reported{false};
};

// A 64-bit checksum of a buffer (several lanes of multiply and rotate; quick enough that a cache entry
// costs far less to check than to draw). Equal buffers give equal sums on every run.
std::uint64_t Checksum64(const void* data, std::size_t bytes, std::uint64_t seed = 0);

}  // namespace art
