/*
 * Joins the page's slide, dimming sheet and sound, so its buttons and the back key give the same
 * result.
 */
#include "ui/popups/MoreGamesPopup.h"

#include "engine/ui/Button.h"
#include "tools/moregames/MoreGames.h"
#include "ui/audio/AudioManager.h"
#include "ui/popups/base/Underlay.h"

namespace {

void PlayPopupSound(bool open) {
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySFX(open ? audio->popupSound : audio->popupSound2, true);
}

}  // namespace

void MoreGamesPopup::OnCreate() {
    // Starts closed by setting only the layer and isVisible. HideTween would also raise
    // OnPopupHide and set the game Playing.
    ChangePopupState(false);
    if (showButton)
        _buttonClicks += showButton->onClick.SubscribeScoped([this] { OpenPopup(); });
    if (hideButton)
        _buttonClicks += hideButton->onClick.SubscribeScoped([this] { ClosePopup(); });
}

void MoreGamesPopup::OpenPopup() {
    PlayPopupSound(true);
    ShowTween();
    if (underlay)
        underlay->Show();
    if (moreGames)
        moreGames->LoadGames();
}

void MoreGamesPopup::ClosePopup() {
    PlayPopupSound(false);
    HideTween();
    if (underlay)
        underlay->Hide();
}
