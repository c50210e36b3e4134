// The game's part of the script driver's `state` line.
#include <set>

#include "SceneFixture.h"
#include "table/Card.h"
#include "table/Stock.h"
#include "table/Tableau.h"

namespace {

using StateJsonTest = SceneFixture;

// Checks one card entry of the state line: a known card code, a boolean face-up flag, and a
// position within 0..width and 0..height, both ends allowed. The ASSERT leaves this helper alone,
// so the calling test carries on after it.
void ExpectCard(const nlohmann::json& card, int width, int height) {
    // Built once, on the first call: 4 suits times ranks 0 to 12 gives 52 codes. A code that
    // CardCode can't produce has a count of 0 and fails.
    static const std::set<std::string> codes = [] {
        std::set<std::string> all;
        for (Suit suit : {Suit::Spades, Suit::Hearts, Suit::Diamonds, Suit::Clubs}) {
            for (int rank = 0; rank < 13; ++rank)
                all.insert(CardCode(suit, rank));
        }
        return all;
    }();
    ASSERT_TRUE(card.is_object()) << card;
    EXPECT_EQ(codes.count(card["card"].get<std::string>()), 1u) << card;
    EXPECT_TRUE(card["open"].is_boolean()) << card;
    EXPECT_GE(card["x"].get<double>(), 0) << card;
    EXPECT_LE(card["x"].get<double>(), width) << card;
    EXPECT_GE(card["y"].get<double>(), 0) << card;
    EXPECT_LE(card["y"].get<double>(), height) << card;
}

TEST_F(StateJsonTest, StateListsEveryPileWithScreenPositions) {
    Launch();
    // Read before Settle, while the deal is still under way, so the game state is not yet Playing.
    nlohmann::json dealing = app().State();
    EXPECT_EQ(dealing["gameState"], "Idle");

    Settle();
    const nlohmann::json s = app().State();
    EXPECT_EQ(s["gameState"], "Playing");
    EXPECT_EQ(s["orientation"], "Portrait");
    EXPECT_EQ(s["isGameRunning"], true);
    EXPECT_TRUE(s["moves"].is_number_integer());
    EXPECT_EQ(s["screen"]["width"], 540);  // the runtime's own fields stay

    // A set, so a card listed twice would leave it short of 1 + 2 + ... + 7 = 28.
    std::set<std::string> seen;
    ASSERT_EQ(s["tableau"].size(), 7u);
    for (std::size_t k = 0; k < 7; ++k) {
        const nlohmann::json& column = s["tableau"][k];
        ASSERT_EQ(column.size(), k + 1);
        for (std::size_t i = 0; i < column.size(); ++i) {
            ExpectCard(column[i], 540, 960);
            // Column k holds k + 1 cards, so index k is its last: in column 2 the cards at 0 and 1
            // are closed and the one at 2 is open.
            EXPECT_EQ(column[i]["open"], i == k) << "only the top is face up";
            seen.insert(column[i]["card"]);
        }
        // Bottom card first: each lies lower on the screen than the one under it.
        for (std::size_t i = 1; i < column.size(); ++i)
            EXPECT_GT(column[i]["y"].get<double>(), column[i - 1]["y"].get<double>());
    }
    EXPECT_EQ(seen.size(), 28u);

    ASSERT_EQ(s["foundations"].size(), 4u);
    std::set<std::string> suits;
    for (const nlohmann::json& f : s["foundations"]) {
        suits.insert(f["suit"]);
        EXPECT_TRUE(f["cards"].is_array());
        EXPECT_TRUE(f["cards"].empty());
    }
    EXPECT_EQ(suits, (std::set<std::string>{"Hearts", "Diamonds", "Spades", "Clubs"}));

    // 52 - 28 = 24: the three cards on the waste are still counted here.
    EXPECT_EQ(s["stock"]["gameCards"], 24);
    EXPECT_EQ(s["stock"]["deckIndex"], 3);
    ASSERT_EQ(s["stock"]["waste"].size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        ExpectCard(s["stock"]["waste"][i], 540, 960);
        EXPECT_EQ(s["stock"]["waste"][i]["open"], i == 2) << "only the waste top is playable";
        EXPECT_EQ(seen.count(s["stock"]["waste"][i]["card"]), 0u);
    }
    EXPECT_EQ(s["stockPile"]["visible"], true);

    // The pile's position is where a tap draws: three new cards on the waste.
    app().Tap(s["stockPile"]["x"].get<float>(), s["stockPile"]["y"].get<float>());
    // The draw must finish before the index is read: 3 + 3 = 6.
    Settle();
    EXPECT_EQ(app().State()["stock"]["deckIndex"], 6);
    // A card's position is where it shows: the top of column 0 lies at its listed centre.
    const nlohmann::json top = s["tableau"][0][0];
    // Compares the live card with the snapshot taken before the tap, which holds because drawing
    // from the stock leaves column 0 alone.
    const engine::Vec2 centre = ScreenOf(t().tableau[0]->TopCard()->transform().position());
    EXPECT_NEAR(top["x"].get<double>(), centre.x, 0.06);
    EXPECT_NEAR(top["y"].get<double>(), centre.y, 0.06);
}

}  // namespace
