/*
 * Counts cards on the foundations through their added and removed events and turns that score into
 * the end of a game. Each added card also checks whether auto-complete can be offered; accepting
 * it starts a routine that sends the column cards home one at a time with input blocked. Those
 * cards raise the score the same way as the player's own, so both paths end in GameWon at 52.
 * ResetSelf clears the score, the flags and a running finish between games.
 */
#include "table/ProgressManager.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayer.h"
#include "player/SaveController.h"
#include "table/Card.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/Tableau.h"
#include "table/UndoController.h"
#include "ui/audio/AudioManager.h"

void ProgressManager::Bind(const std::array<Foundation*, 4>& foundations) {
    maxScore = 52;
    // Dropping the old subscriptions first lets Bind run again without counting a card twice.
    _subscriptions.Clear();
    for (Foundation* f : foundations) {
        if (!f)
            continue;
        _subscriptions += f->OnCardAdded.SubscribeScoped([this](Suit s) { OnCardAdded(s); });
        _subscriptions += f->OnCardRemoved.SubscribeScoped([this](Suit s) { OnCardRemoved(s); });
    }
    if (gameController && gameController->undoController) {
        _subscriptions +=
            gameController->undoController->OnUndoPressed.SubscribeScoped([this] { WithdrawAndCheck(); });
    }
}

void ProgressManager::OnCreate() {
    if (gameController)
        Bind(gameController->foundations);
}

void ProgressManager::OnStart() {
    if (autoCompleteButton)
        _buttonClick = autoCompleteButton->onClick.SubscribeScoped([this] { AutoComplete(); });
}

void ProgressManager::OnCardAdded(Suit /*foundationSuit*/) {
    ++score;
    CheckAutoComplete();
    // A game is won once: taking the last card back and playing it again pays no second award.
    if (score == maxScore && !_won)
        GameWon();
}

void ProgressManager::OnCardRemoved(Suit /*foundationSuit*/) {
    --score;
}

void ProgressManager::ResetSelf() {
    score = 0;
    _canAutoComplete = false;
    _soundPlayed = false;
    _won = false;
    // A finish cut short never reaches its own unblocking line, so the flag and the input block
    // are cleared here.
    if (_finishRoutine)
        StopRoutine(_finishRoutine);
    _finishing = false;
    SetInputBlocked(false);
    if (autoCompleteParent)
        autoCompleteParent->SetActive(false);
    if (coinVFX)
        coinVFX(true);
}

void ProgressManager::SetOffered(bool offered) {
    _canAutoComplete = offered;
    if (autoCompleteParent)
        autoCompleteParent->SetActive(offered);
}

void ProgressManager::SetInputBlocked(bool blocked) {
    if (inputBlock)
        inputBlock->SetActive(blocked);
}

// An offer once made stands until WithdrawAndCheck or ResetSelf lowers the flag. It needs
// GetGameCards empty and every column card open; one closed card is enough to refuse.
void ProgressManager::CheckAutoComplete() {
    if (_canAutoComplete || !gameController)
        return;
    if (!gameController->GetGameCards().empty()) {
        SetOffered(false);
        return;
    }
    for (Tableau* column : gameController->tableau) {
        if (!column)
            continue;
        for (Card* card : column->cardStack) {
            if (!card->isOpen) {
                SetOffered(false);
                return;
            }
        }
    }
    SetOffered(true);
}

void ProgressManager::WithdrawAndCheck() {
    // Lowered first, since CheckAutoComplete returns at once while the flag is up, and an undo may
    // have broken the conditions.
    _canAutoComplete = false;
    CheckAutoComplete();
}

void ProgressManager::AutoComplete() {
    if (!_canAutoComplete || _finishing || !gameController)
        return;
    // Columns left to right, each from its top card down; equal ranks keep that order.
    std::vector<Card*> cards;
    for (Tableau* column : gameController->tableau) {
        if (!column)
            continue;
        cards.insert(cards.end(), column->cardStack.rbegin(), column->cardStack.rend());
    }
    // Ascending rank lets each foundation build up without gaps: columns read top first as 2, 5
    // and 2, 3 give 2, 2, 3, 5, with the left column's 2 leading.
    std::stable_sort(cards.begin(), cards.end(),
                     [](const Card* a, const Card* b) { return a->number < b->number; });
    if (gameController->undoController)
        gameController->undoController->ResetSelf();
    AudioManager::PlayOneShot(gameWon);
    // The button has done its job; hiding it also keeps a second press from starting another run.
    if (autoCompleteParent)
        autoCompleteParent->SetActive(false);
    // Marked before the routine starts: it runs up to its first wait at once, and its first card may
    // already win the game, which must not play the sound a second time.
    _soundPlayed = true;
    _finishing = true;
    _finishRoutine = StartRoutine(FinishRoutine(std::move(cards)));
}

// The list is taken by value so that it lives in the routine across its waits.
engine::Routine ProgressManager::FinishRoutine(std::vector<Card*> cards) {
    SetInputBlocked(true);
    const int skip = std::max(1, winningAnimSkip);  // 0 or below is no meaningful setting
    int counter = 0;
    for (Card* card : cards) {
        // With skip at 3, counters 0, 3 and 6 pass true and those between pass false; skip is at
        // least 1, so the modulo never divides by zero.
        if (coinVFX)
            coinVFX(counter % skip == 0);
        // A failure is caught per card and logged, so one refused card does not stop the rest or
        // leave the input blocked.
        try {
            Foundation* home = nullptr;
            for (Foundation* f : gameController->foundations) {
                if (f && f->suit == card->suit) {
                    home = f;
                    break;
                }
            }
            if (!home)
                throw std::runtime_error(std::string("no foundation for ") + SuitName(card->suit));
            if (card->cardStatus != CardStatus::Foundation && !home->AddCard(card, true))
                throw std::runtime_error("the foundation refused " + CardCode(card->suit, card->number));
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
        }
        ++counter;
        co_await engine::WaitSeconds{autoCompleteStep};
    }
    SetInputBlocked(false);
    _finishing = false;
    _finishRoutine = {};
}

void ProgressManager::GameWon() {
    engine::Log::Info("Game won!");
    _won = true;
    if (gameController)
        gameController->IsGameRunning = false;
    if (gameWonCanvas) {
        gameWonCanvas->object().SetActive(true);
        gameWonCanvas->SetEnabled(true);
    }
    if (winningScreen) {
        // OnGameWonCompleted fires only after both screens have run their callbacks, winningScreen
        // first and then startScreen.
        winningScreen([this] {
            if (startScreen)
                startScreen(true, [this] { OnGameWonCompleted.Invoke(); });
        });
    }
    OnGameWon.Invoke();
    // Already true after auto-complete, which played the sound at its start.
    if (!_soundPlayed) {
        AudioManager::PlayOneShot(gameWon);
        _soundPlayed = true;
    }
    if (SaveController* save = SaveController::Instance())
        save->SaveData(true);
    else
        engine::Log::Warning("ProgressManager: no save controller, the won game is not saved");
}
