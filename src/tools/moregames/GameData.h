#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/moregames/Catalogue.h"

namespace engine {
class Texture;
}

namespace NEB::Tools::MoreGames {

// The page's record of one catalogue entry: absolute image addresses, the store link for this
// platform, and the image once it has arrived. Made with Create, which starts the thumbnail download.
class GameData : public std::enable_shared_from_this<GameData> {
  public:
    using TextureRef = std::shared_ptr<engine::Texture>;
    using IconCallback = std::function<void(TextureRef)>;

    // The store the running game is sold in (the platform's name is matched against the catalogue's).
    static inline Platform CurrentPlatform = Platform::GooglePlay;

    std::string name;
    std::optional<std::string> link;  // none when no store of the catalogue entry is this platform's
    std::string iconUrl;
    std::string thumbUrl;
    std::vector<PlatformData> platforms;
    TextureRef iconTexture;  // none until a download succeeds

    static std::shared_ptr<GameData> Create(const APIGameItem& _game);

    // The link of the first store whose name, with spaces written as "_", is the running platform's.
    std::optional<std::string> CurrentPlatformLink() const;
    // Downloads the thumbnail (or the icon) at the page's image size, keeps it in iconTexture (also when
    // none arrived) and then calls OnLoad. While a download is under way, a further call waits for it
    // instead of starting another.
    void LoadIcon(bool isThumb, IconCallback OnLoad);
    bool loading() const { return _loading; }

  private:
    GameData() = default;
    bool _loading = false;
    std::vector<IconCallback> _waiting;
};

}  // namespace NEB::Tools::MoreGames
