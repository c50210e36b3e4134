#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

// A development stand-in for the maker's web server: serves "/api/v1.0/games", a catalogue of a few
// made-up games of ours, and their pictures (drawn by the art code, PNG and JPEG of different shapes)
// on 127.0.0.1 only. It can be told to fail the ways a real server does, also while it runs.
namespace devserver {

struct CatalogueServerOptions {
    std::string currentGameName = "Solitaire Klondike";  // listed too, so a page must leave it out
    double delaySeconds = 0;                             // waited before every answer (a slow server)
    bool garbageCatalogue = false;       // the catalogue path answers text that is no catalogue
    bool emptyGames = false;             // the catalogue lists no games
    int catalogueStatus = 200;           // another status makes the catalogue path fail with it
    std::set<std::string> brokenImages;  // games whose picture is bytes that are no picture
};

struct ServedGame {
    std::string name;
    std::string path;  // of its picture on the server
    int width = 0, height = 0;
    bool jpeg = false;
};

class CatalogueServer {
  public:
    explicit CatalogueServer(CatalogueServerOptions options = {});
    ~CatalogueServer();
    CatalogueServer(const CatalogueServer&) = delete;
    CatalogueServer& operator=(const CatalogueServer&) = delete;

    // Listens on 127.0.0.1 (port 0: a free one). False when it cannot.
    bool Start(int port = 0);
    // Ends the listening and wakes delayed answers; waits for the server thread.
    void Stop();
    int port() const { return _port; }
    std::string rootUrl() const;

    // Changes how it answers from the next request on.
    void SetOptions(const CatalogueServerOptions& options);
    // Requests seen per path.
    int RequestCount(const std::string& path) const;
    int TotalRequests() const;

    const std::vector<ServedGame>& games() const { return _games; }
    // The catalogue text as it would be served now.
    std::string CatalogueJson() const;

  private:
    void Delay();
    CatalogueServerOptions Options() const;

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    CatalogueServerOptions _options;
    std::map<std::string, int> _counts;
    std::vector<ServedGame> _games;
    std::map<std::string, std::string> _pictures;  // path -> file bytes
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    std::atomic<bool> _stopping{false};
    int _port = 0;
};

}  // namespace devserver
