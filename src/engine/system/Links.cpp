/*
 * Turns a link into one a desktop browser can use and passes it on. Open first runs the link
 * through DesktopUrl, where an empty result means refusal, then gives it to the custom opener if
 * one is set, to the log when headless, or else to the desktop backend. The opener and the
 * headless flag are shared by the whole process, so a change made through either setter affects
 * every later Open.
 */
#include "engine/system/Links.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/system/DesktopBackend.h"

namespace engine {
namespace {

bool g_headless = false;

// The function-local static is built on first use, so SetOpener works even during the static
// initialization of another file.
Links::Opener& CustomOpener() {
    static Links::Opener opener;
    return opener;
}

bool SystemOpen(const std::string& url) {
    // The desktop's opener starts directly (no shell), with the URL as a single argument.
    std::string error;
    if (!DesktopOpenUrl(url, error)) {
        Log::Warning("Links: could not open " + url + ": " + error);
        return false;
    }
    return true;
}

std::string LowerScheme(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return {};
    std::string scheme(url.substr(0, colon));
    for (char& c : scheme) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.')
            return {};
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scheme;
}

}  // namespace

std::string Links::DesktopUrl(std::string_view url) {
    for (char c : url) {
        // The cast keeps bytes from 0x80 up, as in UTF-8 text, above 0x20; as negative chars they
        // would be refused.
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return {};
    }
    const std::string scheme = LowerScheme(url);
    if (scheme == "http" || scheme == "https")
        return std::string(url);
    if (scheme == "market") {
        constexpr std::string_view kPrefix = "market://details?id=";
        // The size must exceed the prefix, so a link with an empty id takes the general rewrite
        // below.
        if (url.size() > kPrefix.size() && url.substr(0, kPrefix.size()) == kPrefix)
            return "https://play.google.com/store/apps/details?id=" + std::string(url.substr(kPrefix.size()));
        // Other market links (search, developer pages) have no one web page; the store's front is closest.
        constexpr std::string_view kMarket = "market://";
        if (url.size() >= kMarket.size() && url.substr(0, kMarket.size()) == kMarket)
            return "https://play.google.com/store/" + std::string(url.substr(kMarket.size()));
    }
    return {};
}

bool Links::Open(std::string_view url) {
    const std::string target = DesktopUrl(url);
    if (target.empty()) {
        Log::Warning("Links: refused to open \"" + std::string(url) + "\"");
        return false;
    }
    // Tested before the headless flag, so a custom opener receives links in headless runs too.
    if (CustomOpener())
        return CustomOpener()(target);
    if (g_headless) {
        Log::Info("Open URL: " + target);
        return true;
    }
    return SystemOpen(target);
}

void Links::SetHeadless(bool headless) {
    g_headless = headless;
}

Links::Opener Links::SetOpener(Opener opener) {
    Opener previous = std::move(CustomOpener());
    CustomOpener() = std::move(opener);
    return previous;
}

}  // namespace engine
