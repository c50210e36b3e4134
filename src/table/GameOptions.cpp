/*
 * Reads the three switches once at creation, keeping the defaults if there are no preferences. Set
 * stores a change, saves it as 0 or 1 and then raises OnChanged, so listeners read the new value.
 */
#include "table/GameOptions.h"

#include "engine/core/Scene.h"
#include "engine/system/Preferences.h"

void GameOptions::OnCreate() {
    if (!preferences)
        preferences = scene().GetSystem<engine::Preferences>();
    if (!preferences)
        return;
    _winnableDeals = preferences->GetInt(kWinnableDealsKey, 0) != 0;
    _smartHints = preferences->GetInt(kSmartHintsKey, 0) != 0;
    _noWinCheck = preferences->GetInt(kNoWinCheckKey, 1) != 0;
}

void GameOptions::Set(const char* key, bool& field, bool on) {
    if (field == on)
        return;
    field = on;
    if (preferences) {
        preferences->SetInt(key, on ? 1 : 0);
        preferences->Save();
    }
    OnChanged.Invoke();
}
