#include "player/SaveController.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/system/Preferences.h"
#include "player/TimeHelper.h"

void SaveController::OnCreate() {
    if (!Claim(this)) {
        scene().Destroy(object());
        return;
    }
    if (!preferences)
        preferences = scene().GetSystem<engine::Preferences>();
    if (!GetLocalPlayerData())
        return;  // the starting record stays and the cloud is not asked for its copy
    if (!playerData.usingFirebase) {
        engine::Log::Info("not using firebase");
        return;
    }
    const std::string userID = playerData.userID.value_or("");
    engine::Log::Info("try get firebase data for " + userID);
    if (cloudSave)
        cloudSave->GetFirebaseData(userID);
}

void SaveController::OnDestroy() {
    Release(this);
}

bool SaveController::GetLocalPlayerData() {
    if (!preferences)
        return true;
    // A "pd" of another kind than text (a number, an array, ...) is as unreadable as a broken text.
    if (const std::optional<std::string> stored = preferences->GetJson(PlayerDataKey)) {
        const nlohmann::json value = nlohmann::json::parse(*stored, nullptr, false);
        if (!value.is_string()) {
            KeepUnreadableText(
                *stored, std::string("it is a JSON ") + value.type_name() + " instead of the record's text");
            return false;
        }
    }
    const std::string text = preferences->GetString(PlayerDataKey, "");
    if (text.empty())
        return true;
    std::string error;
    if (auto stored = PlayerData::FromJson(text, &error)) {
        playerData = std::move(*stored);
        return true;
    }
    KeepUnreadableText(text, error);
    return false;
}

void SaveController::KeepUnreadableText(const std::string& text, const std::string& reason) {
    // The next save replaces "pd"; keep the text under a key of its own first so the coins and skins
    // in it can still be recovered. The same text found again (no save since) is not copied twice.
    // Any entry under a key counts as taken, whatever its kind: it is never overwritten.
    const auto taken = [this](const std::string& key) { return preferences->GetJson(key).has_value(); };
    std::string key = UnreadableKey;
    for (int n = 2; taken(key) && preferences->GetString(key) != text; ++n)
        key = std::string(UnreadableKey) + "." + std::to_string(n);
    if (!taken(key))
        preferences->SetString(key, text);
    engine::Log::Error("SaveController: the stored player record \"" + std::string(PlayerDataKey) +
                       "\" is unreadable (" + reason + "); kept its text under \"" + key +
                       "\" and carried on with the starting record");
}

int SaveController::AddCoins(int amount) {
    playerData.coins = PlayerData::Balance(std::int64_t{playerData.coins} + amount);
    SaveData(false);
    return playerData.coins;
}

void SaveController::SaveDefaults() {
    if (preferences)
        preferences->SetString(PlayerDataKey, playerData.ToJson());
}

void SaveController::SaveData(bool saveToFirebase) {
    playerData.timestamp = TimeHelper::GetUnixTimestamp();
    std::string json = playerData.ToJson();
    const bool mirror = saveToFirebase && playerData.usingFirebase && cloudSave;
    if (preferences) {
        preferences->SetString(PlayerDataKey, mirror ? json : std::move(json));
    } else if (!_warnedNoStore) {
        _warnedNoStore = true;
        engine::Log::Warning(
            "SaveController: no preference store in the scene; the player record is not saved");
    }
    if (mirror)
        cloudSave->SaveToFirebase(playerData.userID.value_or(""), json);
}
