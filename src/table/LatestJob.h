#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

// One worker thread that works on the latest job handed to it: a new job stops the one running (its
// cancel flag is raised; the work is expected to watch it) and only the answer for the newest job is
// kept. The main thread hands jobs over and picks answers up; it never waits for the worker, except
// when it stops it. The thread starts with the first job.
template <class Job, class Answer>
class LatestJob {
  public:
    using Work = std::function<Answer(const Job& job, const std::atomic<bool>& cancel)>;

    explicit LatestJob(Work work) : _work(std::move(work)) {}
    LatestJob(const LatestJob&) = delete;
    LatestJob& operator=(const LatestJob&) = delete;
    ~LatestJob() { Stop(); }

    // Hands a job over; the one running, if any, is stopped. Returns its number.
    std::uint64_t Submit(Job job) {
        {
            std::lock_guard lock(_mutex);
            _job = std::move(job);
            _pendingId = ++_lastId;
            _answer.reset();
            _cancel = true;
        }
        if (!_thread.joinable())
            _thread = std::thread([this] { Run(); });
        _wake.notify_all();
        return _lastId;
    }

    // The answer for the newest job, once the worker has it (taken: asked again, nothing).
    std::optional<Answer> Take() {
        std::lock_guard lock(_mutex);
        if (!_answer || _answerId != _pendingId)
            return std::nullopt;
        std::optional<Answer> answer = std::move(_answer);
        _answer.reset();
        return answer;
    }

    // The number of the newest job (0 before the first).
    std::uint64_t lastId() const { return _lastId; }

    void Stop() {
        if (!_thread.joinable())
            return;
        {
            std::lock_guard lock(_mutex);
            _quit = true;
            _cancel = true;
        }
        _wake.notify_all();
        _thread.join();
    }

  private:
    void Run() {
        for (;;) {
            Job job;
            std::uint64_t id = 0;
            {
                std::unique_lock lock(_mutex);
                _wake.wait(lock, [this] { return _quit || _job.has_value(); });
                if (_quit)
                    return;
                job = std::move(*_job);
                _job.reset();
                id = _pendingId;
                _cancel = false;
            }
            Answer answer = _work(job, _cancel);
            std::lock_guard lock(_mutex);
            if (id == _pendingId) {
                _answer = std::move(answer);
                _answerId = id;
            }
        }
    }

    Work _work;
    std::uint64_t _lastId = 0;  // main thread
    std::mutex _mutex;
    std::condition_variable _wake;
    std::optional<Job> _job;
    std::uint64_t _pendingId = 0;
    std::optional<Answer> _answer;
    std::uint64_t _answerId = 0;
    bool _quit = false;
    std::atomic<bool> _cancel{false};
    std::thread _thread;
};
