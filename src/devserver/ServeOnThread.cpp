/*
 * Runs a bound server's listen loop on a new thread and polls every millisecond until it either
 * serves or has ended.
 */
#include "devserver/ServeOnThread.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>

namespace devserver {

bool ServeOnThread(httplib::Server& server, std::thread& thread, std::string& error) {
    // Shared ownership, because the thread sets the flag when listening ends, long after this
    // function has returned.
    auto ended = std::make_shared<std::atomic<bool>>(false);
    thread = std::thread([&server, ended] {
        server.listen_after_bind();
        *ended = true;
    });
    while (!server.is_running() && !*ended)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (server.is_running())
        return true;
    thread.join();
    error = "the server stopped as it started";
    return false;
}

}  // namespace devserver
