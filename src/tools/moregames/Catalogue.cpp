/*
 * Turns the catalogue's JSON text into APIGames, and supplies the platform names and image
 * addresses that the page derives from it. ParseCatalogue walks the root, its games and their
 * platforms through Read and ReadList. Those helpers report a wrong shape by throwing, and the
 * single try block turns the exception into an error text, so a caller gets a whole catalogue or
 * none.
 */
#include "tools/moregames/Catalogue.h"

#include <cstdint>

#include <nlohmann/json.hpp>

#include "tools/moregames/GamesLoader.h"

namespace NEB::Tools::MoreGames {
namespace {

using nlohmann::json;

template <class T>
void Read(const json& object, const char* key, T& out) {
    auto it = object.find(key);
    if (it != object.end() && !it->is_null())
        out = it->get<T>();  // a value of the wrong type throws, and the catalogue is refused
}

// Chosen over the template for 32-bit fields, because the library's own conversion would quietly
// cut a fraction or wrap a large number.
void Read(const json& object, const char* key, std::int32_t& out) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return;
    if (!it->is_number_integer())
        throw std::invalid_argument(std::string("\"") + key + "\" is not an integer");
    // An unsigned number above INT64_MAX is pinned there instead of converted:
    // 18446744073709551615 would otherwise turn into -1 and pass the range check below.
    const std::int64_t v = it->is_number_unsigned() && it->get<std::uint64_t>() > INT64_MAX
                               ? INT64_MAX
                               : it->get<std::int64_t>();
    if (v < INT32_MIN || v > INT32_MAX)
        throw std::invalid_argument(std::string("\"") + key + "\" is out of range");
    out = static_cast<std::int32_t>(v);
}

// Appends the entries in their JSON order. An absent or null list adds nothing, while one
// malformed entry throws and so refuses the whole catalogue.
template <class T, class Fn>
void ReadList(const json& object, const char* key, std::vector<T>& out, Fn&& readOne) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null())
        return;
    if (!it->is_array())
        throw std::invalid_argument(std::string("\"") + key + "\" is not an array");
    for (const json& entry : *it) {
        if (!entry.is_object())
            throw std::invalid_argument(std::string("an entry of \"") + key + "\" is not an object");
        out.push_back(readOne(entry));
    }
}

}  // namespace

// GameData compares these strings with the catalogue's store names, so a changed spelling would
// stop links from being found.
const char* PlatformName(Platform platform) {
    switch (platform) {
        case Platform::AppStore:
            return "AppStore";
        case Platform::GooglePlay:
            return "GooglePlay";
        case Platform::tvOS_AppStore:
            return "tvOS_AppStore";
        case Platform::None:
            break;
    }
    return "None";
}

std::string APIGameItem::CheckUrl(const std::string& url) {
    std::string out = url;
    if (out.find("https://") == std::string::npos && out.find("http://") == std::string::npos)
        out = GamesLoader::ROOT_LINK + out;
    // Spaces alone are replaced, so an address that already holds "%20" is not escaped twice: "/a
    // b.png" ends as ROOT_LINK + "/a%20b.png".
    std::string escaped;
    for (char c : out) {
        if (c == ' ')
            escaped += "%20";
        else
            escaped += c;
    }
    return escaped;
}

std::optional<APIGames> ParseCatalogue(const std::string& text, std::string& error) {
    try {
        const json root = json::parse(text);
        if (!root.is_object())
            throw std::invalid_argument("not a JSON object");
        APIGames games;
        Read(root, "total", games.total);
        Read(root, "timestamp", games.timestamp);
        ReadList(root, "games", games.games, [](const json& g) {
            APIGameItem item;
            Read(g, "_id", item._id);
            Read(g, "name", item.name);
            Read(g, "thumb", item.thumb);
            Read(g, "icon", item.icon);
            ReadList(g, "platforms", item.platforms, [](const json& p) {
                PlatformData data;
                Read(p, "platform", data.platform);
                Read(p, "gameID", data.gameID);
                Read(p, "link", data.link);
                return data;
            });
            return item;
        });
        return games;
    } catch (const std::exception& e) {
        // The error is written on this path alone; after a success it keeps whatever the caller
        // had in it.
        error = std::string("the catalogue is not valid: ") + e.what();
        return std::nullopt;
    }
}

}  // namespace NEB::Tools::MoreGames
