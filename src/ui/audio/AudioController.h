#pragma once

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace engine {
class Image;
class Preferences;
}  // namespace engine

// The sound button's controller: switches the sound effects off and on and keeps the choice in the
// preference "soundSaveKey" (1 off, 0 on, absent on), applied before the first frame.
class AudioController : public engine::Component {
  public:
    static constexpr const char* soundKey = "soundSaveKey";

    engine::Image* buttonImage = nullptr;
    engine::SpriteRef activeSprite;
    engine::SpriteRef inactiveSprite;
    engine::Preferences* preferences = nullptr;  // the scene's store

    void OnStart() override;
    void ToggleSound();
    void UpdateVisual();
    bool isMuted() const { return _isMuted; }

  private:
    bool _isMuted = false;
};
