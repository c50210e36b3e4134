/*
 * Builds the save controller, coin display, finish button and undo and hint buttons around the
 * card table, and gives tests short ways to lay out cards and work the controls. The layout
 * helpers place cards directly and without animation, then step frames so the scene catches up.
 * The input helpers work out a screen or world position and hand it to the tap and drag functions
 * of the base fixture.
 */
#include "table/undo/TableUiFixture.h"

#include <algorithm>

#include "engine/system/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayer.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScaler.h"
#include "player/SaveController.h"
#include "table/CardManager.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/ProgressManager.h"
#include "table/Stock.h"
#include "table/Tableau.h"

namespace {
// Named clips that play nothing: the tests count them by name.
engine::AudioClipRef SilentClip(const std::string& name) {
    // The samples are all zero but the clip is not empty, so it can start and be counted without
    // being heard.
    return engine::AudioClip::FromFloat(name, 1, std::vector<float>(2205, 0.0f));
}
}  // namespace

// The order matters: the finish button takes coins.coinVFX, so the coin UI is built before it, and
// TweakFinish has to run before its settings are used.
void TableUiFixture::BuildExtras(engine::Scene& s) {
    save = &s.CreateObject("SaveController").AddComponent<SaveController>();
    save->playerData.coins = 10;
    coins = BuildCoinsUi(s, *t.gameController, *t.camera, nullptr, CoinsUiSettings{}, MakeCoinsUiArt());
    AutoCompleteUiSettings finishSettings;
    TweakFinish(finishSettings);
    finish = BuildAutoCompleteUi(s, *t.progress, coins.coinVFX, finishSettings, MakeAutoCompleteUiArt());

    engine::SceneObject& layer = s.CreateObject("MainUi");
    layer.AddComponent<engine::UiLayer>();
    layer.AddComponent<engine::UiScaler>().matchWidthOrHeight = 0.5f;
    UndoHintArt art;
    art.undoSFX = SilentClip("undoSFX");
    art.hintSFX = SilentClip("hintSFX");
    ui = BuildUndoHintUi(s, t, layer, art);
}

void TableUiFixture::Home(Suit suit, int upToRank) {
    for (Foundation* f : t.foundations) {
        if (f->suit != suit)
            continue;
        // Ranks go up from the ace, so each card lands on its predecessor. With `upToRank` 0 no
        // card is placed and only the frame is stepped.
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
            // Adding a card may link it to the one beneath. Both directions are cut, the lower
            // card's first, because it is reached through cardBelow.
            if (card->cardBelow) {
                card->cardBelow->cardOnTop = nullptr;
                card->cardBelow = nullptr;
            }
        }
        // The column advances even when a suit is completely home: with all hearts home, column 0
        // gets nothing and the spades still go into column 1.
        ++column;
    }
    Step(2);
}

std::vector<Card*> TableUiFixture::StockCards(int n, std::initializer_list<Card*> except) {
    std::vector<Card*> cards;
    for (Card* card : t.cardManager->GetCards()) {
        if (static_cast<int>(cards.size()) == n)
            break;
        // Card numbers start at 0, so 0 is the ace and 12 the king. If the deck runs out first,
        // the list is shorter than `n`.
        if (card->number == 0 || card->number == 12 ||
            std::find(except.begin(), except.end(), card) != except.end())
            continue;
        cards.push_back(card);
    }
    return cards;
}

engine::Vec2 TableUiFixture::CentreOf(const engine::Button* button) {
    return button->object().GetComponent<engine::UiRect>()->ScreenRect().Center();
}

void TableUiFixture::DragOnto(Card* card, const Card* target) {
    // The target must lie in a column. A target at index 0 gives slot 1, the place directly on top
    // of it.
    DragCardTo(card, target->cardTableau->GetCardPostion(target->tableauIndex + 1));
}

void TableUiFixture::TapStock() {
    Tap(ScreenOf(t.stock->transform().position()));
    Wait(0.6f);
}

int TableUiFixture::Coins() const {
    return save->playerData.coins;
}

int TableUiFixture::StoredCoins() {
    auto* prefs = scene().GetSystem<engine::Preferences>();
    const auto stored =
        PlayerData::FromJson(prefs ? prefs->GetString(SaveController::PlayerDataKey, "") : "");
    // When no stored data can be read the result is -999999, so a comparison with a real coin
    // count fails instead of matching a default such as 0.
    return stored ? stored->coins : -999999;
}
