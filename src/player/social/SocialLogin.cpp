/*
 * Connects every non-null button to Login on creation and drops those subscriptions on
 * destruction.
 */
#include "player/social/SocialLogin.h"

#include "engine/ui/Button.h"

void SocialLogin::OnCreate() {
    for (engine::Button* button : buttons)
        if (button)
            _clicks += button->onClick.SubscribeScoped([this] { Login(); });
}

void SocialLogin::OnDestroy() {
    _clicks.Clear();
}
