#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Opens links in the system browser (through the desktop backend, which never goes through a shell). A
// "market://details?id=X" link opens the store's web page https://play.google.com/store/apps/details?id=X
// on desktop. Headless, a link is only logged ("Open URL: <url>"). Links with no scheme, a scheme other
// than http, https or market, or control characters or spaces are refused with a warning.
class Links {
  public:
    // Returns true when the link was handed to the system (or logged, headless).
    static bool Open(std::string_view url);

    // The link as a desktop browser should see it ("market://" rewritten). Empty when refused.
    static std::string DesktopUrl(std::string_view url);

    static void SetHeadless(bool headless);
    // Replaces what opens a checked, rewritten link (tests); returns the previous opener. An empty
    // opener restores the system one.
    using Opener = std::function<bool(const std::string&)>;
    static Opener SetOpener(Opener opener);
};

}  // namespace engine
