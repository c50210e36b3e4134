/*
 * Turns the command line into an AppOptions, or into one error text for the first thing that is
 * wrong. ParseAppOptions walks the arguments from left to right: plain flags are handled in the
 * loop, and options with a value are looked up in the ValueOptions table, whose parser checks the
 * text and stores the result. The safe area is compared with the window only after the loop,
 * because it depends on two options. A new option with a value needs an entry in the table and a
 * line in AppUsage, which is written by hand.
 */
#include "engine/app/AppOptions.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "engine/system/Http.h"

namespace engine {
namespace {

// Whole-string integer parse (no sign for unsigned, no trailing characters).
template <class T>
bool ParseInt(std::string_view text, T& out) {
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Both tests are needed. The error code catches text that is no number and values too big for
    // T, while the pointer test catches leftovers: "12x" parses as 12 but stops before the x. In
    // that last case out has already been written, so callers must not use it after a false
    // result.
    return ec == std::errc() && ptr == end;
}

bool ParsePositiveFloat(std::string_view text, float& out) {
    if (text.empty())
        return false;
    // strtof needs a terminated string, which a string_view does not promise, hence the copy.
    std::string s(text);
    char* end = nullptr;
    out = std::strtof(s.c_str(), &end);
    // strtof also reads "inf" and "nan" and returns infinity on overflow, so a full parse is not
    // enough: isfinite turns those away, and the last test refuses zero and negatives.
    return end == s.c_str() + s.size() && std::isfinite(out) && out > 0;
}

// Splits "a<sep>b<sep>..." into exactly n integers.
bool ParseIntList(std::string_view text, char sep, int n, int* out) {
    for (int i = 0; i < n; ++i) {
        std::size_t cut = text.find(sep);
        // Every piece but the last must be followed by a separator, and the last must not be. With
        // n = 4, "1,2,3" fails at i = 2, where no comma is left, and "1,2,3,4,5" fails at i = 3,
        // where one still is. The integers read before a failure stay in out.
        if ((i == n - 1) != (cut == std::string_view::npos))
            return false;
        if (!ParseInt(text.substr(0, cut), out[i]))
            return false;
        text = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
    }
    return true;
}

// The upper limit for each side in --size, in pixels.
constexpr int kMaxWindowSide = 16384;

// An empty text passes, so callers check the length as well.
bool AllLetters(std::string_view text) {
    for (const char c : text) {
        // isalpha is undefined for negative values, which a plain char may hold for bytes above
        // 127, so the cast has to stay.
        if (!std::isalpha(static_cast<unsigned char>(c)))
            return false;
    }
    return true;
}

// Like AllLetters, this accepts an empty text; the caller tests for exactly three characters
// first.
bool AllDigits(std::string_view text) {
    return text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "en", "ast", "pt-BR", "pt_BR", "es-419": a language of two or three letters, then optionally a region
// of two letters or three digits after '-' or '_'.
bool IsLanguageCode(std::string_view code) {
    // Only the first separator splits the code. "pt-BR" gives "pt" and "BR"; a code with a third
    // part leaves a second separator in the region, which then fails the length or character
    // tests.
    const std::size_t cut = code.find_first_of("-_");
    const std::string_view language = code.substr(0, cut);
    if (language.size() < 2 || language.size() > 3 || !AllLetters(language))
        return false;
    if (cut == std::string_view::npos)
        return true;
    // A separator with nothing after it, as in "en-", leaves an empty region and is refused below.
    const std::string_view region = code.substr(cut + 1);
    return (region.size() == 2 && AllLetters(region)) || (region.size() == 3 && AllDigits(region));
}

// A safe area lies inside the window it belongs to.
std::string CheckSafeArea(const AppOptions& o) {
    // The caller must have made sure that safeArea is set, since it is dereferenced without a
    // test.
    const SafeAreaOption& a = *o.safeArea;
    // The sums are made in 64 bits because --safe-area sets no upper limit, and two large ints
    // could overflow. Touching the edge is allowed: in a window 540 wide, x = 0 with width 540
    // fits, while x = 1 with width 540 reaches 541 and is refused.
    if (std::int64_t{a.x} + a.width > o.width || std::int64_t{a.y} + a.height > o.height)
        return "--safe-area must lie inside the " + std::to_string(o.width) + "x" + std::to_string(o.height) +
               " window (got \"" + std::to_string(a.x) + "," + std::to_string(a.y) + "," +
               std::to_string(a.width) + "," + std::to_string(a.height) + "\")";
    return {};
}

// "http://HOST[:PORT][/...]" with a loopback host, or any "https://HOST..." address; nothing that could
// send the player's tokens in the clear over a network.
bool IsServiceBaseUrl(std::string_view url) {
    const bool https = url.starts_with("https://");
    if (!https && !url.starts_with("http://"))
        return false;
    // 8 and 7 are the lengths of the two prefixes, so rest starts at the host.
    std::string_view rest = url.substr(https ? 8 : 7);
    std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    // Text before an '@' is a user name, so the real host would be what follows it; such an
    // address could look like one host and lead to another. The port, if given, is still part of
    // host here.
    if (host.empty() || host.find_first_of(" @\\") != std::string_view::npos)
        return false;
    // The HTTP client's own test, so a lookalike such as 127.0.0.1.example.com is not taken for this
    // machine.
    return https || HttpClient::IsLoopbackUrl(url);
}

using ValueParser = std::function<std::string(std::string_view, AppOptions&)>;

// Each returns an error text, empty on success.
const std::map<std::string, ValueParser, std::less<>>& ValueOptions() {
    // Built on the first call and kept for the whole run, so iterators into it stay valid.
    // std::less<> lets the loop look up a string_view without making a std::string of it.
    static const std::map<std::string, ValueParser, std::less<>> table = {
        {"--seed",
         [](std::string_view v, AppOptions& o) -> std::string {
             // Parsed into a local first, so a refused value leaves the option as it was. The
             // unsigned type is what makes "-5" fail.
             std::uint64_t seed = 0;
             if (!ParseInt(v, seed))
                 return "--seed needs a non-negative integer";
             o.seed = seed;
             return {};
         }},
        {"--size",
         [](std::string_view v, AppOptions& o) -> std::string {
             int wh[2];
             std::size_t x = v.find_first_of("xX");
             // The order matters: the range tests read wh only after both parses have succeeded.
             // "540x960" splits at index 3 into 540 and 960, while "540x960x2" leaves "960x2" for
             // the height, which fails on its trailing characters.
             if (x == std::string_view::npos || !ParseInt(v.substr(0, x), wh[0]) ||
                 !ParseInt(v.substr(x + 1), wh[1]) || wh[0] < 1 || wh[1] < 1 || wh[0] > kMaxWindowSide ||
                 wh[1] > kMaxWindowSide)
                 return "--size needs WIDTHxHEIGHT in pixels (1.." + std::to_string(kMaxWindowSide) + ")";
             o.width = wh[0];
             o.height = wh[1];
             return {};
         }},
        {"--dpi",
         [](std::string_view v, AppOptions& o) -> std::string {
             float dpi = 0;
             if (!ParsePositiveFloat(v, dpi))
                 return "--dpi needs a positive number";
             o.dpi = dpi;
             return {};
         }},
        {"--device",
         [](std::string_view v, AppOptions& o) -> std::string {
             if (v == "phone")
                 o.device = DeviceKind::Phone;
             else if (v == "tablet")
                 o.device = DeviceKind::Tablet;
             else
                 return "--device needs phone or tablet";
             return {};
         }},
        {"--safe-area",
         [](std::string_view v, AppOptions& o) -> std::string {
             int r[4];
             // r holds values only if ParseIntList succeeded, so that call must stay first.
             // Whether the area fits the window cannot be judged yet.
             if (!ParseIntList(v, ',', 4, r) || r[0] < 0 || r[1] < 0 || r[2] < 1 || r[3] < 1)
                 return "--safe-area needs X,Y,W,H (non-negative integers, a size of at least 1x1)";
             o.safeArea = SafeAreaOption{r[0], r[1], r[2], r[3]};
             return {};
         }},
        {"--data-dir",
         [](std::string_view v, AppOptions& o) -> std::string {
             // An empty value does get this far, from "--data-dir=" or from an empty argument.
             if (v.empty())
                 return "--data-dir needs a folder";
             o.dataDir = std::string(v);
             return {};
         }},
        {"--lang",
         [](std::string_view v, AppOptions& o) -> std::string {
             if (!IsLanguageCode(v))
                 return "--lang needs a language code: two or three letters, optionally a region (en, "
                        "pt-BR, pt_BR)";
             o.lang = std::string(v);
             return {};
         }},
        {"--script",
         [](std::string_view v, AppOptions& o) -> std::string {
             if (v.empty())
                 return "--script needs a file (or - for standard input)";
             o.script = std::string(v);
             return {};
         }},
        {"--scene",
         [](std::string_view v, AppOptions& o) -> std::string {
             // The name itself is not checked here, as the scenes are known only to the game's
             // hooks; RunApp looks it up there.
             if (v.empty())
                 return "--scene needs a scene name";
             o.scene = std::string(v);
             return {};
         }},
        {"--firebase-status",
         [](std::string_view v, AppOptions& o) -> std::string {
             // The Firebase platform's dependency statuses, spelled as it spells them.
             static constexpr std::string_view kNames[] = {
                 "Available",           "UnavailableDisabled",   "UnavailableInvalid",
                 "UnavilableMissing",   "UnavailablePermission", "UnavailableUpdaterequired",
                 "UnavailableUpdating", "UnavailableOther"};
             // The whole name must match, including upper and lower case: "available" is refused.
             for (std::string_view name : kNames) {
                 if (v == name) {
                     o.firebaseStatus = std::string(v);
                     return {};
                 }
             }
             return "--firebase-status needs one of Available, UnavailableDisabled, UnavailableInvalid, "
                    "UnavilableMissing, UnavailablePermission, UnavailableUpdaterequired, "
                    "UnavailableUpdating, "
                    "UnavailableOther";
         }},
        {"--analytics-url",
         [](std::string_view v, AppOptions& o) -> std::string {
             // As the HTTP client allows: plain http only on this machine.
             if (!IsServiceBaseUrl(v))
                 return "--analytics-url needs an https:// address (or http:// on this machine: 127.0.0.1, "
                        "localhost)";
             o.analyticsUrl = std::string(v);
             return {};
         }},
        {"--cloud-url",
         [](std::string_view v, AppOptions& o) -> std::string {
             if (!IsServiceBaseUrl(v))
                 return "--cloud-url needs an https:// address (or http:// on this machine: 127.0.0.1, "
                        "localhost)";
             o.cloudUrl = std::string(v);
             // A base ending in "/api//" is stored as ending in "/api". The check above guarantees
             // a host, so the loop stops there at the latest. The other address options are stored
             // as typed.
             while (!o.cloudUrl.empty() && o.cloudUrl.back() == '/')
                 o.cloudUrl.pop_back();
             return {};
         }},
        // Notifications and more games.
        {"--notifications",
         [](std::string_view v, AppOptions& o) -> std::string {
             if (v != "none" && v != "desktop")
                 return "--notifications needs none or desktop";
             o.notifications = std::string(v);
             return {};
         }},
        {"--catalogue-url",
         [](std::string_view v, AppOptions& o) -> std::string {
             // IsServiceBaseUrl looks for spaces in the host part only; this second test covers
             // the path too, along with tabs and line breaks.
             if (!IsServiceBaseUrl(v) || v.find_first_of(" \t\r\n") != std::string_view::npos)
                 return "--catalogue-url needs an https address (or http on 127.0.0.1)";
             o.catalogueUrl = std::string(v);
             return {};
         }},
        {"--ads",
         [](std::string_view v, AppOptions& o) -> std::string {
             static const std::map<std::string, AdsOption, std::less<>> modes = {
                 {"sim", AdsOption::Sim},
                 {"off", AdsOption::Off},
                 {"nofill", AdsOption::NoFill},
                 {"slow", AdsOption::Slow}};
             auto it = modes.find(v);
             if (it == modes.end())
                 return "--ads needs sim, off, nofill or slow";
             o.ads = it->second;
             return {};
         }},
        {"--autoplay",
         [](std::string_view v, AppOptions& o) -> std::string {
             int games = 0;
             // Zero is refused as well, so once the option is set it holds at least one game.
             if (!ParseInt(v, games) || games < 1)
                 return "--autoplay needs a positive number of games";
             o.autoplay = games;
             return {};
         }},
        {"--autoplay-strategy",
         [](std::string_view v, AppOptions& o) -> std::string {
             if (v != "simple" && v != "solver")
                 return "--autoplay-strategy needs simple or solver";
             o.autoplayStrategy = std::string(v);
             return {};
         }},
        {"--idle-wait",
         [](std::string_view v, AppOptions& o) -> std::string {
             if (v != "on" && v != "off")
                 return "--idle-wait needs on or off";
             // Only "on" and "off" get past the test above, so anything but "on" means off here.
             o.idleWait = v == "on";
             return {};
         }},
        {"--store",
         [](std::string_view v, AppOptions& o) -> std::string {
             if (v != "sim" && v != "fail-init" && v != "decline" && v != "defer")
                 return "--store needs sim, fail-init, decline or defer";
             o.store = std::string(v);
             return {};
         }},
    };
    return table;
}

}  // namespace

// On failure ok is not set, error holds the message, and options keeps whatever was read before
// the bad argument, so callers must look at ok first. An option given twice keeps its last value:
// "--seed 1 --seed 2" runs with 2.
AppOptionsResult ParseAppOptions(const std::vector<std::string>& args) {
    AppOptionsResult result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // Flags are compared with the whole argument, so "--headless=1" matches none of them and
        // ends up as an unknown option. Reading goes on after --help, and a bad argument further
        // along still makes the parse fail.
        if (arg == "--help" || arg == "-h") {
            result.options.help = true;
            continue;
        }
        if (arg == "--offline") {
            result.options.offline = true;
            continue;
        }
        if (arg == "--headless") {
            result.options.headless = true;
            continue;
        }
        if (arg == "--autoplay-winnable-deals") {
            result.options.autoplayWinnableDeals = true;
            continue;
        }
        // Both "--opt value" and "--opt=value".
        std::string_view name = arg;
        // An optional rather than an empty view, to tell "--lang=" (an empty value was given) from
        // "--lang" (the value is the next argument). Only the first '=' splits, so an address may
        // contain more of them.
        std::optional<std::string_view> inlineValue;
        if (std::size_t eq = arg.find('='); eq != std::string_view::npos && arg.starts_with("--")) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        auto it = ValueOptions().find(name);
        if (it == ValueOptions().end()) {
            result.error = "unknown option: " + std::string(arg);
            return result;
        }
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // The next argument is taken as it is, even if it begins with a dash; "--script -"
            // relies on that. Advancing i keeps the loop from reading the value again as an
            // option.
            value = args[++i];
        } else {
            result.error = std::string(name) + " needs a value";
            return result;
        }
        // The parser returns an empty text on success. The refused value is added here for every
        // option, so the messages in the table leave it out.
        if (std::string error = it->second(value, result.options); !error.empty()) {
            result.error = error + " (got \"" + std::string(value) + "\")";
            return result;
        }
    }
    if (result.options.safeArea) {
        // Checked once every option is read: --size may come after --safe-area.
        result.error = CheckSafeArea(result.options);
        if (!result.error.empty())
            return result;
    }
    // Set last, so every early return above reports failure.
    result.ok = true;
    return result;
}

// Starts at 1 to skip the program's name; with argc at 0 or 1 the list is empty and the defaults
// stand.
AppOptionsResult ParseAppOptions(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    return ParseAppOptions(args);
}

std::string AppUsage(std::string_view program) {
    // Covers an empty argv[0], which RunApp passes on unchanged. The text ends with a line break,
    // as RunApp prints it without adding one.
    std::string p(program.empty() ? "solitaire" : program);
    return "usage: " + p +
           " [options]\n"
           "  --seed N             fix every random generator (deterministic runs)\n"
           "  --size WxH           window size in pixels (default 540x960; wider than tall is landscape)\n"
           "  --dpi N              screen dots per inch\n"
           "  --device phone|tablet  simulate a phone or a tablet\n"
           "  --safe-area X,Y,W,H  safe area of the screen in pixels\n"
           "  --data-dir DIR       folder for preferences and saved files\n"
           "  --lang CODE          language of the texts (default: system locale)\n"
           "  --offline            behave as if no network were reachable\n"
           "  --headless           no window, no sound, fixed 1/60 s frames\n"
           "  --script FILE        run commands from FILE (- reads standard input as lines arrive)\n"
           "  --autoplay N         play N games automatically and print a summary line\n"
           "  --autoplay-strategy simple|solver  how autoplay chooses its moves (default simple)\n"
           "  --autoplay-winnable-deals  autoplay turns on winnable deals only\n"
           "  --scene NAME         open one of the game's extra scenes (test screens) instead of the game\n"
           "  --firebase-status NAME  outcome of the Firebase dependency check (default Available)\n"
           "  --analytics-url URL  upload the analytics lines to URL/<service>\n"
           "  --cloud-url URL      the cloud save, sign-in and Graph services under one base address\n"
           "                       (the development server: http://127.0.0.1:PORT); none: cloud off\n"
           "  --notifications none|desktop  deliver local notifications through the desktop (default none)\n"
           "  --catalogue-url URL  where the more-games page loads its catalogue from\n"
           "  --ads MODE           the desktop ad network: sim (default), off, nofill or slow\n"
           "  --store MODE         the simulated app store: sim (default), fail-init, decline or defer\n"
           "  --idle-wait on|off   the window sleeps between frames while nothing is due (default on)\n"
           "  --help               show this text\n";
}

}  // namespace engine
