#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Runtime.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Key.h"
#include "engine/system/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "ui/audio/AudioManager.h"
#include "ui/menu/MenuController.h"
#include "ui/menu/MenuTestScene.h"
#include "ui/popups/ConfirmationPopup.h"
#include "ui/popups/base/Underlay.h"

namespace menutest {
namespace {

constexpr float kSlideEnd = MenuController::kSlideSeconds + 0.2f;  // the last slot has arrived too

class MenuTest : public MenuFixture {
  protected:
    MenuController& menu() { return *t.screens.menu; }
    std::vector<engine::UiRect*> Slots() {
        std::vector<engine::UiRect*> out;
        for (engine::Transform* child : menu().buttonsRect->transform().children())
            out.push_back(child->object().GetComponent<engine::UiRect>());
        return out;
    }
    static void ExpectAnchors(const engine::UiRect& r, engine::Vec2 min, engine::Vec2 max) {
        EXPECT_NEAR(r.anchorMin().x, min.x, 1e-4f) << r.object().name();
        EXPECT_NEAR(r.anchorMin().y, min.y, 1e-4f) << r.object().name();
        EXPECT_NEAR(r.anchorMax().x, max.x, 1e-4f) << r.object().name();
        EXPECT_NEAR(r.anchorMax().y, max.y, 1e-4f) << r.object().name();
    }
    // The buttons on screen, top to bottom, each at the centre of the marker of its place in the list.
    void ExpectShownInOrder(const std::vector<std::string>& names) {
        const auto buttons = State()["buttons"];
        for (const char* name :
             {"menuHome", "menuSound", "menuStats", "menuSettings", "menuShop", "menuCoinShop"}) {
            const bool listed = std::find(names.begin(), names.end(), name) != names.end();
            EXPECT_EQ(buttons[name]["visible"].get<bool>(), listed) << name;
        }
        for (std::size_t j = 0; j < names.size(); ++j) {
            const engine::Rect marker = menu().buttonPositions[j]->ScreenRect();
            EXPECT_NEAR(buttons[names[j]]["x"].get<float>(), marker.x + marker.w / 2, 0.5f) << names[j];
            EXPECT_NEAR(buttons[names[j]]["y"].get<float>(), marker.y + marker.h / 2, 0.5f) << names[j];
            EXPECT_TRUE(buttons[names[j]]["interactable"].get<bool>()) << names[j];
        }
    }
    bool SoundPlaying() { return t.table.audioManager->sfxSource->isPlaying(); }
};

TEST_F(MenuTest, EachConfigurationShowsItsButtonsOnTheMarkersInOrder) {
    Launch();
    Tap("menu");
    Wait(kSlideEnd);
    EXPECT_TRUE(MenuOpen());
    EXPECT_EQ(MenuType(), "Start");
    ExpectShownInOrder({"menuSound", "menuStats"});
    EXPECT_FALSE(Button("guest")["interactable"].get<bool>());  // under the underlay

    Tap("menuStats");  // present and without effect
    EXPECT_TRUE(MenuOpen());
    Tap("menu");  // the menu button sits under the underlay too: the tap beside the column closes
    Wait(kSlideEnd);
    EXPECT_FALSE(MenuOpen());
    EXPECT_FALSE(t.screens.menuCanvas->enabled());

    PlayAndSettle();
    EXPECT_EQ(MenuType(), "Game");
    Tap("menu");
    Wait(kSlideEnd);
    ExpectShownInOrder({"menuHome", "menuSound", "menuStats"});
}

TEST_F(MenuTest, OpeningSlidesTheButtonsInOneAfterAnotherAndFadesTheUnderlayIn) {
    Launch();
    PlayAndSettle();
    std::vector<engine::UiRect*> slots = Slots();
    ASSERT_GE(slots.size(), 3u);
    for (engine::UiRect* slot : slots)
        ExpectAnchors(*slot, MenuController::kHiddenMin, MenuController::kHiddenMax);

    Tap("menu");
    EXPECT_TRUE(t.screens.menuCanvas->enabled());
    EXPECT_TRUE(SoundPlaying());
    // Each slot starts a frame after the one before it (0.01 s apart, one wait per frame at 60 Hz): in
    // every frame of the ripple the earlier slot is further on.
    for (int frame = 0; frame < 4; ++frame) {
        for (std::size_t k = 1; k < 4 && k < slots.size(); ++k)
            EXPECT_LE(slots[k - 1]->anchorMin().x, slots[k]->anchorMin().x)
                << "frame " << frame << " slot " << k;
        Step();
    }
    EXPECT_LT(slots[0]->anchorMin().x, slots[3]->anchorMin().x);
    Wait(kSlideEnd);
    for (engine::UiRect* slot : slots)
        ExpectAnchors(*slot, MenuController::kShownMin, MenuController::kShownMax);
    EXPECT_NEAR(t.screens.menuUnderlay->underlayImage->color().a, t.screens.menuUnderlay->showValue, 1e-3f);
}

TEST_F(MenuTest, QuickCloseTurnsTheSlideBackFromWhereItIsAndTheCanvasGoesOffWithTheFade) {
    Launch();
    Tap("menu");
    Wait(0.15f);
    engine::UiRect& first = *Slots()[0];
    const float midway = first.anchorMin().x;
    ASSERT_GT(midway, 0.01f);
    ASSERT_LT(midway, 0.99f);

    menu().OpenCloseMenu();  // the tap beside the column closes it the same way
    Step();
    EXPECT_FALSE(MenuOpen());
    EXPECT_NEAR(first.anchorMin().x, midway, 0.15f);  // no jump to either end
    EXPECT_TRUE(t.screens.menuCanvas->enabled());

    // Opened again before the fade-out ends: the earlier close must not switch the canvas off later.
    Wait(0.1f);
    menu().OpenCloseMenu();
    Wait(1);
    EXPECT_TRUE(MenuOpen());
    EXPECT_TRUE(t.screens.menuCanvas->enabled());
    ExpectAnchors(first, MenuController::kShownMin, MenuController::kShownMax);

    // Closed for good: off in the frame the underlay's fade ends and its image goes (the slide out
    // goes on unseen and ends off screen).
    menu().OpenCloseMenu();
    engine::Image& sheet = *t.screens.menuUnderlay->underlayImage;
    const double closedAt = app->now();
    while (sheet.enabled() && app->now() < closedAt + 2)
        Step();
    EXPECT_NEAR(app->now() - closedAt, t.screens.menuUnderlay->duration, 2.0 / 60);
    EXPECT_FALSE(t.screens.menuCanvas->enabled());
    Wait(kSlideEnd);
    ExpectAnchors(first, MenuController::kHiddenMin, MenuController::kHiddenMax);
}

TEST_F(MenuTest, BackKeyClosesTheOpenMenuUnlessAPopupIsUp) {
    SceneOptions options;
    options.confirmationAsShop = true;
    Launch(options);
    app->PressKey(engine::Key::Escape);  // closed: nothing happens
    Step();
    EXPECT_FALSE(MenuOpen());
    EXPECT_FALSE(t.screens.menuCanvas->enabled());

    Tap("menu");
    Wait(2);  // the open sound has ended
    ASSERT_FALSE(SoundPlaying());
    app->PressKey(engine::Key::Escape);
    EXPECT_FALSE(MenuOpen());
    EXPECT_TRUE(SoundPlaying());

    Wait(kSlideEnd);  // while the underlay fades out it still takes the taps
    Tap("menu");
    Wait(kSlideEnd);
    t.confirmation.popup->OpenPopup();  // standing in for the shop
    Wait(0.6f);
    app->PressKey(engine::Key::Escape);
    Wait(0.6f);
    EXPECT_FALSE(t.confirmation.popup->isVisible);
    EXPECT_TRUE(MenuOpen());
}

TEST_F(MenuTest, SoundButtonTogglesTheStoredSetting) {
    Launch();
    Tap("menu");
    Wait(kSlideEnd);
    Tap("menuSound");
    EXPECT_TRUE(log->Contains("ToggleSound"));
    EXPECT_EQ(app->runtime().preferences().GetInt("soundSaveKey", -1), 1);
    Tap("menuSound");
    EXPECT_EQ(app->runtime().preferences().GetInt("soundSaveKey", -1), 0);
    EXPECT_TRUE(MenuOpen());
}

// Turning the device re-lays the markers; the buttons follow them when open and stay off screen when
// closed.
TEST_F(MenuTest, TurningKeepsOpenButtonsOnTheirMarkersAndClosedOnesOffScreen) {
    Launch();
    PlayAndSettle();
    Tap("menu");
    Wait(kSlideEnd);
    const float portraitY = Button("menuSound")["y"].get<float>();

    app->runtime().Resize(1920, 1080);
    Step(4);
    EXPECT_EQ(app->runtime().orientation(), std::string("landscape"));
    ExpectShownInOrder({"menuHome", "menuSound", "menuStats"});
    EXPECT_NE(Button("menuSound")["y"].get<float>(), portraitY);

    Tap("menu");
    Wait(kSlideEnd);
    app->runtime().Resize(1080, 1920);
    Step(4);
    for (engine::UiRect* slot : Slots())
        ExpectAnchors(*slot, MenuController::kHiddenMin, MenuController::kHiddenMax);
    for (const char* name : {"menuHome", "menuSound", "menuStats"})
        EXPECT_FALSE(Button(name)["visible"].get<bool>()) << name;
}

}  // namespace
}  // namespace menutest
