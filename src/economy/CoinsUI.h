#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

// The coin counter on screen.
class CoinsUI : public engine::Component {
  public:
    engine::Text* coinsText = nullptr;

    // Shows the balance as a plain decimal integer.
    void UpdateUI(std::int32_t coins);
    // What the counter shows now (empty before the first UpdateUI).
    const std::string& shownText() const;
};
