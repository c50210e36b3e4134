#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"
#include "player/PlayerSaveType.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// The account row of the settings: the provider's picture (or the guest's) and the first name.
class SettingsUser : public engine::Component {
  public:
    engine::Image* userImage = nullptr;
    engine::Text* usernameText = nullptr;
    engine::SpriteRef guest;
    engine::SpriteRef facebook;
    engine::SpriteRef apple;

    // Local shows the guest picture and the translation of "UI/Guest" whatever `username` holds. The
    // name shown is the part before the first space. A signed-in account without a stored name shows
    // the guest text too, so the row is never blank.
    void SetUser(PlayerSaveType saveType, const std::string& username);

    const std::string& shownName() const { return _shownName; }

  private:
    std::string _shownName;
};
