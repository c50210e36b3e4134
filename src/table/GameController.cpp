/*
 * Runs a game from the request for a deal to its playable state. StartGame marks a deal as pending
 * and TryDeal starts it, at once or from a later OnUpdate when the deal source has no answer yet.
 * LayOutAndFly then places the cards in their columns, sends them there from the spawn point on
 * one timeline, and ends with the stock step and the completion event. FinishDealNow can cut that
 * timeline short and must leave the same table behind. ValidMove and InvalidMove serve the
 * placement rules.
 */
#include "table/GameController.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "table/Card.h"
#include "table/CardManager.h"
#include "table/Foundation.h"
#include "table/GamePositionController.h"
#include "table/ListExtensions.h"
#include "table/ProgressManager.h"
#include "table/Stock.h"
#include "table/TableParameters.h"
#include "table/Tableau.h"
#include "table/UndoController.h"
#include "ui/audio/AudioManager.h"
#include "ui/state/GameManager.h"

void GameController::Debug(const std::string& line) const {
    if (isDebug)
        engine::Log::Info(line);
}

void GameController::OnStart() {
    _sequence.Kill();
    // The cards must exist before the first deal, which collects them from the card manager.
    if (cardManager)
        cardManager->SpawnCards(this);
    if (stock) {
        stock->SetGameController(this);
        stock->deckIndex = 0;
    }
    if (!viewport)
        viewport = ViewportHandler::Instance();
    if (viewport) {
        _viewportEvents += viewport->OnOrientationChange.SubscribeScoped(
            [this](ViewportHandler::OrientationEnum o) { OnOrientationChange(o); });
        _viewportEvents += viewport->OnOrientationChangeCompleted.SubscribeScoped(
            [this](ViewportHandler::OrientationEnum o) { OnOrientationChangeCompleted(o); });
    }
    FinishDealNow();
}

void GameController::OnOrientationChangeCompleted(ViewportHandler::OrientationEnum orientation) {
    StartRoutine(RepositionNextFrame(orientation));
}

engine::Routine GameController::RepositionNextFrame(ViewportHandler::OrientationEnum orientation) {
    co_await engine::NextFrame{};
    if (gamePosition)
        gamePosition->RepositionGame(transform(), orientation);
}

void GameController::StartGame() {
    GameManager::CurrentGameState = GameState::Idle;
    OnGameStarted.Invoke();
    _sequence.Reset(scene());
    engine::Log::Info("---StartGame---");
    // Newly spawned cards need no reset; from the second game on, they still carry the state of
    // the last one.
    if (_firstGame) {
        _firstGame = false;
    } else if (cardManager) {
        cardManager->ResetSelf();
    }
    IsGameRunning = true;
    // Set before the attempt, since TryDeal clears it on success. If it stays set, the old piles
    // are emptied and OnUpdate asks again each frame.
    _dealPending = true;
    if (!TryDeal())
        ClearPiles();
}

void GameController::OnUpdate() {
    if (_dealPending)
        TryDeal();
}

bool GameController::TryDeal() {
    if (dealSource) {
        const std::optional<DealDraws> from = dealSource(DealDraws::Now());
        // No answer leaves both the engine's generators and the pending flag untouched, so the
        // next frame asks with the same state unless something else has drawn.
        if (!from)
            return false;
        // Must come before the layout, whose shuffle and picks read the engine's generators.
        from->MakeCurrent();
    }
    _dealPending = false;
    LayOutAndFly();
    return true;
}

void GameController::LayOutAndFly() {
    _gameCards.clear();
    if (cardManager) {
        for (Card* card : cardManager->GetCards())
            _gameCards.push_back(card);
    }
    // The shuffle comes first and the random picks of InitGame second; DealOrder repeats exactly
    // this sequence.
    ListExtensions::Shuffle(_gameCards);
    // Puts the cards at their final places and sets _delay to zero. The loop below reads each
    // place as the flight's target before moving the card to the spawn point.
    InitGame();

    const float interval = gameParams ? gameParams->delayInterval : 0.05f;
    const engine::Vec3 from = spawnPos ? spawnPos->transform().position() : transform().position();
    for (Tableau* column : tableau) {
        if (!column)
            continue;
        for (Card* card : column->cardStack) {
            const engine::Vec3 final = card->transform().position();
            card->transform().SetPosition(from);
            // With seven columns and an interval of 0.05, the first card leaves at 0.05 and the
            // 28th at 1.4. The column tops then turn from 1.4 to 1.7, and the stock step follows
            // at 1.75 plus stockDelay.
            _delay += interval;
            if (gameParams) {
                _sequence.InsertMove(_delay, card->object(), final, gameParams->tweenParams.duration,
                                     gameParams->tweenParams.ease, gameParams->easeOvershoot);
            } else {
                _sequence.InsertMove(_delay, card->object(), final, 0, engine::Ease::Linear, 0);
            }
        }
    }
    for (Tableau* column : tableau) {
        if (!column)
            continue;
        // The top is looked up when the callback fires, not when it is scheduled.
        _sequence.InsertCallback(_delay, [column] {
            if (Card* top = column->TopCard())
                top->Open(true, false);
        });
        _delay += interval;
    }
    // Cleared before the timeline plays, so FinishDealNow can tell whether the stock step is still
    // owed.
    _stockStepDone = false;
    _sequence.InsertCallback(_delay + (gameParams ? gameParams->stockDelay : 0), [this] { StockStep(); });
    _sequence.Play([this] { DealCompleted(); });

    if (gameParams)
        AudioManager::PlayOneShot(gameParams->startSound);
}

void GameController::ClearPiles() {
    _gameCards.clear();
    for (Tableau* column : tableau) {
        if (column)
            column->ResetSelf();
    }
    ResetOtherPiles();
}

void GameController::ResetOtherPiles() {
    for (Foundation* foundation : foundations) {
        if (foundation)
            foundation->ResetSelf();
    }
    if (stock)
        stock->ResetSelf();
    if (undoController)
        undoController->ResetSelf();
    if (progress)
        progress->ResetSelf();
}

void GameController::InitGame() {
    _delay = 0;
    for (std::size_t i = 0; i < tableau.size(); ++i) {
        Tableau* column = tableau[i];
        if (!column)
            continue;
        column->ResetSelf();
        // Column 0 gets one card and column 6 gets seven: 28 in all, which leaves 24 of the 52 in
        // _gameCards.
        for (std::size_t k = 0; k <= i; ++k) {
            Card* card = GetRandomCard();
            if (!card)
                break;
            card->SetCardActive(true);
            card->Close();
            column->AddCard(card, false);
        }
    }
    ResetOtherPiles();
}

Card* GameController::GetRandomCard() {
    if (_gameCards.empty())
        return nullptr;
    const int index = ListExtensions::GlobalRange(0, static_cast<int>(_gameCards.size()));
    Card* card = _gameCards[static_cast<std::size_t>(index)];
    // Removing the card keeps it from being dealt twice and leaves the others in shuffled order.
    _gameCards.erase(_gameCards.begin() + index);
    return card;
}

void GameController::StockStep() {
    _stockStepDone = true;
    GameManager::CurrentGameState = GameState::Playing;
    if (stock)
        stock->GenerateStock(false, 0, true, false);
}

void GameController::DealCompleted() {
    OnGameStartCompleted.Invoke();
}

void GameController::OpenColumnTops() {
    for (Tableau* column : tableau) {
        if (!column)
            continue;
        if (Card* top = column->TopCard())
            top->Open(false, false);
    }
}

void GameController::FinishDealNow() {
    // Read before Kill, which ends the timeline and with it the answer.
    const bool dealing = _sequence.IsPlaying();
    _sequence.Kill();
    if (dealing) {
        // The flights were cut short: put every column card where its column says it belongs.
        for (Tableau* column : tableau) {
            if (!column)
                continue;
            // A card's own tween could otherwise pull it away again after the column has placed
            // it.
            for (Card* card : column->cardStack)
                TableTweens::Kill(card->object());
            column->RepositionCards();
        }
    }
    OpenColumnTops();
    // Skipped once the timeline has run the stock step, so the first draw is not made twice.
    if (dealing && !_stockStepDone) {
        StockStep();
        DealCompleted();
    }
}

void GameController::ContinueGame() {
    GameManager::CurrentGameState = GameState::Playing;
    OnGameContinued.Invoke();
}

void GameController::StopGame() {
    GameManager::CurrentGameState = GameState::Idle;
}

void GameController::InvalidMove() {
    Debug("move not valid, reset (GC)");
    if (gameParams)
        AudioManager::PlayOneShot(gameParams->wrongMove);
    if (dragCard) {
        Card* card = dragCard;
        // Cleared before the card goes back, so no drag is left open. After a double click there
        // may be no dragged card, and only the sound plays.
        dragCard = nullptr;
        card->RestorePosition(true);
    }
}

// Takes the old status as an argument because some callers have already moved the card, which
// changes its own status.
GameMove GameController::ValidMove(Card* card, IGameSection* section, CardStatus oldStatus, bool addUndo) {
    GameMove move(card, section);
    if (oldStatus == CardStatus::Stock)
        move.moveType = MoveType::FromStock;
    // Only provisional: the moves out of a column pass addUndo as false, correct this through
    // SetWasCardClosed and then record the move themselves.
    if (oldStatus == CardStatus::Tableau && !card->cardBelow)
        move.wasCardClosed = true;
    if (addUndo && undoController)
        undoController->AddMove(move);
    Debug("Move is valid (GC)");
    return move;
}
