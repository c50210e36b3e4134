// The table fits every screen shape the game runs on, as a player sees it: from 4:3 to 20:9, portrait
// and landscape, phone and tablet. The whole game is started from its start screen (guest, play), so
// the coin counter sits in the top bar as in play; then the tallest table a game can show is laid,
// and every pile box, in window pixels, must lie on the screen, clear of the other piles and of the
// main UI's elements over the table: the coin counter, the menu button, hint and undo. The
// automatic-finish button shows only once every card is open, when no column holds more than a run
// of 13; open tables with a run of 13 in every column (four at a time) must clear it too.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "economy/CoinsUI.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "scene/MenuScreens.h"
#include "scene/UiStateJson.h"
#include "table/Card.h"
#include "table/Foundation.h"
#include "table/ProgressManager.h"
#include "table/Stock.h"
#include "table/Tableau.h"
#include "ui/viewport/ScreenHelper.h"

namespace {

struct Screen {
    int width, height;
};

struct Box {
    std::string what;
    engine::Rect px;  // window pixels
};

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    const float slack = 0.5f;  // neighbours may touch within half a pixel of rounding
    return a.x + slack < b.x + b.w && b.x + slack < a.x + a.w && a.y + slack < b.y + b.h &&
           b.y + slack < a.y + a.h;
}

engine::Rect Union(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

class LayoutFitTest : public SceneFixture, public ::testing::WithParamInterface<Screen> {
  protected:
    LayoutFitTest() { settings.dealAtLaunch = false; }

    // Launches the whole game and plays from the start screen as a player does, until the start
    // screen has faded and the table's buttons show.
    void StartGame(Screen screen, engine::DeviceKind kind) {
        Launch(screen.width, screen.height, kind);
        ASSERT_EQ(ScreenHelper::isTablet(), kind == engine::DeviceKind::Tablet);
        PlayFromStartScreen();
        const nlohmann::json s = app().State();
        ASSERT_EQ(s["screens"]["startScreen"], false);
        ASSERT_EQ(s["buttons"]["hint"]["visible"], true);
    }
    // A card-sized box centred on a world point, in window pixels.
    engine::Rect CardBox(engine::Vec3 centre) const {
        const engine::Vec2 half = t().settings->cardSize * 0.5f;
        const engine::Vec2 a = ScreenOf(centre + engine::Vec3{-half.x, half.y, 0});
        const engine::Vec2 b = ScreenOf(centre + engine::Vec3{half.x, -half.y, 0});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    // One box per pile: a column spans its cards, the waste its three slots.
    std::vector<Box> Piles() const {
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
        return piles;
    }
    // The screen rectangle of a drawn UI element (fails the test if it does not show).
    static Box Shown(const char* what, const engine::Button* button) {
        EXPECT_TRUE(ButtonStateJson(button)["visible"].get<bool>()) << what << " does not show";
        return {what, button->object().GetComponent<engine::UiRect>()->ScreenRect()};
    }
    std::vector<Box> UiOverTable() const {
        const auto* counter = m().coins.coinsUI->object().GetComponent<engine::UiRect>();
        return {{"coin counter", counter->ScreenRect()},
                Shown("menu button", m().screens.menuButton),
                Shown("hint button", m().undoHint.hintButton),
                Shown("undo button", m().undoHint.undoButton)};
    }

    // Every pile and every UI element on the screen, each pile clear of the other piles and of the UI
    // elements.
    void ExpectFits(const std::vector<Box>& piles, const std::vector<Box>& ui) const {
        const Screen screen = GetParam();
        const float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
        for (const Box& element : ui) {
            const engine::Rect& r = element.px;
            EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= w + 0.5f && r.y + r.h <= h + 0.5f)
                << element.what << " cropped: " << r.x << "," << r.y << " " << r.w << "x" << r.h;
        }
        for (std::size_t i = 0; i < piles.size(); ++i) {
            const engine::Rect& r = piles[i].px;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= h)
                << piles[i].what << " cropped: " << r.x << "," << r.y << " " << r.w << "x" << r.h;
            for (std::size_t k = i + 1; k < piles.size(); ++k)
                EXPECT_FALSE(Overlap(r, piles[k].px)) << piles[i].what << " overlaps " << piles[k].what;
            for (const Box& element : ui)
                EXPECT_FALSE(Overlap(r, element.px)) << piles[i].what << " under the " << element.what;
        }
    }

    // Every card open in four runs of 13 (king to ace, alternating colours), one run in each of the
    // given columns; stock and waste empty, so the automatic finish is offered.
    void LayOpenRuns(const std::array<int, 4>& columns) {
        const std::array<std::array<Suit, 2>, 4> colours{{{Suit::Spades, Suit::Hearts},
                                                          {Suit::Hearts, Suit::Spades},
                                                          {Suit::Clubs, Suit::Diamonds},
                                                          {Suit::Diamonds, Suit::Clubs}}};
        std::vector<ColumnLayout> layout;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            ColumnLayout l{columns[i], {}, 0};
            for (int rank = 13; rank >= 1; --rank)
                l.cards.push_back(C(rank, colours[i][rank % 2 == 1 ? 0 : 1]));
            layout.push_back(std::move(l));
        }
        LayTable(layout);
        t().progress->CheckAutoComplete();  // as after the move that turned the last card up
        app().Step();
    }
};

TEST_P(LayoutFitTest, TheTallestTableFitsBesideTheUi) {
    for (engine::DeviceKind kind : {engine::DeviceKind::Phone, engine::DeviceKind::Tablet}) {
        SCOPED_TRACE(kind == engine::DeviceKind::Tablet ? "tablet" : "phone");
        StartGame(GetParam(), kind);
        if (HasFatalFailure())
            return;
        LayLongestColumn();
        ASSERT_EQ(t().tableau[6]->cardCount, 19);
        ExpectFits(Piles(), UiOverTable());

        // Each column holds a run of 13 in one of the two open tables.
        for (const std::array<int, 4>& columns :
             {std::array<int, 4>{0, 1, 2, 3}, std::array<int, 4>{3, 4, 5, 6}}) {
            SCOPED_TRACE("open runs from column " + std::to_string(columns[0]));
            LayOpenRuns(columns);
            ASSERT_TRUE(t().progress->CanAutoComplete());
            std::vector<Box> ui = UiOverTable();
            ui.push_back(Shown("automatic-finish button", m().autoComplete.autoCompleteButton));
            ExpectFits(Piles(), ui);
        }
    }
}

// The open menu of a running game (its longest configuration) shows every button whole, one clear of
// the next.
TEST_P(LayoutFitTest, EveryButtonOfTheOpenMenuFits) {
    StartGame(GetParam(), engine::DeviceKind::Phone);
    if (HasFatalFailure())
        return;
    const nlohmann::json menu = app().State()["buttons"]["menu"];
    app().Tap(menu["x"].get<float>(), menu["y"].get<float>());
    app().Wait(1.5f);
    const MenuScreens::Objects& o = m().screens;
    std::vector<Box> buttons;
    for (const auto& [what, button] : {std::pair{"home", o.homeButton},
                                       {"settings", o.settingsButton},
                                       {"sound", o.soundsButton},
                                       {"statistics", o.statsButton},
                                       {"more games", o.moreGamesButton},
                                       {"shop", o.shopButton},
                                       {"coin shop", o.coinsShopButton}}) {
        if (button)
            buttons.push_back(Shown(what, button));
    }
    ASSERT_EQ(buttons.size(), 7u);
    const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const engine::Rect& r = buttons[i].px;
        EXPECT_TRUE(r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= w + 0.5f && r.y + r.h <= h + 0.5f)
            << buttons[i].what << " cropped: " << r.x << "," << r.y << " " << r.w << "x" << r.h;
        for (std::size_t k = i + 1; k < buttons.size(); ++k)
            EXPECT_FALSE(Overlap(r, buttons[k].px)) << buttons[i].what << " overlaps " << buttons[k].what;
    }
}

// 4:3, 16:10, 16:9, 18:9, 19.5:9 and 20:9, both ways up: the shapes the layout is made for.
INSTANTIATE_TEST_SUITE_P(Screens, LayoutFitTest,
                         ::testing::Values(Screen{768, 1024}, Screen{1200, 1920}, Screen{540, 960},
                                           Screen{1080, 2160}, Screen{1170, 2532}, Screen{1080, 2400},
                                           Screen{1024, 768}, Screen{1920, 1200}, Screen{960, 540},
                                           Screen{2160, 1080}, Screen{2532, 1170}, Screen{2400, 1080}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// Window shapes no phone has: far longer than 20:9 both ways, and square.
INSTANTIATE_TEST_SUITE_P(ExtremeScreens, LayoutFitTest,
                         ::testing::Values(Screen{300, 4000}, Screen{4000, 300}, Screen{600, 3000},
                                           Screen{3000, 600}, Screen{1000, 1000}, Screen{1100, 1000}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
