/*
 * Works out a picture and a short name from the save type and user name, keeps the name in
 * _shownName and then updates whichever widgets are set.
 */
#include "ui/menu/SettingsUser.h"

#include "engine/core/Scene.h"
#include "engine/system/Localization.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void SettingsUser::SetUser(PlayerSaveType saveType, const std::string& username) {
    std::string name = username;
    engine::SpriteRef picture = guest;
    const auto guestText = [this] {
        const auto* localization = scene().GetSystem<engine::Localization>();
        return localization ? localization->Translate("UI/Guest") : std::string("Guest");
    };
    switch (saveType) {
        case PlayerSaveType::Apple:
            picture = apple;
            break;
        case PlayerSaveType::Facebook:
            picture = facebook;
            break;
        case PlayerSaveType::Local:
            name = guestText();
            break;
    }
    if (name.empty())
        name = guestText();
    // Without a space, find gives npos and substr keeps the whole text: "Red Fox" becomes "Red",
    // "Red" stays. The guest text is cut the same way.
    _shownName = name.substr(0, name.find(' '));
    if (userImage && picture)
        userImage->SetSprite(picture);
    if (usernameText)
        usernameText->SetText(_shownName);
}
