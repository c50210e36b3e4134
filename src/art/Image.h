#pragma once

#include <cstdint>
#include <vector>

namespace art {

// A picture made by our own drawing code: RGBA8, straight (not premultiplied) alpha, rows top to
// bottom. Plain data, so the drawing code does not depend on the renderer.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes

    bool Empty() const { return width <= 0 || height <= 0 || rgba.empty(); }
    std::size_t Bytes() const { return rgba.size(); }
    // Pointer to the 4 bytes of pixel (x, y); no bounds check.
    const std::uint8_t* At(int x, int y) const {
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
};

// An ARGB colour packed as 0xAARRGGBB, the form every drawing call here takes.
using Argb = std::uint32_t;

}  // namespace art
