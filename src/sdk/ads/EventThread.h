#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// The thread an outside service raises its callbacks on. Raise hands a callback over and waits until
// it has run there, so a run of the program stays repeatable (the callbacks still run on another
// thread, and their listeners must hand their effects back to the main thread).
namespace sdk {

class EventThread {
  public:
    EventThread();
    ~EventThread();
    EventThread(const EventThread&) = delete;
    EventThread& operator=(const EventThread&) = delete;

    void Raise(std::function<void()> callback);
    std::thread::id id() const { return _thread.get_id(); }

  private:
    void Run();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _done;
    std::deque<std::function<void()>> _queue;
    bool _busy = false;
    bool _stop = false;
    std::thread _thread;
};

}  // namespace sdk
