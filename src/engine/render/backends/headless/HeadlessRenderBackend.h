#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderBackend.h"

namespace engine {

// Draws nothing; keeps a copy of the last list it was given and counts frames.
class HeadlessRenderBackend : public IRenderBackend {
  public:
    void Present(const DrawList& list, Color background, int screenWidth, int screenHeight) override;
    const char* name() const override { return "headless"; }

    std::int64_t framesPresented() const { return _frames; }
    const std::vector<DrawItem>& lastItems() const { return _items; }
    Color lastBackground() const { return _background; }
    int lastWidth() const { return _width; }
    int lastHeight() const { return _height; }

  private:
    std::vector<DrawItem> _items;
    Color _background;
    int _width = 0;
    int _height = 0;
    std::int64_t _frames = 0;
};

}  // namespace engine
