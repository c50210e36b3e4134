#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/app/Runtime.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/physics/TriggerArea.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "scene/TableBuilder.h"
#include "support/HeadlessApp.h"
#include "table/Card.h"
#include "table/CardManager.h"
#include "table/CardSpriteSetter.h"
#include "table/CardTypes.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/ProgressManager.h"
#include "table/Stock.h"
#include "table/Tableau.h"
#include "table/UndoController.h"
#include "ui/state/GameManager.h"

// The table built by BuildTable into the headless harness (every engine system, fixed 1/60 s frames),
// with pointer helpers that go through the real input path.
class TableFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Lets a derived fixture change the settings before the table is built.
    virtual void Tweak(TableSettings& /*settings*/) {}
    // Lets a derived fixture add its own objects to the scene right after the table.
    virtual void BuildExtras(engine::Scene& /*scene*/) {}
    // The seed of the run (deals are shuffled by it).
    virtual std::uint64_t Seed() const { return 4242; }

    engine::Scene& scene() { return _app->scene(); }
    engine::Runtime& runtime() { return _app->runtime(); }
    double Now() { return _app->scene().time().time(); }
    void Step(int frames = 1);
    void Wait(float seconds);  // whole frames, rounded up

    // Deals and waits until the first draw has landed.
    void DealAndSettle();
    // Deals, then empties every pile so a test can lay out exactly the cards it needs (state Playing).
    void ClearTable();
    // Lays the cards bottom-up into a column; the first `closed` of them face down, the rest open and
    // linked as a run.
    void Lay(int column, std::initializer_list<Card*> cards, int closed = 0);
    // Makes `cards` the stock list (draw order) with the draw index at 0 and nothing shown yet.
    void SetStock(const std::vector<Card*>& cards);

    Card* C(int rank, Suit suit);  // rank 1 (ace) .. 13 (king)
    engine::Vec2 ScreenOf(engine::Vec3 world);
    engine::Vec2 ScreenOf(const Card* card);

    // Through the input system: press, moves over `seconds`, release.
    void Press(engine::Vec2 px);
    void MoveTo(engine::Vec2 px);
    void Release(engine::Vec2 px);
    void Drag(engine::Vec2 from, engine::Vec2 to, float seconds = 0.4f);
    // Grabs the card where it shows (a covered card by its upper strip) and moves its centre to world.
    void DragCardTo(Card* card, engine::Vec3 world, float seconds = 0.4f);
    engine::Vec3 GrabPoint(const Card* card);
    void Tap(engine::Vec2 px);
    void DoubleTap(engine::Vec2 px);
    void DoubleTap(const Card* card) { DoubleTap(ScreenOf(card)); }

    // How many times a clip of that name started playing so far.
    int Played(const std::string& clip);

    TableObjects t;

  private:
    std::unique_ptr<testsupport::HeadlessApp> _app;
};
