#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class DrawList;

// Image files, implemented by the desktop backend's image library (backends/sdl/SdlImageFiles.cpp).

// Reads an image file into straight RGBA8 rows (top to bottom). False (with a log line) on failure.
bool LoadImageRgba(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba);

// Replays a draw list into a software renderer on a surface of the given size and writes it as a PNG.
// Needs no display. False (with a log line) on failure.
bool SaveDrawListPng(const DrawList& list, Color background, int width, int height, const std::string& path);

}  // namespace engine
