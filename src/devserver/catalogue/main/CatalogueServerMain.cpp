// solitaire-catalogue-server: serves the development catalogue of the more-games page on 127.0.0.1.
//
//   solitaire-catalogue-server [--port N] [--slow SECONDS] [--garbage] [--empty] [--status CODE]
//                              [--broken "Game Name"]...
//
// Then start the game with --catalogue-url http://127.0.0.1:N and open "More games" in the menu.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "devserver/catalogue/CatalogueServer.h"

namespace {
// The one thing shared with the handler, of a type that may be written there.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
    g_stop = 1;
}
}  // namespace

int main(int argc, char** argv) {
    devserver::CatalogueServerOptions options;
    int port = 8765;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A value option given as the last argument matches no branch below and ends in the usage
        // message.
        const bool hasValue = i + 1 < argc;
        if (arg == "--port" && hasValue) {
            // Text that is no number becomes 0, which Start takes as a request for any free port;
            // the address printed later shows the port really bound.
            port = std::atoi(argv[++i]);
        } else if (arg == "--slow" && hasValue) {
            options.delaySeconds = std::atof(argv[++i]);
        } else if (arg == "--status" && hasValue) {
            options.catalogueStatus = std::atoi(argv[++i]);
        } else if (arg == "--broken" && hasValue) {
            // May be repeated. The name must equal a catalogue name exactly, such as "Spider
            // Nights"; another name has no effect.
            options.brokenImages.insert(argv[++i]);
        } else if (arg == "--garbage") {
            options.garbageCatalogue = true;
        } else if (arg == "--empty") {
            options.emptyGames = true;
        } else {
            std::fprintf(stderr,
                         "usage: %s [--port N] [--slow SECONDS] [--garbage] [--empty] [--status CODE] "
                         "[--broken NAME]...\n",
                         argv[0]);
            return 2;
        }
    }
    devserver::CatalogueServer server(options);
    if (!server.Start(port)) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("serving %s/api/v1.0/games (Ctrl-C ends)\n", server.rootUrl().c_str());
    // Standard output is buffered in blocks when piped, so without the flush a script waiting for
    // this line would not see it while the server runs.
    std::fflush(stdout);
    while (!g_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Also wakes requests held by --slow, so a long delay does not hold up the exit.
    server.Stop();
    return 0;
}
