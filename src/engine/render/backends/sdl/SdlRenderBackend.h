#pragma once

#include <memory>
#include <string>

#include "engine/render/RenderBackend.h"

namespace engine {

// A backend drawing with an SDL_Renderer made for the given SDL_Window* (passed as void* so no engine
// header needs SDL). Null (with a log line) when the renderer cannot be made.
//
// With releasePixels, a texture's CPU pixels are freed once the renderer holds its upload, so each
// picture is in memory once; they are read back from the renderer whenever asked for (Texture::pixels)
// and, for textures that outlive the backend, before it goes (unless nothing is drawn after it). Screenshots
// are drawn by the renderer itself. Pixels are kept when the renderer cannot draw into textures (no way to
// read them back).
std::unique_ptr<IRenderBackend> CreateSdlRenderBackend(void* sdlWindow, bool vsync = true,
                                                       bool releasePixels = true);

}  // namespace engine
