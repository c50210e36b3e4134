#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

// Work handed from other threads to the main thread: Post may be called from any thread; RunPending
// (main thread only) runs what was posted before it, in the order posted. A function posted while
// they run waits for the next call. A posted function that may outlive what it touches should hold a
// weak reference to it.
class PostedWork {
  public:
    void Post(std::function<void()> work) {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(work));
    }

    // Returns how many ran.
    std::size_t RunPending() {
        {
            std::lock_guard lock(_mutex);
            if (_queue.empty())
                return 0;
            _running.swap(_queue);
        }
        const std::size_t count = _running.size();
        for (auto& work : _running) {
            if (work)
                work();
        }
        _running.clear();
        return count;
    }

    std::size_t PendingCount() const {
        std::lock_guard lock(_mutex);
        return _queue.size();
    }

  private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _queue;
    std::vector<std::function<void()>> _running;  // main thread only
};

// The runtime's queue: drained once per frame, at the start of the frame before input.
class MainThreadQueue : public SceneSystem, public PostedWork {
  public:
    void Drain() { RunPending(); }
    void Step(Scene& /*scene*/) override { Drain(); }
};

}  // namespace engine
