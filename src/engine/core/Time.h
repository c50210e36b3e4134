#pragma once

#include <cstdint>
#include <functional>

// The frame clock. Game logic never reads the wall clock: it reads this. Game time advances by the
// frame's delta times the time scale; real time comes from an injectable clock (the headless driver
// makes it advance with the fixed frames, so every timed rule is exact in tests).
namespace engine {

class Time {
  public:
    using RealClock = std::function<double()>;

    Time();

    double time() const { return _time; }           // game seconds since start
    float deltaTime() const { return _deltaTime; }  // this frame's game delta
    float unscaledDeltaTime() const { return _unscaledDelta; }
    double realtimeSinceStartup() const { return _realNow; }  // real seconds, not scaled, not paused
    std::int64_t frameCount() const { return _frameCount; }
    float timeScale() const { return _timeScale; }
    void SetTimeScale(float s) { _timeScale = s; }
    int targetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // Replaces the real clock; by default it is the process's steady clock since construction.
    void SetRealClock(RealClock clock);

    // Called by the scene at the start of each frame.
    void BeginFrame(float dt);

  private:
    RealClock _clock;
    double _time = 0;
    float _deltaTime = 0;
    float _unscaledDelta = 0;
    double _realNow = 0;
    std::int64_t _frameCount = 0;
    float _timeScale = 1;
    int _targetFrameRate = 60;
};

}  // namespace engine
