#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/PlayerSaveType.h"
#include "player/SerializableGuid.h"

// Everything about the player that survives a restart. A plain value: assignment copies every field.
// Fields that the stored form allows to be null are optionals (std::nullopt is JSON null).
//
// The JSON form is one compact object with the nine keys in the order of the fields below:
//   {"coins":12,"wallSkinGuid":{"Value":"..."},"deckSkinGuid":{"Value":"..."},
//    "unlockedSkins":[{"Value":"..."},...],"usingFirebase":false,"userID":"","playerSaveType":0,
//    "username":"","timestamp":1700000000}
// The same text goes to the cloud copy and is read back by FromJson.
struct PlayerData {
    std::int32_t coins = 0;                                      // may become negative; nothing clamps it
    std::optional<SerializableGuid> wallSkinGuid;                // table background in use
    std::optional<SerializableGuid> deckSkinGuid;                // card deck in use
    std::optional<std::vector<SerializableGuid>> unlockedSkins;  // owned skins, in the order acquired
    bool usingFirebase = false;         // signed in: saves may be mirrored to the cloud
    std::optional<std::string> userID;  // cloud account; empty after sign-out
    PlayerSaveType playerSaveType = PlayerSaveType::Local;
    std::optional<std::string> username;  // display name of the signed-in account
    std::int64_t timestamp = 0;           // Unix seconds (UTC) of the last save

    bool operator==(const PlayerData&) const = default;

    // The compact JSON text (text fields that are not valid UTF-8 have the bad bytes replaced, so a
    // save never fails).
    std::string ToJson() const;
    // Reads the JSON form. Absent keys leave their field at its zero value (0, false, null); unknown
    // keys are ignored. Anything else that does not fit (not JSON, not an object, a value of the wrong
    // kind or out of range) gives std::nullopt and, when `error` is given, the reason.
    static std::optional<PlayerData> FromJson(std::string_view text, std::string* error = nullptr);

    // The balance a sum of coins comes to: no business limit applies, but the balance is a 32-bit
    // number, so a sum past either end stops there instead of wrapping a rich player round to a debt.
    static std::int32_t Balance(std::int64_t coins);

    // Skin list helpers that also cope with a null list (a record read without "unlockedSkins").
    // Membership uses the case-sensitive equality of SerializableGuid.
    bool HasSkin(const SerializableGuid& skin) const;
    // Appends the skin unless it is owned already (creating the list if null); true when added.
    bool AddSkin(const SerializableGuid& skin);
};
