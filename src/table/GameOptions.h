#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Preferences;
}

// The player's game switches, each under a preference key of its own: deal only games the solver proves
// winnable (off at first), hints that follow a winning line (off), and the "no win from here" check after
// every move (on). Changes are written to the preferences at once.
class GameOptions : public engine::Component {
  public:
    static constexpr const char* kWinnableDealsKey = "gameWinnableDeals";
    static constexpr const char* kSmartHintsKey = "gameSmartHints";
    static constexpr const char* kNoWinCheckKey = "gameNoWinCheck";

    engine::Event<> OnChanged;
    engine::Preferences* preferences = nullptr;  // the scene's when unset

    bool winnableDeals() const { return _winnableDeals; }
    bool smartHints() const { return _smartHints; }
    bool noWinCheck() const { return _noWinCheck; }
    void SetWinnableDeals(bool on) { Set(kWinnableDealsKey, _winnableDeals, on); }
    void SetSmartHints(bool on) { Set(kSmartHintsKey, _smartHints, on); }
    void SetNoWinCheck(bool on) { Set(kNoWinCheckKey, _noWinCheck, on); }

    void OnCreate() override;

  private:
    void Set(const char* key, bool& field, bool on);

    bool _winnableDeals = false;
    bool _smartHints = false;
    bool _noWinCheck = true;
};
