#include "solver/Reach.h"

#include <array>
#include <bit>

namespace solver {

namespace {

constexpr int kKing = kRanks - 1;

// The two cards each card may lie on in a column: the other colour, one rank higher.
struct Parents {
    std::array<CardSet, kDeck> of{};
    Parents() {
        for (int c = 0; c < kDeck; ++c) {
            for (int q = 0; q < kDeck; ++q) {
                if (FitsOn(static_cast<CardId>(c), static_cast<CardId>(q)))
                    of[c] |= CardBit(static_cast<CardId>(q));
            }
        }
    }
};

const Parents kParents;

// How many bits are set, counted up to two: all the alignment of a draw needs.
constexpr int CountUpToTwo(std::uint32_t x) {
    return x == 0 ? 0 : (x & (x - 1)) == 0 ? 1 : 2;
}

constexpr int CountBits(std::uint32_t x) {
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    return static_cast<int>((((x + (x >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
}

// The playable waste cards the draws alone bring up from the pile as it is, by position in its list.
std::uint32_t DrawnTops(const StockPile& start) {
    StockPile s = start;
    std::uint32_t tops = 0;
    std::uint64_t seen[2] = {0, 0};
    for (;;) {
        const int state = s.index * (kDrawSize + 1) + s.shown;
        if (seen[state / 64] & (1ull << (state % 64)))
            break;
        seen[state / 64] |= 1ull << (state % 64);
        if (s.shown > 0)
            tops |= 1u << ((s.index + s.count - 1) % s.count);
        if (!s.CanDraw())
            break;
        s.Draw();
    }
    return tops;
}

// Whether the card at position `k` of a list of `n` may come up, given the positions that may leave.
bool MayComeUp(const StockPile& s, std::uint32_t gone, int goneCount, int k) {
    const int n = s.count;
    const std::uint32_t all = (n >= 32 ? ~0u : (1u << n) - 1);
    const std::uint32_t before = (1u << k) - 1;
    const std::uint32_t after = all & ~((1u << (k + 1)) - 1);
    // Everything after it gone: it is the last card, which the last draw of every pass shows on top.
    if ((gone & after) == after)
        return true;
    // Two cards or fewer left in all: the pile shows them all, going round from the index.
    if (goneCount - static_cast<int>((gone >> k) & 1u) >= n - 2)
        return true;
    // The cards shown now: the playable one and those just under it, uncovered as the ones above go.
    for (int j = 1; j <= s.shown; ++j) {
        const int at = (s.index - j + n) % n;
        if (at == k)
            return true;
        if (!(gone & (1u << at)))
            break;
    }
    // A draw shows three cards of the list as it then is, the last one playable and the others under it;
    // cards taken before it move it down the list, cards taken after it in its draw uncover it. Passes
    // from the start of the list group the positions by three; the pass under way groups them from the
    // index.
    const int removedBefore = CountUpToTwo(gone & before);
    int removedAfter = 0;
    while (removedAfter < 2 && k + removedAfter + 1 < n && (gone & (1u << (k + removedAfter + 1))))
        ++removedAfter;
    const std::uint32_t sinceIndex = k >= s.index ? before & ~((1u << s.index) - 1) : 0;
    const int removedInPass = CountUpToTwo(gone & sinceIndex);
    for (int a = 0; a <= removedAfter; ++a) {
        for (int r = 0; r <= removedBefore; ++r) {
            if ((k + a - r) % 3 == 2)
                return true;
        }
        if (k >= s.index) {
            for (int r = 0; r <= removedInPass; ++r) {
                if ((k - s.index + a - r + 3) % 3 == 2)
                    return true;
            }
        }
    }
    return false;
}

std::uint32_t StockReach(const StockPile& s, std::uint32_t removable, std::uint32_t drawn) {
    const int n = s.count;
    if (n == 0)
        return 0;
    const std::uint32_t all = (1u << n) - 1;
    if (n <= kDrawSize)
        return all;
    std::uint32_t reach = drawn;
    for (bool grew = true; grew;) {
        grew = false;
        const std::uint32_t gone = reach & removable;
        const int goneCount = CountBits(gone);
        for (int k = 0; k < n; ++k) {
            if (!(reach & (1u << k)) && MayComeUp(s, gone, goneCount, k)) {
                reach |= 1u << k;
                grew = true;
            }
        }
    }
    return reach;
}

}  // namespace

std::uint32_t StockReach(const StockPile& s, std::uint32_t removable) {
    return StockReach(s, removable, s.count > kDrawSize ? DrawnTops(s) : 0);
}

namespace {

ReachSets Fixpoint(const Position& p, bool stopWhenAllHome) {
    ReachSets r;
    for (int s = 0; s < kSuits; ++s) {
        for (int k = 0; k < p.home[s]; ++k)
            r.home |= CardBit(MakeCard(s, k));
    }
    r.exposed = r.home;
    CardSet stockCards = 0;
    for (int k = 0; k < p.stock.count; ++k)
        stockCards |= CardBit(p.stock.cards[k]);
    const std::uint32_t drawn = p.stock.count > kDrawSize ? DrawnTops(p.stock) : 0;
    std::uint32_t lastRemovable = ~0u;
    std::uint32_t up = 0;
    // Where a card may go from where it lies, exposure aside.
    const auto hasPlace = [&r](CardId c) {
        return (r.home & CardBit(c)) || (kParents.of[c] & r.columnTop) ||
               (RankOf(c) == kKing && r.emptyColumn);
    };
    for (bool grew = true; grew;) {
        const ReachSets before = r;
        for (const Column& col : p.columns) {
            if (col.Empty()) {
                r.emptyColumn = true;
                continue;
            }
            for (int j = col.count - 1; j >= 0; --j) {
                const CardId c = col.cards[j];
                if (j == col.count - 1 || (r.leaves & CardBit(col.cards[j + 1])))
                    r.exposed |= CardBit(c);
                const bool exposed = r.exposed & CardBit(c);
                if (exposed)
                    r.columnTop |= CardBit(c);
                // A face-up card is picked up with the cards on it; going home it must be alone.
                const bool canLift = j >= col.down || exposed;
                if (canLift && ((kParents.of[c] & r.columnTop) || (RankOf(c) == kKing && r.emptyColumn) ||
                                (exposed && (r.home & CardBit(c)))))
                    r.leaves |= CardBit(c);
            }
            if (r.leaves & CardBit(col.cards[0]))
                r.emptyColumn = true;
        }
        std::uint32_t removable = 0;
        for (int k = 0; k < p.stock.count; ++k) {
            if (hasPlace(p.stock.cards[k]))
                removable |= 1u << k;
        }
        if (removable != lastRemovable) {
            up = StockReach(p.stock, removable, drawn);
            lastRemovable = removable;
        }
        for (int k = 0; k < p.stock.count; ++k) {
            const CardId c = p.stock.cards[k];
            if (!(up & (1u << k)))
                continue;
            r.exposed |= CardBit(c);
            if (removable & (1u << k))
                r.leaves |= CardBit(c);
        }
        // Waste and foundation cards become column tops by going onto one (or a king into an empty column);
        // a foundation card only once those above it have come back.
        const auto mayLand = [&r](CardId card) {
            return (kParents.of[card] & r.columnTop) || (RankOf(card) == kKing && r.emptyColumn);
        };
        for (CardSet left = r.exposed & stockCards & ~r.columnTop; left != 0; left &= left - 1) {
            const CardId card = static_cast<CardId>(std::countr_zero(left));
            if (mayLand(card))
                r.columnTop |= CardBit(card);
        }
        for (int s = 0; s < kSuits; ++s) {
            for (int k = p.home[s] - 1; k >= 0; --k) {
                const CardId card = MakeCard(s, k);
                if (!(r.columnTop & CardBit(card)) && mayLand(card))
                    r.columnTop |= CardBit(card);
                if (!(r.columnTop & CardBit(card)))
                    break;
            }
        }
        for (int s = 0; s < kSuits; ++s) {
            for (int k = p.home[s]; k < kRanks && (r.exposed & CardBit(MakeCard(s, k))); ++k)
                r.home |= CardBit(MakeCard(s, k));
        }
        if (stopWhenAllHome && r.home == kAllCards)
            break;
        grew = r.exposed != before.exposed || r.columnTop != before.columnTop || r.leaves != before.leaves ||
               r.home != before.home || r.emptyColumn != before.emptyColumn;
    }
    return r;
}

}  // namespace

ReachSets Reach(const Position& p) {
    return Fixpoint(p, false);
}

bool RelaxedLost(const Position& p) {
    return Fixpoint(p, true).home != kAllCards;
}

}  // namespace solver
