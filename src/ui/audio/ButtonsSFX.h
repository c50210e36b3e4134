#pragma once

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Button;
}

// Gives a list of buttons a click sound: a one-shot on the shared effects player.
class ButtonsSFX : public engine::Component {
  public:
    engine::AudioClipRef buttonSound;
    std::vector<engine::Button*> buttons;

    void OnStart() override;

  private:
    engine::SubscriptionSet _clicks;
};
