#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "player/ICloudSave.h"
#include "player/PlayerData.h"

namespace engine {
class Preferences;
}

// Owns the single live player record: loads it from the preference "pd" when created and writes it
// back as one JSON text on every SaveData. Other parts change `playerData` fields directly through
// SaveController::Instance() and then call AddCoins or SaveData. A second controller in the scene
// removes its object; the first one's record stays authoritative.
//
// A stored text that cannot be read as a record is copied to "pd.unreadable" (or "pd.unreadable.2",
// ... when that key already holds another text) before anything can overwrite it, and one error line
// says so; the scene's record stays live.
class SaveController : public engine::Component, public engine::SingleInstance<SaveController> {
  public:
    static constexpr const char* PlayerDataKey = "pd";
    static constexpr const char* UnreadableKey = "pd.unreadable";

    PlayerData playerData;                       // starting values from the scene
    ICloudSave* cloudSave = nullptr;             // the scene's cloud save controller
    engine::Preferences* preferences = nullptr;  // the scene's store when left unset

    ~SaveController() override { Release(this); }
    void OnCreate() override;
    void OnDestroy() override;

    // Replaces the record with the stored one. Nothing stored (or an empty text): the record stays.
    // Returns false when the stored text is unreadable (kept aside and logged; the record stays).
    bool GetLocalPlayerData();
    // Adds `amount` (either sign, unbounded) to the coins, saves locally and returns the new balance.
    int AddCoins(int amount);
    // Stamps the record with the current time, stores its JSON text under "pd" (the store writes it to
    // disk on its own thread; this never waits), and when `saveToFirebase` and the player uses the
    // cloud, uploads the same text.
    void SaveData(bool saveToFirebase);
    // Stores the record locally as it stands, keeping its timestamp: for values the game fills in by
    // itself (the default skins put on at first start), which must not make the record look newer
    // than the player's cloud copy.
    void SaveDefaults();

  private:
    void KeepUnreadableText(const std::string& text, const std::string& reason);

    bool _warnedNoStore = false;
};
