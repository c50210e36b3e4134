#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <string>

#include "scene/AutoplayStrategy.h"
#include "scene/ScreenTouch.h"
#include "scene/SolverStrategy.h"
#include "scene/TableTouch.h"

namespace engine {
class Runtime;
}
struct MainScene;
class Card;

struct AutoplayResult {
    int games = 0;
    int won = 0;
    int moves = 0;
    int invariantViolations = 0;
    std::int64_t frames = 0;
    double simSeconds = 0;
    std::int64_t wallMs = 0;

    // "autoplay: games=N won=W moves=M invariant_violations=V frames=F sim_seconds=S wall_ms=T"
    std::string Line() const;
};

// Plays whole games the way a person would: through the real input path (drags, double taps, stock
// taps and button presses in window pixels), waiting after every move until nothing on the table
// moves, then checking the table's rules and that the coin balance moved exactly with the foundations.
// Now and then it takes a move back with the undo button (and checks that the table is exactly the one
// before the move), asks for a hint, opens and closes the menu (by the back key), or goes home and
// continues. It presses the automatic finish when offered. A game ends when it is won (and its award
// has paid and the start screen is back), when two passes through the stock bring no progress, or when
// the table breaks (a rule broken, a legal move refused, the table never at rest); then the next deal
// starts from the start screen (through the menu's home and the confirmation when a game is running).
// An interstitial on screen (before a deal, after a win) is closed with its close button once it shows.
class Autoplay {
  public:
    // Frames a person waits at most for the table to come to rest.
    static constexpr int kSettleFrames = 600;
    // Moves after which a game that neither ends nor gets stuck is given up (a safety net).
    static constexpr int kMaxMovesPerGame = 3000;

    Autoplay(engine::Runtime& runtime, const MainScene& scene);

    // Plays the solver's winning lines instead of the simple strategy.
    void UseSolver(solver::Limits limits = SolverStrategy::kDefaultLimits) {
        _solverStrategy = std::make_unique<SolverStrategy>(limits);
    }
    const SolverStrategy* solverStrategy() const { return _solverStrategy.get(); }

    AutoplayResult Run(int games);
    // Carries out the move through the input path; false when the table did not take it.
    bool Perform(const PlannedMove& move);

  private:
    // Frames after launch before the first press.
    static constexpr int kLaunchFrames = 30;
    // Frames a person waits at most for a screen (a fade, a slide, the award).
    static constexpr int kScreenFrames = 1800;

    enum class GameEnd { Won, Stuck, Broken };

    GameEnd PlayGame();
    // Deals and waits for the deal to end: with the start screen through its play button (going home
    // first and confirming when a game runs), without it the scene's own first deal, then StartGame.
    bool StartDeal();
    bool DealFromStartScreen();
    // An ad panel is on screen.
    bool AdShown() const;
    // Closes the ad on screen as a person does: waits for its close button and taps it; true when no
    // ad is left on screen.
    bool CloseAd();
    bool Landed(const PlannedMove& move) const;
    // Presses undo after the move and checks the table is exactly `before`; false when it is not.
    bool UndoAndCompare(const std::string& before, const PlannedMove& move);
    bool UseHint();
    bool OpenAndCloseMenu();
    // Opens the shop from the menu, puts on an owned skin or buys one the balance pays for (checking the
    // balance moved by exactly its price), and closes the shop and the menu with the back key.
    bool VisitShop();
    bool GoHomeAndContinue();
    // Presses the automatic finish and waits for the won game's award to end.
    bool AutoFinish();
    bool AwaitAward();
    // Checks the table's rules and the balance; false (with the problems logged) when one is broken.
    bool Check(const std::string& after);
    // After the games: the player record in the preference file holds the balance the game shows.
    void CheckStoredRecord();
    void Violation(const std::string& problem);
    // Remembers a step for the report of a violation (the last few steps lead to it).
    void Note(std::string step);
    int FoundationCards() const;
    int Coins() const;
    int UndoRecords() const;
    // Where a card lies and whether it moves, for the report of a refused move.
    std::string Where(const Card& card) const;
    // The start screen has faded out completely (while it fades it still covers the table).
    bool StartScreenGone() const;
    // The menu has closed and its underlay has faded out.
    bool MenuGone() const;
    bool Chance(double p);
    // The shop's own choices, so that visiting it leaves the other choices as they were.
    bool ShopChance(double p);

    engine::Runtime& _runtime;
    const MainScene& _scene;
    TableTouch _touch;
    ScreenTouch _screens;
    AutoplayStrategy _strategy;
    std::unique_ptr<SolverStrategy> _solverStrategy;  // when set, it chooses the moves
    AutoplayResult _result;
    std::mt19937 _choices{20261223};  // when to undo, hint or visit the menu: the same every run
    std::mt19937 _shopChoices{20261225};
    bool _firstDeal = true;
    // The balance the foundations call for: it moves with them one card at a time, clamped at the ends
    // of the 32-bit range as the save controller clamps the balance.
    std::int64_t _expectedCoins = 0;
    int _countedFoundationCards = 0;  // the foundations' cards when _expectedCoins was last moved
    std::deque<std::string> _recentSteps;
    const Card* _lastMoved = nullptr;  // the card of the last move made
};

// The autoplay hook: plays `games` games, prints the result line on standard output and returns 1 when
// a rule was broken (0 otherwise, 2 without the main scene).
int RunAutoplay(engine::Runtime& runtime, int games);
