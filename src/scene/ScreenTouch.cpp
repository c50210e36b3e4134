/*
 * Drives buttons through TableTouch by stepping frames: WaitFor is the loop under the waits, Press
 * taps a button once its reading has stopped changing, and PressUntil repeats Press until the
 * wanted effect shows.
 */
#include "scene/ScreenTouch.h"

#include <optional>

#include "engine/app/Runtime.h"
#include "engine/input/Key.h"
#include "scene/UiStateJson.h"

bool ScreenTouch::WaitFor(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition())
            return true;
        _touch.Step();
    }
    // The last step may have met the condition, so it is checked once more.
    return condition();
}

bool ScreenTouch::Press(const engine::Button* button, int maxFrames, const engine::SceneObject* blocker) {
    // A person presses a button once it holds still: during a slide, a fade-in or the launch layout
    // its place is not settled yet.
    std::optional<ButtonState> state, previous;
    // The first reading has nothing to match, so success takes at least two readings with a frame
    // between; the added frame lets a maxFrames of 0 still succeed.
    const bool ready = WaitFor(
        [&] {
            previous = state;
            state = ReadButtonState(button, blocker);
            return state->interactable && previous == state;
        },
        maxFrames + 1);
    if (!ready)
        return false;
    _touch.Tap({state->x, state->y});
    return true;
}

bool ScreenTouch::PressUntil(const engine::Button* button, const std::function<bool()>& done,
                             int framesPerTry, const engine::SceneObject* blocker) {
    for (int tries = 0; tries < 3; ++tries) {
        if (!Press(button, framesPerTry, blocker))
            return false;
        if (WaitFor(done, framesPerTry))
            return true;
    }
    return false;
}

void ScreenTouch::BackKey() {
    _touch.runtime().KeyDown(engine::Key::Escape);
    // Puts the press and the release in different frames.
    _touch.Step();
    _touch.runtime().KeyUp(engine::Key::Escape);
    _touch.Step();
}
