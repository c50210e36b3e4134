#include "table/undo/TableUiFixture.h"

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
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScaler.h"
#include "player/SaveController.h"
#include "table/CardManager.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/GameManager.h"
#include "table/ProgressManager.h"
#include "table/Stock.h"
#include "table/Tableau.h"
#include "table/UndoController.h"

namespace {
// Named clips that play nothing: the tests count them by name.
engine::AudioClipRef SilentClip(const std::string& name) {
    return engine::AudioClip::FromFloat(name, 1, std::vector<float>(2205, 0.0f));
}
}  // namespace

void TableUiFixture::SetUp() {
    engine::Log::SetQuiet(true);
    std::string pattern = (std::filesystem::temp_directory_path() / "table-ui-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _dataDir = pattern;
    engine::AppOptions options;
    options.headless = true;
    options.seed = 515;
    options.dataDir = _dataDir.string();
    options.lang = "en";
    GameManager::CurrentGameState = GameState::Idle;  // the process starts Idle; earlier tests may not
    _runtime = std::make_unique<engine::Runtime>(options);
    AutoCompleteUiSettings finishSettings;
    TweakFinish(finishSettings);
    engine::GameHooks hooks;
    hooks.buildScene = [this, finishSettings](engine::Runtime& rt) {
        engine::Scene& s = rt.scene();
        save = &s.CreateObject("SaveController").AddComponent<SaveController>();
        save->playerData.coins = 10;
        t = BuildTable(s, MakeTableSettings(), MakePlainTableArt());
        coins = BuildCoinsUi(s, *t.gameController, *t.camera, nullptr, CoinsUiSettings{}, MakeCoinsUiArt());
        finish = BuildAutoCompleteUi(s, *t.progress, coins.coinVFX, finishSettings, MakeAutoCompleteUiArt());

        engine::SceneObject& layer = s.CreateObject("MainUi");
        layer.AddComponent<engine::UiLayer>();
        layer.AddComponent<engine::UiScaler>().matchWidthOrHeight = 0.5f;
        UndoHintArt art;
        art.undoSFX = SilentClip("undoSFX");
        art.hintSFX = SilentClip("hintSFX");
        ui = BuildUndoHintUi(s, t, layer, art);
    };
    _runtime->Build(hooks);
    Step();  // the controller spawns the cards before its first frame
}

void TableUiFixture::TearDown() {
    _runtime.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_dataDir, ignored);
}

void TableUiFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        _runtime->StepFrame();
}

void TableUiFixture::Wait(float seconds) {
    Step(static_cast<int>(std::ceil(seconds / engine::Runtime::kFrameSeconds - 1e-3f)));
}

void TableUiFixture::ClearTable() {
    t.gameController->StartGame();
    Wait(3.0f);
    for (Tableau* column : t.tableau) {
        column->ResetSelf();
        column->columnTrigger->SetEnabled(true);  // as if emptied during play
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

void TableUiFixture::Lay(int column, std::initializer_list<Card*> cards, int closed) {
    Tableau* col = t.tableau[static_cast<std::size_t>(column)];
    int i = 0;
    for (Card* card : cards) {
        card->SetCardActive(true);
        if (i < closed)
            card->Close();
        else
            card->Open(false, false);
        col->AddCard(card, false);
        // The lowest open card starts its run: it is not linked to the face-down card under it.
        if (i == closed && card->cardBelow) {
            card->cardBelow->cardOnTop = nullptr;
            card->cardBelow = nullptr;
        }
        ++i;
    }
    Step(2);  // the physics world sees the new places
}

void TableUiFixture::Home(Suit suit, int upToRank) {
    for (Foundation* f : t.foundations) {
        if (f->suit != suit)
            continue;
        for (int rank = 1; rank <= upToRank; ++rank) {
            Card* card = C(rank, suit);
            card->SetCardActive(true);
            card->Open(false, false);
            f->AddCard(card, false);
        }
    }
    Step();
}

void TableUiFixture::LayOpenRest() {
    const Suit suits[] = {Suit::Hearts, Suit::Spades, Suit::Diamonds, Suit::Clubs};
    int column = 0;
    for (Suit suit : suits) {
        for (int rank = 13; rank >= 1; --rank) {
            Card* card = C(rank, suit);
            if (card->cardStatus == CardStatus::Foundation)
                continue;
            card->SetCardActive(true);
            card->Open(false, false);
            t.tableau[static_cast<std::size_t>(column)]->AddCard(card, false);
            if (card->cardBelow) {
                card->cardBelow->cardOnTop = nullptr;
                card->cardBelow = nullptr;
            }
        }
        ++column;
    }
    Step(2);
}

void TableUiFixture::SetStock(const std::vector<Card*>& cards) {
    t.gameController->GetGameCards() = cards;
    t.stock->deckIndex = 0;
}

std::vector<Card*> TableUiFixture::StockCards(int n, std::initializer_list<Card*> except) {
    std::vector<Card*> cards;
    for (Card* card : t.cardManager->GetCards()) {
        if (static_cast<int>(cards.size()) == n)
            break;
        if (card->number == 0 || card->number == 12 ||
            std::find(except.begin(), except.end(), card) != except.end())
            continue;
        cards.push_back(card);
    }
    return cards;
}

Card* TableUiFixture::C(int rank, Suit suit) {
    for (Card* card : t.cardManager->GetCards()) {
        if (card->suit == suit && card->number == rank - 1)
            return card;
    }
    return nullptr;
}

engine::Vec2 TableUiFixture::ScreenOf(engine::Vec3 world) {
    const engine::Vec3 s = t.camera->WorldToScreen(world);
    return {s.x, s.y};
}

engine::Vec2 TableUiFixture::ScreenOf(const Card* card) {
    return ScreenOf(card->transform().position());
}

engine::Vec2 TableUiFixture::CentreOf(const engine::Button* button) {
    return button->object().GetComponent<engine::UiRect>()->ScreenRect().Center();
}

void TableUiFixture::Press(engine::Vec2 px) {
    _runtime->PointerDown(px);
    Step();
}

void TableUiFixture::MoveTo(engine::Vec2 px) {
    _runtime->PointerMove(px);
    Step();
}

void TableUiFixture::Release(engine::Vec2 px) {
    _runtime->PointerUp(px);
    Step();
}

void TableUiFixture::Tap(engine::Vec2 px) {
    Press(px);
    Release(px);
}

void TableUiFixture::DoubleTap(const Card* card) {
    const engine::Vec2 px = ScreenOf(card);
    Tap(px);
    Tap(px);
}

void TableUiFixture::DragCardTo(Card* card, engine::Vec3 world, float seconds) {
    engine::Vec3 grab = card->transform().position();
    Tableau* column = card->cardStatus == CardStatus::Tableau ? card->cardTableau : nullptr;
    if (column && column->TopCard() != card)
        grab = grab + engine::Vec3{0, t.settings->cardSize.y * 0.5f - 0.08f, 0};
    const engine::Vec2 from = ScreenOf(grab);
    const engine::Vec2 to = ScreenOf(world + (grab - card->transform().position()));
    const int steps = std::max(1, static_cast<int>(std::lround(seconds / engine::Runtime::kFrameSeconds)));
    Press(from);
    for (int i = 1; i <= steps; ++i)
        MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Release(to);
}

void TableUiFixture::DragOnto(Card* card, const Card* target) {
    DragCardTo(card, target->cardTableau->GetCardPostion(target->tableauIndex + 1));
}

void TableUiFixture::TapStock() {
    Tap(ScreenOf(t.stock->transform().position()));
    Wait(0.6f);
}

int TableUiFixture::Played(const std::string& clip) {
    auto* audio = scene().GetSystem<engine::AudioSystem>();
    auto* headless = audio ? dynamic_cast<engine::HeadlessAudioBackend*>(&audio->backend()) : nullptr;
    if (!headless)
        return -1;
    int n = 0;
    for (const auto& r : headless->history())
        n += r.clip == clip ? 1 : 0;
    return n;
}

int TableUiFixture::Coins() const {
    return save->playerData.coins;
}

int TableUiFixture::StoredCoins() {
    auto* prefs = scene().GetSystem<engine::Preferences>();
    const auto stored =
        PlayerData::FromJson(prefs ? prefs->GetString(SaveController::PlayerDataKey, "") : "");
    return stored ? stored->coins : -999999;
}
