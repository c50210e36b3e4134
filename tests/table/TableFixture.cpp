#include "TableFixture.h"

#include <cmath>
#include <cstdlib>

#include "engine/app/GameHooks.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/backends/headless/HeadlessAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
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
    std::string pattern = (std::filesystem::temp_directory_path() / "table-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _dataDir = pattern;
    engine::AppOptions options;
    options.headless = true;
    options.seed = Seed();
    options.dataDir = _dataDir.string();
    options.lang = "en";
    GameManager::CurrentGameState = GameState::Idle;  // the process starts Idle; earlier tests may not
    _runtime = std::make_unique<engine::Runtime>(options);
    TableSettings settings = MakeTableSettings();
    Tweak(settings);
    engine::GameHooks hooks;
    hooks.buildScene = [this, settings](engine::Runtime& rt) {
        t = BuildTable(rt.scene(), settings, MakePlainTableArt());
        BuildExtras(rt.scene());
    };
    _runtime->Build(hooks);
    Step();  // the controller spawns the cards before its first frame
}

void TableFixture::TearDown() {
    _runtime.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_dataDir, ignored);
}

void TableFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        _runtime->StepFrame();
}

void TableFixture::Wait(float seconds) {
    Step(static_cast<int>(std::ceil(seconds / engine::Runtime::kFrameSeconds - 1e-3f)));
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
    if (t.progress)
        t.progress->score = 0;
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
            card->cardBelow->cardOnTop = nullptr;
            card->cardBelow = nullptr;
        }
        ++i;
    }
    Step(2);  // let the physics world see the new places
}

void TableFixture::SetStock(const std::vector<Card*>& cards) {
    t.gameController->GetGameCards() = cards;
    t.stock->deckIndex = 0;
}

Card* TableFixture::C(int rank, Suit suit) {
    for (Card* card : t.cardManager->GetCards()) {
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
    _runtime->PointerDown(px);
    Step();
}

void TableFixture::MoveTo(engine::Vec2 px) {
    _runtime->PointerMove(px);
    Step();
}

void TableFixture::Release(engine::Vec2 px) {
    _runtime->PointerUp(px);
    Step();
}

void TableFixture::Drag(engine::Vec2 from, engine::Vec2 to, float seconds) {
    const int steps = std::max(1, static_cast<int>(std::lround(seconds / engine::Runtime::kFrameSeconds)));
    Press(from);
    for (int i = 1; i <= steps; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(steps);
        MoveTo(from + (to - from) * k);
    }
    Release(to);
}

engine::Vec3 TableFixture::GrabPoint(const Card* card) {
    const engine::Vec3 centre = card->transform().position();
    const Tableau* column = card->cardStatus == CardStatus::Tableau ? card->cardTableau : nullptr;
    if (!column || column->TopCard() == card)
        return centre;
    // A covered card shows only its upper strip.
    return centre + engine::Vec3{0, t.settings->cardSize.y * 0.5f - 0.08f, 0};
}

void TableFixture::DragCardTo(Card* card, engine::Vec3 world, float seconds) {
    const engine::Vec3 grab = GrabPoint(card);
    Drag(ScreenOf(grab), ScreenOf(world + (grab - card->transform().position())), seconds);
}

void TableFixture::Tap(engine::Vec2 px) {
    Press(px);
    Release(px);
}

void TableFixture::DoubleTap(engine::Vec2 px) {
    Tap(px);
    Tap(px);
}

int TableFixture::Played(const std::string& clip) {
    auto* audio = scene().GetSystem<engine::AudioSystem>();
    auto* headless = audio ? dynamic_cast<engine::HeadlessAudioBackend*>(&audio->backend()) : nullptr;
    if (!headless)
        return -1;
    int n = 0;
    for (const auto& r : headless->history())
        n += r.clip == clip ? 1 : 0;
    return n;
}
