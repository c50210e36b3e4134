#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <string>
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

#include "table/CardTypes.h"
#include "table/DealDraws.h"
#include "table/GameMove.h"
#include "table/TableTweens.h"
#include "ui/viewport/ViewportHandler.h"

class Card;
class Tableau;
class Foundation;
class Stock;
class UndoController;
class CardManager;
class ProgressManager;
class ParticleVFX;
class GamePositionController;
class IGameSection;
struct GameParameters;
namespace engine {
class SceneObject;
}

// The hub of one game: deals with its animation, judges every drop and double click against the
// placement rules, carries out the moves across the piles, records them and raises the game events.
// GameController.cpp holds the deal and the game's life; GameControllerMoves.cpp the placement rules.
class GameController : public engine::Component {
  public:
    engine::Event<> OnGameStarted;
    engine::Event<> OnGameStartCompleted;
    engine::Event<> OnGameContinued;
    engine::Event<> OnMoveCompleted;
    bool IsGameRunning = false;
    bool isDebug = false;
    bool bypass = false;
    const GameParameters* gameParams = nullptr;
    std::array<Tableau*, 7> tableau{};
    std::array<Foundation*, 4> foundations{};
    Stock* stock = nullptr;
    UndoController* undoController = nullptr;
    CardManager* cardManager = nullptr;
    ProgressManager* progress = nullptr;
    GamePositionController* gamePosition = nullptr;
    ParticleVFX* particleVFX = nullptr;   // the small burst of a good move onto a column
    ViewportHandler* viewport = nullptr;  // its orientation events; the scene's instance when unset
    engine::SceneObject* spawnPos = nullptr;
    Card* dragCard = nullptr;
    // Where a new deal's draws come from, when set (winnable deals): asked with the generators as they
    // stand when the deal would draw, it answers the generators to deal from (the deal draws from them),
    // or nothing while that deal is still being looked for: the deal then waits, asked again every frame
    // while the frames run on, with the piles empty and the game Idle. Unset: the deal draws at once.
    std::function<std::optional<DealDraws>(const DealDraws& now)> dealSource;

    std::vector<Card*>& GetGameCards() { return _gameCards; }
    const std::vector<Card*>& GetGameCards() const { return _gameCards; }

    void StartGame();
    void ContinueGame();
    void StopGame();
    void CardDragStopped();
    void DoubleClick(Card* card);
    void InvalidMove();
    GameMove ValidMove(Card* card, IGameSection* section, CardStatus oldStatus, bool addUndo);

    // The deal is still running: waiting for its draws, or its timeline has not reached its end.
    bool IsDealing() const { return _dealPending || _sequence.IsPlaying(); }
    // A new game was asked for and its deal waits for the deal source: nothing is laid out yet.
    bool IsDealPending() const { return _dealPending; }
    // Ends a running deal at once: kills its timeline and turns every column top up without animation
    // or sound; when the deal had not reached its stock step yet, that step is done now (state Playing,
    // the first draw) and OnGameStartCompleted is raised. The orientation change calls it.
    void FinishDealNow();
    // The viewport's orientation events: the first ends a running deal at once (FinishDealNow), the
    // second moves the table for the new orientation one frame later.
    void OnOrientationChange(ViewportHandler::OrientationEnum /*orientation*/) { FinishDealNow(); }
    void OnOrientationChangeCompleted(ViewportHandler::OrientationEnum orientation);

    void OnStart() override;
    void OnUpdate() override;

  private:
    // Lays the deal out and starts its flight once the deal source answers; false while it has not.
    bool TryDeal();
    void LayOutAndFly();
    // Empties every pile (a deal waiting for its draws shows an empty table).
    void ClearPiles();
    // The foundations, the stock, the undo record and the progress, as a new deal starts them.
    void ResetOtherPiles();
    void InitGame();
    Card* GetRandomCard();
    void StockStep();
    void DealCompleted();
    void OpenColumnTops();

    bool CardPlacement(Card* card);
    bool FoundationPlacement(Card* card);
    bool KingPlacement(Card* card);
    // Records a move out of a column, taking wasCardClosed from the source column's new top card.
    void SetWasCardClosed(GameMove& move, Tableau* source);
    void PlayGoodMove(Card* card);
    void Debug(const std::string& line) const;
    engine::Routine RepositionNextFrame(ViewportHandler::OrientationEnum orientation);

    std::vector<Card*> _gameCards;
    bool _firstGame = true;
    bool _stockStepDone = false;
    bool _dealPending = false;
    TableTweens::Timeline _sequence;
    float _delay = 0;
    engine::SubscriptionSet _viewportEvents;
};
