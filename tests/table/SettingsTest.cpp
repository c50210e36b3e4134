/*
 * Checks the fixed data the table rests on: the default values of new parameter records, the layer
 * ids and their drawing order, and whether the columns fit on the screen. The first test needs no
 * table, while the others compare the fixture's settings and registries with the cards,
 * foundations and columns built from them.
 */
#include "TableFixture.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "table/CardManager.h"
#include "table/Foundation.h"
#include "table/SpriteLayers.h"
#include "table/TableParameters.h"
#include "table/Tableau.h"

TEST(TableParametersTest, NewRecordsHaveExactlyTheirDefaults) {
    // The record is built without any scene, so the values seen here come from its own defaults.
    // Times and offsets are compared with a tolerance for float rounding, the zeros exactly.
    const CardParameters card;
    EXPECT_FLOAT_EQ(card.cardDragOffset, 0.6f);
    EXPECT_FLOAT_EQ(card.rotationTarget, -90.0f);
    EXPECT_FLOAT_EQ(card.rotation1Time, 0.3f);
    EXPECT_EQ(card.rotation1Ease, engine::Ease::InQuart);
    EXPECT_FLOAT_EQ(card.rotation2Time, 0.5f);
    EXPECT_EQ(card.rotation2Ease, engine::Ease::OutExpo);
    // Values the scene supplies start empty.
    EXPECT_EQ(card.lerpTValue, 0);
    EXPECT_EQ(card.restoreDuration, 0);
    EXPECT_EQ(card.doubleClickDelay, 0);
    EXPECT_EQ(card.cardOpenSound, nullptr);

    const GameParameters game;
    EXPECT_FLOAT_EQ(game.easeOvershoot, 0.6f);
    EXPECT_FLOAT_EQ(game.delayInterval, 0.05f);
    EXPECT_EQ(game.stockDelay, 0);
    EXPECT_EQ(game.tweenParams.duration, 0);
    EXPECT_EQ(game.wrongMove, nullptr);

    const TableauParameters tableau;
    EXPECT_EQ(tableau.tableauScale, (engine::Vec2{0, 0}));
}

TEST_F(TableFixture, LayerRegistriesGiveEveryCardAndPileTheSameIds) {
    EXPECT_EQ(SpriteLayers::CardLayer, engine::SortingLayers::IdOf(t.spriteLayers->cardLayer));
    EXPECT_EQ(SpriteLayers::CardOverlayLayer, engine::SortingLayers::IdOf(t.spriteLayers->cardOverlayLayer));
    // The order is compared here and not the ids, because it is the order that puts cards in front
    // of the background and the overlay in front of the cards.
    EXPECT_LT(engine::SortingLayers::OrderOf(SpriteLayers::BackgroundLayer),
              engine::SortingLayers::OrderOf(SpriteLayers::CardLayer));
    EXPECT_LT(engine::SortingLayers::OrderOf(SpriteLayers::CardLayer),
              engine::SortingLayers::OrderOf(SpriteLayers::CardOverlayLayer));
    EXPECT_EQ(GameLayers::CardLayer, engine::PhysicsLayers::IdOf(t.gameLayers->cardLayerName));
    EXPECT_NE(GameLayers::CardLayer, GameLayers::FoundationLayer);
    EXPECT_NE(GameLayers::FoundationLayer, GameLayers::TableauLayer);
    // Each card has to carry the shared ids, one on its object for physics and one on its picture
    // for drawing.
    for (Card* card : t.cardManager->GetCards()) {
        EXPECT_EQ(card->object().layer(), GameLayers::CardLayer);
        EXPECT_EQ(card->cardPicture->sortingLayer(), SpriteLayers::CardLayer);
    }
    for (Foundation* f : t.foundations)
        EXPECT_EQ(f->object().layer(), GameLayers::FoundationLayer);
    for (Tableau* c : t.tableau)
        EXPECT_EQ(c->object().layer(), GameLayers::TableauLayer);
    // Resolving again (a second registry object) yields the same process-wide ids.
    const int before = SpriteLayers::CardLayer;
    t.spriteLayers->Resolve();
    EXPECT_EQ(SpriteLayers::CardLayer, before);
}

TEST_F(TableFixture, SevenColumnsFitTheWidthOfAPortraitPhone) {
    const engine::Rect visible = t.camera->VisibleWorldRect();
    // Positions are taken as card centres, so half a card is added on the outer side of columns 0
    // and 6. The height check below does the same, with index 18, because 6 + 13 = 19 cards are
    // counted from 0.
    const float half = t.settings->cardSize.x * 0.5f;
    EXPECT_GE(t.tableau[0]->transform().position().x - half, visible.x);
    EXPECT_LE(t.tableau[6]->transform().position().x + half, visible.x + visible.w);
    // The longest possible column (6 face-down cards and a run of 13) stays on screen.
    EXPECT_GE(t.tableau[6]->GetCardPostion(18).y - t.settings->cardSize.y * 0.5f, visible.y);
}
