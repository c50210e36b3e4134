/*
 * Advances game time by the scaled delta and samples the real clock once per frame, so real time
 * holds still between two frames.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace engine {

Time::Time() {
    const auto start = std::chrono::steady_clock::now();
    _clock = [start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
}

void Time::SetRealClock(RealClock clock) {
    _clock = std::move(clock);
    // Read at once, so the old clock's value does not linger until the next frame.
    _realNow = _clock();
}

void Time::BeginFrame(float dt) {
    _unscaledDelta = dt;
    _deltaTime = dt * _timeScale;
    _time += static_cast<double>(_deltaTime);
    _realNow = _clock();
    ++_frameCount;
}

}  // namespace engine
