#include "solver/MoveGenerator.h"

namespace solver {

namespace {

constexpr int kKing = kRanks - 1;

bool GoesHome(const Position& p, CardId card) {
    return p.home[SuitOf(card)] == RankOf(card);
}

int FirstEmptyColumn(const Position& p) {
    for (int c = 0; c < kColumns; ++c) {
        if (p.columns[c].Empty())
            return c;
    }
    return -1;
}

class Generator {
  public:
    Generator(std::vector<Candidate>& out, std::uint32_t orderVariant)
        : _out(out), _orderVariant(orderVariant) {}

    void All(const Position& p) {
        const int empty = FirstEmptyColumn(p);
        _reach = 0;
        _tops.fill(0);
        for (int c = 0; c < kColumns; ++c) {
            const Column& col = p.columns[c];
            if (!col.Empty())
                _tops[TopIndex(RankOf(col.Top()), IsRed(col.Top()))] |= static_cast<std::uint8_t>(1u << c);
        }
        Waste(p, empty);
        for (int c = 0; c < kColumns; ++c) {
            const Column& col = p.columns[c];
            for (int i = col.down; i < col.count; ++i)
                _reach |= 1ull << col.cards[i];
        }
        for (int s = 0; s < kSuits; ++s) {
            if (p.home[s] > 0)
                _reach |= 1ull << MakeCard(s, p.home[s] - 1);
        }
        Columns(p, empty);
        Foundations(p, empty);
    }

  private:
    void Add(int from, int to, int draws, CardId card, int score) {
        if (_orderVariant != 0)
            score += Shift(from, to, draws, card);
        _out.push_back({static_cast<std::int8_t>(from), static_cast<std::int8_t>(to),
                        static_cast<std::uint8_t>(draws), card, static_cast<std::int16_t>(score)});
    }

    static int TopIndex(int rank, bool red) { return rank * 2 + (red ? 1 : 0); }
    // The columns whose top `card` may lie on.
    unsigned Fitting(CardId card) const {
        const int rank = RankOf(card);
        return rank + 1 < kRanks ? _tops[TopIndex(rank + 1, !IsRed(card))] : 0u;
    }

    // Where a card can go in the columns: onto a fitting top, or (a king) into the first empty column.
    void ToColumns(const Position&, int from, int draws, CardId card, int empty, int fitScore,
                   int kingScore) {
        for (unsigned m = Fitting(card); m != 0; m &= m - 1) {
            const int t = __builtin_ctz(m);
            if (t != from)
                Add(from, t, draws, card, fitScore);
        }
        if (RankOf(card) == kKing && empty >= 0)
            Add(from, empty, draws, card, kingScore);
    }

    // Every card the stock can bring to the top of the waste, with the taps it takes, until the draws
    // come round to a state met before.
    void Waste(const Position& p, int empty) {
        for (const DrawnTop& t : p.stock.DrawSequence()) {
            const CardId top = p.stock.cards[t.place];
            _reach |= 1ull << top;
            if (GoesHome(p, top))
                Add(kWaste, kHome, t.draws, top, 1000 - t.draws);
            ToColumns(p, kWaste, t.draws, top, empty, 920 - t.draws, 870 - t.draws);
        }
    }

    void Columns(const Position& p, int empty) {
        for (int c = 0; c < kColumns; ++c) {
            const Column& col = p.columns[c];
            if (col.Empty())
                continue;
            const bool lastCover = col.count - 1 == col.down && col.down > 0;
            if (GoesHome(p, col.Top()))
                Add(c, kHome, 0, col.Top(), lastCover ? 950 : 900);
            for (int i = col.down; i < col.count; ++i) {
                const CardId base = col.cards[i];
                const bool uncovers = i == col.down && col.down > 0;
                // A king already at the bottom gains nothing from another empty column.
                if (i == 0 && RankOf(base) == kKing)
                    continue;
                // A run lying on an open card moves only when the card it leaves is of use at once.
                if (i > col.down && !UncoveredCardMatters(p, c, i))
                    continue;
                const int score = uncovers ? 800 + 10 * col.down : i == 0 ? 700 : 200;
                ToColumns(p, c, 0, base, empty, score, uncovers ? score - 20 : 150);
            }
        }
    }

    // A foundation's top back onto the table, to carry a card. Safe cards would only come straight back.
    void Foundations(const Position& p, int empty) {
        for (int s = 0; s < kSuits; ++s) {
            if (p.home[s] < 2)
                continue;
            const CardId card = MakeCard(s, p.home[s] - 1);
            if (SafeHome(p, card) || !CarrierWanted(card))
                continue;
            ToColumns(p, kHome, 0, card, empty, 100, 90);
        }
    }

    // Some card that could lie on `card` can be moved right now: an open column card, a card the draws
    // bring to the top of the waste, or a foundation top.
    bool CarrierWanted(CardId card) const {
        const int rank = RankOf(card);
        if (rank == 0)
            return false;
        for (int s = 0; s < kSuits; ++s) {
            if (IsRedSuit(s) != IsRed(card) && (_reach & (1ull << MakeCard(s, rank - 1))))
                return true;
        }
        return false;
    }

    // After a run leaves the open card `q` it lies on, something must happen to `q` at once for the move
    // to be worth making now rather than later: `q` goes home, moves on alone, or takes the other card
    // of the run's colour and rank.
    bool UncoveredCardMatters(const Position& p, int column, int at) const {
        const Column& col = p.columns[column];
        const CardId q = col.cards[at - 1];
        const CardId base = col.cards[at];
        if (GoesHome(p, q))
            return true;
        const CardId twin = MakeCard(SuitOf(base) ^ 3, RankOf(base));  // spades<->clubs, hearts<->diamonds
        if (_reach & (1ull << twin))
            return true;
        if (Fitting(q) & ~(1u << column))
            return true;
        return RankOf(q) == kKing && at - 1 > 0 && FirstEmptyColumn(p) >= 0;
    }

    // A number below kShiftRange from the move and the order variant (a 64-bit mix of the two).
    int Shift(int from, int to, int draws, CardId card) const {
        std::uint64_t x = (std::uint64_t{_orderVariant} << 32) ^
                          static_cast<std::uint64_t>((from + 1) | (to + 1) << 4 | draws << 8 | card << 16);
        x *= 0x9E3779B97F4A7C15ull;
        x ^= x >> 29;
        x *= 0xBF58476D1CE4E5B9ull;
        x ^= x >> 32;
        return static_cast<int>(x % kShiftRange);
    }

    // Wide enough to mix neighbouring kinds of move (waste plays, uncovering moves), not so wide that a
    // run moved off an open card often comes before a card home: measured over the hard deals.
    static constexpr int kShiftRange = 400;

    std::vector<Candidate>& _out;
    std::uint32_t _orderVariant;
    std::uint64_t _reach = 0;                      // cards that can be moved right now
    std::array<std::uint8_t, 2 * kRanks> _tops{};  // by rank and colour: the columns with such a top
};

}  // namespace

void GenerateMoves(const Position& p, std::uint32_t orderVariant, std::vector<Candidate>& out) {
    Generator(out, orderVariant).All(p);
}

Move PlayOf(const Candidate& c) {
    return Move::MakePlay(c.from, c.to, c.card);
}

void Make(Position& p, const Candidate& c, std::vector<Move>* line) {
    for (int i = 0; i < c.draws; ++i) {
        p.stock.Draw();
        if (line)
            line->push_back(Move::MakeDraw());
    }
    ApplyMove(p, PlayOf(c));
    if (line)
        line->push_back(PlayOf(c));
    AutoHome(p, line);
}

bool MayChangeReach(const Position& p, const Candidate& c) {
    if (c.from == kWaste)
        return true;
    if (c.from == kHome)
        return false;
    const Column& col = p.columns[c.from];
    int at = col.count - 1;
    while (at > col.down && col.cards[at] != c.card)
        --at;
    return at == col.down;  // the lowest open card: it uncovers a face-down card or empties the column
}

}  // namespace solver
