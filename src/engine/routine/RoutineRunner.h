#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Component;
class SceneObject;
class Time;

// Owns every running routine of a scene and resumes them once per frame. Owned by the scene.
class RoutineRunner {
  public:
    explicit RoutineRunner(const Time& time) : _time(time) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine at once up to its first suspension. Returns an empty handle when it finished
    // without suspending.
    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    void StopAllOf(const SceneObject* object);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t Count() const;

    // Real seconds until the first routine may resume, for a loop that sleeps between frames: none
    // while no routine runs; 0 when one waits for the next frames or a condition (checked every
    // frame), or for game time that does not pass (time scale 0 or less).
    std::optional<double> SecondsToNextResume() const;

    // Resumes every routine whose wait has ended; called by the scene after OnUpdate.
    void Step();

    const Time& time() const { return _time; }

  private:
    struct Entry {
        std::uint64_t id;
        Component* owner;
        Routine::Handle root;
        bool stopped;
    };
    bool Ready(const Routine::promise_type& leaf) const;
    void Resume(std::size_t index);
    void Compact();

    const Time& _time;
    std::vector<Entry> _entries;
    std::uint64_t _nextId = 0;
    std::vector<std::uint64_t> _running;  // routines executing now (a routine may start another)
    int _depth = 0;
};

}  // namespace engine
