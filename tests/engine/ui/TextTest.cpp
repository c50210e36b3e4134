/*
 * Checks how a text component turns its string into a texture and a drawn quad. One label sits in
 * the middle of the window, and each test changes its string, font, scale or alignment, runs a
 * frame, then compares the texture pointer, the texture size or the submitted quad. Draw items
 * come from the last frame, so a change must be followed by a frame before they are read.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScaler.h"

using namespace engine;
using engine::test::QuadRect;
using engine::test::UiFixture;

namespace {

// The rect has to be declared before the text: members are initialised in declaration order, and
// the text is added to the rect's object.
struct TextFixture : UiFixture {
    UiRect& rect = Child(root, "label", {0.5f, 0.5f}, {400, 100});
    Text& text = rect.object().AddComponent<Text>("Score 120");

    // Runs a frame first, so the texture reflects the latest changes. Callers hold the returned
    // pointer, which keeps the old texture alive, so a new one cannot reuse its address and
    // compare equal.
    std::shared_ptr<Texture> DrawnTexture() {
        Frame();
        return text.texture();
    }
};

TEST(Text, TextureIsKeptUntilTextSizeOrScaleChanges) {
    TextFixture f;
    const auto first = f.DrawnTexture();
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->width(), 0);
    EXPECT_EQ(f.DrawnTexture(), first) << "unchanged text reuses its texture";
    f.text.SetColor(Color(1, 0, 0, 1));
    f.text.SetText("Score 120");
    EXPECT_EQ(f.DrawnTexture(), first) << "colour and the same string only tint";

    f.text.SetText("Score 130");
    const auto second = f.DrawnTexture();
    EXPECT_NE(second, first);

    f.text.SetFontSize(72);
    const auto bigger = f.DrawnTexture();
    EXPECT_NE(bigger, second);
    EXPECT_GT(bigger->height(), second->height());

    f.text.SetBold(true);
    EXPECT_NE(f.DrawnTexture(), bigger);
}

TEST(Text, RendersAtThePixelSizeTheScalerGives) {
    TextFixture f;
    const auto atOne = f.DrawnTexture();
    auto& scaler = f.root.AddComponent<UiScaler>();
    scaler.referenceResolution = {500, 250};  // 2 pixels per unit
    const auto atTwo = f.DrawnTexture();
    ASSERT_NE(atTwo, atOne);
    // Texture heights are whole pixels, so twice the scale need not give exactly twice the height.
    EXPECT_NEAR(atTwo->height(), 2 * atOne->height(), 2);
    // Drawn one texel per pixel: the quad is the texture's size.
    const auto items = f.ItemsOf(&f.text);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FLOAT_EQ(QuadRect(items[0]).w, static_cast<float>(atTwo->width()));
    EXPECT_FLOAT_EQ(QuadRect(items[0]).h, static_cast<float>(atTwo->height()));
}

TEST(Text, AlignmentPlacesTheTextInsideItsRect) {
    struct Case {
        TextAlign align;
        int column;  // 0 left, 1 centre, 2 right
        int row;     // 0 top, 1 middle, 2 bottom
    };
    const Case cases[] = {{TextAlign::TopLeft, 0, 0},     {TextAlign::MiddleCenter, 1, 1},
                          {TextAlign::BottomRight, 2, 2}, {TextAlign::TopRight, 2, 0},
                          {TextAlign::BottomLeft, 0, 2},  {TextAlign::MiddleLeft, 0, 1},
                          {TextAlign::BottomCenter, 1, 2}};
    TextFixture f;
    const Rect box = f.rect.ScreenRect();  // 300..700 x 200..300
    for (const Case& c : cases) {
        f.text.SetAlignment(c.align);
        f.Frame();
        const auto items = f.ItemsOf(&f.text);
        ASSERT_EQ(items.size(), 1u);
        const Rect q = QuadRect(items[0]);
        // For a quad 100 wide in the box that starts at 300 and is 400 wide, the three columns
        // expect x = 300, 450 and 600.
        const float x = c.column == 0   ? box.x
                        : c.column == 1 ? box.x + (box.w - q.w) / 2
                                        : box.x + box.w - q.w;
        const float y = c.row == 0 ? box.y : c.row == 1 ? box.y + (box.h - q.h) / 2 : box.y + box.h - q.h;
        // Leaves room for half a pixel: a centred quad 101 wide is expected at 449.5, which no
        // whole-pixel position can match.
        EXPECT_NEAR(q.x, x, 0.51f) << static_cast<int>(c.align);
        EXPECT_NEAR(q.y, y, 0.51f) << static_cast<int>(c.align);
    }
}

TEST(Text, EmptyTextDrawsNothingAndLinesStack) {
    TextFixture f;
    const auto oneLine = f.DrawnTexture();
    f.text.SetText("");
    EXPECT_EQ(f.DrawnTexture(), nullptr);
    EXPECT_TRUE(f.ItemsOf(&f.text).empty());
    f.text.SetText("Score 120\nBest 300");
    const auto twoLines = f.DrawnTexture();
    ASSERT_NE(twoLines, nullptr);
    EXPECT_GT(twoLines->height(), oneLine->height() * 3 / 2);
    EXPECT_GT(f.text.PreferredSize(1).y, 0);
}

}  // namespace
