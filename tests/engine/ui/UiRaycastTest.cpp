/*
 * Checks which object a raycast at a window point returns when several elements overlap there. The
 * tests start from the same three stacked squares, change one thing about an element, a group or a
 * layer, and ask again at the shared centre. The expected answer is the topmost element that can
 * take the press, so a change shows up as the hit moving to another square. No frame is run in
 * between: the raycast has to see each change by itself.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/SortingLayers.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace engine;
using engine::test::UiFixture;

namespace {

// Three stacked 200x200 squares at the window centre (500, 250): a panel, a later sibling card over
// it, and a badge inside the card.
struct Stack : UiFixture {
    // Declaration order matters twice: it makes the card a later sibling of the panel, and the
    // badge needs the card's object to exist. All three cover 400..600 by 150..350.
    Image& panel = Square(root, "panel");
    Image& card = Square(root, "card");
    Image& badge = Square(card.object(), "badge");
    static constexpr Vec2 kCentre{500, 250};

    Image& Square(SceneObject& parent, const char* name) {
        return Child(parent, name, {0.5f, 0.5f}, {200, 200}).object().AddComponent<Image>();
    }
};

TEST(UiRaycast, PicksTheElementDrawnLast) {
    Stack s;
    EXPECT_EQ(s.ui.Raycast(Stack::kCentre), &s.badge.object());
    EXPECT_EQ(s.ui.Raycast({0, 0}), nullptr);  // nothing there (the root has no graphic)
    s.card.transform().SetAsFirstSibling();    // the panel is now drawn over the card
    EXPECT_EQ(s.ui.Raycast(Stack::kCentre), &s.panel.object());
}

TEST(UiRaycast, PassesOverWhatCannotTakeThePress) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing;
        // everything they change is reached through the argument.
        void (*change)(Stack&);
        const char* expected;  // name of the hit object
    };
    const Case cases[] = {
        {"badge not a raycast target", [](Stack& s) { s.badge.raycastTarget = false; }, "card"},
        {"badge graphic disabled", [](Stack& s) { s.badge.SetEnabled(false); }, "card"},
        {"card inactive hides its subtree", [](Stack& s) { s.card.object().SetActive(false); }, "panel"},
        {"group that does not block raycasts",
         [](Stack& s) { s.card.object().AddComponent<GroupOpacity>().blocksRaycasts = false; }, "panel"},
        {"disabled group blocks as usual",
         [](Stack& s) {
             // The flag alone would let the press through to the panel, as in the case above;
             // switching the group off must cancel that.
             auto& g = s.card.object().AddComponent<GroupOpacity>();
             g.blocksRaycasts = false;
             g.SetEnabled(false);
         },
         "badge"},
        {"invisible but blocking group still hit",
         [](Stack& s) { s.card.object().AddComponent<GroupOpacity>().alpha = 0; }, "badge"},
        {"text label is not a target by default",
         [](Stack& s) { s.Child(s.badge.object(), "label").object().AddComponent<Text>("OK"); }, "badge"},
        {"text asked to be a target",
         [](Stack& s) {
             // The label's default 100x100 rect is centred on the badge, so it covers the tested
             // point and is drawn over the badge.
             s.Child(s.badge.object(), "label").object().AddComponent<Text>("OK").raycastTarget = true;
         },
         "label"},
    };
    for (const Case& c : cases) {
        // A fresh stack for each case, since the changes are never undone.
        Stack s;
        c.change(s);
        SceneObject* hit = s.ui.Raycast(Stack::kCentre);
        ASSERT_NE(hit, nullptr) << c.name;
        EXPECT_EQ(hit->name(), c.expected) << c.name;
    }
}

TEST(UiRaycast, HigherLayersFirstAndLayersThatAreOffIgnored) {
    Stack s;
    SceneObject& popupRoot = s.scene.CreateObject("popup canvas");
    auto& popupLayer = popupRoot.AddComponent<UiLayer>();
    auto& dialog = s.Square(popupRoot, "dialog");
    EXPECT_EQ(s.ui.Raycast(Stack::kCentre), &dialog.object()) << "equal keys: the later layer is on top";

    // One below the order the two layers shared, which puts the popup under the stack.
    popupLayer.SetSortingOrder(-1);
    EXPECT_EQ(s.ui.Raycast(Stack::kCentre), &s.badge.object());

    const int overlay = SortingLayers::Register("UiRaycastTestOverlay");
    popupLayer.SetSortingLayer(overlay);  // a later sorting layer beats any order
    EXPECT_EQ(s.ui.Raycast(Stack::kCentre), &dialog.object());

    popupLayer.SetEnabled(false);
    EXPECT_EQ(s.ui.Raycast(Stack::kCentre), &s.badge.object());
    // Switched on again first, so that the next miss can only come from the inactive object.
    popupLayer.SetEnabled(true);
    popupRoot.SetActive(false);
    EXPECT_EQ(s.ui.Raycast(Stack::kCentre), &s.badge.object());
}

TEST(UiRaycast, UsesTheScaledRectOfTheElement) {
    Stack s;
    s.badge.transform().SetLocalScale({0.25f, 0.25f, 1});  // badge now covers 475..525
    // 200 units at a quarter scale is 50, so 510 falls inside the badge while 540 is outside it
    // and still within the card's 400..600.
    EXPECT_EQ(s.ui.Raycast({510, 250}), &s.badge.object());
    EXPECT_EQ(s.ui.Raycast({540, 250}), &s.card.object());
}

}  // namespace
