#pragma once

#include <cstdint>

#include "solver/Position.h"

// A relaxed game that over-estimates what can ever happen from a position, quick to decide: the order in
// which things happen is forgotten, and a card that could lie on another at some time is taken to find
// it free whenever it needs it. Whatever the real game can do, the relaxed one can too, so a card that
// can never go home in the relaxed game never goes home in the real one, and the position is lost.
namespace solver {

using CardSet = std::uint64_t;  // bit `card` set for each card

constexpr CardSet CardBit(CardId c) {
    return CardSet{1} << c;
}
constexpr CardSet kAllCards = (CardSet{1} << kDeck) - 1;

struct ReachSets {
    CardSet exposed = 0;    // may be the top of a column or the playable waste card at some time (or is home)
    CardSet columnTop = 0;  // may be the top of a column at some time, so a card may be laid on it
    CardSet leaves = 0;     // may be taken from where it lies now (with the cards lying on it)
    CardSet home = 0;       // may reach its foundation
    std::uint8_t emptyColumns = 0;  // bit `c` set when column c may be empty at some time
};

// The least fixed point of the relaxed rules: a column card is exposed when the card above it leaves (with
// the cards on it); a face-up card may always be picked up with the cards on it, a face-down one once
// exposed; a card leaves when it can go home (exposed, and the card below it of its suit can go home),
// onto a card of the other colour one rank higher that may be a column top, or (a king) into a column
// that may be empty. A stock card is exposed when the draws show it, now or after the stock cards that
// may leave have left (see StockReach).
ReachSets Reach(const Position& p);

// True when the relaxed game cannot send every card home, so the position is lost; or when two twins (the
// cards of one colour and rank, which lie on the same two parents) each find the one parent they can have
// taken by the other, whichever moves first: with the later one pinned where it lies, the relaxed game has
// room in the columns for only one of the parents at a time (counting those that never move and, rank by
// rank up to the empty columns, the places of those that do) and neither the earlier twin nor the card
// below the later one of its suit home (see Reach.cpp).
bool RelaxedLost(const Position& p);

// The positions in the stock's list that may be the playable waste card at some time, when the cards at
// the positions of `removable` are taken whenever they are playable (and no others): an over-estimate,
// by counting how many cards may have left before a position and right after it in its draw, which
// decides where the draws put it.
std::uint32_t StockReach(const StockPile& s, std::uint32_t removable);

}  // namespace solver
