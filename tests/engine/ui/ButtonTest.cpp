#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/Image.h"

using namespace engine;
using engine::test::UiFixture;

namespace {

struct ButtonFixture : UiFixture {
    SceneObject& object = Child(root, "undo", {0.5f, 0.5f}, {200, 80}).object();
    Image& image = object.AddComponent<Image>();
    Button& button = object.AddComponent<Button>();
    int clicks = 0;
    ScopedSubscription sub = button.onClick.SubscribeScoped([this] { ++clicks; });

    // Delivers one press and release the way the input system does: to the object the raycast hit.
    void Tap(Vec2 at = {500, 250}) {
        SceneObject* hit = ui.Raycast(at);
        ASSERT_NE(hit, nullptr);
        const PointerEvent e{at, at, {0, 0}};
        hit->ForEachActiveComponent([&](Component& c) { c.OnPointerDown(e); });
        hit->ForEachActiveComponent([&](Component& c) { c.OnPointerUp(e); });
        hit->ForEachActiveComponent([&](Component& c) { c.OnPointerClick(e); });
    }
    Color DrawnColor() {
        Frame();
        const auto items = ItemsOf(&image);
        return items.empty() ? Color::Clear() : items[0].color;
    }
};

TEST(Button, ClickInvokesOnClickAndPressShowsThePressedTint) {
    ButtonFixture f;
    f.Tap();
    EXPECT_EQ(f.clicks, 1);
    const PointerEvent e{{500, 250}, {500, 250}, {0, 0}};
    f.button.OnPointerDown(e);
    EXPECT_TRUE(f.button.pressed());
    EXPECT_EQ(f.DrawnColor(), f.button.pressedColor);
    f.button.OnPointerUp(e);
    EXPECT_EQ(f.DrawnColor(), f.button.normalColor);
}

TEST(Button, DisabledComponentIgnoresPressesButIsStillDrawn) {
    ButtonFixture f;
    f.image.SetColor(Color(0, 0, 1, 1));
    f.button.SetEnabled(false);
    f.Tap();
    // Even a direct call (an input path that does not filter by enabled) is ignored.
    f.button.OnPointerClick({});
    EXPECT_EQ(f.clicks, 0);
    EXPECT_EQ(f.DrawnColor(), Color(0, 0, 1, 1));  // drawn, with the normal tint
}

TEST(Button, NotInteractableIgnoresPressesAndShowsTheDisabledTint) {
    ButtonFixture f;
    f.button.SetInteractable(false);
    f.Tap();
    EXPECT_EQ(f.clicks, 0);
    EXPECT_FALSE(f.button.pressed());
    EXPECT_EQ(f.DrawnColor(), f.button.disabledColor);
    f.button.SetInteractable(true);
    f.Tap();
    EXPECT_EQ(f.clicks, 1);
}

TEST(Button, GroupAboveThatIsNotInteractableDisablesIt) {
    ButtonFixture f;
    auto& group = f.root.AddComponent<GroupOpacity>();
    group.interactable = false;
    f.Tap();
    EXPECT_EQ(f.clicks, 0);
    EXPECT_EQ(f.DrawnColor(), f.button.disabledColor);
    group.interactable = true;
    EXPECT_EQ(f.DrawnColor(), f.button.normalColor);  // picked up on the next frame
    f.Tap();
    EXPECT_EQ(f.clicks, 1);
}

// What the button knows of the groups above it follows the hierarchy: moved under a closed group, given
// a second group on an object that already has a switched-off one, and moved out again.
TEST(Button, GroupsAboveFollowReparentingAndGroupsAddedLater) {
    ButtonFixture f;
    EXPECT_EQ(f.DrawnColor(), f.button.normalColor);
    SceneObject& closed = f.Child(f.root, "closed", {0.5f, 0.5f}, {400, 200}).object();
    closed.AddComponent<GroupOpacity>().interactable = false;
    f.object.transform().SetParent(&closed.transform());
    EXPECT_EQ(f.DrawnColor(), f.button.disabledColor);
    EXPECT_FALSE(f.button.IsInteractable());

    f.object.transform().SetParent(&f.root.transform());
    EXPECT_EQ(f.DrawnColor(), f.button.normalColor);
    auto& off = f.root.AddComponent<GroupOpacity>();
    off.SetEnabled(false);
    EXPECT_TRUE(f.button.IsInteractable());                    // a disabled group has no effect
    f.root.AddComponent<GroupOpacity>().interactable = false;  // the first enabled group on the object
    EXPECT_EQ(f.DrawnColor(), f.button.disabledColor);
    off.SetEnabled(true);  // now the first enabled one again, and interactable
    EXPECT_EQ(f.DrawnColor(), f.button.normalColor);
}

}  // namespace
