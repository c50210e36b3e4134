#pragma once

#include "engine/core/Math.h"

namespace engine {

class Runtime;

// A finger on the runtime's real input path, in window pixels, one frame after each step: the one way
// the script driver, autoplay and the tests press, move, release, tap, double tap and drag. Frames stop
// once the runtime was asked to quit.
class Gestures {
  public:
    explicit Gestures(Runtime& runtime) : _runtime(runtime) {}

    void Press(Vec2 px);
    void Move(Vec2 px);
    void Release(Vec2 px);
    // Press, a frame, release, a frame.
    void Tap(Vec2 px);
    // Two taps at once after each other, inside any double-tap window.
    void DoubleTap(Vec2 px);
    // Press, a move every frame along the line for `seconds` (at least one), release.
    void Drag(Vec2 from, Vec2 to, float seconds);

    // Steps `count` frames (fewer when the runtime was asked to quit).
    void Frames(int count);

  private:
    Runtime& _runtime;
};

}  // namespace engine
