#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "devserver/CloudDevStore.h"

namespace httplib {
class Server;
}

// The development cloud: a small HTTP server on 127.0.0.1 that speaks the subset of the outside
// services' REST protocols the game uses, for tests and local play. Never listens on another address.
//
//   POST /identitytoolkit/v1/accounts:signInWithIdp?key=K   sign in with a Facebook access token
//   POST /securetoken/v1/token?key=K                        refresh an ID token
//   GET|PUT /users/<key>.json?auth=<ID token>               a database node, only the token's own
//   POST /graph/v2.6/device/login, /graph/v2.6/device/login_status   Facebook device login
//   GET /graph/me (Authorization: Bearer <access token>)    the Facebook user
//   POST /graph/<app id>/activities                         app events (activation)
//   GET /dev                                                the approval page (a form)
//   GET /dev/approve?code=CODE&user=test1, /dev/refuse?code=CODE   answer a pending device login
//
// The database and the refresh tokens live in the data file; everything else is in memory.
namespace devserver {

class CloudDevServer {
  public:
    struct Options {
        std::filesystem::path dataFile;  // empty: in memory only
        std::string apiKey = "dev-api-key";
        CloudDevStore::Timings timings;
        // One line per request on standard error (method, path without its query, status).
        std::function<void(const std::string&)> log;
    };

    // How a group of routes misbehaves, to test the game against a failing cloud.
    enum class Fault { None, Error500, Garbage, Hang };
    enum class Service { Auth, Database, Graph };

    explicit CloudDevServer(Options options);
    ~CloudDevServer();
    CloudDevServer(const CloudDevServer&) = delete;
    CloudDevServer& operator=(const CloudDevServer&) = delete;

    // Loads the data file and listens on 127.0.0.1:port (0 picks a free port). False with `error`.
    bool Start(int port, std::string& error);
    void Stop();  // releases hanging requests, stops listening, joins the thread

    int port() const { return _port; }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

    void SetFault(Service service, Fault fault);
    CloudDevStore& store() { return _store; }

  private:
    void Routes();
    Fault FaultOf(Service service) const;
    // Applies the service's fault; true when the request was answered by it.
    bool Misbehave(Service service, void* response);

    Options _options;
    CloudDevStore _store;
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    mutable std::mutex _faultMutex;
    std::condition_variable _faultChanged;
    Fault _faults[3] = {Fault::None, Fault::None, Fault::None};
    bool _stopping = false;
};

}  // namespace devserver
