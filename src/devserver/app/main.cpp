// cloud-dev-server PORT DATAFILE: the development cloud on 127.0.0.1:PORT until SIGINT or SIGTERM.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>

#include "devserver/CloudDevServer.h"

namespace {
// Only this flag is set in the handler; the main loop polls it and does the real shutdown.
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) {
    gStop = 1;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " PORT DATAFILE\n";
        return 2;
    }
    char* end = nullptr;
    const long port = std::strtol(argv[1], &end, 10);
    // "80x" leaves end at the x, and an empty argument parses as 0, so both are refused. A number
    // too large for long is clamped by strtol and fails the range check.
    if (!end || *end || port < 1 || port > 65535) {
        std::cerr << "usage: " << argv[0] << " PORT DATAFILE (PORT from 1 to 65535)\n";
        return 2;
    }
    devserver::CloudDevServer::Options options;
    options.dataFile = argv[2];
    options.log = [](const std::string& line) { std::cerr << line << std::endl; };
    devserver::CloudDevServer server(options);
    std::string error;
    if (!server.Start(static_cast<int>(port), error)) {
        std::cerr << "cloud-dev-server: " << error << "\n";
        return 1;
    }
    // Installed after a successful start; until then a signal ends the process in the default way.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::cerr << "cloud-dev-server: " << server.baseUrl() << " (data in " << argv[2] << ")\n"
              << "  start the game with: solitaire --cloud-url " << server.baseUrl() << "\n"
              << "  approve a sign-in at " << server.baseUrl() << "/dev (test accounts:";
    for (const devserver::TestAccount& account : devserver::TestAccounts())
        std::cerr << " " << account.id;
    std::cerr << ")\n";
    // A signal is noticed within about 100 ms, and Stop then runs on the main thread, where
    // locking and allocating are allowed.
    while (!gStop)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.Stop();
    return 0;
}
