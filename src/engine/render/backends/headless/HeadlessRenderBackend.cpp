#include "engine/render/backends/headless/HeadlessRenderBackend.h"

namespace engine {

void HeadlessRenderBackend::Present(const DrawList& list, Color background, int screenWidth,
                                    int screenHeight) {
    // Assignment reuses the vector's storage from earlier frames.
    _items.assign(list.items().begin(), list.items().end());
    _background = background;
    _width = screenWidth;
    _height = screenHeight;
    ++_frames;
}

}  // namespace engine
