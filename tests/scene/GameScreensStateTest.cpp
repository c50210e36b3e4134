// The whole game through its state line, as a program driving it sees it: the start screen at launch,
// play by its listed position, then the table's buttons (undo greyed out until there is a move, the
// hint naming what it shakes), the coins and the menu.
#include "SceneFixture.h"

namespace {

class GameScreensStateTest : public SceneFixture {
  protected:
    GameScreensStateTest() { settings.dealAtLaunch = false; }

    void TapButton(const nlohmann::json& state, const char* name) {
        const nlohmann::json& b = state["buttons"][name];
        ASSERT_TRUE(b["interactable"].get<bool>()) << name << " " << b;
        app().Tap(b["x"].get<float>(), b["y"].get<float>());
    }
};

TEST_F(GameScreensStateTest, PlayFromTheStartScreenThenUndoAndHintThroughTheirListedButtons) {
    Launch();
    app().Step(5);
    nlohmann::json s = app().State();
    ASSERT_TRUE(s.contains("screens")) << s;
    EXPECT_EQ(s["screens"]["startScreen"], true);
    // A player who is not signed in passes the sign-in area as a guest first.
    EXPECT_EQ(s["screens"]["loginVisible"], true);
    EXPECT_EQ(s["screens"]["playVisible"], false);
    TapButton(s, "guest");
    app().Step(2);
    s = app().State();
    EXPECT_EQ(s["screens"]["loginVisible"], false);
    EXPECT_EQ(s["screens"]["playVisible"], true);
    EXPECT_EQ(s["screens"]["menuOpen"], false);
    EXPECT_EQ(s["screens"]["popups"], nlohmann::json::array());
    EXPECT_EQ(s["screens"]["award"]["running"], false);
    EXPECT_EQ(s["isGameRunning"], false);
    EXPECT_EQ(s["buttons"]["undo"]["visible"], false) << "the start screen covers the table's buttons";
    EXPECT_EQ(s["coins"], 0);

    TapButton(s, "play");
    Settle();
    app().Wait(1.5f);  // the start screen has faded and its buttons are back
    s = app().State();
    EXPECT_EQ(s["screens"]["startScreen"], false);
    EXPECT_EQ(s["isGameRunning"], true);
    EXPECT_EQ(s["gameState"], "Playing");
    EXPECT_EQ(s["undoCount"], 0);
    EXPECT_EQ(s["buttons"]["undo"]["visible"], true);
    EXPECT_EQ(s["buttons"]["undo"]["interactable"], false) << "nothing to undo yet";
    EXPECT_EQ(s["buttons"]["hint"]["interactable"], true);
    EXPECT_EQ(s["canAutoComplete"], false);
    EXPECT_EQ(s["buttons"]["autoComplete"]["visible"], false);
    EXPECT_EQ(s["hintTarget"], nullptr);

    const nlohmann::json waste = s["stock"]["waste"];
    const int moves = s["moves"];
    app().Tap(s["stockPile"]["x"].get<float>(), s["stockPile"]["y"].get<float>());
    Settle();
    s = app().State();
    EXPECT_EQ(s["undoCount"], 1);
    EXPECT_EQ(s["moves"], moves + 1);
    EXPECT_NE(s["stock"]["waste"], waste);
    TapButton(s, "undo");
    Settle();
    s = app().State();
    EXPECT_EQ(s["undoCount"], 0);
    EXPECT_EQ(s["stock"]["deckIndex"], 3);
    EXPECT_EQ(s["stock"]["waste"], waste) << "the same three cards at the same places";

    TapButton(s, "hint");
    app().Step(2);
    s = app().State();
    EXPECT_TRUE(s["hintTarget"].is_string()) << s["hintTarget"];

    TapButton(s, "menu");
    app().Wait(1);
    s = app().State();
    EXPECT_EQ(s["screens"]["menuOpen"], true);
    EXPECT_EQ(s["screens"]["menuType"], "Game");
    EXPECT_EQ(s["buttons"]["menuHome"]["visible"], true);
}

}  // namespace
