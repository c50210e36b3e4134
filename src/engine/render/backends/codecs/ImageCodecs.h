#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/ImageCodec.h"

// PNG through libpng and JPEG through libjpeg, on bytes in memory. Every call works on its own data and
// keeps nothing between calls, so any thread may use them at once. Failures return the reason as text
// (empty on success) and never leave a half-made picture behind.
namespace engine::codecs {

// Larger pictures are refused before any pixel memory is taken: a few header bytes of outside input
// must not be able to ask for gigabytes.
constexpr int kMaxSide = 16384;
constexpr std::size_t kMaxPixels = std::size_t{1} << 25;  // 32 Mpx, 128 MB as RGBA

bool LooksLikePng(std::span<const std::uint8_t> bytes);
bool LooksLikeJpeg(std::span<const std::uint8_t> bytes);

// Why a picture of this size is refused (a fixed text), or null when it is not.
const char* SizeProblem(std::uint64_t width, std::uint64_t height);

std::string DecodePng(std::span<const std::uint8_t> bytes, RgbaImage& out);
std::string DecodeJpeg(std::span<const std::uint8_t> bytes, RgbaImage& out);

// `rgba` holds `height` rows of `width` RGBA8 pixels, `stride` bytes apart.
std::string EncodePng(const std::uint8_t* rgba, int width, int height, std::size_t stride,
                      std::vector<std::uint8_t>& out);
// The alpha channel is dropped (JPEG has none); `quality` is 1..100.
std::string EncodeJpeg(const std::uint8_t* rgba, int width, int height, std::size_t stride, int quality,
                       std::vector<std::uint8_t>& out);

}  // namespace engine::codecs
