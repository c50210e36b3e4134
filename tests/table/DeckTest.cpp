/*
 * Checks the deck before and after a deal: the order, names and pictures of the cards, and what a
 * change of skin does to cards already on the table. Two further tests cover the single
 * GameManager instance and the short text codes of cards. Cards take their faces from the current
 * skin by suit and number, so the same pair also finds the expected sprite in the tests.
 */
#include <set>

#include "TableFixture.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "table/CardManager.h"
#include "table/CardSpriteSetter.h"
#include "table/Stock.h"
#include "table/Tableau.h"
#include "ui/state/GameManager.h"

TEST_F(TableFixture, DeckHoldsEachCardOnceInSuitOrderWithNames) {
    const auto& cards = t.cardManager->GetCards();
    ASSERT_TRUE(t.cardManager->isInit);
    // A repeated pair of suit and number would collapse in the set, so a size of 52 proves that no
    // card occurs twice.
    std::set<std::pair<int, int>> seen;
    for (Card* card : cards) {
        ASSERT_NE(card, nullptr);
        seen.insert({static_cast<int>(card->suit), card->number});
        EXPECT_FALSE(card->isOpen);
        EXPECT_FALSE(card->cardPicture->isActiveAndEnabled()) << "cards wait inactive";
        EXPECT_EQ(card->cardPicture->sprite(), card->backSprite);
    }
    EXPECT_EQ(seen.size(), 52u);
    // The suits lie in blocks of 13, so index 13 is the first diamond and index 26 the first
    // spade. number counts from 0 but the object name from 1: cards[51] has number 12 and the name
    // "13 - Clubs".
    EXPECT_EQ(cards[0]->suit, Suit::Hearts);
    EXPECT_EQ(cards[0]->number, 0);
    EXPECT_EQ(cards[0]->object().name(), "1 - Hearts");
    EXPECT_EQ(cards[13]->object().name(), "1 - Diamonds");
    EXPECT_EQ(cards[26]->suit, Suit::Spades);
    EXPECT_EQ(cards[51]->suit, Suit::Clubs);
    EXPECT_EQ(cards[51]->number, 12);
    EXPECT_EQ(cards[51]->object().name(), "13 - Clubs");
    EXPECT_EQ(cards[51]->cardSprite, t.spriteSetter->skin->clubs[12]);
    EXPECT_NE(cards[51]->cardSprite, cards[50]->cardSprite);
}

TEST_F(TableFixture, SkinChangeShowsNewBacksOnClosedCardsAndNewFacesOnTheWaste) {
    DealAndSettle();
    const DeckSkin* original = t.spriteSetter->skin;
    TableArt other = MakePlainTableArt();
    t.spriteSetter->SetSkin(&other.deck);
    // Column 6 holds seven cards after the deal, so its card 0 is face down and has to show the
    // new back.
    Card* closed = t.tableau[6]->cardStack[0];
    EXPECT_EQ(closed->cardPicture->sprite(), other.deck.backSprite);
    ASSERT_EQ(t.stock->CardsCount(), 3);
    for (Card* shown : t.stock->stockStack) {
        const auto& faces = shown->suit == Suit::Hearts     ? other.deck.hearts
                            : shown->suit == Suit::Diamonds ? other.deck.diamonds
                            : shown->suit == Suit::Spades   ? other.deck.spades
                                                            : other.deck.clubs;
        EXPECT_EQ(shown->cardPicture->sprite(), faces[static_cast<std::size_t>(shown->number)]);
    }
    EXPECT_EQ(t.stockPile->sprite(), other.deck.backSprite);
    t.spriteSetter->SetSkin(original);  // back to a skin that outlives the test
}

TEST_F(TableFixture, SecondGameManagerRemovesItself) {
    GameManager* first = GameManager::Instance();
    ASSERT_EQ(first, t.gameManager);
    engine::SceneObject& extra = scene().CreateObject("SecondManager");
    extra.AddComponent<GameManager>();
    // The extra object is gone after one frame, and Instance still returns the first manager.
    Step();
    EXPECT_EQ(scene().Find("SecondManager"), nullptr);
    EXPECT_EQ(GameManager::Instance(), first);
}

TEST(CardCodeTest, RankThenSuitLetter) {
    struct Case {
        Suit suit;
        int number;
        const char* code;
    };
    // Numbers count from 0, so 9 gives "10S" and 10 gives "JD". Just outside the range 0 to 12, at
    // -1 and 13, the code is "?".
    const Case cases[] = {{Suit::Hearts, 0, "AH"}, {Suit::Spades, 9, "10S"}, {Suit::Diamonds, 10, "JD"},
                          {Suit::Clubs, 12, "KC"}, {Suit::Spades, 1, "2S"},  {Suit::Clubs, 13, "?"},
                          {Suit::Hearts, -1, "?"}};
    for (const Case& c : cases)
        EXPECT_EQ(CardCode(c.suit, c.number), c.code);
}
