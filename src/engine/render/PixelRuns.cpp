/*
 * Packs RGBA pixels into 32-bit words by run length and unpacks them again. Each piece starts with
 * a header word: the top bit marks a run and the low 31 bits hold the pixel count. A run is
 * followed by its one pixel, a copy by all of its pixels. Walk splits the picture into pieces for
 * packing, while PixelRunReader keeps its place between reads, so a picture can be unpacked in
 * portions of any size.
 */
#include "engine/render/PixelRuns.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine {

namespace {

constexpr std::uint32_t kRunBit = 0x80000000u;
constexpr std::size_t kMaxCount = 0x7fffffffu;
// Shorter runs cost no less than copying their pixels.
constexpr std::size_t kMinRun = 3;

std::uint32_t PixelAt(const std::uint8_t* rgba, std::size_t i) {
    std::uint32_t p;
    // memcpy keeps the four bytes in memory order and needs no alignment of the source; unpacking
    // copies them back the same way.
    std::memcpy(&p, rgba + i * 4, 4);
    return p;
}

// Walks the pixels as the packing sees them: run(count, pixel) for runs, copy(start, count) for the
// pixels kept as they are.
template <typename Run, typename Copy>
void Walk(const std::uint8_t* rgba, std::size_t n, Run run, Copy copy) {
    std::size_t copyStart = 0, i = 0;
    while (i < n) {
        const std::uint32_t p = PixelAt(rgba, i);
        std::size_t j = i + 1;
        // The limit keeps the count out of the header's run bit; a longer run continues as another
        // piece.
        while (j < n && j - i < kMaxCount && PixelAt(rgba, j) == p)
            ++j;
        if (j - i >= kMinRun) {
            // Pixels waiting to be copied must go out before the run to keep picture order. For a
            // a b b b b, the pair is too short for a run, so this gives copy(0, 2) and then run(4,
            // b): five words for six pixels.
            for (std::size_t s = copyStart; s < i; s += kMaxCount)
                copy(s, std::min(kMaxCount, i - s));
            run(j - i, p);
            copyStart = j;
        }
        // After a short run copyStart stays behind, so those pixels join the next copy.
        i = j;
    }
    for (std::size_t s = copyStart; s < n; s += kMaxCount)
        copy(s, std::min(kMaxCount, n - s));
}

}  // namespace

std::vector<std::uint32_t> PackPixelRuns(const std::vector<std::uint8_t>& rgba) {
    // Bytes after the last whole pixel are dropped.
    const std::size_t n = rgba.size() / 4;
    const std::uint8_t* data = rgba.data();
    // Counted first so the words are allocated once, at their size.
    std::size_t words = 0;
    Walk(
        data, n, [&](std::size_t, std::uint32_t) { words += 2; },
        [&](std::size_t, std::size_t count) { words += 1 + count; });
    std::vector<std::uint32_t> out;
    out.reserve(words);
    Walk(
        data, n,
        [&](std::size_t count, std::uint32_t p) {
            out.push_back(kRunBit | static_cast<std::uint32_t>(count));
            out.push_back(p);
        },
        [&](std::size_t start, std::size_t count) {
            out.push_back(static_cast<std::uint32_t>(count));
            const std::size_t at = out.size();
            out.resize(at + count);
            std::memcpy(out.data() + at, data + start * 4, count * 4);
        });
    return out;
}

// Reads the next header and leaves _word at a copy's first pixel, or past a run's single pixel.
// Returns false at the end of the words or when a piece claims more than remains.
bool PixelRunReader::NextPiece() {
    if (_word >= _packed.size())
        return false;
    const std::uint32_t word = _packed[_word++];
    _left = word & ~kRunBit;
    _run = (word & kRunBit) != 0;
    if (_run) {
        if (_word >= _packed.size())
            return false;
        _pixel = _packed[_word++];
    } else if (_left > _packed.size() - _word) {
        return false;
    }
    return true;
}

bool PixelRunReader::Read(std::size_t count, std::uint8_t* out) {
    while (count > 0) {
        if (_left == 0) {
            if (!NextPiece())
                return false;
            // Goes round again because a piece may hold zero pixels.
            continue;
        }
        const std::size_t take = std::min(count, _left);
        if (_run) {
            for (std::size_t k = 0; k < take; ++k)
                std::memcpy(out + k * 4, &_pixel, 4);
        } else {
            std::memcpy(out, _packed.data() + _word, take * 4);
            _word += take;
        }
        _left -= take;
        count -= take;
        out += take * 4;
    }
    return true;
}

// True only when every word has been used and no pixel is left over; empty pieces at the end are
// stepped over.
bool PixelRunReader::Finished() {
    while (_left == 0 && _word < _packed.size()) {
        if (!NextPiece() || _left > 0)
            return false;
    }
    return _left == 0 && _word == _packed.size();
}

bool UnpackPixelRuns(const std::vector<std::uint32_t>& packed, std::size_t pixelCount, std::uint8_t* out) {
    PixelRunReader reader(packed);
    // The data must hold exactly pixelCount pixels. On failure, out may already be partly written.
    return reader.Read(pixelCount, out) && reader.Finished();
}

bool UnpackPixelRuns(const std::vector<std::uint32_t>& packed, std::size_t pixelCount,
                     std::vector<std::uint8_t>& rgba) {
    // Unpacks into a separate buffer so that rgba keeps its old contents on failure.
    std::vector<std::uint8_t> out(pixelCount * 4);
    if (!UnpackPixelRuns(packed, pixelCount, out.data()))
        return false;
    rgba = std::move(out);
    return true;
}

}  // namespace engine
