/*
 * Shows one GameData record as a name and an image, and opens its store link on a tap. Setup uses
 * the record's image or asks for a download, whose callback ends in SetIcon.
 */
#include "tools/moregames/GameItem.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/system/Links.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tools/moregames/GameData.h"

namespace NEB::Tools::MoreGames {

void GameItem::OnStart() {
    if (button)
        _click = button->onClick.SubscribeScoped([this] { OnLinkClick(); });
}

void GameItem::OnDestroy() {
    *_alive = false;
    _click.Reset();
}

// Can be called again on an item in use: the record is replaced, and a null one leaves the texts
// and image as they were.
void GameItem::Setup(std::shared_ptr<GameData> _data) {
    data = std::move(_data);
    if (!data)
        return;
    if (GameName)
        GameName->SetText(data->name);
    if (GameNameRichText)
        GameNameRichText->SetText(data->name);
    if (data->iconTexture) {
        SetIcon(data->iconTexture);
        return;
    }
    // Hides the blank quad while the download runs; SetIcon restores the colour. An image that
    // already has a sprite stays visible meanwhile.
    if (IconImage && !IconImage->sprite())
        IconImage->SetColor({0, 0, 0, 0});
    // The record keeps the callback and may outlive this item, so the flag is tested before `this`
    // is touched.
    std::weak_ptr<bool> alive = _alive;
    data->LoadIcon(true, [this, alive](std::shared_ptr<engine::Texture> texture) {
        if (auto a = alive.lock(); a && *a)
            SetIcon(std::move(texture));
    });
}

void GameItem::SetIcon(std::shared_ptr<engine::Texture> texture) {
    if (data)
        data->iconTexture = texture;
    if (!IconImage)
        return;
    IconImage->SetSprite(texture
                             ? engine::MakeSprite(texture, 100, "game:" + (data ? data->name : std::string()))
                             : missingIcon);
    IconImage->SetColor(engine::Color::White());
}

bool GameItem::hasImage() const {
    return data && data->iconTexture;
}

void GameItem::OnLinkClick() {
    if (!data)
        return;
    if (!data->link || data->link->empty()) {
        engine::Log::Info("[MORE GAMES] no store link for this platform: " + data->name);
        return;
    }
    const std::string& url = *data->link;
    // The comparison is case-sensitive, so "HTTPS:" is refused.
    const bool allowed = url.starts_with("https:") || url.starts_with("http:") || url.starts_with("market:");
    if (!allowed) {
        engine::Log::Warning("[MORE GAMES] store link refused (only https, http and market links open): " +
                             url);
        return;
    }
    engine::Links::Open(url);
}

}  // namespace NEB::Tools::MoreGames
