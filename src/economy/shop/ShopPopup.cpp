/*
 * Runs the shop window and keeps its tabs, pager and header on the same page. A tab press or a
 * finished swipe goes to OpenMenu, which moves the pager and lets UpdateSection switch the
 * sections and the header; ForceMenu does the same at a raised pager speed. _currentMenu is the
 * shared record of the page shown. OnCreate must fill rectDict before OnStart binds the tabs from
 * it.
 */
#include "economy/shop/ShopPopup.h"

#include "economy/shop/PurchaseController.h"
#include "economy/shop/ShopSection.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/system/Links.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PagedScrollView.h"
#include "ui/audio/AudioManager.h"
#include "ui/popups/base/Underlay.h"

using Shop::ShopMenu;

void ShopPopup::OnCreate() {
    if (bottomPart)
        bottomPart->SetActive(false);
    ChangePopupState(false);
    // Sections are keyed by their menu, so of two with the same menu the later one replaces the
    // earlier.
    for (ShopSection* section : sections) {
        if (section)
            rectDict[section->shopMenu] = section;
    }
}

void ShopPopup::OnStart() {
    auto bind = [this](engine::Button* button, std::function<void()> handler) {
        if (button)
            _subscriptions += button->onClick.SubscribeScoped(std::move(handler));
    };
    bind(hideButton, [this] { ClosePopup(); });
    bind(termsButton, [this] { engine::Links::Open(termsOfServiceURL); });
    bind(policyButton, [this] { engine::Links::Open(privacyPolicyURL); });
    bind(restorePurchases, [this] {
        if (purchaseController)
            purchaseController->RestorePurchases();
    });
    for (const auto& [menu, section] : rectDict) {
        // The handler needs a plain variable to capture, since a structured binding cannot be
        // captured portably before C++20.
        const ShopMenu page = menu;
        bind(section->button, [this, page] { OpenMenu(page); });
    }
    if (pager) {
        _subscriptions += pager->OnPageChangeEnded.SubscribeScoped(
            [this](int page) { OpenMenu(static_cast<ShopMenu>(page)); });
    }
}

void ShopPopup::OnDestroy() {
    _subscriptions.Clear();
    _bottomCall.Kill();
    _speedCall.Kill();
}

void ShopPopup::OpenPopup() {
    // _currentMenu starts as Coins, so OpenMenu(Coins) would return early and leave that section
    // inactive; the first opening activates it here.
    if (_firstOpen) {
        if (auto it = rectDict.find(ShopMenu::Coins); it != rectDict.end())
            it->second->SetSectionActive(true);
        _firstOpen = false;
    }
    // Remembers whether the underlay was already up, so that ClosePopup hides it only if this
    // popup showed it.
    _wasUnderlayVisible = underlay && underlay->isUnderlayVisible;
    if (underlay && !_wasUnderlayVisible)
        underlay->Show();
    _bottomCall.Kill();
    engine::Tween show = ShowTween();
    // The strip shows when the slide in ends (a call of the slide's length stands beside it, since the
    // slide's own completion belongs to the popup).
    _bottomCall = engine::Tweens::DelayedCall(scene(), show ? show.duration() : 0, [this] {
        if (bottomPart && isVisible)
            bottomPart->SetActive(true);
    });
}

void ShopPopup::ClosePopup() {
    // Closing during the slide in must cancel the pending call that shows the strip.
    _bottomCall.Kill();
    if (bottomPart)
        bottomPart->SetActive(false);
    if (AudioManager* audio = AudioManager::Instance())
        audio->PlaySFX(audio->popupSound2, true);
    if (underlay && !_wasUnderlayVisible)
        underlay->Hide();
    HideTween();
}

void ShopPopup::OpenMenu(ShopMenu newMenu) {
    engine::Log::Info(std::string("opening ") + Shop::ToString(newMenu));
    // A tab press moves the pager, whose page event later calls back with the same page; this
    // check ends that loop.
    if (newMenu == _currentMenu)
        return;
    if (pager)
        pager->GoToPage(static_cast<int>(newMenu));
    UpdateSection(newMenu);
}

void ShopPopup::UpdateSection(ShopMenu newMenu) {
    // The old section goes off before the new one comes on, so when both are the same page it ends
    // up active.
    if (auto it = rectDict.find(_currentMenu); it != rectDict.end())
        it->second->SetSectionActive(false);
    _currentMenu = newMenu;
    if (auto it = rectDict.find(newMenu); it != rectDict.end())
        it->second->SetSectionActive(true);
    if (!headerImage)
        return;
    engine::Transform& header = headerImage->transform();
    const engine::Vec3 scale = header.localScale();
    // One side picture serves both outer pages: Coins draws it at x scale 1 and Walls mirrors it
    // with -1. Cards keeps whatever scale the header has.
    switch (newMenu) {
        case ShopMenu::Coins:
            headerImage->SetSprite(headerSideSprite);
            header.SetLocalScale({1, 1, 1});
            break;
        case ShopMenu::Cards:
            headerImage->SetSprite(headerCenterSprite);
            header.SetLocalScale(scale);
            break;
        case ShopMenu::Walls:
            headerImage->SetSprite(headerSideSprite);
            header.SetLocalScale({-1, 1, 1});
            break;
    }
}

// Has no check for the current page, so section and header are refreshed even when it is already
// open. The section is updated before the pager moves, so a page event from that move finds
// _currentMenu already set and OpenMenu returns.
void ShopPopup::ForceMenu(ShopMenu newMenu) {
    if (pager)
        pager->transitionSpeed = kForcedSpeed;
    UpdateSection(newMenu);
    if (pager)
        pager->GoToPage(static_cast<int>(newMenu));
    // The reset of an earlier call would otherwise cut the new half second of raised speed short.
    _speedCall.Kill();
    _speedCall = engine::Tweens::DelayedCall(scene(), kForcedSeconds, [this] {
        if (pager)
            pager->transitionSpeed = kNormalSpeed;
    });
}
