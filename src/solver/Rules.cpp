/*
 * Applies the rules of the game to a Position and works out from them which cards can go home at
 * once and which are stuck. GoesHome and Accepts are the two tests of where a card may go, and
 * ApplyMove checks a whole move with them before it changes anything. AutoHome and FinishMoves
 * both loop over the column tops until a pass sends nothing home, but only AutoHome also asks
 * SafeHome.
 */
#include "solver/Rules.h"

namespace solver {

namespace {

// `home` counts a suit's cards that are home and ranks start at 0, so the count is also the rank
// due next: with ace and two home it is 2, the rank of the three.
bool GoesHome(const Position& p, CardId card) {
    return p.home[SuitOf(card)] == RankOf(card);
}

// `to` must be a column number, as it indexes `columns` unchecked.
bool Accepts(const Position& p, int to, CardId card) {
    const Column& col = p.columns[to];
    return col.Empty() ? RankOf(card) == kRanks - 1 : FitsOn(card, col.Top());
}

}  // namespace

std::string MoveText(const Move& m) {
    if (m.kind == Move::Kind::Draw)
        return "draw";
    const auto pile = [](int p) {
        return p == kWaste ? std::string("W") : p == kHome ? std::string("H") : std::to_string(p);
    };
    return CardText(m.card) + " " + pile(m.from) + "->" + pile(m.to);
}

bool ApplyMove(Position& p, const Move& m) {
    if (m.kind == Move::Kind::Draw) {
        if (!p.stock.CanDraw())
            return false;
        p.stock.Draw();
        return true;
    }
    // What passes is a column or kHome, so once kHome is dealt with, `m.to` is fit for Accepts.
    if (m.from == m.to || m.to < 0 || m.to > kHome || m.to == kWaste)
        return false;
    const CardId card = m.card;
    if (m.from == kWaste) {
        const auto top = p.stock.Top();
        if (!top || *top != card)
            return false;
        if (m.to == kHome ? !GoesHome(p, card) : !Accepts(p, m.to, card))
            return false;
        p.stock.Take();
        if (m.to == kHome)
            ++p.home[SuitOf(card)];
        else
            p.PutOnColumn(m.to, &card, 1);
        return true;
    }
    if (m.from == kHome) {
        const int s = SuitOf(card);
        // Only the foundation's top card may come back: with five cards of the suit home, that is
        // rank 4.
        if (m.to == kHome || p.home[s] == 0 || p.home[s] - 1 != RankOf(card) || !Accepts(p, m.to, card))
            return false;
        --p.home[s];
        p.PutOnColumn(m.to, &card, 1);
        return true;
    }
    if (m.from < 0 || m.from >= kColumns)
        return false;
    const Column& col = p.columns[m.from];
    int at = -1;
    // Starting at `down` leaves face-down cards unfound, so a move naming one is refused.
    for (int i = col.down; i < col.count; ++i) {
        if (col.cards[i] == card)
            at = i;
    }
    if (at < 0)
        return false;
    const int n = col.count - at;
    if (m.to == kHome) {
        if (n != 1 || !GoesHome(p, card))
            return false;
        p.TakeFromColumn(m.from, 1);
        ++p.home[SuitOf(card)];
        return true;
    }
    if (!Accepts(p, m.to, card))
        return false;
    // The run is copied out first because `col` refers to the live column, which TakeFromColumn
    // shortens.
    std::array<CardId, kMaxColumnCards> run{};
    std::copy(col.cards.begin() + at, col.cards.begin() + col.count, run.begin());
    p.TakeFromColumn(m.from, n);
    p.PutOnColumn(m.to, run.data(), n);
    return true;
}

bool SafeHome(const Position& p, CardId card) {
    const int rank = RankOf(card);
    if (rank <= 1)
        return true;
    const bool red = IsRed(card);
    for (int s = 0; s < kSuits; ++s) {
        if (s == SuitOf(card))
            continue;
        // For a red five (rank 4), both black suits need 4 cards home, ace to four, and the other
        // red suit 3, ace to three.
        const int needed = IsRedSuit(s) != red ? rank : rank - 1;
        if (p.home[s] < needed)
            return false;
    }
    return true;
}

int AutoHome(Position& p, std::vector<Move>* moves) {
    int made = 0;
    // Another pass is needed after any success, since a card gone home can make the top of a
    // column already passed playable or safe.
    for (bool again = true; again;) {
        again = false;
        for (int c = 0; c < kColumns; ++c) {
            const Column& col = p.columns[c];
            if (col.Empty())
                continue;
            const CardId top = col.Top();
            if (!GoesHome(p, top) || !SafeHome(p, top))
                continue;
            p.TakeFromColumn(c, 1);
            ++p.home[SuitOf(top)];
            if (moves)
                moves->push_back(Move::MakePlay(c, kHome, top));
            ++made;
            again = true;
        }
    }
    return made;
}

bool BuriedForGood(const Position& p) {
    for (const Column& col : p.columns) {
        // Every card below a face-down one is face down too, and none of them can be reached until
        // this card leaves. The bottom card has nothing under it, so the scan starts at 1.
        for (int i = 1; i < col.down; ++i) {
            const CardId card = col.cards[i];
            const int rank = RankOf(card);
            if (rank == kRanks - 1)
                continue;
            bool lowerOfSuit = false;
            int parents = 0;
            for (int j = 0; j < i; ++j) {
                const CardId below = col.cards[j];
                lowerOfSuit |= SuitOf(below) == SuitOf(card) && RankOf(below) < rank;
                parents += FitsOn(card, below);
            }
            if (lowerOfSuit && parents == 2)
                return true;
        }
    }
    return false;
}

// Works on its own copy of the position, so the caller's stays as it was. SafeHome is not asked,
// because no card has to stay behind to hold another.
std::vector<Move> FinishMoves(Position p) {
    // With every card face up each column is one run going down, so the lowest card not home is always a
    // column top and always the next one of its suit.
    std::vector<Move> moves;
    for (bool again = true; again;) {
        again = false;
        for (int c = 0; c < kColumns; ++c) {
            const Column& col = p.columns[c];
            if (col.Empty() || !GoesHome(p, col.Top()))
                continue;
            const CardId top = col.Top();
            p.TakeFromColumn(c, 1);
            ++p.home[SuitOf(top)];
            moves.push_back(Move::MakePlay(c, kHome, top));
            again = true;
        }
    }
    return moves;
}

}  // namespace solver
