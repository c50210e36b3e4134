/*
 * Turns finger gestures into pointer events on the runtime and steps a frame after each event, so
 * press, movement and release reach the scene in separate frames. Larger gestures are built from
 * the three basic ones, and all stepping goes through Frames.
 */
#include "engine/app/Gestures.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Runtime.h"

namespace engine {

void Gestures::Frames(int count) {
    for (int i = 0; i < count && !_runtime.quitRequested(); ++i)
        _runtime.StepFrame();
}

void Gestures::Press(Vec2 px) {
    _runtime.PointerDown(px);
    Frames(1);
}

void Gestures::Move(Vec2 px) {
    _runtime.PointerMove(px);
    Frames(1);
}

void Gestures::Release(Vec2 px) {
    _runtime.PointerUp(px);
    Frames(1);
}

void Gestures::Tap(Vec2 px) {
    Press(px);
    Release(px);
}

void Gestures::DoubleTap(Vec2 px) {
    Tap(px);
    Tap(px);
}

void Gestures::Drag(Vec2 from, Vec2 to, float seconds) {
    // Rounds to whole frames: 0.5 s gives 30 moves, and 0 s still gives one, straight to the end
    // point.
    const int steps = std::max(1, static_cast<int>(std::lround(seconds / Runtime::kFrameSeconds)));
    Press(from);
    for (int i = 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        Move(from + (to - from) * t);
    }
    Release(to);
}

}  // namespace engine
