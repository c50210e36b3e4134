/*
 * Runs the real game in a headless app, drives it with taps and steps, and can replace the dealt
 * table with one laid by hand. Launch comes first: it creates the app and finds its scene, on
 * which the other helpers work. A hand-laid table is built through the columns' own AddCard, and
 * the cards left over become the controller's list. An ASSERT that fails in a helper ends just
 * that helper, so the calling test runs on unless it checks for the failure.
 */
#include "SceneFixture.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/TriggerArea.h"
#include "engine/render/Camera.h"
#include "scene/GameHooks.h"
#include "scene/TableTouch.h"
#include "table/Card.h"
#include "table/CardManager.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/ProgressManager.h"
#include "table/Stock.h"
#include "table/Tableau.h"
#include "table/UndoController.h"
#include "ui/state/GameManager.h"

void SceneFixture::TearDown() {
    _app.reset();
}

void SceneFixture::Launch(const std::function<void(engine::AppOptions&)>& tweak) {
    engine::Log::SetQuiet(true);
    // The state is static, so the value left by an earlier game would otherwise carry over into
    // this one.
    GameManager::CurrentGameState = GameState::Idle;  // as at the start of the program
    // One game at a time, as in the program: a single-instance part of an earlier launch (the player
    // record) still alive would make the new one give way.
    _scene = nullptr;
    _app.reset();
    _app = std::make_unique<testsupport::HeadlessApp>(MakeGameHooks(settings), 12345, tweak);
    _scene = FindMainScene(_app->scene());
    ASSERT_NE(_scene, nullptr);
}

void SceneFixture::Launch(int width, int height, std::optional<engine::DeviceKind> device) {
    Launch([=](engine::AppOptions& o) {
        o.width = width;
        o.height = height;
        o.device = device;
    });
}

void SceneFixture::LaunchAndSettle(int width, int height) {
    Launch(width, height);
    Settle();
}

void SceneFixture::Settle() {
    TableTouch touch(_app->runtime(), t());
    ASSERT_TRUE(touch.Settle(600)) << "the table did not come to rest";
}

void SceneFixture::TapButton(const char* name) {
    const nlohmann::json b = _app->State()["buttons"][name];
    ASSERT_TRUE(b["interactable"].get<bool>()) << name << " " << b;
    _app->Tap(b["x"].get<float>(), b["y"].get<float>());
}

// Each tap looks up its button in the current state, so the steps between taps give the next
// screen time to offer its button.
void SceneFixture::PlayFromStartScreen() {
    _app->Step(5);
    TapButton("guest");
    _app->Step(2);
    TapButton("play");
    Settle();
    _app->Wait(1.5f);
}

std::int64_t SceneFixture::frame() {
    return _app->scene().time().frameCount();
}

Card* SceneFixture::C(int rank, Suit suit) {
    for (Card* card : t().cardManager->GetCards()) {
        // Card numbers start at zero: the ace, rank 1, has number 0 and the king, rank 13, has
        // number 12.
        if (card->suit == suit && card->number == rank - 1)
            return card;
    }
    return nullptr;
}

engine::Vec2 SceneFixture::ScreenOf(engine::Vec3 world) const {
    const engine::Vec3 px = t().camera->WorldToScreen(world);
    return {px.x, px.y};
}

// Piles are emptied first, then the cards are reset and hidden, and only then are columns filled,
// so no reset can undo a new placement.
void SceneFixture::LayTable(const std::vector<ColumnLayout>& columns) {
    const TableObjects& table = t();
    for (Tableau* column : table.tableau) {
        column->ResetSelf();
        column->columnTrigger->SetEnabled(true);  // as if emptied during play
    }
    for (Foundation* f : table.foundations)
        f->ResetSelf();
    table.stock->ResetSelf();
    table.undoController->ResetSelf();
    if (table.progress)
        table.progress->ResetSelf();
    // This is a copy, so erasing the laid cards below leaves the card manager's own list whole.
    std::vector<Card*> rest(table.cardManager->GetCards().begin(), table.cardManager->GetCards().end());
    for (Card* card : rest) {
        card->ResetCard();
        card->SetCardActive(false);
    }
    for (const ColumnLayout& layout : columns) {
        Tableau* column = table.tableau[static_cast<std::size_t>(layout.column)];
        for (std::size_t i = 0; i < layout.cards.size(); ++i) {
            Card* card = layout.cards[i];
            std::erase(rest, card);
            card->SetCardActive(true);
            // With closed = 2 and five cards, indexes 0 and 1 are closed and 2 to 4 are opened.
            if (static_cast<int>(i) < layout.closed)
                card->Close();
            else
                card->Open(false, false);
            column->AddCard(card, false);
            // The lowest open card starts its run: it is not linked to the face-down card under it.
            if (static_cast<int>(i) == layout.closed && card->cardBelow) {
                card->cardBelow->cardOnTop = nullptr;
                card->cardBelow = nullptr;
            }
        }
    }
    table.gameController->GetGameCards() = rest;
    GameManager::CurrentGameState = GameState::Playing;
    _app->Step(2);  // let the physics world see the new places
}

// Odd ranks are spades and even ranks hearts, so the run alternates in colour from king to ace.
// With a 52-card deck 39 others remain; for column 6 the layout takes 27 of them (21 closed, 6
// open) and leaves 12 for the stock.
void SceneFixture::LayLongestColumn(int longColumn) {
    std::vector<Card*> run;
    for (int rank = 13; rank >= 1; --rank)
        run.push_back(C(rank, rank % 2 == 1 ? Suit::Spades : Suit::Hearts));
    std::vector<Card*> others;
    for (Card* card : t().cardManager->GetCards()) {
        if (std::find(run.begin(), run.end(), card) == run.end())
            others.push_back(card);
    }
    std::vector<ColumnLayout> layout;
    std::size_t next = 0;
    for (int column = 0; column < 7; ++column) {
        ColumnLayout l{column, {}, 0};
        const int closed = column == longColumn ? 6 : column;
        for (int i = 0; i < closed; ++i)
            l.cards.push_back(others[next++]);
        l.closed = closed;
        if (column == longColumn)
            l.cards.insert(l.cards.end(), run.begin(), run.end());
        else
            l.cards.push_back(others[next++]);
        layout.push_back(std::move(l));
    }
    LayTable(layout);
    // This has to follow LayTable, which resets the stock and replaces the list of undealt cards.
    t().stock->GenerateStock(false, 0, false, false);
    _app->Step();
}
