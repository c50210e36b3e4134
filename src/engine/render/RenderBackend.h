#pragma once

#include <string>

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
    // Nothing is drawn after this backend closes (the program ends with it): a backend that would
    // hand its textures' pixels back when it closes, for whoever draws them next, need not.
    virtual void NothingDrawnAfterClose() {}

    // Writes the list, drawn on a `width` x `height` pixel screen, as a PNG. False (with a log line) on
    // failure. By default it is replayed in a software renderer from the textures' pixels, which needs
    // no display.
    virtual bool SaveScreenshot(const DrawList& list, Color background, int width, int height,
                                const std::string& path);
};

}  // namespace engine
