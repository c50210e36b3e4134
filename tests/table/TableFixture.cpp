/*
 * Runs a whole table in a headless app and gives tests helpers to lay out cards, send pointer
 * gestures and count sounds. SetUp installs a buildScene hook that fills t, and most helpers work
 * through the pointers in t, so they are usable only between SetUp and TearDown. ClearTable wipes
 * every pile, so a test calls it before Lay or SetStock. Frames, waits and gestures are passed on
 * to the app.
 */
#include "TableFixture.h"

#include <cmath>
#include <cstdlib>

#include "engine/app/GameHooks.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/backends/headless/HeadlessAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "scene/TableTouch.h"
#include "table/CardManager.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/ProgressManager.h"
#include "table/Stock.h"
#include "table/Tableau.h"
#include "table/UndoController.h"
#include "ui/state/GameManager.h"

void TableFixture::SetUp() {
    engine::Log::SetQuiet(true);
    TableSettings settings = MakeTableSettings();
    // Has to come before the hook is made, because the lambda captures settings by value.
    Tweak(settings);
    engine::GameHooks hooks;
    hooks.buildScene = [this, settings](engine::Runtime& rt) {
        t = BuildTable(rt.scene(), settings, MakePlainTableArt());
        BuildExtras(rt.scene());
    };
    _app = std::make_unique<testsupport::HeadlessApp>(hooks, Seed());
    Step();  // the controller spawns the cards before its first frame
}

void TableFixture::TearDown() {
    // The pointers in t refer to objects of the app's scene and must not be used after this.
    _app.reset();
}

void TableFixture::Step(int frames) {
    _app->Step(frames);
}

void TableFixture::Wait(float seconds) {
    _app->Wait(seconds);
}

void TableFixture::DealAndSettle() {
    t.gameController->StartGame();
    Wait(3.0f);
}

void TableFixture::ClearTable() {
    DealAndSettle();
    for (Tableau* column : t.tableau) {
        column->ResetSelf();
        column->columnTrigger->SetEnabled(true);  // as if emptied during play
    }
    for (Foundation* f : t.foundations)
        f->ResetSelf();
    t.stock->ResetSelf();
    t.gameController->GetGameCards().clear();
    t.undoController->ResetSelf();
    // A table may be built without a progress object.
    if (t.progress)
        t.progress->score = 0;
    // Cards are reset after the piles, so no pile still lists a card that is switched off and
    // parked at the spawn point.
    for (Card* card : t.cardManager->GetCards()) {
        card->ResetCard();
        card->SetCardActive(false);
        card->transform().SetPosition(t.settings->cardSpawnPosition);
    }
    GameManager::CurrentGameState = GameState::Playing;
    Step();
}

void TableFixture::Lay(int column, std::initializer_list<Card*> cards, int closed) {
    Tableau* col = t.tableau[static_cast<std::size_t>(column)];
    int i = 0;
    for (Card* card : cards) {
        card->SetCardActive(true);
        if (i < closed) {
            card->Close();
        } else {
            card->Open(false, false);
        }
        col->AddCard(card, false);
        // The lowest open card starts its run: it is not linked to the face-down card under it.
        if (i == closed && card->cardBelow) {
            // Both directions are cut. With {5C, QH} and closed = 1, QH arrives at i == 1 with 5C
            // as cardBelow; 5C loses cardOnTop and QH loses cardBelow. Open cards laid later keep
            // their links.
            card->cardBelow->cardOnTop = nullptr;
            card->cardBelow = nullptr;
        }
        ++i;
    }
    Step(2);  // let the physics world see the new places
}

void TableFixture::SetStock(const std::vector<Card*>& cards) {
    // Replaces the whole list but leaves the waste alone, so call it on a cleared table.
    t.gameController->GetGameCards() = cards;
    t.stock->deckIndex = 0;
}

Card* TableFixture::C(int rank, Suit suit) {
    for (Card* card : t.cardManager->GetCards()) {
        // number is zero-based: rank 1 matches 0 and rank 13 matches 12. A rank outside that range
        // ends in the null return.
        if (card->suit == suit && card->number == rank - 1)
            return card;
    }
    return nullptr;
}

engine::Vec2 TableFixture::ScreenOf(engine::Vec3 world) {
    const engine::Vec3 s = t.camera->WorldToScreen(world);
    return {s.x, s.y};
}

engine::Vec2 TableFixture::ScreenOf(const Card* card) {
    return ScreenOf(card->transform().position());
}

void TableFixture::Press(engine::Vec2 px) {
    _app->gestures().Press(px);
}

void TableFixture::MoveTo(engine::Vec2 px) {
    _app->gestures().Move(px);
}

void TableFixture::Release(engine::Vec2 px) {
    _app->gestures().Release(px);
}

void TableFixture::Drag(engine::Vec2 from, engine::Vec2 to, float seconds) {
    _app->gestures().Drag(from, to, seconds);
}

engine::Vec3 TableFixture::GrabPoint(const Card* card) {
    return CardGrabPoint(*card, *t.settings);
}

void TableFixture::DragCardTo(Card* card, engine::Vec3 world, float seconds) {
    const engine::Vec3 grab = GrabPoint(card);
    // The pointer's target is shifted by the grab offset. Grabbing 0.5 above the centre and aiming
    // at (2, 1) releases at (2, 1.5), which puts the centre on (2, 1).
    Drag(ScreenOf(grab), ScreenOf(world + (grab - card->transform().position())), seconds);
}

void TableFixture::Tap(engine::Vec2 px) {
    _app->gestures().Tap(px);
}

void TableFixture::DoubleTap(engine::Vec2 px) {
    _app->gestures().DoubleTap(px);
}

int TableFixture::Played(const std::string& clip) {
    auto* audio = scene().GetSystem<engine::AudioSystem>();
    auto* headless = audio ? dynamic_cast<engine::HeadlessAudioBackend*>(&audio->backend()) : nullptr;
    // -1 tells a missing headless backend apart from a clip that has not been played.
    if (!headless)
        return -1;
    int n = 0;
    for (const auto& r : headless->history())
        n += r.clip == clip ? 1 : 0;
    return n;
}
