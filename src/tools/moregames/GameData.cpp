/*
 * Builds the page's record of a game from its catalogue entry and manages its image download,
 * letting calls made meanwhile share one transfer.
 */
#include "tools/moregames/GameData.h"

#include "tools/moregames/GamesLoader.h"
#include "tools/moregames/MoreGames.h"

namespace NEB::Tools::MoreGames {

std::shared_ptr<GameData> GameData::Create(const APIGameItem& _game) {
    std::shared_ptr<GameData> data(new GameData());
    data->name = _game.name;
    data->platforms = _game.platforms;
    data->iconUrl = _game.GetIconUrl();
    data->thumbUrl = _game.GetThumbUrl();
    data->link = data->CurrentPlatformLink();
    // Needs the shared_ptr made above, since LoadIcon takes a weak reference to this record; a
    // constructor could not do this.
    data->LoadIcon(true, nullptr);
    return data;
}

// A catalogue name "tvOS AppStore" becomes "tvOS_AppStore" and matches; case must agree.
std::optional<std::string> GameData::CurrentPlatformLink() const {
    const std::string current = PlatformName(CurrentPlatform);
    for (const PlatformData& p : platforms) {
        std::string named = p.platform;
        for (char& c : named) {
            if (c == ' ')
                c = '_';
        }
        if (named == current)
            return p.link;
    }
    return std::nullopt;
}

void GameData::LoadIcon(bool isThumb, IconCallback OnLoad) {
    if (OnLoad)
        _waiting.push_back(std::move(OnLoad));
    if (_loading)
        return;
    _loading = true;
    std::weak_ptr<GameData> self = weak_from_this();
    const bool started = GamesLoader::StartLoadImage(
        isThumb ? thumbUrl : iconUrl,
        [self](TextureRef texture) {
            auto data = self.lock();
            if (!data)
                return;
            data->_loading = false;
            data->iconTexture = texture;
            // The list is emptied before the calls, so a callback that asks for another load does
            // not alter the list being walked.
            for (IconCallback& done : std::exchange(data->_waiting, {}))
                done(texture);
        },
        MoreGames::ICON_SIZE);
    // Without a host nothing was started, so a later call may try again.
    if (!started)
        _loading = false;
}

}  // namespace NEB::Tools::MoreGames
