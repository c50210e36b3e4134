/*
 * Supplies the default screenshot for backends that bring none of their own: the draw list
 * replayed into a PNG.
 */
#include "engine/render/RenderBackend.h"

#include "engine/render/ImageFiles.h"

namespace engine {

bool IRenderBackend::SaveScreenshot(const DrawList& list, Color background, int width, int height,
                                    const std::string& path) {
    return SaveDrawListPng(list, background, width, height, path);
}

}  // namespace engine
