// The table fits every screen shape the game runs on: from 4:3 to 20:9, portrait and landscape, phone
// and tablet (lower by its offset), with the tallest column a game can show, nothing cropped, no pile
// overlapping another and nothing under the main UI's top bar (8% of the height: coins and menu) or its
// bottom row of buttons (10%: undo, hint, automatic finish).
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/render/Camera.h"
#include "table/Card.h"
#include "table/Foundation.h"
#include "table/Stock.h"
#include "table/Tableau.h"

namespace {

struct Screen {
    int width, height;
};

// Shares of the screen height the main UI covers.
constexpr float kTopBar = 0.08f;
constexpr float kBottomBar = 0.10f;

struct Box {
    std::string what;
    engine::Rect px;  // window pixels
};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float slack = 0.5f;  // neighbours may touch within half a pixel of rounding
    return a.x + slack < b.x + b.w && b.x + slack < a.x + a.w && a.y + slack < b.y + b.h &&
           b.y + slack < a.y + a.h;
}

class LayoutFitTest : public SceneFixture, public ::testing::WithParamInterface<Screen> {
  protected:
    // A card-sized box centred on a world point, in window pixels.
    engine::Rect CardBox(engine::Vec3 centre) const {
        const engine::Vec2 half = t().settings->cardSize * 0.5f;
        const engine::Vec2 a = ScreenOf(centre + engine::Vec3{-half.x, half.y, 0});
        const engine::Vec2 b = ScreenOf(centre + engine::Vec3{half.x, -half.y, 0});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    static engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
        const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

TEST_P(LayoutFitTest, TheTallestTableFitsWithoutCroppingOrOverlap) {
    const Screen screen = GetParam();
    for (engine::DeviceKind kind : {engine::DeviceKind::Phone, engine::DeviceKind::Tablet}) {
        SCOPED_TRACE(kind == engine::DeviceKind::Tablet ? "tablet" : "phone");
        Launch(screen.width, screen.height, kind);
        Settle();
        LayLongestColumn();
        ASSERT_EQ(t().tableau[6]->cardCount, 19);

        // One box per pile: a column spans its cards, the waste its three slots.
        std::vector<Box> piles;
        for (const Tableau* column : t().tableau) {
            engine::Rect box = CardBox(column->GetCardPostion(0));
            for (const Card* card : column->cardStack)
                box = Union(box, CardBox(card->transform().position()));
            piles.push_back({"column " + std::to_string(column->index), box});
        }
        for (const Foundation* f : t().foundations)
            piles.push_back(
                {std::string(SuitName(f->suit)) + " foundation", CardBox(f->transform().position())});
        engine::Rect waste = CardBox(t().stock->cardPositions[0]->transform().position());
        for (const auto* slot : t().stock->cardPositions)
            waste = Union(waste, CardBox(slot->transform().position()));
        piles.push_back({"waste", waste});
        piles.push_back({"stock", CardBox(t().stock->transform().position())});

        const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
        for (std::size_t i = 0; i < piles.size(); ++i) {
            const engine::Rect& r = piles[i].px;
            EXPECT_GE(r.x, 0) << piles[i].what;
            EXPECT_GE(r.y, kTopBar * h) << piles[i].what << " under the top bar";
            EXPECT_LE(r.x + r.w, w) << piles[i].what;
            EXPECT_LE(r.y + r.h, (1 - kBottomBar) * h) << piles[i].what << " under the bottom buttons";
            for (std::size_t k = i + 1; k < piles.size(); ++k)
                EXPECT_FALSE(Overlap(r, piles[k].px)) << piles[i].what << " overlaps " << piles[k].what;
        }
    }
}

// 4:3, 16:10, 16:9, 18:9, 19.5:9 and 20:9, both ways up.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutFitTest,
                         ::testing::Values(Screen{768, 1024}, Screen{1200, 1920}, Screen{540, 960},
                                           Screen{1080, 2160}, Screen{1170, 2532}, Screen{1080, 2400},
                                           Screen{1024, 768}, Screen{1920, 1200}, Screen{960, 540},
                                           Screen{2160, 1080}, Screen{2532, 1170}, Screen{2400, 1080}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
