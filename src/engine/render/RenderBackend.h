#pragma once

#include "engine/core/Math.h"

namespace engine {

class DrawList;

// Puts a sorted draw list on the screen (or nowhere).
class IRenderBackend {
  public:
    virtual ~IRenderBackend() = default;
    // Clears to `background`, draws the items in order and shows the frame.
    virtual void Present(const DrawList& list, Color background, int screenWidth, int screenHeight) = 0;
    virtual const char* name() const = 0;
};

}  // namespace engine
