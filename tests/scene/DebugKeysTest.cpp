// The development aid on the Z and X keys (turn one card face up or face down) breaks the table's
// rules, so the player's scene never has it: there the keys change nothing. Only the debug-keys scene
// has them.
#include "SceneFixture.h"
#include "engine/app/Runtime.h"
#include "engine/input/Key.h"
#include "scene/TableSnapshot.h"
#include "table/Card.h"
#include "table/CardManager.h"

namespace {

class DebugKeysTest : public SceneFixture {
  protected:
    void PressKey(engine::Key key) {
        app().runtime().KeyDown(key);
        app().Step();
        app().runtime().KeyUp(key);
        app().Step();
        Settle();
    }
};

TEST_F(DebugKeysTest, ZAndXChangeNothingInThePlayersScene) {
    LaunchAndSettle();
    const std::string dealt = TableSnapshot(t());
    // Whichever way the first card of the deck lies, one of the keys would turn it.
    for (engine::Key key : {engine::Key::Z, engine::Key::X, engine::Key::Z}) {
        PressKey(key);
        EXPECT_EQ(TableSnapshot(t()), dealt);
    }
    EXPECT_EQ(app().scene().Find("TestController"), nullptr);
}

TEST_F(DebugKeysTest, TheDebugScenesKeysTurnTheFirstCardUpAndDown) {
    Launch([](engine::AppOptions& o) { o.scene = "debug-keys"; });
    Settle();
    const Card* first = t().cardManager->GetCards()[0];
    PressKey(engine::Key::Z);
    EXPECT_TRUE(first->isOpen);
    PressKey(engine::Key::X);
    EXPECT_FALSE(first->isOpen);
}

}  // namespace
