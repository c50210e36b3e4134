#pragma once

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "scene/PopupViews.h"
#include "ui/helpers/HeadlessUiScene.h"
#include "ui/popups/AlertPopup.h"
#include "ui/popups/ConfirmationPopup.h"
#include "ui/popups/base/PopupParameters.h"
#include "ui/popups/base/Underlay.h"
#include "ui/state/GameManager.h"

namespace popuptest {

// How often a popup's events were raised, and the game time of the last of each.
struct PopupEvents {
    int shows = 0;
    int hides = 0;
    double lastHideAt = -1;

    void Watch(Popup& popup, engine::Scene& scene) {
        popup.OnPopupShow.Subscribe([this] { ++shows; });
        popup.OnPopupHide.Subscribe([this, &scene] {
            ++hides;
            lastHideAt = scene.time().time();
        });
    }
};

// The game's alert and confirmation popups, built by the dialog builders, in a started headless scene.
class PopupFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        GameManager::CurrentGameState = GameState::Playing;
        underlay = &PopupViews::BuildUnderlay(app.scene(), "Underlay", 0, 90);
        alert = PopupViews::BuildAlertPopup(app.scene(), &params, 0, 120, 2);
        confirmation = PopupViews::BuildConfirmationPopup(app.scene(), &params, underlay, 0, 100);
        app.Start();
        alertEvents.Watch(*alert.popup, app.scene());
        confirmationEvents.Watch(*confirmation.popup, app.scene());
    }

    // Past the end of a slide.
    void FinishSlide() { app.Wait(params.DurationPopup + 0.05f); }

    static bool LayerOn(const Popup& p) { return p.popupCanvas->enabled(); }
    static void ExpectAnchors(const Popup& p, engine::Vec2 min, engine::Vec2 max) {
        EXPECT_NEAR(p.popup->anchorMin().x, min.x, 1e-4f);
        EXPECT_NEAR(p.popup->anchorMin().y, min.y, 1e-4f);
        EXPECT_NEAR(p.popup->anchorMax().x, max.x, 1e-4f);
        EXPECT_NEAR(p.popup->anchorMax().y, max.y, 1e-4f);
    }

    HeadlessUiScene app;
    PopupParameters params;
    Underlay* underlay = nullptr;
    PopupViews::AlertView alert;
    PopupViews::ConfirmationView confirmation;
    PopupEvents alertEvents, confirmationEvents;
};

}  // namespace popuptest
