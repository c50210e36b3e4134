#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/DeviceInfo.h"

// The desktop program's command line. Every option is optional; parsing never exits the process, it
// reports what it found so the caller decides (usage on stderr and status 2 for a bad line).
namespace engine {

struct SafeAreaOption {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const SafeAreaOption&) const = default;
};

// What the desktop ad network does (--ads).
enum class AdsOption {
    Sim,     // serves house ads
    Off,     // the game asks for no ads
    NoFill,  // every load fails with an error code
    Slow,    // loads take longer than the ads manager waits before looking elsewhere
};

struct AppOptions {
    std::optional<std::uint64_t> seed;  // --seed N: fixes every random generator
    int width = 540;                    // --size WxH: window size in pixels
    int height = 960;
    std::optional<float> dpi;                // --dpi N
    std::optional<DeviceKind> device;        // --device phone|tablet
    std::optional<SafeAreaOption> safeArea;  // --safe-area X,Y,W,H
    std::string dataDir;                     // --data-dir DIR (empty: the platform's preference path)
    std::string lang;                        // --lang CODE (empty: system locale)
    bool offline = false;                    // --offline: reachability forced off
    bool headless = false;                   // --headless: no window, no sound, fixed 1/60 s frames
    std::optional<std::string> script;       // --script FILE ("-" is standard input)
    std::optional<int> autoplay;             // --autoplay N games
    std::optional<std::string> scene;        // --scene NAME: one of the game's extra scenes (test screens)
    bool help = false;                       // --help
    // Notifications and more games.
    std::string notifications = "none";  // --notifications none|desktop
    std::string catalogueUrl;            // --catalogue-url URL (empty: the scene's address)
    // Purchases: how the desktop's simulated app store behaves.
    std::string store = "sim";  // --store sim|fail-init|decline|defer
    // Autoplay
    std::string autoplayStrategy = "simple";  // --autoplay-strategy simple|solver
    bool autoplayWinnableDeals = false;       // --autoplay-winnable-deals: deal only proved winnable games
    // Cloud save and sign-in.
    std::string cloudUrl;  // --cloud-url URL: base of the database, authentication and Graph (empty: off)
    // Advertising.
    AdsOption ads = AdsOption::Sim;  // --ads sim|off|nofill|slow
    // Analytics:
    std::string firebaseStatus =
        "Available";           // --firebase-status NAME: the Firebase dependency check's outcome
    std::string analyticsUrl;  // --analytics-url URL: where the analytics lines are uploaded
    // The window loop.
    bool idleWait = true;  // --idle-wait on|off: sleep between frames while nothing is due
};

struct AppOptionsResult {
    bool ok = false;
    AppOptions options;
    std::string error;  // what was wrong, when !ok
};

// args are the arguments after the program name.
AppOptionsResult ParseAppOptions(const std::vector<std::string>& args);
AppOptionsResult ParseAppOptions(int argc, char** argv);

// The usage text (several lines, ending in a newline).
std::string AppUsage(std::string_view program);

}  // namespace engine
