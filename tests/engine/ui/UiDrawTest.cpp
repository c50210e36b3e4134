#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/GroupOpacity.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiScaler.h"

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

// A sprite for the right half of an 80x40 texture, with a nine-slice border (texture pixels).
SpriteRef SlicedSprite(SpriteBorder border) {
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = Checker(80, 40);
    sprite->region = {40, 0, 40, 20};
    sprite->border = border;
    return sprite;
}

// The nine-slice grid a sliced image should draw: column and row edges in window pixels and in uvs.
// Quads come row by row from the top left; spans of no size are left out.
void ExpectGrid(const std::vector<DrawItem>& items, const float (&xs)[4], const float (&ys)[4],
                const float (&us)[4], const float (&vs)[4]) {
    std::size_t i = 0;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (xs[col + 1] <= xs[col] || ys[row + 1] <= ys[row])
                continue;
            ASSERT_LT(i, items.size()) << "missing slice " << row << "," << col;
            const DrawItem& item = items[i++];
            const Rect r = QuadRect(item);
            EXPECT_FLOAT_EQ(r.x, xs[col]) << row << "," << col;
            EXPECT_FLOAT_EQ(r.y, ys[row]) << row << "," << col;
            EXPECT_FLOAT_EQ(r.x + r.w, xs[col + 1]) << row << "," << col;
            EXPECT_FLOAT_EQ(r.y + r.h, ys[row + 1]) << row << "," << col;
            EXPECT_FLOAT_EQ(item.uvs[0].x, us[col]) << row << "," << col;
            EXPECT_FLOAT_EQ(item.uvs[0].y, vs[row]) << row << "," << col;
            EXPECT_FLOAT_EQ(item.uvs[2].x, us[col + 1]) << row << "," << col;
            EXPECT_FLOAT_EQ(item.uvs[2].y, vs[row + 1]) << row << "," << col;
        }
    }
    EXPECT_EQ(i, items.size()) << "extra quads";
}

TEST(UiDraw, SlicedSpriteKeepsItsCornersWhileTheRectGrows) {
    UiFixture f;
    auto& rect = f.Child(f.root, "panel", {0.5f, 0.5f}, {100, 60});
    auto& image = rect.object().AddComponent<Image>();
    image.SetSprite(SlicedSprite({.left = 8, .top = 4, .right = 12, .bottom = 6}));
    image.SetColor(Color(1, 0, 0, 0.5f));
    // Texture fractions of the region 40..80 x 0..20 split at the borders.
    const float us[4] = {0.5f, 0.6f, 0.85f, 1.0f};
    const float vs[4] = {0.0f, 0.1f, 0.35f, 0.5f};
    f.Frame();
    auto items = f.ItemsOf(&image);
    ASSERT_EQ(items.size(), 9u);
    ExpectGrid(items, {450, 458, 538, 550}, {220, 224, 274, 280}, us, vs);
    for (const DrawItem& item : items) {
        EXPECT_EQ(item.color, Color(1, 0, 0, 0.5f));
        EXPECT_EQ(item.texture, image.sprite()->texture.get());
    }

    rect.Place({0.5f, 0.5f}, {300, 200});  // only the edges and the centre grow
    image.preserveAspect = true;           // and a sliced sprite stretches all the same
    f.Frame();
    items = f.ItemsOf(&image);
    ASSERT_EQ(items.size(), 9u);
    ExpectGrid(items, {350, 358, 638, 650}, {150, 154, 344, 350}, us, vs);
}

TEST(UiDraw, SliceBordersFollowTheScreenPixelsPerUiUnit) {
    UiFixture f;
    auto& scaler = f.root.AddComponent<UiScaler>();
    scaler.referenceResolution = {500, 250};  // 2 window pixels per UI unit
    auto& image = f.Child(f.root, "panel", {0.5f, 0.5f}, {100, 60}).object().AddComponent<Image>();
    image.SetSprite(SlicedSprite({.left = 8, .top = 4, .right = 12, .bottom = 6}));
    f.Frame();
    ExpectGrid(f.ItemsOf(&image), {400, 416, 576, 600}, {190, 198, 298, 310}, {0.5f, 0.6f, 0.85f, 1.0f},
               {0.0f, 0.1f, 0.35f, 0.5f});
}

TEST(UiDraw, SliceBordersShrinkToFitASmallRectAndEmptySpansAreLeftOut) {
    UiFixture f;
    auto& rect = f.Child(f.root, "panel", {0.5f, 0.5f}, {10, 5});
    auto& image = rect.object().AddComponent<Image>();
    // 20 units of border across 10, 10 down 5: both halve, no centre row or column is left, and each
    // corner still shows its whole corner of the texture.
    image.SetSprite(SlicedSprite({.left = 8, .top = 4, .right = 12, .bottom = 6}));
    f.Frame();
    auto items = f.ItemsOf(&image);
    ASSERT_EQ(items.size(), 4u);
    // The slice edges are whole window pixels (247.5 .. 252.5 rounds to 248 .. 253).
    ExpectGrid(items, {495, 499, 499, 505}, {248, 250, 250, 253}, {0.5f, 0.6f, 0.85f, 1.0f},
               {0.0f, 0.1f, 0.35f, 0.5f});

    // Only left and right borders: three quads across, full height.
    rect.Place({0.5f, 0.5f}, {100, 60});
    image.SetSprite(SlicedSprite({.left = 8, .right = 12}));
    f.Frame();
    items = f.ItemsOf(&image);
    ASSERT_EQ(items.size(), 3u);
    ExpectGrid(items, {450, 458, 538, 550}, {220, 220, 280, 280}, {0.5f, 0.6f, 0.85f, 1.0f},
               {0.0f, 0.0f, 0.5f, 0.5f});

    // Borders past the region itself are cut to it in proportion (60 and 20 of a 40 pixel region
    // become 26.7 and 13.3): they never read outside the sprite's pixels.
    image.SetSprite(SlicedSprite({.left = 60, .right = 20}));
    f.Frame();
    items = f.ItemsOf(&image);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FLOAT_EQ(items[0].uvs[0].x, 0.5f);
    EXPECT_FLOAT_EQ(items[0].uvs[2].x, (40 + 80 / 3.0f) / 80);
    EXPECT_FLOAT_EQ(items[2].uvs[0].x, (40 + 80 / 3.0f) / 80);
    EXPECT_FLOAT_EQ(items[2].uvs[2].x, 1.0f);
    EXPECT_FLOAT_EQ(QuadRect(items[0]).w, 27);  // 26.7 to the nearest pixel edge
    EXPECT_FLOAT_EQ(QuadRect(items[2]).w, 13);  // 13.3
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
