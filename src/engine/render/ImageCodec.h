#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Pictures from and to file bytes (PNG and JPEG), for pictures that come over the network or go out to
// a server. Safe to call from any thread; every call works on its own data.
namespace engine {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // RGBA8, straight alpha, rows top to bottom
};

enum class ImageFileFormat { Png, Jpeg };

// Decodes PNG or JPEG bytes. False, with `error` set, for bytes that are no such picture (or empty).
bool DecodeImage(std::span<const std::uint8_t> bytes, RgbaImage& out, std::string& error);

// Encodes a picture; `quality` (1..100) applies to JPEG. False, with `error` set, on failure.
bool EncodeImage(const RgbaImage& image, ImageFileFormat format, std::vector<std::uint8_t>& out,
                 std::string& error, int quality = 90);

}  // namespace engine
