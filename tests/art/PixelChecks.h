#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "art/Image.h"

// Pixel counting shared by the picture tests.
namespace art::test {

// Counts the pixels of the rectangle (x0, y0)-(x1, y1) (exclusive ends) that satisfy `pred`.
inline int CountPixels(const Image& image, int x0, int y0, int x1, int y1,
                       const std::function<bool(const std::uint8_t*)>& pred) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (pred(image.At(x, y)))
                ++n;
        }
    }
    return n;
}
inline int CountPixels(const Image& image, const std::function<bool(const std::uint8_t*)>& pred) {
    return CountPixels(image, 0, 0, image.width, image.height, pred);
}

// Strongly red ink (the hearts and diamonds colour), not pink shading or skin.
inline bool IsRedInk(const std::uint8_t* p) {
    return p[3] > 200 && p[0] > 170 && p[1] < 90 && p[2] < 90;
}
inline bool IsOpaque(const std::uint8_t* p) {
    return p[3] == 255;
}
inline bool IsVisible(const std::uint8_t* p) {
    return p[3] > 0;
}

inline std::string Bytes(const Image& image) {
    return {image.rgba.begin(), image.rgba.end()};
}

}  // namespace art::test
