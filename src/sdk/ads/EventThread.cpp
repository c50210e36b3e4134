/*
 * Runs callbacks one at a time on a worker thread, while Raise blocks its caller until the queue
 * is empty and the last callback has returned.
 */
#include "sdk/ads/EventThread.h"

#include <utility>

namespace sdk {

EventThread::EventThread() : _thread([this] { Run(); }) {}

EventThread::~EventThread() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    _thread.join();
}

void EventThread::Raise(std::function<void()> callback) {
    std::unique_lock lock(_mutex);
    _queue.push_back(std::move(callback));
    _wake.notify_one();
    // A callback must not call Raise itself: _busy stays true until it returns, so this wait would
    // never end.
    _done.wait(lock, [this] { return _queue.empty() && !_busy; });
}

void EventThread::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stop || !_queue.empty(); });
        // Callbacks still queued at a stop run first.
        if (_queue.empty())
            return;  // stopping
        std::function<void()> callback = std::move(_queue.front());
        _queue.pop_front();
        _busy = true;
        lock.unlock();
        callback();
        lock.lock();
        _busy = false;
        _done.notify_all();
    }
}

}  // namespace sdk
