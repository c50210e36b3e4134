/*
 * Checks which object hears a pointer press, drag and release, and in what order. A test queues
 * raw events at a screen point, runs Frame to have them routed, and compares the lines Take
 * returns with the expected ones. The target is chosen at the press and kept until the release, so
 * later positions may lie anywhere. World areas hear a pointer hook followed by its mouse twin; UI
 * elements hear pointer hooks alone and may get a click. A small component that removes its own
 * object covers targets that vanish while pressed.
 */
#include <gtest/gtest.h>

#include "InputFixture.h"
#include "engine/render/SortingLayers.h"

namespace engine::test {
namespace {

TEST(PointerRouting, WorldAreaGetsBothKindsOnceAndDragsEveryLaterFrame) {
    InputFixture f;
    SceneObject& card = f.WorldArea("Card", {3, 1, 0});
    const Vec2 at = f.ScreenOf({3, 1, 0});
    f.input.PushPointerDown(at);
    f.Frame();
    EXPECT_EQ(f.Take(), (Lines{"Card PointerDown", "Card MouseDown"}));
    EXPECT_TRUE(f.input.pointerHeld());
    EXPECT_EQ(f.input.pressedObject(), &card);

    f.input.PushPointerMove(at + Vec2{5, 0});
    f.input.PushPointerMove(at + Vec2{7, 2});  // several moves in a frame make one drag
    f.Frame();
    EXPECT_EQ(f.Take(), (Lines{"Card PointerDrag", "Card MouseDrag"}));
    // Copied by value, because the next frame's drag overwrites `last` in the journal.
    const PointerEvent drag = card.GetComponent<PointerJournal>()->last;
    EXPECT_EQ(drag.position, at + Vec2(7, 2));
    EXPECT_EQ(drag.pressPosition, at);
    // The delta spans the whole frame: from the press point through (5, 0) to (7, 2) it is (7, 2),
    // not the (2, 2) of the last move alone.
    EXPECT_EQ(drag.delta, Vec2(7, 2));

    f.Frame();  // held still: the drag goes on every frame
    EXPECT_EQ(f.Take(), (Lines{"Card PointerDrag", "Card MouseDrag"}));
    EXPECT_EQ(card.GetComponent<PointerJournal>()->last.delta, Vec2(0, 0));

    // Released far away: the pressed area still gets the release (and no click: that is UI only).
    f.input.PushPointerUp({1, 1});
    f.Frame();
    EXPECT_EQ(f.Take(), (Lines{"Card PointerUp", "Card MouseUp"}));
    EXPECT_FALSE(f.input.pointerHeld());
    // The release carries its own position, so the pointer ends at (1, 1) without a separate move
    // event.
    EXPECT_EQ(f.input.pointerPosition(), Vec2(1, 1));
    f.Frame();
    EXPECT_TRUE(f.Take().empty());
}

// Press and release are both queued before the single Frame, so both must be delivered in that
// frame, in order. A drag belongs to frames after the press, and here the pointer is already up by
// then.
TEST(PointerRouting, TapWithinOneFrameHasNoDrag) {
    InputFixture f;
    f.WorldArea("Card", {0, 0, 0});
    f.input.PushPointerDown(f.ScreenOf({0, 0, 0}));
    f.input.PushPointerUp(f.ScreenOf({0, 0, 0}));
    f.Frame();
    EXPECT_EQ(f.Take(), (Lines{"Card PointerDown", "Card MouseDown", "Card PointerUp", "Card MouseUp"}));
    // Both flags hold at once: they record what happened during the frame, not whether the pointer
    // is down at its end.
    EXPECT_TRUE(f.input.pointerDownThisFrame());
    EXPECT_TRUE(f.input.pointerUpThisFrame());
}

TEST(PointerRouting, UiTakesThePressBeforeTheWorld) {
    struct Case {
        const char* name;
        Vec2 releaseOffset;
        Lines release;
    };
    // The click depends on where the release lands: (5, 5) away is still on the button, (60, 0)
    // away is not. PointerUp comes in both cases, since the button was the one pressed.
    const Case cases[] = {
        {"released over the element", {5, 5}, {"Button PointerUp", "Button PointerClick"}},
        {"released off the element", {60, 0}, {"Button PointerUp"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputFixture f;
        f.WorldArea("Card", {0, 0, 0});
        const Vec2 at = f.ScreenOf({0, 0, 0});
        SceneObject& button = f.UiElement("Button", at);
        // Guards the setup: if the button did not cover the point, the card would take the press
        // and the later failures would mislead.
        ASSERT_EQ(f.ui.Raycast(at), &button);
        f.input.PushPointerDown(at);
        f.Frame();
        // The second frame, with the pointer still held, is what produces the one PointerDrag
        // expected below.
        f.Frame();
        f.input.PushPointerUp(at + c.releaseOffset);
        f.Frame();
        Lines expected{"Button PointerDown", "Button PointerDrag"};
        expected.insert(expected.end(), c.release.begin(), c.release.end());
        EXPECT_EQ(f.Take(), expected) << "UI gets no mouse hooks and the world under it nothing";
        EXPECT_TRUE(f.input.pressedObject() == nullptr);
    }
}

// A press that hits nothing still counts as held, but its target is fixed as none. Moving and
// releasing over the card therefore gives the card nothing, not even an up.
TEST(PointerRouting, PressOnNothingIsHeldButDeliversNothing) {
    InputFixture f;
    f.WorldArea("Card", {0, 0, 0});
    f.input.PushPointerDown({2, 2});
    f.Frame();
    f.Frame();
    f.input.PushPointerMove(f.ScreenOf({0, 0, 0}));  // sliding onto an area does not press it
    f.input.PushPointerUp(f.ScreenOf({0, 0, 0}));
    f.Frame();
    EXPECT_TRUE(f.Take().empty());
    EXPECT_FALSE(f.input.pointerHeld());
}

// Which of two overlapping areas takes the press.
TEST(PointerRouting, TopmostAreaWinsByDrawOrder) {
    // The sorting layer case relies on the layer registered second ranking above the one
    // registered first.
    const int low = SortingLayers::Register("InputTestLow");
    const int high = SortingLayers::Register("InputTestHigh");
    // One of the two competing areas. `layer`, `order` and `rendererEnabled` take effect only when
    // `drawn` gives the object a SpriteRenderer.
    struct Side {
        int layer, order;
        float z;
        bool drawn = true;
        bool rendererEnabled = true;
    };
    struct Case {
        const char* name;
        Side first, second;
        const char* winner;
    };
    // The order of precedence is: an enabled renderer beats none, then the sorting layer, then the
    // sorting order, then the smaller z. So order 5 at z 0 beats order 2 at z -5, and z -2 beats z
    // -1 only on equal order. In the last case order 0 would beat -3 if the disabled renderer
    // still counted. The winner varies between First and Second so that creation order cannot
    // explain the results.
    const Case cases[] = {
        {"higher sorting order", {low, 5, 0}, {low, 2, -5}, "First"},
        {"same order, nearer z", {low, 1, -1}, {low, 1, -2}, "Second"},
        {"same order, nearer z (other way)", {low, 1, -3}, {low, 1, -2}, "First"},
        {"sorting layer before order", {high, -10, 0}, {low, 10, -9}, "First"},
        {"drawn above not drawn", {low, 0, 0, false}, {low, 0, 5}, "Second"},
        {"both without renderer, nearer z", {low, 0, 2, false}, {low, 0, 1, false}, "Second"},
        {"disabled renderer counts as none", {low, 0, 0, true, false}, {low, -3, 4}, "Second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputFixture f;
        auto make = [&](const char* name, const Side& s) {
            SceneObject& o = f.WorldArea(name, {0, 0, s.z}, s.drawn);
            if (auto* r = o.GetComponent<SpriteRenderer>()) {
                r->SetSortingLayer(s.layer);
                r->SetSortingOrder(s.order);
                r->SetEnabled(s.rendererEnabled);
            }
        };
        make("First", c.first);
        make("Second", c.second);
        // Off the centre, but inside both boxes, so the choice between them is left to the draw
        // order.
        f.input.PushPointerDown(f.ScreenOf({0.5f, 0.5f, 0}));
        f.Frame();
        EXPECT_EQ(f.Take(),
                  (Lines{std::string(c.winner) + " PointerDown", std::string(c.winner) + " MouseDown"}));
    }
}

TEST(PointerRouting, HonoursCameraPositionAndLayerMask) {
    InputFixture f;
    f.cameraObject.transform().SetLocalPosition({10, 0, 0});
    SceneObject& card = f.WorldArea("Card", {10, 0, 0});
    // PickWorldArea is asked directly, so neither a press nor a frame is needed.
    EXPECT_EQ(f.input.PickWorldArea(f.scene, {100, 50}), card.GetComponent<TriggerArea>())
        << "the window centre looks at the camera's position";
    EXPECT_EQ(f.input.PickWorldArea(f.scene, {5, 50}), nullptr);
    // An empty mask leaves out every layer, so the same point that hit the card now finds nothing.
    f.input.worldLayerMask = 0;
    EXPECT_EQ(f.input.PickWorldArea(f.scene, {100, 50}), nullptr);
}

// Deactivates or destroys its object from one of the pointer hooks.
class LeaveOnHook : public Component {
  public:
    enum class When { Down, Drag } when = When::Down;
    bool destroy = false;
    void OnPointerDown(const PointerEvent&) override {
        if (when == When::Down)
            Go();
    }
    void OnPointerDrag(const PointerEvent&) override {
        if (when == When::Drag)
            Go();
    }

  private:
    // Runs while the object's own event is still being delivered, so the router has to notice the
    // change before it calls the mouse twin.
    void Go() {
        if (destroy)
            scene().Destroy(object());
        else
            object().SetActive(false);
    }
};

TEST(PointerRouting, TargetThatGoesAwayHearsNothingMore) {
    struct Case {
        const char* name;
        LeaveOnHook::When when;
        bool destroy;
        Lines expected;
    };
    // The hook that acts is the last line expected: leaving on down suppresses even MouseDown,
    // while leaving on drag lets the full press through and then suppresses MouseDrag.
    const Case cases[] = {
        {"deactivated on down", LeaveOnHook::When::Down, false, {"Card PointerDown"}},
        {"destroyed on down", LeaveOnHook::When::Down, true, {"Card PointerDown"}},
        {"deactivated on drag",
         LeaveOnHook::When::Drag,
         false,
         {"Card PointerDown", "Card MouseDown", "Card PointerDrag"}},
        {"destroyed on drag",
         LeaveOnHook::When::Drag,
         true,
         {"Card PointerDown", "Card MouseDown", "Card PointerDrag"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputFixture f;
        SceneObject& card = f.WorldArea("Card", {0, 0, 0});
        // The journal comes before the hook on the object, so it records the event the hook acts on;
        // after that (its mouse twin included) nothing.
        auto& hook = card.AddComponent<LeaveOnHook>();
        hook.when = c.when;
        hook.destroy = c.destroy;
        f.input.PushPointerDown(f.ScreenOf({0, 0, 0}));
        // The first frame delivers the press. The next two would each bring a drag and the release
        // an up, if the target were still there.
        f.Frame();
        f.Frame();
        f.Frame();
        f.input.PushPointerUp(f.ScreenOf({0, 0, 0}));
        f.Frame();
        EXPECT_EQ(f.Take(), c.expected);
        EXPECT_EQ(f.input.pressedObject(), nullptr);
    }
}

TEST(PointerRouting, TargetDestroyedBetweenFramesIsForgotten) {
    InputFixture f;
    SceneObject& card = f.WorldArea("Card", {0, 0, 0});
    f.input.PushPointerDown(f.ScreenOf({0, 0, 0}));
    f.Frame();
    f.Take();
    f.scene.Destroy(card);  // outside a frame: freed at once (ASan catches any later use)
    // The pointer is still held, so this frame would drag the card and the next would release it,
    // had the input kept hold of the freed target.
    f.Frame();
    f.input.PushPointerUp(f.ScreenOf({0, 0, 0}));
    f.Frame();
    EXPECT_TRUE(f.Take().empty());
}

}  // namespace
}  // namespace engine::test
