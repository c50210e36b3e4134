#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/UiFitScale.h"

using namespace engine;
using engine::test::UiFixture;

namespace {

// A panel shrinks to fit its parent, and follows it: a parent that changes size, and a move under
// another parent (the fit keeps its rects between frames until something is re-parented or attached).
TEST(UiFitScale, FitsThePanelIntoTheParentItHasNow) {
    UiFixture f;
    UiRect& wide = f.Child(f.root, "wide", {0.5f, 0.5f}, {800, 400});
    UiRect& narrow = f.Child(f.root, "narrow", {0.5f, 0.5f}, {200, 400});
    UiRect& panel = f.Child(wide.object(), "panel", {0.5f, 0.5f}, {400, 100});
    auto& fit = panel.object().AddComponent<UiFitScale>();
    fit.maxFraction = {0.5f, 1};
    const auto scale = [&] { return panel.transform().localScale().x; };
    f.Frame();
    EXPECT_FLOAT_EQ(scale(), 1.0f);  // half of 800 is its own width: it never grows past it

    wide.Place({0.5f, 0.5f}, {400, 400}, {0, 0});
    f.Frame();
    EXPECT_FLOAT_EQ(scale(), 0.5f);

    panel.object().transform().SetParent(&narrow.transform());
    f.Frame();
    EXPECT_FLOAT_EQ(scale(), 0.25f);

    SceneObject& holder = f.scene.CreateObject("holder", &f.root);
    holder.AddComponent<UiRect>().Place({0.5f, 0.5f}, {100, 100}, {0, 0});
    narrow.object().transform().SetParent(&holder.transform());  // the panel's own parent stays
    f.Frame();
    EXPECT_FLOAT_EQ(scale(), 0.25f);
}

}  // namespace
