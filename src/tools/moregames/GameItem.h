#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class Image;
class Text;
class Texture;
}  // namespace engine

namespace NEB::Tools::MoreGames {

class GameData;

// One game on the page: its name and image, and a tap that opens its store page for this platform.
class GameItem : public engine::Component {
  public:
    std::shared_ptr<GameData> data;
    bool isStatic = false;  // placed by hand, never removed
    engine::Image* IconImage = nullptr;
    engine::Text* GameName = nullptr;
    engine::Text* GameNameRichText = nullptr;
    engine::Button* button = nullptr;  // bound to OnLinkClick
    engine::SpriteRef missingIcon;     // shown when no image could be had (a plain quad when unset)

    virtual void Setup(std::shared_ptr<GameData> _data);
    // Opens the store page through the framework's opener (which takes only https, http and market
    // links); a refused link or a missing one is logged.
    virtual void OnLinkClick();
    void SetIcon(std::shared_ptr<engine::Texture> texture);

    bool hasImage() const;

    void OnStart() override;  // binds the button (items are made at run time, wired after creation)
    void OnDestroy() override;

  private:
    engine::ScopedSubscription _click;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace NEB::Tools::MoreGames
