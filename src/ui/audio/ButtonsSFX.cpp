/*
 * Hooks the click of each non-null button to the shared effects player.
 */
#include "ui/audio/ButtonsSFX.h"
#include "engine/core/Scene.h"

#include "engine/ui/Button.h"
#include "ui/audio/AudioManager.h"

void ButtonsSFX::OnStart() {
    for (engine::Button* button : buttons) {
        if (!button)
            continue;
        // The clip is read at each click, so a later buttonSound applies.
        _clicks += button->onClick.SubscribeScoped([this] { AudioManager::PlayOneShot(buttonSound); });
    }
}
