#include "solver/Solver.h"

#include <algorithm>
#include <chrono>

#include "solver/Reach.h"

namespace solver {

namespace {

// A move the search may make from a position: `draws` taps on the stock first (waste cards only), then
// the card from pile `from` to pile `to`. `score` orders the moves of a position.
struct Candidate {
    std::int8_t from;
    std::int8_t to;
    std::uint8_t draws;
    CardId card;
    std::int16_t score;
};

struct Frame {
    Position position;
    Candidate via;          // the move that led here (unused at the root)
    std::size_t first = 0;  // this position's moves in the shared candidate list
    std::size_t next = 0;
    std::size_t end = 0;
};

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
    explicit Generator(std::vector<Candidate>& out) : _out(out) {}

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

    std::vector<Candidate>& _out;
    std::uint64_t _reach = 0;                      // cards that can be moved right now
    std::array<std::uint8_t, 2 * kRanks> _tops{};  // by rank and colour: the columns with such a top
};

Move PlayOf(const Candidate& c) {
    return Move::MakePlay(c.from, c.to, c.card);
}

// Carries out a candidate with its draws and the safe moves home that follow it.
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

// Whether the relaxed game could call the position after the move lost when it did not before: moves that
// take a waste card, turn a face-down card up or empty a column can; a card back from a foundation or a
// run moved off an open card has never been seen to (searches of many deals), so the check is spared for
// them. Sparing it is always exact: the check only ever drops positions.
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

// A won position, or one decided for the win; `finish` gets the moves that send the rest home.
bool WonFrom(const Position& p, std::vector<Move>* finish) {
    if (p.Won())
        return true;
    if (!p.Decided())
        return false;
    std::vector<Move> moves = FinishMoves(p);
    Position q = p;
    for (const Move& m : moves)
        ApplyMove(q, m);
    if (!q.Won())
        return false;
    if (finish)
        *finish = std::move(moves);
    return true;
}

}  // namespace

const char* VerdictName(Verdict v) {
    switch (v) {
        case Verdict::Winnable:
            return "winnable";
        case Verdict::Lost:
            return "lost";
        case Verdict::Undecided:
            break;
    }
    return "undecided";
}

bool Solver::Meet(const Position& p) {
    if (!_pruning.drawDominance)
        return _visited.Insert(p.Key(), 0, 0);
    return _visited.Insert(p.LayoutKey(), p.stock.DrawState(), p.stock.count);
}

Result Solver::Solve(const Position& startIn, const Limits& limits) {
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    Result result;
    const auto finish = [&](Verdict v) {
        result.verdict = v;
        result.seconds = std::chrono::duration<double>(Clock::now() - started).count();
        _visited.Clear();
        return result;
    };
    if (!startIn.Valid())
        return finish(Verdict::Undecided);
    Position start = startIn;
    start.RehashAll();

    std::vector<Frame> stack;
    std::vector<Candidate> candidates;
    const auto line = [&](const Frame* last, const std::vector<Move>& tail) {
        std::vector<Move> moves;
        Position replay = start;
        AutoHome(replay, &moves);
        for (std::size_t k = 1; k < stack.size(); ++k)
            Make(replay, stack[k].via, &moves);
        if (last)
            Make(replay, last->via, &moves);
        moves.insert(moves.end(), tail.begin(), tail.end());
        return moves;
    };

    Frame root;
    root.position = start;
    AutoHome(root.position, nullptr);
    std::vector<Move> tail;
    if (WonFrom(root.position, &tail)) {
        result.line = line(nullptr, tail);
        return finish(Verdict::Winnable);
    }
    if (BuriedForGood(root.position) || (_pruning.relaxedLoss && RelaxedLost(root.position)))
        return finish(Verdict::Lost);
    Meet(root.position);
    const auto expand = [&](Frame& f) {
        f.first = candidates.size();
        Generator(candidates).All(f.position);
        // Insertion sort: a few dozen moves, best first, ties in the order they were found.
        for (std::size_t i = f.first + 1; i < candidates.size(); ++i) {
            const Candidate c = candidates[i];
            std::size_t j = i;
            for (; j > f.first && candidates[j - 1].score < c.score; --j)
                candidates[j] = candidates[j - 1];
            candidates[j] = c;
        }
        f.next = f.first;
        f.end = candidates.size();
    };
    stack.push_back(root);
    expand(stack.back());
    result.nodes = 1;

    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next == f.end) {
            candidates.resize(f.first);
            stack.pop_back();
            continue;
        }
        const Candidate c = candidates[f.next++];
        Frame child;
        child.position = f.position;
        child.via = c;
        Make(child.position, c, nullptr);
        if (WonFrom(child.position, &tail)) {
            result.line = line(&child, tail);
            return finish(Verdict::Winnable);
        }
        if (!Meet(child.position))
            continue;
        if (_pruning.relaxedLoss && MayChangeReach(f.position, c) && RelaxedLost(child.position))
            continue;
        if (++result.nodes >= limits.maxNodes)
            return finish(Verdict::Undecided);
        if ((result.nodes & 1023) == 0) {
            if (limits.cancel && limits.cancel->load(std::memory_order_relaxed))
                return finish(Verdict::Undecided);
            if (std::chrono::duration<double>(Clock::now() - started).count() > limits.maxSeconds)
                return finish(Verdict::Undecided);
        }
        stack.push_back(child);
        expand(stack.back());
    }
    return finish(Verdict::Lost);
}

}  // namespace solver
