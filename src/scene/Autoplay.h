#pragma once

#include <cstdint>
#include <string>

#include "scene/AutoplayStrategy.h"
#include "scene/TableTouch.h"

namespace engine {
class Runtime;
}
struct MainScene;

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
// taps in window pixels), waiting after every move until nothing on the table moves, then checking the
// table's rules. A game ends when it is won, when two passes through the stock bring no progress, or
// when the table breaks (a rule broken, a legal move refused, the table never at rest); then the next
// deal starts. Each step of a game is its own member, so new kinds of moves (undo, hints, the
// automatic finish, the start screen's buttons) slot into Perform and StartDeal.
class Autoplay {
  public:
    // Frames a person waits at most for the table to come to rest.
    static constexpr int kSettleFrames = 600;
    // Moves after which a game that neither ends nor gets stuck is given up (a safety net).
    static constexpr int kMaxMovesPerGame = 3000;

    Autoplay(engine::Runtime& runtime, const MainScene& scene);

    AutoplayResult Run(int games);

  private:
    enum class GameEnd { Won, Stuck, Broken };

    GameEnd PlayGame();
    // Deals (the first deal of the run may already have been started by the scene) and waits for the
    // deal to end.
    bool StartDeal();
    // Carries out the move through the input path; false when the table did not take it.
    bool Perform(const PlannedMove& move);
    bool Landed(const PlannedMove& move) const;
    // Checks the table's rules; false (with the problems logged) when one is broken.
    bool Check(const std::string& after);
    void Violation(const std::string& problem);
    int FoundationCards() const;

    engine::Runtime& _runtime;
    const MainScene& _scene;
    TableTouch _touch;
    AutoplayStrategy _strategy;
    AutoplayResult _result;
    bool _firstDeal = true;
};

// The autoplay hook: plays `games` games, prints the result line on standard output and returns 1 when
// a rule was broken (0 otherwise, 2 without the main scene).
int RunAutoplay(engine::Runtime& runtime, int games);
