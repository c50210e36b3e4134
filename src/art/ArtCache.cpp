/*
 * Keeps finished pictures and sounds on disk, one file per key, so that they can be read back
 * instead of made again. Storing joins a header, the key and the payload, and writes them in one
 * atomic step. Loading opens the file, compares the header and key with what is expected, asks the
 * caller for a buffer, fills it and checks the sum. A mismatch at any of these steps counts as a
 * miss, not an error. The picture and sound methods are thin layers that choose the payload's form
 * and check its size.
 */
#include "art/ArtCache.h"

#include <cairo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/PixelRuns.h"
#include "engine/system/AtomicFile.h"

namespace art {
namespace {

// Has no terminating zero, so it is compared and copied by its size, never as a string.
constexpr char kMagic[8] = {'S', 'O', 'L', 'A', 'R', 'T', '0', '1'};

// What an entry starts with; the key's bytes and the payload follow.
struct Header {
    char magic[8];
    std::uint64_t version;
    std::uint32_t kind;
    std::uint32_t a;  // picture: width; sound: channels
    std::uint32_t b;  // picture: height; sound: frames
    std::uint32_t keyBytes;
    std::uint64_t payloadBytes;
    std::uint64_t checksum;  // of the header (this field zero), the key and the payload
};
// 8 + 8 + 4 * 4 + 8 + 8 = 48, so the struct has no padding. This matters because its raw bytes are
// both written to the file and summed.
static_assert(sizeof(Header) == 48);

// A bound on what is read: the largest picture the game draws is far smaller.
constexpr std::uint64_t kMaxPayloadBytes = 64u * 1024 * 1024;
// Also the size of the key buffer in OpenEntry; Store refuses longer keys too.
constexpr std::size_t kMaxKeyBytes = 1024;

// `r` must be from 1 to 63: with 0 the right shift would be by 64, which is undefined.
std::uint64_t Rotl(std::uint64_t v, int r) {
    return (v << r) | (v >> (64 - r));
}

// Both are odd, so multiplying by them modulo 2^64 loses no information. Changing either changes
// file names and checksums, and existing entries are no longer found.
constexpr std::uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr std::uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;

std::uint64_t Mix(std::uint64_t lane, std::uint64_t word) {
    return Rotl(lane + word * kPrime2, 31) * kPrime1;
}

// An entry's checksum covers its header (the checksum field zero), its key and its payload, in that
// order; the sum of the first two seeds the payload's, so a payload can be checked as it is read.
std::uint64_t SumBeforePayload(Header header, std::string_view key) {
    // The header was passed by value, so the caller's checksum field is untouched.
    header.checksum = 0;
    return Checksum64(key.data(), key.size(), Checksum64(&header, sizeof header));
}

std::uint64_t EntryChecksum(const Header& header, std::string_view key, const void* payload,
                            std::size_t bytes) {
    return Checksum64(payload, bytes, SumBeforePayload(header, key));
}

// Reads exactly `bytes` from the descriptor.
bool ReadExactly(int fd, void* into, std::size_t bytes) {
    auto* out = static_cast<char*>(into);
    while (bytes > 0) {
        // One read may return fewer bytes than asked, hence the loop. A signal just repeats the
        // call, while the end of the file before the last byte is a failure.
        const ssize_t n = ::read(fd, out, bytes);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        out += n;
        bytes -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

// Takes 32-byte blocks in four lanes, then whole 8-byte words, then single bytes: 45 bytes are one
// block, one word and five bytes. Words are read in the machine's byte order, and memcpy allows
// any alignment.
std::uint64_t Checksum64(const void* data, std::size_t bytes, std::uint64_t seed) {
    const auto* p = static_cast<const unsigned char*>(data);
    std::uint64_t lanes[4] = {seed + kPrime1 + kPrime2, seed + kPrime2, seed, seed - kPrime1};
    std::size_t i = 0;
    for (; i + 32 <= bytes; i += 32) {
        for (int l = 0; l < 4; ++l) {
            std::uint64_t word;
            std::memcpy(&word, p + i + static_cast<std::size_t>(l) * 8, 8);
            lanes[l] = Mix(lanes[l], word);
        }
    }
    // Different rotations make the result depend on which lane a word went through.
    std::uint64_t sum = Rotl(lanes[0], 1) + Rotl(lanes[1], 7) + Rotl(lanes[2], 12) + Rotl(lanes[3], 18);
    for (; i + 8 <= bytes; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, p + i, 8);
        sum = Rotl(sum ^ Mix(0, word), 27) * kPrime1 + kPrime2;
    }
    for (; i < bytes; ++i)
        sum = Rotl(sum ^ (p[i] * kPrime1), 11) * kPrime2;
    sum ^= bytes;
    // Final avalanche, so that a one-bit change moves every bit of the sum.
    sum ^= sum >> 33;
    sum *= kPrime2;
    sum ^= sum >> 29;
    sum *= kPrime1;
    sum ^= sum >> 32;
    return sum;
}

ArtCache::ArtCache(std::filesystem::path folder, std::uint64_t version)
    : _folder(std::move(folder)), _version(version) {}

// A new value turns older entries into misses. File names do not contain it, so storing a key
// again replaces its outdated file.
std::uint64_t ArtCache::CurrentVersion() {
    const std::uint64_t parts[] = {kArtCodeVersion, static_cast<std::uint64_t>(cairo_version()),
                                   sizeof(void*)};
    return Checksum64(parts, sizeof parts, 0x736f6c6974616972ull);
}

// Sixteen hex digits, the suffix and the final zero need 21 characters. Keys with equal sums would
// share a file; the full key inside tells them apart, and the last one stored stays.
std::filesystem::path ArtCache::EntryPath(std::string_view key) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.art",
                  static_cast<unsigned long long>(Checksum64(key.data(), key.size())));
    return _folder / name;
}

// On success the descriptor stands at the payload's first byte and the caller must close it;
// otherwise the result is -1. The payload itself is not checked here.
int ArtCache::OpenEntry(std::string_view key, Entry& entry) const {
    if (!enabled() || key.size() > kMaxKeyBytes)
        return -1;
    const std::filesystem::path path = EntryPath(key);
    // Non-blocking, so that opening a pipe of that name cannot hang; the check for a regular file
    // then turns it away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat info {};
    Header header{};
    char keyBytes[kMaxKeyBytes];
    // The order matters. The key length is compared before the key is read into the fixed buffer,
    // and the payload length is bounded before the sizes are added, so the sum cannot wrap. A
    // 20-byte key with 100 bytes of payload needs a file of exactly 48 + 20 + 100 = 168 bytes.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ReadExactly(fd, &header, sizeof header) &&
        std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 && header.version == _version &&
        header.keyBytes == key.size() && header.payloadBytes <= kMaxPayloadBytes &&
        static_cast<std::uint64_t>(info.st_size) == sizeof header + header.keyBytes + header.payloadBytes &&
        ReadExactly(fd, keyBytes, key.size()) && std::string_view(keyBytes, key.size()) == key) {
        entry.kind = static_cast<Kind>(header.kind);
        entry.a = header.a;
        entry.b = header.b;
        entry.bytes = static_cast<std::size_t>(header.payloadBytes);
        entry.checksum = header.checksum;
        entry.sumBeforePayload = SumBeforePayload(header, key);
        return fd;
    }
    ::close(fd);
    return -1;
}

// `into` sees the entry before any payload is read and returns room for `entry.bytes` bytes, or
// null to refuse it. After a false result the buffer may be partly filled or hold damaged data, so
// callers drop it.
bool ArtCache::Load(std::string_view key, const PayloadBuffer& into) const {
    Entry entry;
    const int fd = OpenEntry(key, entry);
    if (fd < 0)
        return false;
    void* buffer = into(entry);
    const bool ok = buffer && ReadExactly(fd, buffer, entry.bytes) &&
                    Checksum64(buffer, entry.bytes, entry.sumBeforePayload) == entry.checksum;
    ::close(fd);
    return ok;
}

// Reads no payload, so the Holds methods can say yes to an entry whose payload later fails its
// checksum in Load.
std::optional<ArtCache::Entry> ArtCache::EntryHeader(std::string_view key) const {
    Entry entry;
    const int fd = OpenEntry(key, entry);
    if (fd < 0)
        return std::nullopt;
    ::close(fd);
    return entry;
}

bool ArtCache::HoldsPicture(std::string_view key, int width, int height) const {
    const std::optional<Entry> entry = EntryHeader(key);
    return entry && PictureFits(*entry, width, height);
}

bool ArtCache::HoldsSound(std::string_view key, int channels, std::size_t frames) const {
    const std::optional<Entry> entry = EntryHeader(key);
    return entry && SoundFits(*entry, channels) && entry->b == frames;
}

// The bytes must match the counts: 2 channels and 1000 frames need 4000. The product is taken in
// std::size_t.
bool ArtCache::SoundFits(const Entry& entry, int channels) {
    return entry.kind == Kind::Sound16 && entry.a == static_cast<std::uint32_t>(channels) &&
           entry.bytes == static_cast<std::size_t>(entry.b) * entry.a * sizeof(std::int16_t);
}

// A width of 0 or less accepts any size, and the height is then ignored.
bool ArtCache::PictureFits(const Entry& entry, int width, int height) {
    if (entry.a == 0 || entry.b == 0 || entry.a > 16384 || entry.b > 16384)
        return false;
    if (width > 0 &&
        (entry.a != static_cast<std::uint32_t>(width) || entry.b != static_cast<std::uint32_t>(height)))
        return false;
    if (entry.kind == Kind::Picture)
        return entry.bytes == static_cast<std::size_t>(entry.a) * entry.b * 4;
    // A packed picture's length depends on its content, so only whole 4-byte words can be required
    // here; LoadPicture finds out whether they unpack to the right number of pixels.
    return entry.kind == Kind::PackedPicture && entry.bytes % 4 == 0 && entry.bytes > 0;
}

bool ArtCache::Store(std::string_view key, Kind kind, std::uint32_t a, std::uint32_t b, const void* payload,
                     std::size_t bytes) const {
    if (!enabled() || key.size() > kMaxKeyBytes)
        return false;
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.version = _version;
    header.kind = static_cast<std::uint32_t>(kind);
    header.a = a;
    header.b = b;
    header.keyBytes = static_cast<std::uint32_t>(key.size());
    header.payloadBytes = bytes;
    // Comes last, as the sum covers the other header fields.
    header.checksum = EntryChecksum(header, key, payload, bytes);

    std::string contents;
    contents.reserve(sizeof header + key.size() + bytes);
    contents.append(reinterpret_cast<const char*>(&header), sizeof header);
    contents.append(key);
    contents.append(static_cast<const char*>(payload), bytes);

    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    if (ec) {
        ReportStoreFailure("cannot make the folder: " + ec.message());
        return false;
    }
    const std::string error = engine::WriteFileAtomically(EntryPath(key), contents, engine::FileSync::Fast);
    if (!error.empty()) {
        ReportStoreFailure(error);
        return false;
    }
    return true;
}

void ArtCache::ReportStoreFailure(const std::string& why) const {
    // The exchange lets only the first failure through, even when several threads store at once,
    // so a read-only folder gives one warning per cache object.
    if (_reported.exchange(true))
        return;
    engine::Log::Warning("[Art] the picture and sound cache in " + _folder.string() + " cannot be written (" +
                         why + "); what it misses is made again at the next start");
}

// Fills either `rgba` or `packed`, according to the entry's kind, and returns nothing if the
// payload fails its check.
std::optional<engine::Texture::Prepared> ArtCache::LoadPrepared(std::string_view key, int width,
                                                                int height) const {
    engine::Texture::Prepared out;
    // Read straight into the buffer the texture keeps: no second copy of the picture is made.
    const bool ok = Load(key, [&](const Entry& entry) -> void* {
        if (!PictureFits(entry, width, height))
            return nullptr;
        out.width = static_cast<int>(entry.a);
        out.height = static_cast<int>(entry.b);
        if (entry.kind == Kind::Picture) {
            out.rgba.resize(entry.bytes);
            return out.rgba.data();
        }
        out.packed.resize(entry.bytes / 4);
        return out.packed.data();
    });
    if (!ok)
        return std::nullopt;
    return out;
}

std::optional<Image> ArtCache::LoadPicture(std::string_view key) const {
    std::optional<engine::Texture::Prepared> loaded = LoadPrepared(key);
    if (!loaded)
        return std::nullopt;
    Image image;
    // An empty `packed` means the pixels came raw and can be moved over.
    if (loaded->packed.empty()) {
        image.rgba = std::move(loaded->rgba);
    } else if (!engine::UnpackPixelRuns(
                   loaded->packed, static_cast<std::size_t>(loaded->width) * loaded->height, image.rgba)) {
        return std::nullopt;
    }
    image.width = loaded->width;
    image.height = loaded->height;
    return image;
}

bool ArtCache::StorePicture(std::string_view key, const Image& image) const {
    if (image.Empty() || !enabled())
        return false;
    const auto w = static_cast<std::uint32_t>(image.width), h = static_cast<std::uint32_t>(image.height);
    const std::vector<std::uint32_t> packed = engine::PackPixelRuns(image.rgba);
    // Packs only when that at least halves the size. A 100 x 100 picture has 40000 raw bytes, so
    // it is packed at 5000 words or fewer.
    if (packed.size() * 4 * 2 <= image.rgba.size())
        return Store(key, Kind::PackedPicture, w, h, packed.data(), packed.size() * 4);
    return Store(key, Kind::Picture, w, h, image.rgba.data(), image.rgba.size());
}

// Keeps the form it is given, without packing raw pixels. Packed ones must carry the same width
// and height as the arguments; raw ones are judged by their byte count alone.
bool ArtCache::StorePrepared(std::string_view key, int width, int height,
                             const engine::Texture::Prepared& pixels) const {
    if (width <= 0 || height <= 0 || !enabled())
        return false;
    const auto w = static_cast<std::uint32_t>(width), h = static_cast<std::uint32_t>(height);
    if (!pixels.packed.empty()) {
        if (pixels.width != width || pixels.height != height)
            return false;
        return Store(key, Kind::PackedPicture, w, h, pixels.packed.data(), pixels.packed.size() * 4);
    }
    if (pixels.rgba.size() != static_cast<std::size_t>(w) * h * 4)
        return false;
    return Store(key, Kind::Picture, w, h, pixels.rgba.data(), pixels.rgba.size());
}

std::optional<std::vector<std::int16_t>> ArtCache::LoadSound(std::string_view key, int channels) const {
    std::vector<std::int16_t> samples;
    const bool ok = Load(key, [&](const Entry& entry) -> void* {
        if (!SoundFits(entry, channels))
            return nullptr;
        samples.resize(entry.bytes / sizeof(std::int16_t));
        return samples.data();
    });
    if (!ok)
        return std::nullopt;
    return samples;
}

// Samples are interleaved by frame, and an incomplete last frame is dropped: 7 samples in 2
// channels are stored as 3 frames, 12 bytes. A failed write reaches the caller only through the
// log.
void ArtCache::StoreSound(std::string_view key, int channels,
                          const std::vector<std::int16_t>& samples) const {
    if (channels <= 0)
        return;
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    Store(key, Kind::Sound16, static_cast<std::uint32_t>(channels), static_cast<std::uint32_t>(frames),
          samples.data(), frames * static_cast<std::size_t>(channels) * sizeof(std::int16_t));
}

void ArtCache::RemoveLeftovers() const {
    if (enabled())
        engine::RemoveLeftoverTempFiles(_folder);
}

}  // namespace art
