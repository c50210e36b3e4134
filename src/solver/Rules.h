#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "solver/Position.h"

namespace solver {

// Pile numbers of a move: columns 0..6, the waste, and the foundations (of the moved card's suit).
constexpr std::int8_t kWaste = 7;
constexpr std::int8_t kHome = 8;

// One step a player takes: a tap on the stock, or a card (with the cards lying on it, from a column)
// moved from one pile to another.
struct Move {
    enum class Kind : std::uint8_t { Draw, Play };
    Kind kind = Kind::Draw;
    std::int8_t from = 0;
    std::int8_t to = 0;
    CardId card = 0;

    static Move MakeDraw() { return {}; }
    static Move MakePlay(int from, int to, CardId card) {
        return {Kind::Play, static_cast<std::int8_t>(from), static_cast<std::int8_t>(to), card};
    }
    bool operator==(const Move&) const = default;
};

// "draw", "Kh 3->0", "7c W->2", "Qd 4->H", "Ks H->1".
std::string MoveText(const Move& m);

// Carries out the move if the table would take it; false (and the position unchanged) otherwise. A king
// goes into an empty column; no other card does. Only single cards go home.
bool ApplyMove(Position& p, const Move& m);

// Whether a card of the foundation top's rank can go home without ever being missed: every card that
// could lie on it, and every card that could lie on those, is home already (both lower cards of the
// other colour, the two below those of its own colour). Aces and twos always are.
bool SafeHome(const Position& p, CardId card);

// Sends safe column tops home until none is left, appending the moves; returns how many it made.
int AutoHome(Position& p, std::vector<Move>* moves);

// A face-down card that can never leave its column: both cards it could lie on and a lower card of its
// own suit are face down below it (it cannot go home before that card, nor move onto either), and it is
// not a king. Such a position is lost whatever is played.
bool BuriedForGood(const Position& p);

// From a decided position (every card face up, the stock empty): the moves that send the rest home.
std::vector<Move> FinishMoves(Position p);

}  // namespace solver
