#pragma once

#include <cstdint>
#include <vector>

#include "solver/Position.h"
#include "solver/Rules.h"

// The moves the search tries from a position, each with the draws it needs and a score that orders them.
namespace solver {

// A move the search may make from a position: `draws` taps on the stock first (waste cards only), then
// the card from pile `from` to pile `to`. `score` orders the moves of a position.
struct Candidate {
    std::int8_t from;
    std::int8_t to;
    std::uint8_t draws;
    CardId card;
    std::int16_t score;
};

// Appends the moves worth trying from `p`, unsorted. A nonzero `orderVariant` shifts every score by a
// number drawn from the move and the variant, so that moves of close promise come in another order.
void GenerateMoves(const Position& p, std::uint32_t orderVariant, std::vector<Candidate>& out);

Move PlayOf(const Candidate& c);

// Carries out a candidate with its draws and the safe moves home that follow it (appending them all to
// `line` when given).
void Make(Position& p, const Candidate& c, std::vector<Move>* line);

// Whether the relaxed game could call the position after the move lost when it did not before: moves that
// take a waste card, turn a face-down card up or empty a column can; a card back from a foundation or a
// run moved off an open card has never been seen to (searches of many deals), so the check is spared for
// them. Sparing it is always exact: the check only ever drops positions.
bool MayChangeReach(const Position& p, const Candidate& c);

}  // namespace solver
