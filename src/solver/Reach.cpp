#include "solver/Reach.h"

#include <array>
#include <bit>
#include <utility>

namespace solver {

namespace {

constexpr CardSet kSuitCards = (CardSet{1} << kRanks) - 1;
constexpr CardSet kKings = CardSet{1} << (kRanks - 1) | CardSet{1} << (2 * kRanks - 1) |
                           CardSet{1} << (3 * kRanks - 1) | CardSet{1} << (4 * kRanks - 1);

// The cards that may lie on some card of `tops`: the other colour, one rank lower. Suits are spades,
// hearts, diamonds, clubs, thirteen cards each from the ace.
constexpr CardSet Landing(CardSet tops) {
    const CardSet black = (tops & kSuitCards) | ((tops >> (3 * kRanks)) & kSuitCards);
    const CardSet red = ((tops >> kRanks) & kSuitCards) | ((tops >> (2 * kRanks)) & kSuitCards);
    const CardSet onBlack = black >> 1;
    const CardSet onRed = red >> 1;
    return onRed | onBlack << kRanks | onBlack << (2 * kRanks) | onRed << (3 * kRanks);
}

constexpr int CountBits(std::uint32_t x) {
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    return static_cast<int>((((x + (x >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

// The positions k of a list with k % 3 == j.
constexpr std::array<std::uint32_t, 3> kThirds = [] {
    std::array<std::uint32_t, 3> m{};
    for (int k = 0; k < 32; ++k)
        m[k % 3] |= 1u << k;
    return m;
}();

// The positions of `all` above the lowest one of `x` (none when `x` is empty).
constexpr std::uint32_t AboveLowest(std::uint32_t x, std::uint32_t all) {
    return x == 0 ? 0 : all & ~((x & (~x + 1)) * 2 - 1);
}

// The positions of the list that may come up, all at once, given the positions that may leave.
std::uint32_t MayComeUp(const StockPile& s, std::uint32_t gone) {
    const int n = s.count;
    const std::uint32_t all = (1u << n) - 1;
    const std::uint32_t stays = all & ~gone;
    // Two cards or fewer left in all: the pile shows them all, going round from the index.
    if (stays == 0 || CountBits(gone) >= n - 2)
        return all;
    // Everything after it gone: it is the last card, which the last draw of every pass shows on top.
    std::uint32_t up = all & ~((1u << (31 - std::countl_zero(stays))) - 1);
    // The cards shown now: the playable one and those just under it, uncovered as the ones above go.
    for (int j = 1; j <= s.shown; ++j) {
        const int at = (s.index - j + n) % n;
        up |= 1u << at;
        if (!(gone & (1u << at)))
            break;
    }
    // A draw shows three cards of the list as it then is, the last one playable and the others under it;
    // up to two cards taken before a card move it down the list (r), up to two taken right after it in
    // its draw uncover it (a). Passes from the start of the list group the positions by three; the pass
    // under way groups them from the index, and only cards taken since the index move them.
    const std::uint32_t after1 = (gone >> 1) & all;
    const std::array<std::uint32_t, 3> takenAfter{all, after1, after1 & (gone >> 2)};
    const std::array<std::uint32_t, 3> takenBefore{all, AboveLowest(gone, all),
                                                   AboveLowest(gone & (gone - 1), all)};
    const std::uint32_t sinceIndex = all & ~((1u << s.index) - 1);
    const std::uint32_t goneInPass = gone & sinceIndex;
    const std::array<std::uint32_t, 3> takenInPass{sinceIndex, AboveLowest(goneInPass, all),
                                                   AboveLowest(goneInPass & (goneInPass - 1), all)};
    for (int a = 0; a < 3; ++a) {
        for (int r = 0; r < 3; ++r) {
            up |= takenAfter[a] & takenBefore[r] & kThirds[(2 - a + r + 3) % 3];
            up |= takenAfter[a] & takenInPass[r] & kThirds[(2 + s.index - a + r + 3) % 3];
        }
    }
    return up;
}

// The stock positions that may come up, grown from `from`: positions known to come up (at least those the
// draws show now), for these or fewer removable ones.
std::uint32_t StockReach(const StockPile& s, std::uint32_t removable, std::uint32_t from) {
    const int n = s.count;
    if (n == 0)
        return 0;
    if (n <= kDrawSize)
        return (1u << n) - 1;
    std::uint32_t reach = from;
    for (;;) {
        const std::uint32_t grown = reach | MayComeUp(s, reach & removable);
        if (grown == reach)
            return reach;
        reach = grown;
    }
}

}  // namespace

std::uint32_t StockReach(const StockPile& s, std::uint32_t removable) {
    return StockReach(s, removable, s.count > kDrawSize ? s.DrawnTops() : 0);
}

namespace {

// The sets after each round of the fixed point, the first entry before any (as far as there is room).
struct Rounds {
    static constexpr int kKept = 24;
    std::array<ReachSets, kKept> after;
    int count = 0;

    void Add(const ReachSets& r) {
        if (count < kKept)
            after[count++] = r;
    }
    // The sets as they were before `card` could first leave or go home: whatever they hold the relaxed game
    // learns without that card ever moving.
    const ReachSets& Before(CardSet card) const {
        int i = 0;
        while (i + 1 < count && !((after[i + 1].leaves | after[i + 1].home) & card))
            ++i;
        return after[i];
    }
};

// What every fixed point on a position reads of it, gathered once for all the runs on that position.
struct Layout {
    CardSet home = 0;        // the cards on the foundations
    CardSet stockCards = 0;  // the stock and waste cards
    CardSet columnsAll = 0;  // the cards in the columns
    std::array<CardSet, kColumns> columnCards{};
    std::uint8_t emptyColumns = 0;
    std::uint32_t drawnTops = 0;  // the stock's places the draws alone bring up

    explicit Layout(const Position& p) {
        for (int s = 0; s < kSuits; ++s)
            home |= ((CardSet{1} << p.home[s]) - 1) << (s * kRanks);
        for (int k = 0; k < p.stock.count; ++k)
            stockCards |= CardBit(p.stock.cards[k]);
        for (int c = 0; c < kColumns; ++c) {
            const Column& col = p.columns[c];
            for (int j = 0; j < col.count; ++j)
                columnCards[c] |= CardBit(col.cards[j]);
            columnsAll |= columnCards[c];
            if (col.Empty())
                emptyColumns |= static_cast<std::uint8_t>(1u << c);
        }
        drawnTops = p.stock.count > kDrawSize ? p.stock.DrawnTops() : 0;
    }
};

// The least fixed point of the relaxed rules, with the `pinned` cards never leaving where they lie (nor
// going home), and only the kings of `movers` ever going into an empty column. It starts from `start` when
// given (which must hold only what the fixed point holds), records its rounds in `rounds` when given, and
// stops early once `stop` holds.
//
// A king at the bottom of its column is never taken into an empty column: that move (with every card on
// the king) leaves the same position with two columns' places swapped, so a line of play without it does
// all the same. Such a king leaves only for its foundation, and its column is empty at some time only then;
// without this, one empty column anywhere would let every bottom king free its column.
template <class Stop>
ReachSets Fixpoint(const Position& p, const Layout& layout, CardSet pinned, CardSet movers,
                   const ReachSets* start, Rounds* rounds, Stop stop) {
    ReachSets r = start ? *start : ReachSets{};
    r.home |= layout.home;
    r.exposed |= r.home;
    r.emptyColumns |= layout.emptyColumns;
    const CardSet stockCards = layout.stockCards;
    const std::array<CardSet, kColumns>& columnCards = layout.columnCards;
    // Per column, the highest card not yet settled (exposed and leaving): the cards above it learn nothing
    // more, so a round starts there.
    std::array<int, kColumns> unsettled{};
    for (int c = 0; c < kColumns; ++c)
        unsettled[c] = p.columns[c].count - 1;
    if (rounds)
        rounds->Add(r);
    // The stock positions known to come up so far. The stock's fixed point grows with the cards that may
    // leave, and any positions it holds for fewer of them it holds for more, so each stock step starts from
    // those already found instead of from the draws alone; a run started from `start` starts from the stock
    // cards exposed there.
    std::uint32_t stockUp = layout.drawnTops;
    for (int k = 0; k < p.stock.count; ++k)
        stockUp |= static_cast<std::uint32_t>((r.exposed >> p.stock.cards[k]) & 1u) << k;
    std::uint32_t lastRemovable = ~0u;
    CardSet lastStockPlaces = ~CardSet{0};
    // The cards that have somewhere to go from where they lie, once they can be picked up.
    const auto places = [&r, pinned, movers] {
        return (r.home | Landing(r.columnTop) | (r.emptyColumns != 0 ? movers : 0)) & ~pinned;
    };
    for (bool grew = true; grew;) {
        const ReachSets before = r;
        for (int c = 0; c < kColumns; ++c) {
            const Column& col = p.columns[c];
            if ((columnCards[c] & ~r.leaves) == 0)
                continue;  // nothing left to learn from this column
            CardSet place = places();
            for (int j = unsettled[c]; j >= 0; --j) {
                if (j == 0)
                    place &= ~kKings | r.home;  // a bottom king leaves only for home
                const CardSet card = CardBit(col.cards[j]);
                if (j == col.count - 1 || (r.leaves & CardBit(col.cards[j + 1])))
                    r.exposed |= card;
                const bool exposed = r.exposed & card;
                // A face-down card not exposed stays, and so do the face-down cards under it.
                if (j < col.down && !exposed)
                    break;
                if (exposed)
                    r.columnTop |= card;
                // A face-up card is picked up with the cards on it; one going home is exposed, so alone.
                if ((j >= col.down || exposed) && (place & card))
                    r.leaves |= card;
            }
            while (unsettled[c] >= 0 && (r.leaves & r.exposed & CardBit(col.cards[unsettled[c]])))
                --unsettled[c];
            if (r.leaves & CardBit(col.cards[0]))
                r.emptyColumns |= static_cast<std::uint8_t>(1u << c);
        }
        // The stock's part changes only when the places open to its cards do.
        const CardSet stockPlaces = places() & stockCards;
        if (stockPlaces != lastStockPlaces) {
            lastStockPlaces = stockPlaces;
            std::uint32_t removable = 0;
            for (int k = 0; k < p.stock.count; ++k)
                removable |= static_cast<std::uint32_t>((stockPlaces >> p.stock.cards[k]) & 1u) << k;
            if (removable != lastRemovable) {
                lastRemovable = removable;
                stockUp = StockReach(p.stock, removable, stockUp);
                for (std::uint32_t up = stockUp; up != 0; up &= up - 1) {
                    const int k = std::countr_zero(up);
                    r.exposed |= CardBit(p.stock.cards[k]);
                    if (removable & (1u << k))
                        r.leaves |= CardBit(p.stock.cards[k]);
                }
            }
        }
        // Waste and foundation cards become column tops by going onto one (or a king into an empty column);
        // a foundation card only once those above it have come back.
        const CardSet land = Landing(r.columnTop) | (r.emptyColumns != 0 ? movers : 0);
        r.columnTop |= r.exposed & stockCards & land;
        for (int s = 0; s < kSuits; ++s) {
            for (int k = p.home[s] - 1; k >= 0; --k) {
                const CardSet card = CardBit(MakeCard(s, k));
                r.columnTop |= card & land;
                if (!(r.columnTop & card))
                    break;
            }
        }
        // A suit goes home as far as its cards are exposed one after the other.
        for (int s = 0; s < kSuits; ++s) {
            const int run = std::countr_one(((r.exposed & ~pinned) >> (s * kRanks)) & kSuitCards);
            r.home |= ((CardSet{1} << run) - 1) << (s * kRanks);
        }
        if (rounds)
            rounds->Add(r);
        if (stop(r))
            break;
        grew = r.exposed != before.exposed || r.columnTop != before.columnTop || r.leaves != before.leaves ||
               r.home != before.home || r.emptyColumns != before.emptyColumns;
    }
    return r;
}

// The two cards a card below the king may lie on: the other colour, one rank higher.
CardSet Parents(CardId card) {
    const int rank = RankOf(card);
    const int suit = IsRed(card) ? 0 : 1;  // spades and clubs for red cards, hearts and diamonds for black
    return CardBit(MakeCard(suit, rank + 1)) | CardBit(MakeCard(kSuits - 1 - suit, rank + 1));
}

// How many of the two cards `pair` (one colour and rank) can lie in the columns at one time, each having been
// a column top, in a game the relaxed sets `r` over-estimate, from a position whose columns hold `inColumns`.
// A card in the columns at that time either has never moved itself since (being carried on a run does not
// count), so it lies in the columns now, on the card it lies on now, and has been a column top there; or it
// last moved onto one of its own parents (kings: into an empty column), which was a column top then and
// still carries it. A card carries one card at a time, so the cards that moved need as many of their
// parents in the columns at that time, each having been a column top: the same count one rank up. Kings
// that moved lie at the bottoms of as many columns, each empty at some time. Nothing here needs the relaxed
// game to have the counted cards in the columns at one time: each is only asked to be a column top at some
// time, which over-estimates.
int Room(const ReachSets& r, CardSet inColumns, CardSet pair) {
    const CardSet tops = pair & r.columnTop;
    const int all = std::popcount(tops);
    const int inPlace = std::popcount(tops & inColumns);
    if (inPlace == all)
        return all;
    const CardId card = static_cast<CardId>(std::countr_zero(pair));
    const int moved =
        RankOf(card) + 1 < kRanks ? Room(r, inColumns, Parents(card)) : std::popcount(r.emptyColumns);
    return std::min(all, inPlace + moved);
}

// Twins are the two cards of one colour and rank; they may lie on the same two parents (the cards of the
// other colour one rank higher), one card at a time on each. Whether some line of play can have twin `x`
// make its first move before twin `y` makes its own. When `y` first moves, it goes home or onto a parent
// that is a column top then; `x` has moved, so it is home or lies on a parent it went onto earlier, a column
// top then too. Both happen in a game where `y` never moves: the relaxed game with `y` pinned, started from
// the sets learnt before `y` could first leave. When that game has one parent never a column top (or
// neither), the card below `y` of its suit never home and `x` never home, `y` finds the one parent it could
// go onto taken by `x` for good, and no such line exists.
//
// Both parents take part when `y` first moves: one carries `x` and the other is a column top, so both lie
// in the columns then, each having been a column top (the one carrying `x` was when `x` went onto it). That
// needs room for two cards of that colour and rank at once, which `Room` bounds; with less, `y` finds no
// parent free.
bool MayMoveFirst(const Position& p, const Layout& layout, const Rounds& rounds, CardId x, CardId y) {
    const CardSet parents = Parents(y);
    const CardSet blockers = CardBit(x) | CardBit(y) >> 1;  // x, and the card below y of its suit
    const auto free = [parents, blockers, inColumns = layout.columnsAll](const ReachSets& r) {
        return (r.home & blockers) != 0 || Room(r, inColumns, parents) >= 2;
    };
    const ReachSets& before = rounds.Before(CardBit(y));
    return free(before) || free(Fixpoint(p, layout, CardBit(y), kKings, &before, nullptr, free));
}

// Where a column card lies: its column, its height, and whether nothing under it can carry it away (it is
// face down or the lowest face-up card).
struct Spot {
    std::int8_t column = -1;
    std::int8_t height = -1;
    bool fixed = false;
};

bool FaceUp(const Position& p, const Spot& s) {
    return s.column >= 0 && s.height >= p.columns[s.column].down;
}

// Whether twin `y` lies face down under twin `x` with only face-down cards between: then `x` always moves
// first, since `y` is turned up only after it, and nothing under `x` can carry it away.
bool Covers(const Spot& x, const Spot& y) {
    return x.column >= 0 && x.column == y.column && y.height < x.height && x.fixed && y.fixed;
}

// Twins that both need a parent and can each have the other take it: whichever moves first, the other finds
// no parent. Only twins in the columns that lie face down or lowest face up are asked: one lying on a parent
// already may stay there, and in searches of many deals those in the stock hardly ever gave an answer, while
// each question costs about one relaxed game.
bool TwinsLost(const Position& p, const Layout& layout, const Rounds& rounds) {
    std::array<Spot, kDeck> spots{};
    CardSet tops = 0;  // the column tops now, which every line of play has as tops
    for (int c = 0; c < kColumns; ++c) {
        const Column& col = p.columns[c];
        if (col.Empty())
            continue;
        tops |= CardBit(col.Top());
        for (int j = 0; j <= col.down; ++j)
            spots[col.cards[j]] = {static_cast<std::int8_t>(c), static_cast<std::int8_t>(j), true};
    }
    for (int rank = 1; rank + 1 < kRanks; ++rank) {
        for (const auto& [one, other] : {std::pair{0, 3}, std::pair{1, 2}}) {
            // A twin whose suit is home up to it (or past it) may go home without taking a parent first.
            if (p.home[one] >= rank || p.home[other] >= rank)
                continue;
            CardId x = MakeCard(one, rank);
            CardId y = MakeCard(other, rank);
            if (!spots[x].fixed || !spots[y].fixed)
                continue;
            const CardSet parents = Parents(x);
            if ((tops & parents) == parents)
                continue;
            // Both orders must be impossible, so the order of the questions changes no answer; a face-up twin
            // over a face-down one can nearly always move first (in searches of many deals, all but a few in
            // a thousand), so that question comes first and mostly ends the pair with one relaxed game.
            if (FaceUp(p, spots[y]) && !FaceUp(p, spots[x]))
                std::swap(x, y);
            if ((Covers(spots[y], spots[x]) || !MayMoveFirst(p, layout, rounds, x, y)) &&
                (Covers(spots[x], spots[y]) || !MayMoveFirst(p, layout, rounds, y, x)))
                return true;
        }
    }
    return false;
}

// Kings against the columns they need. A king that is not home leaves where it lies only for its foundation
// or for an empty column (never from the bottom of its column, see Fixpoint), and one that has gone into
// an empty column stays at the bottom of a column, the only one there, until it goes home. So at any time
// the columns empty are at most those whose first bottom card has left (only a king ever comes back to the
// bottom of a column), less one for each king in the columns that has gone into an empty column.
//
// Take a line of play, and at each time the set S of the kings lying above other cards or in the stock at
// the start (the travellers) that have gone into an empty column so far. Everything done until then the
// relaxed game does too in which the only kings going into empty columns are those of S, those at the
// bottom of a column at the start and those home at the start (the others may only come back from their
// foundations); so the columns whose bottom has left are among those that game has empty at some time,
// E(S), and the kings of S home then are among those it sends home, H(S). Leaving out the other kings
// that have gone into an empty column only lowers the count of columns taken. When a traveller not in S
// goes into an empty column, one is empty: E(S) has more columns than the kings of S not in H(S). So S only
// ever grows from the empty set through sets where that holds, one king at a time, and a winning line ends
// with some such S whose relaxed game sends every card home. When none of the sets so reached does, the
// position is lost. Each set's game starts from the sets of the one it grew from, which it holds.
//
// The sets are walked depth first, and the walk ends at the first one whose game sends every card home,
// or that reaches the set of all travellers, whose game is the one asked first.
bool KingsLack(const Position& p, const Layout& layout, const Rounds& rounds) {
    CardSet settled = kKings & layout.home;  // home, or at the bottom of a column
    CardSet faceUp = 0;                      // the kings face up in the columns, which can be picked up now
    for (int c = 0; c < kColumns; ++c) {
        const Column& col = p.columns[c];
        if (col.Empty())
            continue;
        settled |= kKings & CardBit(col.cards[0]);
        for (int j = col.down; j < col.count; ++j)
            faceUp |= kKings & CardBit(col.cards[j]);
    }
    // With one traveller, the walk is stuck only when no column is empty at some time in the first set's
    // game; then no king goes into an empty column there nor in the game asked first, which is that game.
    const CardSet travellers = kKings & ~settled;
    if (std::popcount(travellers) < 2)
        return false;
    // The main game's sets from before any traveller first left or went home: it learnt them without one.
    const ReachSets& start = rounds.Before(travellers);
    struct Step {
        CardSet set;
        ReachSets from;
    };
    std::array<Step, 16> todo{};
    int count = 0;
    todo[count++] = {0, start};
    CardSet seen = 0;  // bit `index` for each set met, the index made of the sets' king bits
    const auto index = [](CardSet set) {
        int i = 0;
        for (int s = 0; s < kSuits; ++s)
            i |= static_cast<int>((set >> (s * kRanks + kRanks - 1)) & 1u) << s;
        return i;
    };
    seen |= CardSet{1} << index(0);
    while (count > 0) {
        const Step step = todo[--count];
        // The game of a set stops as soon as it has room for one more king (the room only grows as the game
        // goes on), the next sets going on from what it has learnt; so the walk to a set whose game sends
        // every card home costs about one game. Only a game that has run to its end, with its room exact,
        // ends a branch of the walk.
        //
        // The walk also ends once it is sure to reach the set of all travellers, whose game sends every
        // card home. Every later set's game holds this one's, so only the travellers this one does not send
        // home (`away`) can take a column in their counts. Adding first the others, then those of `away`
        // not yet in, each set on the way short of them all has room for one more king when the columns
        // empty at some time outnumber the kings of `away` in it; that holds when they are as many as
        // `away`, or one more when all of `away` is in already.
        const bool last = step.set == travellers;
        const auto room = [set = step.set](const ReachSets& r) {
            return std::popcount(r.emptyColumns) - std::popcount(set & ~r.home);
        };
        const auto reachesAll = [travellers, set = step.set](const ReachSets& r) {
            const CardSet away = travellers & ~r.home;
            return std::popcount(r.emptyColumns) >= std::popcount(away) + ((away & ~set) == 0 ? 1 : 0);
        };
        if (reachesAll(step.from))
            return false;  // the sets it starts from are enough already
        const ReachSets r =
            Fixpoint(p, layout, 0, step.set | settled, &step.from, nullptr, [&](const ReachSets& s) {
                return s.home == kAllCards || reachesAll(s) || (!last && room(s) >= 1);
            });
        if (r.home == kAllCards || reachesAll(r))
            return false;
        if (last || room(r) < 1)
            continue;
        // Kings that can be picked up already come last, so they are tried first.
        const CardSet ready = r.exposed | faceUp;
        for (const CardSet group : {travellers & ~step.set & ~ready, travellers & ~step.set & ready}) {
            for (CardSet more = group; more != 0; more &= more - 1) {
                const CardSet next = step.set | (more & (~more + 1));
                if (!(seen & CardSet{1} << index(next))) {
                    seen |= CardSet{1} << index(next);
                    todo[count++] = {next, r};
                }
            }
        }
    }
    return true;
}

}  // namespace

ReachSets Reach(const Position& p) {
    return Fixpoint(p, Layout(p), 0, kKings, nullptr, nullptr, [](const ReachSets&) { return false; });
}

bool RelaxedLost(const Position& p) {
    const Layout layout(p);
    Rounds rounds;
    const ReachSets r = Fixpoint(p, layout, 0, kKings, nullptr, &rounds,
                                 [](const ReachSets& s) { return s.home == kAllCards; });
    return r.home != kAllCards || TwinsLost(p, layout, rounds) || KingsLack(p, layout, rounds);
}

}  // namespace solver
