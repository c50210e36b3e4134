#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class TextAlign;

// White text with straight alpha, RGBA8, rows top to bottom.
struct RasterizedText {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Renders UTF-8 text in DejaVu Sans (or Sans Bold) at a pixel size; '\n' breaks lines, which line up
// by the alignment's horizontal part. The fonts are opened once per process and shared. Returns false
// (after one logged error per cause) when the font cannot be used or the text renders to nothing.
bool RasterizeText(const std::string& text, int pixelSize, bool bold, TextAlign align, RasterizedText& out);

// Opens the fonts now rather than at the first text drawn: a thread that has time to spare while the
// window is set up takes it off the first frame. Any thread, while no text is rasterized elsewhere.
void OpenFonts();

}  // namespace engine
