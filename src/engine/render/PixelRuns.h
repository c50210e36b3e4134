#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Run-length packing of RGBA8 pixels, for pictures kept in memory but not in use. Drawn pictures are
// mostly flat areas (a card's white face, a panel's fill, clear corners), and a run of one colour
// packs into two words; every other pixel is kept as it is. Lossless.
//
// The words: a word with the top bit set is a run of (word & 0x7fffffff) copies of the pixel in the
// next word; any other word w is followed by w pixels as they are.
std::vector<std::uint32_t> PackPixelRuns(const std::vector<std::uint8_t>& rgba);

// Unpacks into `rgba` (pixelCount * 4 bytes). False, leaving `rgba` alone, when the words are not a
// packing of exactly that many pixels.
bool UnpackPixelRuns(const std::vector<std::uint32_t>& packed, std::size_t pixelCount,
                     std::vector<std::uint8_t>& rgba);
// The same into `out`, pixelCount * 4 bytes the caller owns (a buffer reused between pictures). False
// when the words are not a packing of exactly that many pixels; `out` is then partly written.
bool UnpackPixelRuns(const std::vector<std::uint32_t>& packed, std::size_t pixelCount, std::uint8_t* out);

// Unpacks the words a piece at a time, in order: a picture uploaded in bands of rows needs only a band's
// pixels unpacked at once. Keeps a reference to `packed`, which must outlive it and stay unchanged.
class PixelRunReader {
  public:
    explicit PixelRunReader(const std::vector<std::uint32_t>& packed) : _packed(packed) {}
    // The next `count` pixels into `out` (count * 4 bytes the caller owns). False when the words end or
    // are not a packing; `out` is then partly written.
    bool Read(std::size_t count, std::uint8_t* out);
    // Whether every word has been read (empty pieces at the end count as read).
    bool Finished();

  private:
    bool NextPiece();

    const std::vector<std::uint32_t>& _packed;
    std::size_t _word = 0;  // the next word to read
    std::size_t _left = 0;  // pixels left in the current piece
    bool _run = false;      // the current piece repeats _pixel; otherwise its pixels follow
    std::uint32_t _pixel = 0;
};

}  // namespace engine
