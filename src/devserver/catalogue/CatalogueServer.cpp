/*
 * Draws and encodes the game pictures once at construction, then answers catalogue and picture
 * requests from memory. Each handler counts the request, waits out the configured delay and only
 * then copies the options under _mutex, so behaviour can be switched while the server runs.
 * _pictures and _games are filled before any thread starts and stay unchanged, which lets handlers
 * read them without the lock. Start builds a new server each time; Stop wakes delayed handlers
 * before it joins the thread.
 */
#include "devserver/catalogue/CatalogueServer.h"

#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "art/GamePictures.h"
#include "devserver/ServeOnThread.h"
#include "engine/render/ImageCodec.h"

namespace devserver {
namespace {

struct GameRecipe {
    const char* name;
    const char* id;
    int style, width, height;
    bool jpeg;
    const char* storeName;  // how the catalogue names the Android store
};

// Made-up games of ours, their pictures of different shapes and formats. One names its Android store
// "Google Play" (with a space), as some catalogue entries do; a page for GooglePlay finds no link there.
constexpr GameRecipe kGames[] = {
    {"Solitaire Klondike", "klondike", 0, 256, 256, false, "GooglePlay"},
    {"Spider Nights", "spider", 2, 300, 300, false, "GooglePlay"},
    {"Mahjong Garden", "mahjong", 1, 512, 288, true, "GooglePlay"},
    {"FreeCell Harbor", "freecell", 3, 200, 400, false, "GooglePlay"},
    {"Pyramid Sun", "pyramid", 0, 640, 640, true, "GooglePlay"},
    {"Word Orchard", "words", 5, 96, 64, false, "Google Play"},
    {"Block Cascade", "blocks", 4, 256, 512, true, "GooglePlay"},
    {"Tri Peaks Trail", "tripeaks", 2, 420, 300, true, "GooglePlay"},
    {"Hearts Lounge", "hearts", 1, 180, 180, false, "GooglePlay"},
};

// The result is both the address put in the catalogue and the key in _pictures. A request for
// /images/pyramid%20sun.jpg still matches, since httplib decodes the path before the handler looks
// it up.
std::string PicturePath(const GameRecipe& g) {
    // A space in one file name, as the catalogue's relative paths may have.
    return std::string("/images/") + (std::string(g.id) == "pyramid" ? "pyramid sun" : g.id) +
           (g.jpeg ? ".jpg" : ".png");
}

}  // namespace

CatalogueServer::CatalogueServer(CatalogueServerOptions options) : _options(std::move(options)) {
    for (const GameRecipe& g : kGames) {
        const art::Image picture = art::GameArtwork(g.style, g.width, g.height, g.name);
        engine::RgbaImage image{picture.width, picture.height, picture.rgba};
        std::vector<std::uint8_t> bytes;
        std::string error;
        engine::EncodeImage(image, g.jpeg ? engine::ImageFileFormat::Jpeg : engine::ImageFileFormat::Png,
                            bytes, error);
        const std::string path = PicturePath(g);
        _pictures[path] = std::string(bytes.begin(), bytes.end());
        _games.push_back({g.name, path, g.width, g.height, g.jpeg});
    }
}

CatalogueServer::~CatalogueServer() {
    Stop();
}

// _port is 0 until Start has bound a port, so addresses are meaningful only after that.
std::string CatalogueServer::rootUrl() const {
    return "http://127.0.0.1:" + std::to_string(_port);
}

void CatalogueServer::SetOptions(const CatalogueServerOptions& options) {
    std::lock_guard lock(_mutex);
    _options = options;
}

CatalogueServerOptions CatalogueServer::Options() const {
    std::lock_guard lock(_mutex);
    return _options;
}

int CatalogueServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(_mutex);
    auto it = _counts.find(path);
    return it == _counts.end() ? 0 : it->second;
}

int CatalogueServer::TotalRequests() const {
    std::lock_guard lock(_mutex);
    int n = 0;
    for (const auto& [path, count] : _counts)
        n += count;
    return n;
}

std::string CatalogueServer::CatalogueJson() const {
    // Options() takes _mutex, which is not recursive, so this must not be called with the lock
    // held.
    const CatalogueServerOptions o = Options();
    nlohmann::json games = nlohmann::json::array();
    if (!o.emptyGames) {
        for (std::size_t i = 0; i < std::size(kGames); ++i) {
            const GameRecipe& g = kGames[i];
            const std::string market = std::string("market://details?id=com.nebulacards.") + g.id;
            // Most pictures are paths on the web root; one is a full address on this server.
            const std::string thumb = i == 2 ? rootUrl() + PicturePath(g) : PicturePath(g);
            // The JSON library turns a brace list of string-keyed pairs into an object and other
            // lists into an array, so "platforms" becomes an array of two objects. The store
            // number comes from the index: the third game, i = 2, gets id1002.
            games.push_back(
                {{"_id", std::string("g-") + g.id},
                 {"name", g.name},
                 {"thumb", thumb},
                 {"icon", thumb},
                 {"platforms",
                  {{{"platform", "AppStore"},
                    {"gameID", std::string("id") + std::to_string(1000 + i)},
                    {"link", std::string("https://apps.apple.com/app/id") + std::to_string(1000 + i)}},
                   {{"platform", g.storeName}, {"gameID", g.id}, {"link", market}}}}});
        }
    }
    // The total follows the array: 9 normally, 0 with emptyGames.
    return nlohmann::json{{"total", games.size()}, {"timestamp", 1766620800}, {"games", games}}.dump();
}

void CatalogueServer::Delay() {
    const double seconds = Options().delaySeconds;
    if (seconds <= 0)
        return;
    std::unique_lock lock(_mutex);
    // The wait releases _mutex, so other requests are counted and answered meanwhile. The
    // predicate guards against spurious wakeups and lets Stop cut a long delay short.
    _wake.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return _stopping.load(); });
}

bool CatalogueServer::Start(int port) {
    _server = std::make_unique<httplib::Server>();
    // Counted before the delay and before any failure, so slow, failing and 404 answers are
    // included. Handlers hold a copy of this lambda because they outlive Start.
    auto count = [this](const httplib::Request& req) {
        std::lock_guard lock(_mutex);
        ++_counts[req.path];
    };
    _server->Get("/api/v1.0/games", [this, count](const httplib::Request& req, httplib::Response& res) {
        count(req);
        Delay();
        // Read after the delay, so options changed while this request was waiting already apply to
        // it.
        const CatalogueServerOptions o = Options();
        // The failing status is checked first and wins when garbageCatalogue is set as well.
        if (o.catalogueStatus != 200) {
            res.status = o.catalogueStatus;
            res.set_content("{\"error\":\"unavailable\"}", "application/json");
            return;
        }
        if (o.garbageCatalogue) {
            res.set_content("<html><body>502 Bad Gateway</body></html>", "text/html");
            return;
        }
        res.set_content(CatalogueJson(), "application/json");
    });
    _server->Get(R"(/images/(.+))", [this, count](const httplib::Request& req, httplib::Response& res) {
        count(req);
        Delay();
        auto it = _pictures.find(req.path);
        if (it == _pictures.end()) {
            res.status = 404;
            return;
        }
        const CatalogueServerOptions o = Options();
        for (const ServedGame& g : _games) {
            // A broken picture still answers 200 with the usual image type, so a client finds out
            // only when it decodes the bytes.
            if (g.path == req.path && o.brokenImages.count(g.name)) {
                res.set_content("this is not a picture", g.jpeg ? "image/jpeg" : "image/png");
                return;
            }
        }
        res.set_content(it->second, req.path.ends_with(".jpg") ? "image/jpeg" : "image/png");
    });
    // Binding happens here, before the thread exists, so the port is known when Start returns.
    // Both ways of failing give -1.
    _port = port == 0 ? _server->bind_to_any_port("127.0.0.1")
                      : (_server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (_port <= 0) {
        _port = 0;
        return false;
    }
    std::string error;
    // On failure the thread is already joined, so the server can be destroyed at once.
    if (!ServeOnThread(*_server, _thread, error)) {
        _server.reset();
        _port = 0;
        return false;
    }
    return true;
}

void CatalogueServer::Stop() {
    if (!_server)
        return;
    {
        // The flag is atomic but still set under the lock: otherwise a handler could test it, miss
        // the notify that follows and sleep for its whole delay.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _server->stop();
    if (_thread.joinable())
        _thread.join();
    // Destroyed only after the join, since the thread uses the server until its listen call
    // returns.
    _server.reset();
    // Cleared so delays work again after a later Start; the request counts carry on.
    _stopping = false;
}

}  // namespace devserver
