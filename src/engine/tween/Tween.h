#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/Easing.h"

namespace engine {

class TweenSystem;

// Identifies a tween or timeline in its TweenSystem: slot index in the low half, slot generation in the
// high half, so an id stays safely "gone" after its slot is reused. 0 is none.
using TweenId = std::uint64_t;

// Ease of a tween that is given none.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

enum class LoopType {
    Restart,      // every loop runs from the start value to the end value again
    Yoyo,         // every other loop runs backwards (end -> start)
    Incremental,  // every loop starts where the previous one ended and moves by the same amount
};

// Handle to a running tween, returned by the shortcuts in Tweens.h and built up fluently:
//
//   Tweens::Move(card, target, 0.3f).SetEase(Ease::OutBack, 0.6f).OnComplete([&] { Land(); });
//
// A tween starts on its first update after its delay: it reads the property's value then (not when it
// was made) and animates it to the end value. The handle is a plain id: it is safe to keep, copy and
// call after the tween has ended (every call then does nothing and the queries answer false). It must
// not be used after the scene that owns the TweenSystem is gone.
class Tween {
  public:
    Tween() = default;
    Tween(TweenSystem* system, TweenId id) : _system(system), _id(id) {}

    TweenId id() const { return _id; }
    TweenSystem* system() const { return _system; }
    // Not yet completed or killed (a paused or delayed tween is active).
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }

    Tween& SetEase(Ease ease);
    Tween& SetEase(Ease ease, float overshoot);
    Tween& SetOvershoot(float overshoot);
    // Seconds to wait before starting; only before the tween has started.
    Tween& SetDelay(float seconds);
    // count plays in all (-1 endless; 0 and 1 play once).
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Advance by the frame's unscaled delta (ignores Time's time scale).
    Tween& SetUnscaled(bool unscaled = true);
    // The end value is taken as an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Runs exactly once, when the last loop ends (or on Kill(true)); replaces an earlier callback.
    Tween& OnComplete(std::function<void()> callback);

    void Pause();
    void Play();
    // Stops the tween. With complete = false it stays where it is and the completion never runs; with
    // complete = true it jumps to its end value and runs the completion. Nothing happens if it has ended.
    void Kill(bool complete = false);

    float duration() const;  // one loop, seconds (0 when ended)
    float delay() const;
    int loops() const;
    Ease ease() const;
    float overshoot() const;

  private:
    TweenSystem* _system = nullptr;
    TweenId _id = 0;
};

}  // namespace engine
