#pragma once

#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "solver/Solver.h"
#include "table/DealDraws.h"
#include "table/LatestJob.h"

class GameController;
class GameOptions;

// Winnable deals: the next deal's shuffle is looked for on a worker thread before the deal is asked for.
// From the generators as they stand, the worker tries the shuffles the table's deal would make one after
// another (the same draws, so a fixed seed gives the same deals) until the solver proves one winnable or
// the bound is reached. Whenever the generators change (a deal taken, anything else drawing), the search
// starts again from where they stand now, so the answer is usually there when a new game starts; when it
// is not, the deal waits for it while frames keep running.
class WinnableDeals : public engine::Component {
  public:
    GameController* gameController = nullptr;
    GameOptions* options = nullptr;  // the search runs while "winnable deals only" is on
    // A shuffle's proof may take this many positions at most before the next one is tried: a node budget
    // alone, so that a seeded run deals the same games on every machine.
    solver::Limits limits{20'000, 1e9, nullptr};
    int maxShuffles = 30;

    // What the worker found: the draws the accepted shuffle starts from, how many shuffles it tried, and
    // whether the accepted one is proved (else it is the last one tried).
    struct Found {
        DealDraws from;
        int shuffles = 0;
        bool proved = false;
        solver::Position position;
    };

    // The game controller's deal source: `now` when the switch is off; with it on, the draws of the
    // accepted shuffle when the worker has it for `now`, else nothing (the search for `now` is started
    // when it is not running yet).
    std::optional<DealDraws> Take(const DealDraws& now);
    // The last deal taken (for tests and the log).
    const std::optional<Found>& lastTaken() const { return _taken; }
    // The worker has the answer for the generators as they stand.
    bool Ready();

    void OnUpdate() override;
    void OnDestroy() override;

  private:
    struct Job {
        DealDraws draws;
        std::array<solver::CardId, solver::kDeck> deck{};
    };
    bool On() const;
    void Submit(const DealDraws& draws);
    void Poll();
    Found Search(const Job& job, const std::atomic<bool>& cancel);

    std::optional<DealDraws> _asked;  // the draws of the worker's newest job
    std::optional<Found> _ready;      // its answer, once picked up
    std::optional<Found> _taken;
    LatestJob<Job, Found> _worker{
        [this](const Job& job, const std::atomic<bool>& cancel) { return Search(job, cancel); }};
};
