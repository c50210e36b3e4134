// The record's JSON form: a writer in the declared key order, and a reader that checks every known key.
#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

#include "player/PlayerData.h"

namespace {

using json = nlohmann::json;

using ordered_json = nlohmann::ordered_json;

// Writing: an ordered object keeps the keys in the record's declared order. The compact text escapes
// quote, backslash and control characters and keeps everything else as it is; bytes that are not UTF-8
// become U+FFFD (the library's replace handler, one per maximal ill-formed sequence), so the text
// always reads back.
ordered_json TextOrNull(const std::optional<std::string>& text) {
    // Both branches are spelled as ordered_json so the conditional has one type; an empty string
    // stays "" and is distinct from null.
    return text ? ordered_json(*text) : ordered_json(nullptr);
}

ordered_json GuidObject(const SerializableGuid& guid) {
    ordered_json object = ordered_json::object();
    object["Value"] = TextOrNull(guid.Value);
    return object;
}

ordered_json GuidOrNull(const std::optional<SerializableGuid>& guid) {
    return guid ? GuidObject(*guid) : ordered_json(nullptr);
}

// Reading: each helper fills `out` or returns the reason the value does not fit.
struct ReadError {
    std::string text;
};

// Throws, so a failing helper unwinds straight to the catch in FromJson and its callers need no
// check after the call.
void Fail(std::string_view key, std::string_view what) {
    throw ReadError{"\"" + std::string(key) + "\" " + std::string(what)};
}

template <class Int>
Int ReadInteger(const json& value, std::string_view key) {
    // Floating-point numbers such as 12.0 are refused too, as are integers too large for 64 bits,
    // which the parser stores as floating point.
    if (!value.is_number_integer())
        Fail(key, "is not an integer");
    // The parser stores non-negative integers as unsigned. Comparing them before any signed
    // conversion keeps a huge value from turning negative: for a 32-bit field, 2147483648 exceeds
    // 2147483647 and is refused.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<Int>::max()))
            Fail(key, "is out of range");
        return static_cast<Int>(v);
    }
    const auto v = value.get<std::int64_t>();
    // Negative numbers arrive here. For a 32-bit field -2147483649 is refused, while for a 64-bit
    // field the check passes whatever the value.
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
    // Starts at null, so an object without "Value" reads the same as one whose "Value" is null.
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

// Null and [] stay distinct: the first gives no list, the second an empty one. A null or otherwise
// unfit item rejects the whole record, not just that item.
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
    ordered_json doc = ordered_json::object();
    doc["coins"] = coins;
    doc["wallSkinGuid"] = GuidOrNull(wallSkinGuid);
    doc["deckSkinGuid"] = GuidOrNull(deckSkinGuid);
    // Writes a missing list as null and an empty one as [], the distinction ReadGuidList restores.
    if (unlockedSkins) {
        ordered_json list = ordered_json::array();
        for (const SerializableGuid& skin : *unlockedSkins)
            list.push_back(GuidObject(skin));
        doc["unlockedSkins"] = std::move(list);
    } else {
        doc["unlockedSkins"] = nullptr;
    }
    doc["usingFirebase"] = usingFirebase;
    doc["userID"] = TextOrNull(userID);
    // Stored as the enum's number, so renumbering its values would change what existing records
    // mean.
    doc["playerSaveType"] = static_cast<std::int32_t>(playerSaveType);
    doc["username"] = TextOrNull(username);
    doc["timestamp"] = timestamp;
    // Indent -1 puts everything on one line, and false leaves non-ASCII text unescaped. Without
    // the replace handler, dump would throw on bytes that are not UTF-8.
    return doc.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// Callers must add in 64 bits before calling, as a 32-bit sum would have overflowed already. For
// example 2147483000 + 1000 comes to 2147484000 and is held at 2147483647.
std::int32_t PlayerData::Balance(std::int64_t coins) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(coins, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

std::optional<PlayerData> PlayerData::FromJson(std::string_view text, std::string* error) {
    try {
        // Malformed text throws json::exception, which ends in the second catch below.
        const json doc = json::parse(text);
        if (!doc.is_object())
            throw ReadError{"the text is not a JSON object"};
        // Filled locally and returned only after the whole object has been read, so a failure part
        // way exposes no half-read record.
        PlayerData data;
        // The json object iterates in sorted key order, not text order, so with several bad fields
        // the first in that order is the one reported.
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
        // `error` is left untouched on success, so callers should test the returned optional and
        // not the string.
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
    // The null test must come first, since the search dereferences the list.
    return unlockedSkins &&
           std::find(unlockedSkins->begin(), unlockedSkins->end(), skin) != unlockedSkins->end();
}

bool PlayerData::AddSkin(const SerializableGuid& skin) {
    if (HasSkin(skin))
        return false;
    if (!unlockedSkins)
        unlockedSkins.emplace();
    // Appending at the end keeps the list in the order acquired.
    unlockedSkins->push_back(skin);
    return true;
}
