#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Text;
}
class WinningScreen;

// The line under the slots that tells what the award paid ("+250 coins"), in the current language. It is
// empty until the award has paid and clears when a new award starts.
class AwardResultLabel : public engine::Component {
  public:
    WinningScreen* winningScreen = nullptr;
    engine::Text* label = nullptr;
    engine::Text* shadow = nullptr;  // a copy drawn under the label, given the same text (may be null)
    const char* term = nullptr;      // the text, with "{0}" for the coins

    void OnStart() override;
    void OnUpdate() override;

  private:
    void Refresh();

    bool _shownPaid = false;
    std::int32_t _shownAmount = 0;
    engine::ScopedSubscription _languageChanged;
};
