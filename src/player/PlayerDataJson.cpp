// The record's JSON form: a writer in the declared key order, and a reader that checks every known key.
#include <algorithm>
#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "player/PlayerData.h"

namespace {

using json = nlohmann::json;

// Writing by hand: the record is saved on every card played home, and building a JSON tree for it
// costs dozens of allocations. The escaping is the usual compact one: quote, backslash and control
// characters escaped (the short forms where they exist, else four hex digits), everything else as it is;
// bytes that are not UTF-8 become U+FFFD, one per maximal ill-formed sequence, so the text always reads back.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence starting at text[i], or 0 when it is ill-formed; `bad`
// then gets the length of the ill-formed part to replace.
std::size_t Utf8Length(std::string_view text, std::size_t i, std::size_t& bad) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        bad = 1;
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const bool inRange = i + k < text.size() && (k == 1 ? byte(i + k) >= low && byte(i + k) <= high
                                                            : byte(i + k) >= 0x80 && byte(i + k) <= 0xBF);
        if (!inRange) {
            bad = k;
            return 0;
        }
    }
    return length;
}

void AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            std::size_t bad = 0;
            if (const std::size_t length = Utf8Length(text, i, bad)) {
                out.append(text.substr(i, length));
                i += length;
            } else {
                out += kReplacement;
                i += bad;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0x0f];
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
}

void AppendTextOrNull(std::string& out, const std::optional<std::string>& text) {
    if (text)
        AppendString(out, *text);
    else
        out += "null";
}

void AppendGuid(std::string& out, const SerializableGuid& guid) {
    out += "{\"Value\":";
    AppendTextOrNull(out, guid.Value);
    out += '}';
}

void AppendGuidOrNull(std::string& out, const std::optional<SerializableGuid>& guid) {
    if (guid)
        AppendGuid(out, *guid);
    else
        out += "null";
}

template <class Int>
void AppendInteger(std::string& out, Int value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end);
}

// Reading: each helper fills `out` or returns the reason the value does not fit.
struct ReadError {
    std::string text;
};

void Fail(std::string_view key, std::string_view what) {
    throw ReadError{"\"" + std::string(key) + "\" " + std::string(what)};
}

template <class Int>
Int ReadInteger(const json& value, std::string_view key) {
    if (!value.is_number_integer())
        Fail(key, "is not an integer");
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<Int>::max()))
            Fail(key, "is out of range");
        return static_cast<Int>(v);
    }
    const auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<Int>::min() || v > std::numeric_limits<Int>::max())
        Fail(key, "is out of range");
    return static_cast<Int>(v);
}

std::optional<std::string> ReadTextOrNull(const json& value, std::string_view key) {
    if (value.is_null())
        return std::nullopt;
    if (!value.is_string())
        Fail(key, "is not a string");
    return value.get<std::string>();
}

SerializableGuid ReadGuidObject(const json& value, std::string_view key) {
    if (!value.is_object())
        Fail(key, "is not an identifier object");
    SerializableGuid guid{std::nullopt};
    if (auto it = value.find("Value"); it != value.end())
        guid.Value = ReadTextOrNull(*it, key);
    return guid;
}

std::optional<SerializableGuid> ReadGuidOrNull(const json& value, std::string_view key) {
    if (value.is_null())
        return std::nullopt;
    return ReadGuidObject(value, key);
}

std::optional<std::vector<SerializableGuid>> ReadGuidList(const json& value, std::string_view key) {
    if (value.is_null())
        return std::nullopt;
    if (!value.is_array())
        Fail(key, "is not a list");
    std::vector<SerializableGuid> list;
    list.reserve(value.size());
    for (const json& item : value)
        list.push_back(ReadGuidObject(item, key));
    return list;
}

}  // namespace

std::string PlayerData::ToJson() const {
    std::string out;
    out.reserve(256 + (unlockedSkins ? unlockedSkins->size() * 48 : 0));
    out += "{\"coins\":";
    AppendInteger(out, coins);
    out += ",\"wallSkinGuid\":";
    AppendGuidOrNull(out, wallSkinGuid);
    out += ",\"deckSkinGuid\":";
    AppendGuidOrNull(out, deckSkinGuid);
    out += ",\"unlockedSkins\":";
    if (unlockedSkins) {
        out += '[';
        for (std::size_t i = 0; i < unlockedSkins->size(); ++i) {
            if (i > 0)
                out += ',';
            AppendGuid(out, (*unlockedSkins)[i]);
        }
        out += ']';
    } else {
        out += "null";
    }
    out += ",\"usingFirebase\":";
    out += usingFirebase ? "true" : "false";
    out += ",\"userID\":";
    AppendTextOrNull(out, userID);
    out += ",\"playerSaveType\":";
    AppendInteger(out, static_cast<std::int32_t>(playerSaveType));
    out += ",\"username\":";
    AppendTextOrNull(out, username);
    out += ",\"timestamp\":";
    AppendInteger(out, timestamp);
    out += '}';
    return out;
}

std::int32_t PlayerData::Balance(std::int64_t coins) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(coins, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::optional<PlayerData> PlayerData::FromJson(std::string_view text, std::string* error) {
    try {
        const json doc = json::parse(text);
        if (!doc.is_object())
            throw ReadError{"the text is not a JSON object"};
        PlayerData data;
        for (const auto& [key, value] : doc.items()) {
            if (key == "coins")
                data.coins = ReadInteger<std::int32_t>(value, key);
            else if (key == "wallSkinGuid")
                data.wallSkinGuid = ReadGuidOrNull(value, key);
            else if (key == "deckSkinGuid")
                data.deckSkinGuid = ReadGuidOrNull(value, key);
            else if (key == "unlockedSkins")
                data.unlockedSkins = ReadGuidList(value, key);
            else if (key == "usingFirebase") {
                if (!value.is_boolean())
                    Fail(key, "is not true or false");
                data.usingFirebase = value.get<bool>();
            } else if (key == "userID")
                data.userID = ReadTextOrNull(value, key);
            else if (key == "playerSaveType")
                data.playerSaveType = static_cast<PlayerSaveType>(ReadInteger<std::int32_t>(value, key));
            else if (key == "username")
                data.username = ReadTextOrNull(value, key);
            else if (key == "timestamp")
                data.timestamp = ReadInteger<std::int64_t>(value, key);
            // Any other key is ignored.
        }
        return data;
    } catch (const ReadError& e) {
        if (error)
            *error = e.text;
    } catch (const json::exception& e) {
        if (error)
            *error = e.what();
    }
    return std::nullopt;
}

bool PlayerData::HasSkin(const SerializableGuid& skin) const {
    return unlockedSkins &&
           std::find(unlockedSkins->begin(), unlockedSkins->end(), skin) != unlockedSkins->end();
}

bool PlayerData::AddSkin(const SerializableGuid& skin) {
    if (HasSkin(skin))
        return false;
    if (!unlockedSkins)
        unlockedSkins.emplace();
    unlockedSkins->push_back(skin);
    return true;
}
