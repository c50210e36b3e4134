#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class DrawList;

// A backend drawing with an SDL_Renderer made for the given SDL_Window* (passed as void* so no engine
// header needs SDL). Null (with a log line) when the renderer cannot be made.
//
// With releasePixels, a texture's CPU pixels are freed once the renderer holds its upload, so each
// picture is in memory once; they are read back from the renderer whenever asked for (Texture::pixels)
// and, for textures that outlive the backend, before it goes. Screenshots are drawn by the renderer
// itself. Pixels are kept when the renderer cannot draw into textures (no way to read them back).
std::unique_ptr<IRenderBackend> CreateSdlRenderBackend(void* sdlWindow, bool vsync = true,
                                                       bool releasePixels = true);

// Replays a draw list into an SDL software renderer on a surface of the given size and writes it as a
// PNG. Needs no display. False (with a log line) on failure.
bool SaveDrawListPng(const DrawList& list, Color background, int width, int height, const std::string& path);

// Reads an image file into straight RGBA8 rows (top to bottom). False (with a log line) on failure.
bool LoadImageRgba(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba);

}  // namespace engine
