// The table's re-lay when the window turns: the viewport's two events, the move of the whole table to
// its spot and the columns' new height, in the frames a player would see them.
#include <string>
#include <utility>
#include <vector>

#include "SceneFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "scene/TableInvariants.h"
#include "table/Card.h"
#include "table/GameController.h"
#include "table/Stock.h"
#include "table/TableParameters.h"
#include "table/Tableau.h"
#include "ui/state/GameManager.h"
#include "ui/viewport/ScreenHelper.h"
#include "ui/viewport/ViewportHandler.h"

namespace {

using Orientation = ViewportHandler::OrientationEnum;

class OrientationTest : public SceneFixture {
  protected:
    // At the default 160 dpi a 540 x 960 window is a 6.9-inch screen, which the screen rule counts as a
    // tablet; these cases follow a phone, whose table sits exactly on the spots.
    void LaunchPhone(int width = 540, int height = 960) {
        Launch(width, height, engine::DeviceKind::Phone);
        ASSERT_FALSE(ScreenHelper::isTablet());
    }
    void Listen() {
        _subs.push_back(m().viewport->OnOrientationChange.SubscribeScoped([this](Orientation o) {
            changes.push_back({frame(), o});
        }));
        _subs.push_back(m().viewport->OnOrientationChangeCompleted.SubscribeScoped([this](Orientation o) {
            completions.push_back({frame(), o});
        }));
    }
    // Every column card lies where its column puts it (x, y).
    bool ColumnsLaidOut() const {
        for (const Tableau* column : t().tableau) {
            for (std::size_t i = 0; i < column->cardStack.size(); ++i) {
                const engine::Vec3 p = column->cardStack[i]->transform().position();
                const engine::Vec3 want = column->GetCardPostion(static_cast<int>(i));
                if (std::abs(p.x - want.x) > 1e-4f || std::abs(p.y - want.y) > 1e-4f)
                    return false;
            }
        }
        return true;
    }
    engine::Vec3 RootPosition() const { return t().root->transform().position(); }

    struct Seen {
        std::int64_t frame;
        Orientation orientation;
    };
    std::vector<Seen> changes, completions;

  private:
    std::vector<engine::ScopedSubscription> _subs;
};

TEST_F(OrientationTest, TurningToLandscapeMovesTheTableThenReLaysTheColumns) {
    LaunchPhone();
    Settle();
    const TableauParameters& params = *t().tableau[0]->tableauParam;
    EXPECT_FLOAT_EQ(t().tableau[0]->cardPositionOffset(), params.tableauScale.x);
    const engine::Vec3 portraitSpot = m().portraitPivot->position();
    EXPECT_EQ(RootPosition(), portraitSpot);
    Listen();

    app().runtime().Resize(960, 540);
    const std::int64_t resized = frame() + 1;  // the frame that sees the new window
    app().Step();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].frame, resized);
    EXPECT_EQ(changes[0].orientation, Orientation::Landscape);
    EXPECT_TRUE(completions.empty());
    EXPECT_EQ(RootPosition(), portraitSpot);

    app().Step();
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(completions[0].frame, resized + 1);
    EXPECT_EQ(completions[0].orientation, Orientation::Landscape);
    EXPECT_EQ(RootPosition(), portraitSpot) << "the table waits one frame after the completion";

    app().Step();
    EXPECT_EQ(RootPosition(), m().landscapePivot->position());
    EXPECT_FLOAT_EQ(t().tableau[0]->cardPositionOffset(), params.tableauScale.x)
        << "the columns wait two frames after the completion";

    app().Step();
    for (const Tableau* column : t().tableau)
        EXPECT_FLOAT_EQ(column->cardPositionOffset(), params.tableauScale.y);
    EXPECT_TRUE(ColumnsLaidOut());
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(completions.size(), 1u);

    // And back: the portrait spot and height again.
    app().Resize(540, 960);
    app().Step(3);
    EXPECT_EQ(RootPosition(), portraitSpot);
    EXPECT_FLOAT_EQ(t().tableau[6]->cardPositionOffset(), params.tableauScale.x);
    EXPECT_TRUE(ColumnsLaidOut());
    EXPECT_TRUE(CheckTableInvariants(t()).empty());
}

TEST_F(OrientationTest, OnATabletTheTableSitsLowerByTheOffset) {
    // The game ships with no offset (a tablet uses the phone's spots); an offset of the scene's own
    // must still reach the table in both orientations.
    settings.layout.tabletOffset = 0.4f;
    for (const char* shape : {"portrait", "landscape"}) {
        SCOPED_TRACE(shape);
        const bool landscape = std::string(shape) == "landscape";
        const int w = landscape ? 1024 : 768, h = landscape ? 768 : 1024;
        for (engine::DeviceKind kind : {engine::DeviceKind::Phone, engine::DeviceKind::Tablet}) {
            Launch(w, h, kind);
            Settle();
            const engine::Transform* pivot = landscape ? m().landscapePivot : m().portraitPivot;
            const float lower = kind == engine::DeviceKind::Tablet ? settings.layout.tabletOffset : 0.0f;
            EXPECT_EQ(ScreenHelper::isTablet(), kind == engine::DeviceKind::Tablet);
            EXPECT_NEAR(RootPosition().y, pivot->position().y - lower, 1e-5f);
            EXPECT_NEAR(RootPosition().x, pivot->position().x, 1e-5f);
            EXPECT_TRUE(ColumnsLaidOut());
        }
    }
}

TEST_F(OrientationTest, TurningDuringTheDealEndsItWithTheCardsInPlaceForTheNewHeight) {
    LaunchPhone();
    int completed = 0;
    auto done = t().gameController->OnGameStartCompleted.SubscribeScoped([&] { ++completed; });
    app().Step(5);
    ASSERT_TRUE(t().gameController->IsDealing());
    app().Wait(0.6f);  // cards still flying in, no top turned yet
    ASSERT_EQ(GameManager::CurrentGameState, GameState::Idle);

    app().Resize(960, 540);  // the frame that raises the change
    EXPECT_FALSE(t().gameController->IsDealing());
    EXPECT_EQ(GameManager::CurrentGameState, GameState::Playing);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t().stock->CardsCount(), 3) << "the first draw is made at once";
    for (const Tableau* column : t().tableau) {
        EXPECT_EQ(column->cardCount, column->index + 1);
        EXPECT_TRUE(column->TopCard()->isOpen);
    }
    app().Step(3);
    EXPECT_EQ(RootPosition(), m().landscapePivot->position());
    EXPECT_TRUE(ColumnsLaidOut());
    for (const Tableau* column : t().tableau)
        EXPECT_FLOAT_EQ(column->cardPositionOffset(), column->tableauParam->tableauScale.y);
    Settle();
    EXPECT_EQ(completed, 1) << "the killed deal raises nothing later";
    EXPECT_TRUE(CheckTableInvariants(t()).empty());
}

TEST_F(OrientationTest, ZeroAspectRatioIsAnErrorAndChangesNothing) {
    LaunchAndSettle();
    Listen();
    const float cameraSize = t().camera->orthographicSize;
    const float width = m().viewport->Width(), height = m().viewport->Height();
    const engine::Vec3 topLeft = m().viewport->TopLeft();
    const float portraitAR = ScreenHelper::portraitAR;
    ScreenHelper::portraitAR = 0;  // as if the screen facts were not known yet
    engine::LogCapture log;
    m().viewport->ComputeNewResolution();
    app().Step(3);
    ScreenHelper::portraitAR = portraitAR;
    EXPECT_TRUE(log.Contains("aspect ratio = 0"));
    EXPECT_EQ(t().camera->orthographicSize, cameraSize);
    EXPECT_EQ(m().viewport->Width(), width);
    EXPECT_EQ(m().viewport->Height(), height);
    EXPECT_EQ(m().viewport->TopLeft(), topLeft);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(completions.empty());
}

// Shapes far outside any device, a minimised window (0 x 0, seen as 1 x 1) and back to an ordinary
// screen, each for two frames: the table ends laid out for the last shape, whichever way up it is.
TEST_F(OrientationTest, ExtremeWindowShapesEndLaidOutForTheLastOne) {
    for (auto [lastW, lastH] : {std::pair{960, 540}, {540, 960}}) {
        SCOPED_TRACE(std::to_string(lastW) + "x" + std::to_string(lastH));
        LaunchPhone();
        Settle();
        for (auto [w, h] : {std::pair{100, 100}, {4000, 300}, {300, 4000}, {0, 0}, {1, 1}, {lastW, lastH}}) {
            app().Resize(w, h);
            app().Step(2);
        }
        app().Step(3);
        const bool landscape = lastW > lastH;
        EXPECT_EQ(m().viewport->CurrentOrientation(),
                  landscape ? Orientation::Landscape : Orientation::Portrait);
        EXPECT_EQ(RootPosition(), (landscape ? m().landscapePivot : m().portraitPivot)->position());
        if (landscape)
            EXPECT_FLOAT_EQ(m().viewport->Width(), m().layout.landscapeViewWidth);
        else
            EXPECT_FLOAT_EQ(m().viewport->Height(), m().layout.portraitViewHeight);
        EXPECT_TRUE(ColumnsLaidOut());
        for (const Tableau* column : t().tableau) {
            const engine::Vec2 scale = column->tableauParam->tableauScale;
            EXPECT_FLOAT_EQ(column->cardPositionOffset(), landscape ? scale.y : scale.x);
        }
        EXPECT_TRUE(CheckTableInvariants(t()).empty());
        // The game goes on: a tap on the stock draws.
        const int before = t().stock->deckIndex;
        const engine::Vec2 stock = ScreenOf(t().stock->transform().position());
        app().Tap(stock.x, stock.y);
        EXPECT_NE(t().stock->deckIndex, before);
    }
}

}  // namespace
