#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

// Hands work from other threads to the main thread: Post may be called from any thread; the posted
// functions run on the main thread, in the order posted, at the start of the next frame (the runtime
// drains the queue once per frame, before input). A function posted while the queue drains runs in the
// next frame. A posted function that may outlive what it touches should hold a weak reference to it.
class MainThreadQueue : public SceneSystem {
  public:
    void Post(std::function<void()> work) {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(work));
    }

    // Runs what was posted before this call. Main thread only.
    void Drain() {
        {
            std::lock_guard lock(_mutex);
            if (_queue.empty())
                return;
            _running.swap(_queue);
        }
        for (auto& work : _running)
            work();
        _running.clear();
    }
    void Step(Scene& /*scene*/) override { Drain(); }

  private:
    std::mutex _mutex;
    std::vector<std::function<void()>> _queue;
    std::vector<std::function<void()>> _running;  // main thread only
};

}  // namespace engine
