// A hint shows the move; the player then makes it. The shaken card must take the same gestures as
// any other once the shake has ended.
#include "SceneFixture.h"
#include "scene/TableTouch.h"
#include "scene/UiStateJson.h"
#include "table/Card.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/HintController.h"
#include "table/Stock.h"
#include "table/Tableau.h"

namespace {

using HintThenPlayTest = SceneFixture;

TEST_F(HintThenPlayTest, TheShakenCardGoesHomeByADoubleTapAfterTheShake) {
    LaunchAndSettle();
    LayTable({{0, {C(9, Suit::Hearts), C(4, Suit::Clubs)}, 1}, {1, {C(1, Suit::Clubs)}, 0}});
    t().stock->GenerateStock(false, 0, false, false);
    TableTouch touch(app().runtime(), t());
    // The ace home first, as a player would.
    touch.Tap(ScreenOf(C(1, Suit::Clubs)->transform().position()));
    touch.Tap(ScreenOf(C(1, Suit::Clubs)->transform().position()));
    ASSERT_TRUE(touch.Settle(600));
    ASSERT_EQ(C(1, Suit::Clubs)->cardStatus, CardStatus::Foundation);
    for (int rank : {2, 3}) {
        Card* card = C(rank, Suit::Clubs);
        std::erase(t().gameController->GetGameCards(), card);
        card->SetCardActive(true);
        card->Open(false, false);
        t().foundations[3]->AddCard(card, false);
    }
    app().Step(2);

    const nlohmann::json hint = ButtonStateJson(m().undoHint.hintButton);
    ASSERT_TRUE(hint["interactable"].get<bool>()) << hint;
    touch.Tap({hint["x"].get<float>(), hint["y"].get<float>()});
    Card* four = C(4, Suit::Clubs);
    EXPECT_EQ(m().undoHint.hintController->hintCard(), four);
    ASSERT_TRUE(touch.Settle(600));

    const engine::Vec2 px = ScreenOf(four->transform().position());
    touch.Tap(px);
    touch.Tap(px);
    ASSERT_TRUE(touch.Settle(600));
    EXPECT_EQ(four->cardStatus, CardStatus::Foundation);
}

}  // namespace
