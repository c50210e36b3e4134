/*
 * Copies, compares and restores the generators behind a deal, and replays that deal on plain card
 * ids. DealOrder has to use up the draws just as GameController does: the whole shuffle first,
 * then one global draw per column card. A change to either side breaks the match.
 */
#include "table/DealDraws.h"

#include <vector>

#include "engine/system/Random.h"
#include "table/ListExtensions.h"

DealDraws DealDraws::Now() {
    return {engine::Random::ShuffleEngine(), engine::Random::GlobalEngine()};
}

bool DealDraws::IsNow() const {
    return shuffle == engine::Random::ShuffleEngine() && global == engine::Random::GlobalEngine();
}

void DealDraws::MakeCurrent() const {
    engine::Random::ShuffleEngine() = shuffle;
    engine::Random::GlobalEngine() = global;
}

std::array<solver::CardId, solver::kDeck> DealOrder(const std::array<solver::CardId, solver::kDeck>& deck,
                                                    DealDraws& draws) {
    // The same draws as ListExtensions::ShuffleRange and GlobalRange make from the engine's generators.
    std::vector<solver::CardId> left(deck.begin(), deck.end());
    ListExtensions::Shuffle(
        left, [&draws](int min, int max) { return engine::RangeFromBits(draws.shuffle(), min, max); });
    std::array<solver::CardId, solver::kDeck> order{};
    std::size_t next = 0;
    for (int column = 0; column < solver::kColumns; ++column) {
        for (int k = 0; k <= column; ++k) {
            // One draw per column card, even when few are left; the first index lies in 0..51.
            const int index = engine::RangeFromBits(draws.global(), 0, static_cast<int>(left.size()));
            order[next++] = left[static_cast<std::size_t>(index)];
            // Erasing keeps the rest in order, which becomes the stock's order.
            left.erase(left.begin() + index);
        }
    }
    for (solver::CardId card : left)
        order[next++] = card;
    return order;
}
