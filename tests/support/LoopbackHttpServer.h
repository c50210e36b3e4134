#pragma once

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// A real HTTP server on 127.0.0.1 and a free port, for tests that talk HTTP. Routes are added on
// server() before Start(). Handlers that must hang (timeouts, cancellation) call Hold(), which returns
// when the server stops, so stopping never waits on a sleeping handler.
namespace testsupport {

class LoopbackHttpServer {
  public:
    LoopbackHttpServer() = default;
    ~LoopbackHttpServer() { Stop(); }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    httplib::Server& server() { return _server; }

    // Binds a free loopback port and serves on a thread of its own, running on return.
    void Start() { Serve(_server.bind_to_any_port("127.0.0.1")); }
    // The same on a given port (a server coming back where an earlier one stopped); false if taken.
    bool StartOn(int port) {
        if (!_server.bind_to_port("127.0.0.1", port))
            return false;
        Serve(port);
        return true;
    }
    void Stop() {
        {
            std::lock_guard lock(_mutex);
            _released = true;
        }
        _release.notify_all();
        if (_thread.joinable()) {
            _server.stop();
            _thread.join();
        }
    }

    int port() const { return _port; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    // Blocks a handler until Stop() or at most `limit`.
    void Hold(std::chrono::milliseconds limit = std::chrono::milliseconds(10000)) {
        std::unique_lock lock(_mutex);
        _release.wait_for(lock, limit, [this] { return _released; });
    }

  private:
    void Serve(int port) {
        _port = port;
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // stop() only reaches a server that runs, so Stop() right after Start() needs it running.
        for (int i = 0; i < 5000 && !_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    httplib::Server _server;
    std::thread _thread;
    int _port = -1;
    std::mutex _mutex;
    std::condition_variable _release;
    bool _released = false;
};

// Polls `poll` every millisecond until `done` answers true or `seconds` pass; returns done().
inline bool PollUntil(const std::function<void()>& poll, const std::function<bool()>& done,
                      double seconds = 5.0) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < end) {
        poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace testsupport
