#pragma once

#include <array>
#include <random>

#include "solver/Position.h"

// The two generators a deal draws from, as they stand before it: the shuffle's (the deck's Fisher-Yates)
// and the engine's global one (each column card is picked at a random index of what is left). A deal
// laid out from the same draws is the same deal, whenever it is laid out.
struct DealDraws {
    std::mt19937_64 shuffle;
    std::mt19937_64 global;

    // Copies of the engine's generators as they stand.
    static DealDraws Now();
    // The engine's generators are the same as these.
    bool IsNow() const;
    // Sets the engine's generators to these: the next deal draws what these would.
    void MakeCurrent() const;

    bool operator==(const DealDraws&) const = default;
};

// The order the table's deal lays `deck` out in (the cards in the card manager's order), advancing the
// draws as that deal does: the deck shuffled, then column by column, bottom up, each column card taken at
// a random index of what is left; the 24 left, in their order, are the stock. The column cards come
// first, then the stock's, as solver::DealPosition reads them.
std::array<solver::CardId, solver::kDeck> DealOrder(const std::array<solver::CardId, solver::kDeck>& deck,
                                                    DealDraws& draws);
