/*
 * Ties one background search to one state of the generators and hands its result to the deal.
 * _asked holds the state being searched and _ready its answer; an answer counts only while _asked
 * matches the state in question. Ordinary frames start the search ahead of time, while a pending
 * deal drives it by calling Take.
 */
#include "table/WinnableDeals.h"

#include <string>

#include "engine/core/Log.h"
#include "table/Card.h"
#include "table/CardManager.h"
#include "table/GameController.h"
#include "table/GameOptions.h"
#include "table/SolverTable.h"

bool WinnableDeals::On() const {
    return options && options->winnableDeals() && gameController && gameController->cardManager;
}

void WinnableDeals::OnUpdate() {
    if (!On() || gameController->IsDealPending())
        return;  // a waiting deal asks by itself
    Poll();
    if (!_asked || !_asked->IsNow())
        Submit(DealDraws::Now());
}

void WinnableDeals::OnDestroy() {
    _worker.Stop();
}

void WinnableDeals::Submit(const DealDraws& draws) {
    // The deck is copied into the job here, so the search works on card ids and never reads the
    // cards themselves.
    Job job{draws, {}};
    const auto& cards = gameController->cardManager->GetCards();
    for (std::size_t i = 0; i < cards.size() && i < job.deck.size(); ++i)
        job.deck[i] = SolverTable::IdOf(*cards[i]);
    _asked = draws;
    // An answer already picked up belongs to the earlier draws and must not be served for the new
    // ones.
    _ready.reset();
    _worker.Submit(std::move(job));
}

void WinnableDeals::Poll() {
    if (auto answer = _worker.Take())
        _ready = std::move(answer);
}

bool WinnableDeals::Ready() {
    Poll();
    return _ready && _asked && _asked->IsNow();
}

std::optional<DealDraws> WinnableDeals::Take(const DealDraws& now) {
    if (!On())
        return now;
    Poll();
    if (!_asked || !(*_asked == now)) {
        Submit(now);
        return std::nullopt;
    }
    if (!_ready)
        return std::nullopt;
    // A moved-from optional still holds a value, so without the reset Ready could report an answer
    // already taken.
    _taken = std::move(_ready);
    _ready.reset();
    _asked.reset();  // the deal draws from here on: the next frame looks for the following one
    if (_taken->proved) {
        engine::Log::Info("Winnable deal: proved winnable after " + std::to_string(_taken->shuffles) +
                          " shuffle(s)");
    } else {
        engine::Log::Info("Winnable deal: none proved in " + std::to_string(_taken->shuffles) +
                          " shuffles; dealing the last shuffle");
    }
    // Returns the state before the accepted shuffle, not the shuffle itself, so the deal has to
    // draw again from there to get the same cards.
    return _taken->from;
}

WinnableDeals::Found WinnableDeals::Search(const Job& job, const std::atomic<bool>& cancel) {
    Found found;
    DealDraws draws = job.draws;
    solver::Limits l = limits;
    l.cancel = &cancel;
    // One solver for the shuffles of this search, gone with it: between deals its table of met
    // positions is not held.
    solver::Solver solver;
    for (int shuffle = 1;; ++shuffle) {
        // The state is saved before DealOrder draws from it. If the third shuffle is the first one
        // proved, `from` is the state left by the second.
        found.from = draws;
        found.shuffles = shuffle;
        found.position = solver::DealPosition(DealOrder(job.deck, draws));
        found.proved = solver.Solve(found.position, l).verdict == solver::Verdict::Winnable;
        // The bound is tested after solving, so at least one shuffle is tried whatever maxShuffles
        // is. A cancelled search returns the shuffle it was on.
        if (found.proved || shuffle >= maxShuffles || cancel)
            return found;
    }
}
