/*
 * Builds a headless game with save data, table, coin display and auto-complete button, so tests
 * can set up a nearly finished game and play it on. It steps its own runtime: each press, move or
 * release is followed by a frame in which the game can react. ClearTable comes first, then Home
 * for the cards already on the foundations, then Lay or LayOpenRest for the others. Each SetUp
 * makes a new data directory and TearDown removes it, so stored coins do not carry over.
 */
#include "table/finish/FinishFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/app/GameHooks.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/backends/headless/HeadlessAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/physics/TriggerArea.h"
#include "engine/render/Camera.h"
#include "engine/system/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "table/CardManager.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/GameManager.h"
#include "table/ProgressManager.h"
#include "table/Stock.h"
#include "table/Tableau.h"
#include "table/UndoController.h"

void FinishFixture::SetUp() {
    engine::Log::SetQuiet(true);
    std::string pattern = (std::filesystem::temp_directory_path() / "finish-test-XXXXXX").string();
    // mkdtemp writes the final name into the buffer, so pattern must be a modifiable string. On
    // failure the assertion leaves SetUp with no runtime built.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _dataDir = pattern;
    engine::AppOptions options;
    options.headless = true;
    options.seed = 777;
    options.dataDir = _dataDir.string();
    options.lang = "en";
    // The state is static and outlives a test, so it is put back before the new runtime exists.
    GameManager::CurrentGameState = GameState::Idle;
    _runtime = std::make_unique<engine::Runtime>(options);
    AutoCompleteUiSettings finishSettings;
    Tweak(finishSettings);
    engine::GameHooks hooks;
    hooks.buildScene = [this, finishSettings](engine::Runtime& rt) {
        engine::Scene& s = rt.scene();
        engine::SceneObject& saveObject = s.CreateObject("SaveController");
        save = &saveObject.AddComponent<SaveController>();
        // Set before the coin display is built, so the test starts from a known balance of 10. The
        // order of the builders matters too: the finish UI takes the progress object of the table
        // and the coinVFX of the coin display.
        save->playerData.coins = 10;
        t = BuildTable(s, MakeTableSettings(), MakePlainTableArt());
        coins = BuildCoinsUi(s, *t.gameController, *t.camera, nullptr, CoinsUiSettings{}, MakeCoinsUiArt());
        finish = BuildAutoCompleteUi(s, *t.progress, coins.coinVFX, finishSettings, MakeAutoCompleteUiArt());
    };
    _runtime->Build(hooks);
    Step();
}

void FinishFixture::TearDown() {
    // The runtime goes first, so nothing is using the directory when it is deleted.
    _runtime.reset();
    std::error_code ignored;
    // The error_code overload does not report a failed removal by exception, so leftovers do not
    // fail the test.
    std::filesystem::remove_all(_dataDir, ignored);
}

void FinishFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        _runtime->StepFrame();
}

void FinishFixture::Wait(float seconds) {
    // Rounds up to whole frames. The small subtraction absorbs float error: at 1/60 s per frame,
    // 0.5 s may come out as 30.000001 and would otherwise take 31 frames, while 0.51 s, or 30.6,
    // still gives 31.
    Step(static_cast<int>(std::ceil(seconds / engine::Runtime::kFrameSeconds - 1e-3f)));
}

void FinishFixture::ClearTable() {
    t.gameController->StartGame();
    // Lets the deal finish, so no card is still being dealt while the piles are emptied.
    Wait(3.0f);
    for (Tableau* column : t.tableau) {
        column->ResetSelf();
        column->columnTrigger->SetEnabled(true);
    }
    for (Foundation* f : t.foundations)
        f->ResetSelf();
    t.stock->ResetSelf();
    t.gameController->GetGameCards().clear();
    t.undoController->ResetSelf();
    t.progress->score = 0;
    for (Card* card : t.cardManager->GetCards()) {
        card->ResetCard();
        card->SetCardActive(false);
        card->transform().SetPosition(t.settings->cardSpawnPosition);
    }
    GameManager::CurrentGameState = GameState::Playing;
    Step();
}

void FinishFixture::Lay(int column, std::initializer_list<Card*> cards, int closed) {
    Tableau* col = t.tableau[static_cast<std::size_t>(column)];
    int i = 0;
    for (Card* card : cards) {
        card->SetCardActive(true);
        if (i < closed)
            card->Close();
        else
            card->Open(false, false);
        col->AddCard(card, false);
        // True only for the first open card, which must not be tied to the face-down card under
        // it. Cards laid after it keep their links and form the run.
        if (i == closed && card->cardBelow) {
            card->cardBelow->cardOnTop = nullptr;
            card->cardBelow = nullptr;
        }
        ++i;
    }
    Step(2);
}

void FinishFixture::Home(Suit suit, int upToRank) {
    for (Foundation* f : t.foundations) {
        if (f->suit != suit)
            continue;
        // Adds from the ace upwards, the order a foundation is built in. upToRank 13 completes the
        // suit and 0 adds nothing.
        for (int rank = 1; rank <= upToRank; ++rank) {
            Card* card = C(rank, suit);
            card->SetCardActive(true);
            card->Open(false, false);
            f->AddCard(card, false);
        }
    }
}

// Lays all cards that are not home face up, one suit per column from the king down, so the lowest
// remaining rank of a suit ends on top.
void FinishFixture::LayOpenRest() {
    const Suit suits[] = {Suit::Hearts, Suit::Spades, Suit::Diamonds, Suit::Clubs};
    int column = 0;
    for (Suit suit : suits) {
        for (int rank = 13; rank >= 1; --rank) {
            Card* card = C(rank, suit);
            // Depends on Home having run before. With hearts home up to the 10, column 0 receives
            // only king, queen and jack.
            if (card->cardStatus == CardStatus::Foundation)
                continue;
            card->SetCardActive(true);
            card->Open(false, false);
            t.tableau[static_cast<std::size_t>(column)]->AddCard(card, false);
            // Same-suit cards are no legal run: none of them is linked to the one below.
            if (card->cardBelow) {
                card->cardBelow->cardOnTop = nullptr;
                card->cardBelow = nullptr;
            }
        }
        // Advances even when a suit is complete, so each suit keeps its column and a finished one
        // leaves it empty.
        ++column;
    }
    Step(2);
}

Card* FinishFixture::C(int rank, Suit suit) {
    for (Card* card : t.cardManager->GetCards()) {
        // number is one less than the rank; without a match the result is null, which the layout
        // helpers do not accept.
        if (card->suit == suit && card->number == rank - 1)
            return card;
    }
    return nullptr;
}

engine::Vec2 FinishFixture::ScreenOf(engine::Vec3 world) {
    const engine::Vec3 s = t.camera->WorldToScreen(world);
    return {s.x, s.y};
}

void FinishFixture::Press(engine::Vec2 px) {
    _runtime->PointerDown(px);
    Step();
}

void FinishFixture::Release(engine::Vec2 px) {
    _runtime->PointerUp(px);
    Step();
}

void FinishFixture::Tap(engine::Vec2 px) {
    // Down and up fall in separate frames, so a tap lasts two frames.
    Press(px);
    Release(px);
}

void FinishFixture::DragCardTo(Card* card, engine::Vec3 world, float seconds) {
    // Grabs at the card's centre, so the card's middle must not be covered by another card.
    const engine::Vec2 from = ScreenOf(card->transform().position());
    const engine::Vec2 to = ScreenOf(world);
    // 0.4 s at 1/60 s per frame gives 24 moves. The minimum of 1 keeps a very short drag from
    // dividing by zero below.
    const int steps = std::max(1, static_cast<int>(std::lround(seconds / engine::Runtime::kFrameSeconds)));
    Press(from);
    for (int i = 1; i <= steps; ++i) {
        // The fraction runs from 1/steps to exactly 1, so the pointer is already at the target
        // when Release follows.
        _runtime->PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        Step();
    }
    Release(to);
}

engine::Vec2 FinishFixture::ButtonCentre() {
    return finish.autoCompleteButton->object().GetComponent<engine::UiRect>()->ScreenRect().Center();
}

int FinishFixture::Played(const std::string& clip) {
    auto* audio = scene().GetSystem<engine::AudioSystem>();
    auto* headless = audio ? dynamic_cast<engine::HeadlessAudioBackend*>(&audio->backend()) : nullptr;
    if (!headless)
        return -1;
    int n = 0;
    for (const auto& r : headless->history())
        n += r.clip == clip ? 1 : 0;
    return n;
}

int FinishFixture::StoredCoins() {
    auto* prefs = scene().GetSystem<engine::Preferences>();
    const auto stored =
        PlayerData::FromJson(prefs ? prefs->GetString(SaveController::PlayerDataKey, "") : "");
    // The balance is read from Preferences, not from save->playerData, so it shows what was really
    // stored. If nothing can be parsed, -999999 keeps that case apart from a balance of zero.
    return stored ? stored->coins : -999999;
}
