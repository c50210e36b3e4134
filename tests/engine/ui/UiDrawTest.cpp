#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/Image.h"

using namespace engine;
using engine::test::QuadRect;
using engine::test::UiFixture;

namespace {

std::shared_ptr<Texture> Checker(int w, int h) {
    return Texture::FromPixels(w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4, 255));
}

TEST(UiDraw, ImageWithoutSpriteIsASolidQuadOverItsRect) {
    UiFixture f;
    auto& rect = f.Child(f.root, "box", {0, 1}, {100, 50}, {60, -35});
    auto& image = rect.object().AddComponent<Image>();
    image.SetColor(Color(1, 0, 0, 0.5f));
    f.Frame();
    const auto items = f.ItemsOf(&image);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(QuadRect(items[0]), (Rect{10, 10, 100, 50}));
    EXPECT_EQ(items[0].texture, Image::WhiteTexture().get());
    EXPECT_EQ(items[0].color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(items[0].sortingLayer, f.layer.sortingLayer());
}

TEST(UiDraw, SpriteRegionBecomesUvsAndPreserveAspectFitsIt) {
    UiFixture f;
    auto& rect = f.Child(f.root, "icon", {0.5f, 0.5f}, {100, 100});
    auto& image = rect.object().AddComponent<Image>();
    image.SetSprite(MakeSprite(Checker(400, 200), Rect{200, 100, 200, 100}));
    f.Frame();
    auto items = f.ItemsOf(&image);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(QuadRect(items[0]), (Rect{450, 200, 100, 100}));
    EXPECT_EQ(items[0].uvs[0], (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(items[0].uvs[2], (Vec2{1, 1}));

    image.preserveAspect = true;  // 2:1 region in a square: full width, half height, centred
    f.Frame();
    items = f.ItemsOf(&image);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(QuadRect(items[0]), (Rect{450, 225, 100, 50}));
}

TEST(UiDraw, GroupOpacityMultipliesThroughNesting) {
    UiFixture f;
    auto& outer = f.Child(f.root, "outer");
    auto& outerGroup = outer.object().AddComponent<GroupOpacity>();
    outerGroup.alpha = 0.5f;
    auto& outerImage = outer.object().AddComponent<Image>();
    auto& inner = f.Child(outer.object(), "inner");
    inner.object().AddComponent<GroupOpacity>().alpha = 0.5f;
    auto& innerImage = inner.object().AddComponent<Image>();
    innerImage.SetColor(Color(1, 1, 1, 0.8f));
    auto& sibling = f.Child(f.root, "sibling");
    auto& siblingImage = sibling.object().AddComponent<Image>();

    f.Frame();
    ASSERT_EQ(f.ItemsOf(&outerImage).size(), 1u);
    ASSERT_EQ(f.ItemsOf(&innerImage).size(), 1u);
    EXPECT_FLOAT_EQ(f.ItemsOf(&outerImage)[0].color.a, 0.5f);  // a group covers its own object
    EXPECT_FLOAT_EQ(f.ItemsOf(&innerImage)[0].color.a, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(f.ItemsOf(&siblingImage)[0].color.a, 1.0f);  // outside the groups
    EXPECT_FLOAT_EQ(GroupOpacity::AlphaAt(inner.object()), 0.25f);

    outerGroup.SetEnabled(false);  // a disabled group has no effect
    f.Frame();
    EXPECT_FLOAT_EQ(f.ItemsOf(&innerImage)[0].color.a, 0.8f * 0.5f);

    outerGroup.SetEnabled(true);
    outerGroup.alpha = 0;  // fully transparent subtree is not submitted at all
    f.Frame();
    EXPECT_TRUE(f.ItemsOf(&outerImage).empty());
    EXPECT_TRUE(f.ItemsOf(&innerImage).empty());
}

TEST(UiDraw, ParentsBeforeChildrenSiblingsInSiblingOrderInactiveSkipped) {
    UiFixture f;
    auto& a = f.Child(f.root, "a").object().AddComponent<Image>();
    auto& aChild = f.Child(a.object(), "a.child").object().AddComponent<Image>();
    auto& b = f.Child(f.root, "b").object().AddComponent<Image>();
    f.Frame();
    EXPECT_LT(f.DrawIndexOf(&a), f.DrawIndexOf(&aChild));
    EXPECT_LT(f.DrawIndexOf(&aChild), f.DrawIndexOf(&b));

    b.transform().SetAsFirstSibling();
    f.Frame();
    EXPECT_LT(f.DrawIndexOf(&b), f.DrawIndexOf(&a));

    a.object().SetActive(false);
    aChild.SetEnabled(false);
    f.Frame();
    EXPECT_EQ(f.DrawIndexOf(&a), -1);
    EXPECT_EQ(f.DrawIndexOf(&aChild), -1);
    EXPECT_NE(f.DrawIndexOf(&b), -1);
}

TEST(UiDraw, LayersInterleaveWithWorldSpritesBySortingOrder) {
    UiFixture f;
    f.layer.SetSortingOrder(0);
    auto& low = f.Child(f.root, "low").object().AddComponent<Image>();

    SceneObject& top = f.scene.CreateObject("top canvas");
    auto& topLayer = top.AddComponent<UiLayer>();
    topLayer.SetSortingOrder(10);
    auto& high = f.Child(top, "high").object().AddComponent<Image>();

    SceneObject& card = f.scene.CreateObject("card");
    auto& sprite = card.AddComponent<SpriteRenderer>();
    sprite.SetSprite(MakeSprite(Checker(4, 4)));
    sprite.SetSortingOrder(5);

    f.Frame();
    EXPECT_LT(f.DrawIndexOf(&low), f.DrawIndexOf(&sprite));
    EXPECT_LT(f.DrawIndexOf(&sprite), f.DrawIndexOf(&high));

    top.SetActive(false);  // a layer switched off draws nothing
    f.Frame();
    EXPECT_EQ(f.DrawIndexOf(&high), -1);
    EXPECT_NE(f.DrawIndexOf(&low), -1);
}

}  // namespace
