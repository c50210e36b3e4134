#pragma once

#include <functional>

#include "scene/TableTouch.h"

namespace engine {
class Button;
class SceneObject;
}  // namespace engine

// A player's hand on the screens' buttons: finds a button where it shows, waits (as a person would)
// until it can be pressed, and taps its centre through the real input path.
class ScreenTouch {
  public:
    explicit ScreenTouch(TableTouch& touch) : _touch(touch) {}

    // Steps frames until `condition` holds; false when it has not within `maxFrames`.
    bool WaitFor(const std::function<bool()>& condition, int maxFrames);
    // Waits up to `maxFrames` for the button to show and take presses (no `blocker` over it), then
    // taps it; false when it never could be pressed.
    bool Press(const engine::Button* button, int maxFrames, const engine::SceneObject* blocker = nullptr);
    // Presses the button until `done` holds within `framesPerTry` frames after a press, trying three
    // times (a tap can land while the screen still moves); false when it never did.
    bool PressUntil(const engine::Button* button, const std::function<bool()>& done, int framesPerTry,
                    const engine::SceneObject* blocker = nullptr);
    // The back key (Escape) for one frame.
    void BackKey();

  private:
    TableTouch& _touch;
};
