#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/Component.h"

// Hands work from any thread to the main thread: outside services raise their callbacks on threads of
// their own, and every game-side effect of them must run inside the frame loop. Actions run in the
// order they were posted.
namespace sdk {

class MainThreadContext {
  public:
    // Any thread.
    void Post(std::function<void()> action);
    // Main thread: runs the actions posted so far (not those they post themselves, which wait for the
    // next call). Returns how many ran.
    std::size_t RunPending();
    std::size_t PendingCount() const;

  private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _queue;
    std::vector<std::function<void()>> _running;
};

// Runs a context's actions once per frame, at its place among the updates.
class MainThreadPump : public engine::Component {
  public:
    MainThreadContext context;
    void OnUpdate() override { context.RunPending(); }
};

}  // namespace sdk
