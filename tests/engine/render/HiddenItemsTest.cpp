/*
 * Checks the search for draw items that are wholly covered by something opaque drawn later, which
 * a painter may then leave out. Find() takes the items in draw order and a callback that tells
 * whether a texture is opaque; hidden(i) then answers for the item at index i. A single cover has
 * to contain the item, because partial covers are not added up. The first two tests use hand-made
 * quads, and the last runs SdlPainter on a software renderer and judges it by the textures it
 * asked for.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <set>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/DrawList.h"
#include "engine/render/HiddenItems.h"
#include "engine/render/backends/sdl/SdlPainter.h"

namespace engine::test {
namespace {

// The corners go round the outline from (x, y), so neighbours in the array share an edge; the
// mirrored and crossed quads below are made by breaking that order. Without a texture, the
// colour's alpha alone decides whether the quad is opaque.
DrawItem Quad(float x, float y, float w, float h, Color color = Color::White(),
              const Texture* texture = nullptr) {
    DrawItem item;
    item.corners[0] = {x, y};
    item.corners[1] = {x + w, y};
    item.corners[2] = {x + w, y + h};
    item.corners[3] = {x, y + h};
    item.color = color;
    item.texture = texture;
    return item;
}

// Takes the item by value, so the caller's quad stays unclipped.
DrawItem Clipped(DrawItem item, Rect clip) {
    item.clipped = true;
    item.clip = clip;
    return item;
}

TEST(HiddenItems, OnlyWhatALaterOpaqueAxisAlignedQuadCoversWhollyIsHidden) {
    auto opaque = SolidTexture(4, 4, 10, 20, 30);
    auto seeThrough = SolidTexture(4, 4, 10, 20, 30, 254);
    // Spans x 100 to 155 and y 100 to 177; the near misses in the table are measured against these
    // edges.
    const DrawItem card = Quad(100, 100, 55, 77);
    DrawItem turned = Quad(0, 0, 0, 0);  // the screen-sized quad turned a little
    // The top and bottom edges slope by 5 pixels over 540. The quad still lies over the whole
    // card, so it is refused for its slope and not for a gap.
    turned.corners[0] = {0, 5};
    turned.corners[1] = {540, 0};
    turned.corners[2] = {540, 960};
    turned.corners[3] = {0, 965};
    DrawItem mirrored = Quad(0, 0, 540, 960);
    // Swapping both pairs flips the quad left to right, but its corners still go round the
    // outline, so it fills the same box.
    std::swap(mirrored.corners[0], mirrored.corners[1]);
    std::swap(mirrored.corners[2], mirrored.corners[3]);
    DrawItem crossed = Quad(0, 0, 540, 960);  // corners of the box, but taken across: a bow tie
    std::swap(crossed.corners[1], crossed.corners[2]);
    struct Case {
        const char* name;
        std::vector<DrawItem> above;  // drawn after the card
        bool hidden;
    };
    // Alpha 0.999 gives 254.7, which rounds to 255, while 0.99 gives 252. The quad that is short
    // on the right ends at 154, before the card's 155. The first clip reaches from 99.5 to 155.5
    // and 177.5, so it still holds the card; the second ends at y 150, above the card's bottom
    // edge at 177.
    const std::vector<Case> cases = {
        {"nothing above", {}, false},
        {"a solid screen", {Quad(0, 0, 540, 960)}, true},
        {"an opaque picture", {Quad(0, 0, 540, 960, Color::White(), opaque.get())}, true},
        {"exactly its own size", {Quad(100, 100, 55, 77, Color::Black())}, true},
        {"alpha rounding to 255", {Quad(0, 0, 540, 960, Color(1, 1, 1, 0.999f))}, true},
        {"mirrored", {mirrored}, true},
        {"a picture with one clear pixel", {Quad(0, 0, 540, 960, Color::White(), seeThrough.get())}, false},
        {"a colour not quite opaque", {Quad(0, 0, 540, 960, Color(1, 1, 1, 0.99f))}, false},
        {"a pixel short on the right", {Quad(0, 0, 154, 960)}, false},
        {"a pixel short at the top", {Quad(0, 101, 540, 859)}, false},
        {"turned", {turned}, false},
        {"crossed corners", {crossed}, false},
        {"two halves (neither covers it alone)", {Quad(0, 0, 540, 130), Quad(0, 130, 540, 830)}, false},
        {"clipped, clip still around it", {Clipped(Quad(0, 0, 540, 960), {99.5f, 99.5f, 56, 78})}, true},
        {"clipped away from it", {Clipped(Quad(0, 0, 540, 960), {0, 0, 540, 150})}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<DrawItem> items = {card};
        items.insert(items.end(), c.above.begin(), c.above.end());
        HiddenItems hidden;
        std::set<const Texture*> asked;
        hidden.Find(items, [&](const Texture& t) {
            asked.insert(&t);
            return &t == opaque.get();
        });
        EXPECT_EQ(hidden.hidden(0), c.hidden);
        for (std::size_t i = 1; i < items.size(); ++i)
            EXPECT_FALSE(hidden.hidden(i));  // nothing lies over the covers
    }

    // A cover drawn first hides nothing; one hidden itself is not asked about its picture.
    HiddenItems hidden;
    const auto ask = [&](const Texture& t) { return &t == opaque.get(); };
    hidden.Find({Quad(0, 0, 540, 960), card}, ask);
    EXPECT_FALSE(hidden.hidden(0));
    EXPECT_FALSE(hidden.hidden(1));
    int asked = 0;
    // The callback counts its calls and would answer "opaque", so the count is what shows a
    // needless question.
    hidden.Find({Quad(0, 0, 540, 960, Color::White(), opaque.get()), Quad(0, 0, 540, 960)},
                [&](const Texture&) { return ++asked > 0; });
    EXPECT_TRUE(hidden.hidden(0));
    EXPECT_EQ(asked, 0);
    hidden.Clear();
    EXPECT_FALSE(hidden.hidden(0));
    // A small quad counts as no cover, even over a smaller one.
    hidden.Find({Quad(2, 2, 8, 8), Quad(0, 0, 60, 60)}, ask);
    // The lower quad spans 2 to 10, well inside the 60 by 60 one, so only the size limit keeps it
    // visible.
    EXPECT_FALSE(hidden.hidden(0));
}

// The small covers start at x 100, 170 and so on up to 730, all at y 0. If they pushed the 1000 by
// 1000 quad out of the kept covers, neither card would be found hidden.
TEST(HiddenItems, TheLargestCoversAreKeptWhenThereAreMore) {
    std::vector<DrawItem> items = {Quad(10, 10, 20, 20), Quad(600, 600, 20, 20), Quad(0, 0, 1000, 1000)};
    // Many small covers on top, none over either card, after the big one.
    for (int k = 0; k < 10; ++k)
        items.push_back(Quad(100.0f + k * 70, 0, 65, 65));
    HiddenItems hidden;
    hidden.Find(items, [](const Texture&) { return true; });
    EXPECT_TRUE(hidden.hidden(0));
    EXPECT_TRUE(hidden.hidden(1));
    EXPECT_FALSE(hidden.hidden(2));
}

// Counts the textures the painter asks for, on SDL's software renderer.
class CountingTextures : public SdlTextureSource {
  public:
    explicit CountingTextures(SDL_Renderer* renderer) : _renderer(renderer) {}
    // SDL textures belong to their renderer, so this object has to go before SDL_DestroyRenderer
    // is called.
    ~CountingTextures() override {
        for (SDL_Texture* t : _made)
            SDL_DestroyTexture(t);
    }
    // Makes a new texture on each call and keeps it in _made for the destructor. Null results are
    // not kept.
    SDL_Texture* Get(const Texture& texture) override {
        asked.insert(texture.name);
        bool opaque = false;
        SDL_Texture* t = CreateSdlTexture(_renderer, texture, nullptr, &opaque);
        if (t)
            _made.push_back(t);
        return t;
    }
    // Records the name as Get does, so a texture that is only asked about, and never drawn, counts
    // too.
    bool Opaque(const Texture& texture) override {
        asked.insert(texture.name);
        bool opaque = false;
        SDL_Texture* t = CreateSdlTexture(_renderer, texture, nullptr, &opaque);
        if (t)
            _made.push_back(t);
        return opaque;
    }
    std::set<std::string> asked;

  private:
    SDL_Renderer* _renderer;
    std::vector<SDL_Texture*> _made;
};

TEST(HiddenItems, ThePainterLeavesHiddenItemsOutOnlyWhenAsked) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 128, 96, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    auto under = SolidTexture(4, 4, 255, 0, 0);
    under->name = "under";
    auto wall = SolidTexture(4, 4, 0, 0, 255);
    wall->name = "wall";
    auto badge = SolidTexture(4, 4, 0, 255, 0, 128);  // see-through: what is under it is drawn
    badge->name = "badge";
    auto card = SolidTexture(4, 4, 255, 255, 255);
    card->name = "card";
    DrawList list;
    // The wall fills the 128 by 96 surface and comes after "under", so that one is hidden. The
    // card spans 20 to 28, inside the badge's 10 to 40, and must still be drawn.
    list.Add(Quad(4, 4, 8, 8, Color::White(), under.get()));
    list.Add(Quad(0, 0, 128, 96, Color::White(), wall.get()));
    list.Add(Quad(20, 20, 8, 8, Color::White(), card.get()));
    list.Add(Quad(10, 10, 30, 30, Color::White(), badge.get()));
    for (const bool leaveOut : {false, true}) {
        SCOPED_TRACE(leaveOut ? "leaving hidden items out" : "drawing everything");
        // Made anew for each pass, so names asked for in the first pass cannot leak into the
        // second.
        CountingTextures textures(renderer);
        SdlPainter painter;
        painter.Paint(renderer, list, Color::Black(), textures, leaveOut);
        const std::set<std::string> all = {"under", "wall", "card", "badge"};
        const std::set<std::string> shown = {"wall", "card", "badge"};
        EXPECT_EQ(textures.asked, leaveOut ? shown : all);
    }
    // The software renderer draws into the surface, so the renderer goes first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace engine::test
