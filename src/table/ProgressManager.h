#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/routine/Routine.h"
#include "table/CardTypes.h"

class Card;
class GameController;
class Foundation;
namespace engine {
class SceneObject;
class Button;
class UiLayer;
}  // namespace engine

// Keeps the score (cards on the foundations), offers the automatic finish once the game is decided
// (stock and waste empty, every column card face up), plays the finish card by card and declares the win
// at 52 cards.
class ProgressManager : public engine::Component {
  public:
    using GameStateDelegate = engine::Event<>;
    // The award of a won game: runs it and calls onComplete when it has ended (the winning screen's
    // GiveAward, wired by the scene; unset: no award).
    using GiveAwardFn = std::function<void(std::function<void()> onComplete)>;
    // Shows the start screen (animated or not) and calls onShown when it has finished appearing (the
    // start screen's ShowStartScreen, wired by the scene; unset: the table stays as it is).
    using ShowStartScreenFn = std::function<void(bool animate, std::function<void()> onShown)>;
    // Switches the coin effect's pop on or off (CoinVFX::vfxEnabled, wired by the scene: the coin effect
    // sits in the economy, above the table; unset: nothing to switch).
    using SwitchCoinPopFn = std::function<void(bool enabled)>;

    GameStateDelegate OnGameWon;           // in GameWon, after the award started, before sound and save
    GameStateDelegate OnGameWonCompleted;  // the award ended and the start screen has appeared
    GameController* gameController = nullptr;
    GiveAwardFn winningScreen;
    ShowStartScreenFn startScreen;
    engine::SceneObject* inputBlock = nullptr;  // touch-catching overlay, active while the finish runs
    engine::UiLayer* gameWonCanvas = nullptr;   // enabled when the game is won
    std::int32_t winningAnimSkip = 3;           // during the finish one card in this many pops a coin
    engine::Button* autoCompleteButton = nullptr;
    engine::SceneObject* autoCompleteParent = nullptr;  // holds the button; active while offered
    engine::AudioClipRef gameWon;                       // the win sound
    SwitchCoinPopFn coinVFX;                            // its pop is switched per card by the finish
    std::int32_t score = 0;
    std::int32_t maxScore = 52;
    float autoCompleteStep = 0.1f;  // seconds between two cards of the finish

    // Subscribes the score to the four foundations and the offer check to the undo controller of the
    // game controller (done when created; the scene may call it earlier, it is idempotent).
    void Bind(const std::array<Foundation*, 4>& foundations);
    void ResetSelf();
    // Offers the finish when the stock and waste are empty and every column card is face up. Once
    // offered it stays offered; an undo withdraws it and checks again (OnUndoPressed), so any other code
    // that takes a move back can do the same through WithdrawAndCheck().
    void CheckAutoComplete();
    void WithdrawAndCheck();
    // Plays every column card home in rank order, one every autoCompleteStep seconds (only while
    // offered); the undo list is emptied first.
    void AutoComplete();
    void GameWon();

    void OnCardAdded(Suit foundationSuit);
    void OnCardRemoved(Suit foundationSuit);

    bool CanAutoComplete() const { return _canAutoComplete; }
    // The finishing routine is running (input is blocked).
    bool IsAutoCompleting() const { return _finishing; }
    // The game on the table was won (until the next deal).
    bool won() const { return _won; }
    bool soundPlayed() const { return _soundPlayed; }

    void OnCreate() override;
    void OnStart() override;

  private:
    void SetOffered(bool offered);
    void SetInputBlocked(bool blocked);
    engine::Routine FinishRoutine(std::vector<Card*> cards);

    bool _canAutoComplete = false;
    bool _soundPlayed = false;
    bool _won = false;
    bool _finishing = false;
    engine::RoutineHandle _finishRoutine;
    engine::SubscriptionSet _subscriptions;
    engine::ScopedSubscription _buttonClick;
};
