#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The wire form of the games catalogue ("/api/v1.0/games"), read by field name: absent or null fields
// take their zero value, unknown ones are ignored.
namespace NEB::Tools::MoreGames {

enum class Platform : std::int32_t { None = 0, AppStore = 1, GooglePlay = 2, tvOS_AppStore = 3 };
const char* PlatformName(Platform platform);

struct PlatformData {
    std::string platform;  // the store's name
    std::string gameID;    // not used
    std::string link;      // the store page
};

struct APIGameItem {
    std::string _id;  // not used
    std::string name;
    std::string thumb;
    std::string icon;
    std::vector<PlatformData> platforms;

    // An address with neither "https://" nor "http://" in it is a path on the web root (ROOT_LINK is put
    // in front); every space becomes "%20".
    static std::string CheckUrl(const std::string& url);
    std::string GetThumbUrl() const { return CheckUrl(thumb); }
    std::string GetIconUrl() const { return CheckUrl(icon); }
};

struct APIGames {
    std::int32_t total = 0;      // not used
    std::int32_t timestamp = 0;  // not used
    std::vector<APIGameItem> games;
};

// Parses a catalogue; none, with `error` set, for text that is not one (not JSON, not an object, a
// field of the wrong type).
std::optional<APIGames> ParseCatalogue(const std::string& json, std::string& error);

}  // namespace NEB::Tools::MoreGames
