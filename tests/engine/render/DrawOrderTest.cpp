/*
 * Pins down the order in which draw items reach a backend: by sorting layer, then by order, then
 * with larger z first, and by submission for a full tie. Most tests add sprites through the
 * RenderScene fixture, call Frame() and then read the draw list which that frame left, so a change
 * to the scene shows up only after another Frame(). Sorting layers are registered by name in state
 * shared between tests, and registering a name again gives back the same id.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/DrawList.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/backends/headless/HeadlessRenderBackend.h"
#include "support/CaseName.h"

namespace engine::test {
namespace {

// The b == a + 1 check needs both names to be new here, or to have been registered back to back
// earlier.
TEST(SortingLayersTest, DefaultFirstAndRegistrationIsIdempotent) {
    EXPECT_EQ(SortingLayers::IdOf("Default"), 0);
    EXPECT_EQ(SortingLayers::NameOf(0), "Default");
    const int a = SortingLayers::Register("OrderTestA");
    const int b = SortingLayers::Register("OrderTestB");
    EXPECT_GT(a, 0);
    EXPECT_EQ(b, a + 1);
    EXPECT_EQ(SortingLayers::Register("OrderTestA"), a);
    EXPECT_EQ(SortingLayers::IdOf("OrderTestB"), b);
    EXPECT_LT(SortingLayers::OrderOf(a), SortingLayers::OrderOf(b));
    EXPECT_EQ(SortingLayers::NameOf(b), "OrderTestB");
    // A miss has its own result: -1 cannot be mistaken for the id of Default, which is 0.
    EXPECT_EQ(SortingLayers::IdOf("NoSuchLayer"), -1);
    EXPECT_EQ(SortingLayers::NameOf(9999), "");
}

// One row of the table. Sprite A is submitted before B, and aFirst says whether A must also come
// first in the sorted list.
struct OrderCase {
    const char* what;
    const char* layerA;
    int orderA;
    float zA;
    const char* layerB;
    int orderB;
    float zB;
    bool aFirst;
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as OrderCase.
void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.what;
}

class DrawOrderCases : public RenderScene, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DrawOrderCases, SortsByLayerThenOrderThenFartherZFirstThenSubmission) {
    const OrderCase& c = GetParam();
    // Fixes Background ahead of Cards when neither is registered yet. The row "layer beats z"
    // names Cards for sprite A, so the calls below alone would register Cards first and turn the
    // expected order round.
    const int back = SortingLayers::Register("Background");
    const int cards = SortingLayers::Register("Cards");
    (void)back;
    (void)cards;
    auto& a = AddSprite("A", {0, 0, c.zA}, SortingLayers::Register(c.layerA), c.orderA);
    auto& b = AddSprite("B", {0, 0, c.zB}, SortingLayers::Register(c.layerB), c.orderB);
    Frame();
    ASSERT_EQ(render->lastDrawList().size(), 2u);
    // IndexOf gives -1 for a source that is not in the list, which would pass for "first"; the
    // size check above guards against that.
    EXPECT_EQ(IndexOf(&a) < IndexOf(&b), c.aFirst) << c.what;
    // Equal keys leave the decision to submission order, as in the full tie row. Where the keys
    // differ, they must agree with the list.
    if (a.SortKey() != b.SortKey()) {
        EXPECT_EQ(a.SortKey() < b.SortKey(), c.aFirst) << c.what << " (sort key)";
    }
}

// The huge order guards against narrowing: cut to 16 bits, -100000 would become 31072 and sprite A
// would sort after order 0 instead of before it.
INSTANTIATE_TEST_SUITE_P(
    Table, DrawOrderCases,
    ::testing::Values(OrderCase{"nearer z is drawn later", "Cards", 0, 0, "Cards", 0, -1, true},
                      OrderCase{"farther z is drawn first", "Cards", 0, -1, "Cards", 0, 0, false},
                      OrderCase{"positive z is farther", "Cards", 0, 2, "Cards", 0, 1, true},
                      OrderCase{"layer beats z", "Cards", 0, -5, "Background", 0, 0, false},
                      OrderCase{"layer beats order", "Background", 50, 0, "Cards", -50, 0, true},
                      OrderCase{"order beats z", "Cards", 2, 5, "Cards", 1, -5, false},
                      OrderCase{"negative orders", "Cards", -5, 0, "Cards", 3, 0, true},
                      OrderCase{"huge orders do not wrap", "Cards", -100000, 0, "Cards", 0, 0, true},
                      OrderCase{"Default comes before later layers", "Default", 9, -9, "Background", 0, 9,
                                true},
                      OrderCase{"full tie keeps submission order", "Cards", 1, -2, "Cards", 1, -2, true}),
    testsupport::PrintedCaseName());

// The sprites get z 0 to -4, and the list must come out as 0, -1, -2, -3, -4.
TEST_F(RenderScene, CardStackAtFallingZDrawsBottomCardFirst) {
    std::vector<SpriteRenderer*> cards;
    // Created in shuffled order so only z decides.
    for (int i : {3, 0, 4, 1, 2})
        cards.push_back(&AddSprite("Card", {0, 0, -static_cast<float>(i)}));
    Frame();
    const auto& items = render->lastDrawList().items();
    ASSERT_EQ(items.size(), 5u);
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_FLOAT_EQ(items[i].depth, -static_cast<float>(i));
}

TEST_F(RenderScene, InactiveDisabledAndSpritelessRenderersAreSkipped) {
    auto& shown = AddSprite("Shown", {});
    auto& hiddenObject = AddSprite("HiddenObject", {});
    auto& disabled = AddSprite("Disabled", {});
    auto& empty = AddSprite("Empty", {});
    empty.SetSprite(nullptr);
    auto& parent = scene.CreateObject("Parent");
    auto& child = AddSprite("Child", {});
    child.transform().SetParent(&parent.transform());
    Frame();
    // Shown, HiddenObject, Disabled and Child are drawn. Empty has no sprite, and Parent has no
    // renderer of its own.
    EXPECT_EQ(render->lastDrawList().size(), 4u);

    hiddenObject.object().SetActive(false);
    disabled.SetEnabled(false);
    // Child's own object stays active; it must drop out because its parent is inactive.
    parent.SetActive(false);
    Frame();
    ASSERT_EQ(render->lastDrawList().size(), 1u);
    EXPECT_EQ(render->lastDrawList()[0].source, &shown);

    disabled.SetEnabled(true);
    parent.SetActive(true);
    Frame();
    // HiddenObject was not switched back on, so Shown, Disabled and Child make three.
    EXPECT_EQ(render->lastDrawList().size(), 3u);
    EXPECT_GE(IndexOf(&disabled), 0);
    EXPECT_GE(IndexOf(&child), 0);
}

TEST_F(RenderScene, DestroyedRendererLeavesTheList) {
    auto& gone = AddSprite("Gone", {});
    AddSprite("Stays", {});
    Frame();
    scene.Destroy(gone.object());
    Frame();
    // Checked over two frames: the renderer must be gone in the first one after the destroy and
    // stay gone in the next.
    EXPECT_EQ(render->lastDrawList().size(), 1u);
    Frame();
    EXPECT_EQ(render->lastDrawList().size(), 1u);
}

// Stands in for a UI layer: submits one item under its own sorting layer and order.
class FakeProvider : public IDrawProvider {
  public:
    int layer = 0;
    int order = 0;
    void CollectDrawItems(DrawList& list) override {
        DrawItem item;
        item.sortingLayer = layer;
        item.sortingOrder = order;
        // Naming the provider as the source lets IndexOf(&ui) find this item in the list.
        item.source = this;
        list.Add(item);
    }
};

TEST_F(RenderScene, ProviderItemsInterleaveWithSpritesByLayerAndOrder) {
    const int back = SortingLayers::Register("Background");
    const int cards = SortingLayers::Register("Cards");
    const int menu = SortingLayers::Register("MenuOverlayTest");
    // Neither submission order (menu, card, background) nor depth (5, 0, -3) gives the expected
    // result, so only layer and order can.
    auto& menuSprite = AddSprite("OnMenu", {0, 0, 5}, menu, 0);
    auto& card = AddSprite("Card", {0, 0, -3}, cards, 0);
    auto& background = AddSprite("Background", {0, 0, 0}, back, 0);
    FakeProvider ui;
    ui.layer = cards;
    ui.order = 1;
    render->RegisterProvider(ui);
    Frame();
    ASSERT_EQ(render->lastDrawList().size(), 4u);
    EXPECT_EQ(IndexOf(&background), 0);
    EXPECT_EQ(IndexOf(&card), 1);
    EXPECT_EQ(IndexOf(&ui), 2);
    EXPECT_EQ(IndexOf(&menuSprite), 3);

    // The provider is a local registered by reference, so it has to be unregistered before it goes
    // out of scope.
    render->UnregisterProvider(ui);
    Frame();
    EXPECT_EQ(IndexOf(&ui), -1);
}

TEST_F(RenderScene, BackendReceivesTheSortedListAndCameraBackground) {
    camera->backgroundColor = Color::Hex(0x204060);
    AddSprite("Near", {0, 0, -1});
    AddSprite("Far", {0, 0, 1});
    Frame();
    // A cast to a reference throws std::bad_cast if the fixture runs on another backend, so the
    // test fails instead of reading the wrong object.
    auto& headless = dynamic_cast<HeadlessRenderBackend&>(render->backend());
    EXPECT_EQ(headless.framesPresented(), 1);
    ASSERT_EQ(headless.lastItems().size(), 2u);
    EXPECT_FLOAT_EQ(headless.lastItems()[0].depth, 1);
    EXPECT_FLOAT_EQ(headless.lastItems()[1].depth, -1);
    EXPECT_EQ(headless.lastBackground(), Color::Hex(0x204060));
    EXPECT_EQ(headless.lastWidth(), 800);
    EXPECT_EQ(headless.lastHeight(), 600);
}

}  // namespace
}  // namespace engine::test
