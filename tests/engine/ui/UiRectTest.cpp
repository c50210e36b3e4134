/*
 * Checks where UI rects land in the window and that the answer stays right when something above
 * them changes. One table sets anchors, offsets, pivot, scale and position, and compares the
 * result with hand-computed window pixels. A second table first asks a deep leaf for its rect, so
 * that its space is kept, then makes one change and compares the leaf with a space resolved from
 * scratch. Layout values have y pointing up while window rects have y pointing down, so expected
 * tops are measured from the other edge.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "UiFixture.h"
#include "engine/ui/ProportionKeeper.h"
#include "engine/ui/UiScaler.h"

using namespace engine;
using engine::test::UiFixture;

namespace {

// The defaults describe a 100x100 rect centred on its parent: offsets of -50 and 50 around a point
// anchor in the middle.
struct RectSetup {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 offsetMin{-50, -50};
    Vec2 offsetMax{50, 50};
    Vec2 pivot{0.5f, 0.5f};
    Vec3 scale{1, 1, 1};
    Vec3 position{0, 0, 0};

    // Overwrites the whole placement the fixture gave the rect, so a case depends only on the
    // values in its table row.
    void ApplyTo(UiRect& r) const {
        r.SetAnchors(anchorMin, anchorMax);
        r.SetOffsets(offsetMin, offsetMax);
        r.SetPivot(pivot);
        r.transform().SetLocalScale(scale);
        r.transform().SetLocalPosition(position);
    }
};

struct RectCase {
    const char* name;
    // Without a value the child sits directly under the canvas.
    std::optional<RectSetup> parent;
    RectSetup child;
    Rect expected;  // window pixels, origin top left, in a 1000x500 window
};

// Takes insets that are positive inwards. The right and top ones are negated because the upper
// offset is measured from the parent's top-right corner: 10, 20, 30, 40 in a 1000x500 parent
// leaves 960x440 at (10, 40).
RectSetup Stretch(float l, float b, float r, float t) {
    RectSetup s;
    s.anchorMin = {0, 0};
    s.anchorMax = {1, 1};
    s.offsetMin = {l, b};
    s.offsetMax = {-r, -t};
    return s;
}

// Works on its own copy of the setup, so a row can state just what differs from the base it starts
// from.
RectSetup With(RectSetup s, auto&& change) {
    change(s);
    return s;
}

const RectCase kRectCases[] = {
    {"PointAnchorCentred", std::nullopt, RectSetup{}, {450, 200, 100, 100}},
    {"StretchWithInsets", std::nullopt, Stretch(10, 20, 30, 40), {10, 40, 960, 440}},
    {"TopLeftCorner",
     std::nullopt,
     With(RectSetup{},
          [](RectSetup& s) {
              // The anchor is the top-left corner and y points up, so offsets of -60 and -10 lie
              // 60 and 10 pixels below the top edge: y 10, height 50.
              s.anchorMin = s.anchorMax = {0, 1};
              s.offsetMin = {10, -60};
              s.offsetMax = {110, -10};
          }),
     {10, 10, 100, 50}},
    {"BottomStripStretchedAcross",
     std::nullopt,
     With(RectSetup{},
          [](RectSetup& s) {
              s.anchorMin = {0, 0};
              s.anchorMax = {1, 0};
              s.offsetMin = {0, 0};
              s.offsetMax = {0, 80};
          }),
     {0, 420, 1000, 80}},
    {"ScaleAroundCentrePivot",
     std::nullopt,
     With(RectSetup{},
          [](RectSetup& s) {
              s.scale = {2, 2, 1};
          }),
     {400, 150, 200, 200}},
    {"ScaleAroundLowerLeftPivot",
     std::nullopt,
     With(RectSetup{},
          [](RectSetup& s) {
              // The lower-left corner, (450, 300) in the window, stays put while the rect doubles
              // to the right and upwards, so the top goes from 200 to 100.
              s.pivot = {0, 0};
              s.scale = {2, 2, 1};
          }),
     {450, 100, 200, 200}},
    {"LocalPositionMovesUp",
     std::nullopt,
     With(RectSetup{},
          [](RectSetup& s) {
              // Up is positive here, so 40 lowers the window y from 200 to 160.
              s.position = {30, 40, 0};
          }),
     {480, 160, 100, 100}},
    {"ChildAtParentsTopRight",
     Stretch(100, 100, 100, 100),
     With(RectSetup{},
          [](RectSetup& s) {
              // The parent covers 100..900 by 100..400, so its top-right corner is (900, 100) and
              // the child reaches 50 pixels left and down from there.
              s.anchorMin = s.anchorMax = s.pivot = {1, 1};
              s.offsetMin = {-50, -50};
              s.offsetMax = {0, 0};
          }),
     {850, 100, 50, 50}},
    {"ParentScaleCarriesToChild",
     With(Stretch(0, 0, 0, 0),
          [](RectSetup& s) {
              // The parent shrinks around its centre to 250..750 by 125..375. The child's inset of
              // 100 is halved with it, giving a left edge at 300 and a width of 450.
              s.scale = {0.5f, 0.5f, 1};
          }),
     Stretch(100, 0, 0, 0),
     {300, 125, 450, 250}},
    {"NegativeScaleMirrorsAroundPivot",
     std::nullopt,
     With(RectSetup{},
          [](RectSetup& s) {
              // The pivot is on the left edge at x = 450, so mirroring puts the rect at 350..450.
              // The reported width stays positive.
              s.pivot = {0, 0.5f};
              s.scale = {-1, 1, 1};
          }),
     {350, 200, 100, 100}},
};

class UiRectLayout : public ::testing::TestWithParam<RectCase> {};

// Asks for the rect without running a frame, so the layout has to be resolved on demand.
TEST_P(UiRectLayout, ScreenRectFollowsAnchorsOffsetsPivotAndScale) {
    const RectCase& c = GetParam();
    UiFixture f;
    SceneObject* parent = &f.root;
    if (c.parent) {
        auto& p = f.Child(f.root, "parent");
        c.parent->ApplyTo(p);
        parent = &p.object();
    }
    auto& rect = f.Child(*parent, "child");
    c.child.ApplyTo(rect);
    const Rect r = rect.ScreenRect();
    // The tolerance absorbs float rounding from the anchor and scale arithmetic.
    EXPECT_NEAR(r.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expected.y, 1e-3f);
    EXPECT_NEAR(r.w, c.expected.w, 1e-3f);
    EXPECT_NEAR(r.h, c.expected.h, 1e-3f);
}

// GoogleTest builds the test names from these, so they must be unique and contain no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, UiRectLayout, ::testing::ValuesIn(kRectCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UiRect, InsetHelpersSetTheEdgesOfAStretchedRect) {
    UiFixture f;
    auto& rect = f.Child(f.root, "panel");
    rect.Stretch();
    rect.SetLeft(10);
    rect.SetBottom(20);
    rect.SetRight(30);
    rect.SetTop(40);
    EXPECT_EQ(rect.offsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(rect.offsetMax(), (Vec2{-30, -40}));
    EXPECT_EQ(rect.ScreenRect(), (Rect{10, 40, 960, 440}));
    EXPECT_EQ(rect.size(), (Vec2{960, 440}));
}

TEST(UiRect, AnchoredPositionAndSizeDeltaKeepEachOther) {
    UiFixture f;
    auto& rect = f.Child(f.root, "corner");
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    // With point anchors the size is simply the difference of the offsets: 110 - 10 by -10 + 60,
    // or 100x50.
    rect.SetOffsets({10, -60}, {110, -10});
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{10, -10}));  // the pivot: the top-left corner
    EXPECT_EQ(rect.sizeDelta(), (Vec2{100, 50}));

    rect.SetSizeDelta({200, 20});  // grows from the pivot
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{10, -10}));
    EXPECT_EQ(rect.ScreenRect(), (Rect{10, 10, 200, 20}));

    rect.SetAnchoredPosition({50, -100});  // moves, same size
    EXPECT_EQ(rect.sizeDelta(), (Vec2{200, 20}));
    EXPECT_EQ(rect.ScreenRect(), (Rect{50, 100, 200, 20}));
}

TEST(UiRect, FollowsTheWindowAndTheScalerEveryTimeItIsAsked) {
    UiFixture f;
    auto& rect = f.Child(f.root, "box", {1, 0}, {100, 100}, {-50, 50});  // bottom-right corner
    EXPECT_EQ(rect.ScreenRect(), (Rect{900, 400, 100, 100}));
    // The anchor follows the corner: the rect's centre stays 50 units in from it, now at (750,
    // 550) in the window.
    f.render.SetScreenSize(800, 600);
    EXPECT_EQ(rect.ScreenRect(), (Rect{700, 500, 100, 100}));
    auto& scaler = f.root.AddComponent<UiScaler>();
    // The canvas is now 400x300 units, which puts the centre at 350 units, or 700 pixels, and
    // makes the 100 unit side 200 pixels.
    scaler.referenceResolution = {400, 300};  // factor 2
    EXPECT_EQ(rect.ScreenRect(), (Rect{600, 400, 200, 200}));
    // The canvas has a layer but no rect, so the chain of parent rects ends here.
    EXPECT_EQ(rect.parentRect(), nullptr);
    EXPECT_EQ(rect.layer(), &f.layer);
}

TEST(UiRect, ObjectsWithoutARectPassTheirParentsSpaceThrough) {
    UiFixture f;
    auto& panel = f.Child(f.root, "panel");
    panel.Stretch(100, 100, 100, 100);
    SceneObject& group = f.scene.CreateObject("plain", &panel.object());
    auto& inner = f.Child(group, "inner", {0, 0}, {10, 10}, {5, 5});
    // The search for a parent rect skips the plain object. The panel's lower-left corner is (100,
    // 400) in the window, and a 10x10 rect centred 5 units in from it has its top at 390.
    EXPECT_EQ(inner.parentRect(), &panel);
    EXPECT_EQ(inner.ScreenRect(), (Rect{100, 390, 10, 10}));
}

TEST(ProportionKeeper, FitsOrEnvelopesTheParentAroundThePivot) {
    UiFixture f;
    auto& rect = f.Child(f.root, "board");
    auto& keeper = rect.object().AddComponent<ProportionKeeper>();
    // A square in a 1000x500 parent is 500x500 when it must fit and 1000x1000 when it must cover,
    // centred in both cases by the middle pivot.
    keeper.ratio = 1;
    EXPECT_EQ(rect.ScreenRect(), (Rect{250, 0, 500, 500}));
    keeper.mode = ProportionKeeper::Mode::EnvelopeParent;
    EXPECT_EQ(rect.ScreenRect(), (Rect{0, -250, 1000, 1000}));
    rect.SetPivot({0, 0});
    keeper.mode = ProportionKeeper::Mode::FitInParent;
    EXPECT_EQ(rect.ScreenRect(), (Rect{0, 0, 500, 500}));
    // The offsets were not overwritten while the keeper was on, so the original 100x100 placement
    // comes back.
    keeper.SetEnabled(false);  // the rect's own layout again
    EXPECT_EQ(rect.ScreenRect(), (Rect{450, 200, 100, 100}));
}

// The space of `o` resolved from its layer down on every call, with nothing kept: what a rect's kept
// space must always equal.
UiSpace FreshSpace(const SceneObject& o) {
    // A layer ends the climb and is tested before the rect, so an object with both is resolved
    // from the layer and anything above it is ignored.
    if (const auto* layer = o.GetComponent<UiLayer>())
        return layer->RootSpace();
    UiSpace parent;
    if (const SceneObject* p = o.parent())
        parent = FreshSpace(*p);
    // The parent's space has to be complete before the rect can be resolved in it.
    if (const auto* rect = o.GetComponent<UiRect>())
        return rect->Resolve(parent);
    return parent;
}

// A leaf two rects below a scaled layer, with an object without a rect between them. The leaf's space
// is asked for (and kept), then something it depends on changes: the next answer is the fresh one.
struct KeptChange {
    const char* name;
    // The struct keyword here also declares the type in the enclosing namespace, which lets this
    // pointer be written before the tree is defined.
    void (*change)(struct KeptTree&);
};

// Each member is built on ones declared above it, so their order cannot be changed freely. The
// last rect lies outside the leaf's chain and serves as a new parent for the reparenting case.
struct KeptTree : UiFixture {
    UiScaler& scaler = root.AddComponent<UiScaler>();
    UiRect& outer = Child(root, "outer", {0.5f, 0.5f}, {600, 300});
    SceneObject& plain = scene.CreateObject("plain", &outer.object());
    UiRect& inner = Child(plain, "inner", {0, 0}, {200, 100}, {150, 80});
    UiRect& leaf = Child(inner.object(), "leaf", {1, 1}, {40, 20}, {-30, -15});
    UiRect& other = Child(root, "other", {0, 1}, {300, 200}, {200, -150});

    KeptTree() { scaler.referenceResolution = {800, 600}; }
};

const KeptChange kKeptChanges[] = {
    {"OuterAnchors",
     [](KeptTree& t) {
         t.outer.SetAnchors({0.2f, 0.2f}, {0.2f, 0.2f});
     }},
    {"OuterOffsets",
     [](KeptTree& t) {
         // The outer rect becomes 500x250 and its lower-left corner moves by (200, 100) units,
         // carrying the inner rect anchored there.
         t.outer.SetOffsets({-100, -50}, {400, 200});
     }},
    {"OuterLeftInset", [](KeptTree& t) { t.outer.SetLeft(-250); }},
    {"OuterPivotUnderScale",
     [](KeptTree& t) {
         t.outer.transform().SetLocalScale({2, 2, 1});
         // Makes the leaf keep a space that already includes the scale, so that only the pivot
         // change is left to be noticed. The scale is needed because moving the pivot of an
         // unscaled rect does not move the rect.
         t.leaf.ScreenRect();
         t.outer.SetPivot({0, 1});
     }},
    {"OuterMoved",
     [](KeptTree& t) {
         t.outer.transform().SetLocalPosition({35, -12, 0});
     }},
    {"OuterScaled",
     [](KeptTree& t) {
         t.outer.transform().SetLocalScale({0.5f, 1.5f, 1});
     }},
    {"InnerSizeDelta",
     [](KeptTree& t) {
         // The inner rect grows around its centre from 200x100 to 300x60, so the top-right corner
         // the leaf is anchored to moves 50 units right and 20 down.
         t.inner.SetSizeDelta({300, 60});
     }},
    {"InnerAnchoredPosition",
     [](KeptTree& t) {
         t.inner.SetAnchoredPosition({10, 10});
     }},
    {"InnerPlaced",
     [](KeptTree& t) {
         t.inner.Place({1, 0}, {80, 80});
     }},
    {"InnerStretched", [](KeptTree& t) { t.inner.Stretch(5, 6, 7, 8); }},
    {"LeafMovedByTween",
     [](KeptTree& t) {
         // Goes straight to the transform and past the rect's own setters, so the kept space must
         // notice changes made there too.
         t.leaf.transform().SetPosition({1, 2, 0});
     }},
    {"WindowResized", [](KeptTree& t) { t.render.SetScreenSize(700, 900); }},
    {"ScalerMatch", [](KeptTree& t) { t.scaler.matchWidthOrHeight = 1; }},
    {"ScalerReference",
     [](KeptTree& t) {
         t.scaler.referenceResolution = {1600, 900};
     }},
    {"ScalerSwitchedOff", [](KeptTree& t) { t.scaler.SetEnabled(false); }},
    {"InnerReparented", [](KeptTree& t) { t.inner.transform().SetParent(&t.other.transform()); }},
    {"RectGivenToThePlainObject",
     [](KeptTree& t) { t.plain.AddComponent<UiRect>().Stretch(50, 40, 30, 20); }},
    {"NestedLayerAbove", [](KeptTree& t) { t.plain.AddComponent<UiLayer>(); }},
    {"KeeperRatioAbove",
     [](KeptTree& t) {
         auto& keeper = t.inner.object().AddComponent<ProportionKeeper>();
         // Keeps a space with the keeper's initial ratio, so the assignment below is the change
         // under test, not the adding of the component.
         t.leaf.ScreenRect();
         keeper.ratio = 4;
     }},
};

class UiRectKeptSpace : public ::testing::TestWithParam<KeptChange> {};

TEST_P(UiRectKeptSpace, FollowsEveryChangeItDependsOn) {
    KeptTree t;
    // This first request is what fills the kept space; without it the change would have nothing
    // stale to expose.
    const Rect before = t.leaf.ScreenRect();
    ASSERT_EQ(before, FreshSpace(t.leaf.object()).ScreenRect());
    GetParam().change(t);
    const Rect after = FreshSpace(t.leaf.object()).ScreenRect();
    // Guards the table itself: if a change left the leaf where it was, an outdated answer would
    // pass the next check.
    EXPECT_NE(after, before) << "the change should move the leaf";
    EXPECT_EQ(t.leaf.ScreenRect(), after);
    // Compared in the rect's own units, before scaling to window pixels.
    EXPECT_EQ(t.leaf.size(), (Vec2{FreshSpace(t.leaf.object()).rect.w, FreshSpace(t.leaf.object()).rect.h}));
    // Running a frame must not bring back an outdated space either.
    t.Frame();
    EXPECT_EQ(t.leaf.ScreenRect(), FreshSpace(t.leaf.object()).ScreenRect());
}

INSTANTIATE_TEST_SUITE_P(Table, UiRectKeptSpace, ::testing::ValuesIn(kKeptChanges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
