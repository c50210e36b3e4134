#pragma once

#include <string>
#include <thread>

namespace httplib {
class Server;
}

// The development servers' start: the server's stop() reaches only a server already running, so a
// server whose thread had not begun to serve when it was stopped would go on listening and the join of
// its thread would wait for ever.
namespace devserver {

// Serves `server` (bound already) on `thread` and returns once it serves; false with `error` when its
// thread ended at once instead (the thread is joined then).
bool ServeOnThread(httplib::Server& server, std::thread& thread, std::string& error);

}  // namespace devserver
