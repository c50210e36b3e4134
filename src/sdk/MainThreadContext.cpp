/*
 * Queues actions under a lock and runs them in batches outside it, so an action may post another
 * without deadlocking.
 */
#include "sdk/MainThreadContext.h"

#include <utility>

namespace sdk {

void MainThreadContext::Post(std::function<void()> action) {
    std::lock_guard lock(_mutex);
    _queue.push_back(std::move(action));
}

std::size_t MainThreadContext::RunPending() {
    {
        std::lock_guard lock(_mutex);
        if (_queue.empty())
            return 0;
        // Actions posted during the run land in the emptied _queue and wait for the next
        // RunPending.
        _running.swap(_queue);
    }
    const std::size_t count = _running.size();
    for (auto& action : _running) {
        if (action)
            action();
    }
    _running.clear();
    return count;
}

std::size_t MainThreadContext::PendingCount() const {
    std::lock_guard lock(_mutex);
    return _queue.size();
}

}  // namespace sdk
