/*
 * Carries out draws and card moves on a packed position, keeps a hash beside the cards, and deals,
 * checks, prints and parses positions. Dealing and parsing write the card arrays directly and then
 * call RehashAll. From there Take, TakeFromColumn and PutOnColumn adjust the stored hashes by xor,
 * and LayoutKey and Key combine those hashes without reading a card. Code that changes cards or
 * face-down counts in another way must rehash before it asks for a key. Questions about what draws
 * alone can do are answered from tables filled on first use and shared by every position.
 */
#include "solver/Position.h"

#include <algorithm>
#include <charconv>
#include <sstream>

namespace solver {

namespace {

constexpr std::uint64_t SplitMix(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Random words for every (height, card) of a column, every face-down count, and every stock card, index
// and shown count. A column's hash does not depend on which column it is, so positions that differ only
// in the order of the columns share one key.
struct Zobrist {
    std::array<std::array<std::uint64_t, kDeck>, kMaxColumnCards> columnCard{};
    std::array<std::uint64_t, kMaxColumnCards + 1> down{};
    std::array<std::uint64_t, kDeck> stockCard{};
    std::array<std::uint64_t, kMaxStockCards + 1> index{};
    std::array<std::uint64_t, kDrawSize + 1> shown{};

    // The seed is fixed, so keys repeat from run to run. One generator state runs through the five
    // tables in turn, so resizing or reordering them changes the words of those that follow.
    Zobrist() {
        std::uint64_t s = 0x5EED5017A17Eull;
        for (auto& row : columnCard)
            for (auto& z : row)
                z = SplitMix(s);
        for (auto& z : down)
            z = SplitMix(s);
        for (auto& z : stockCard)
            z = SplitMix(s);
        for (auto& z : index)
            z = SplitMix(s);
        for (auto& z : shown)
            z = SplitMix(s);
    }
};

// The table is built on the first call, so static objects elsewhere can hash during their own
// initialisation.
const Zobrist& Z() {
    static const Zobrist z;
    return z;
}

constexpr std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 33;
    x *= 0xFF51AFD7ED558CCDull;
    x ^= x >> 33;
    x *= 0xC4CEB9FE1A85EC53ull;
    return x ^ (x >> 33);
}

constexpr const char* kRankLetters = "A23456789TJQK";
constexpr const char* kSuitLetters = "shdc";

}  // namespace

std::string CardText(CardId c) {
    if (c >= kDeck)
        return "??";
    return {kRankLetters[RankOf(c)], kSuitLetters[SuitOf(c)]};
}

// The letters are case-sensitive. "Td" finds T at 9 and d at 2, giving 2 * 13 + 9 = 35. The
// searches are limited to 13 and 4 characters, so a null character in the text does not match the
// terminator of the letter lists.
std::optional<CardId> ParseCard(const std::string& text) {
    if (text.size() != 2)
        return std::nullopt;
    const char* r = std::char_traits<char>::find(kRankLetters, kRanks, text[0]);
    const char* s = std::char_traits<char>::find(kSuitLetters, kSuits, text[1]);
    if (!r || !s)
        return std::nullopt;
    return MakeCard(static_cast<int>(s - kSuitLetters), static_cast<int>(r - kRankLetters));
}

void StockPile::Draw() {
    if (index >= count)
        index = 0;
    if (count < kDrawSize) {
        // All of them, going round from the index, which ends where it started.
        shown = count;
        return;
    }
    // The index wraps to 0 on reaching the end, which keeps it below the count. With 23 cards and
    // the index at 21, two cards are shown and the index becomes 0; the next draw shows three and
    // sets it to 3.
    const int n = std::min<int>(count - index, kDrawSize);
    index = static_cast<std::uint8_t>(index + n == count ? 0 : index + n);
    shown = static_cast<std::uint8_t>(n);
}

std::optional<CardId> StockPile::Top() const {
    if (shown == 0 || count == 0)
        return std::nullopt;
    // Index 0 means the waste ends at the end of the list: with 24 cards the top is then place 23.
    return cards[(index + count - 1) % count];
}

// Starting from 24 cards with index 3 and three shown, three calls remove places 2, 1 and 0. The
// index is then 0 with nothing shown, so the third call draws and leaves 21 cards, index 3 and
// three shown.
CardId StockPile::Take() {
    const int at = (index + count - 1) % count;
    const CardId card = cards[at];
    hash ^= Z().stockCard[card];
    // Closing the gap keeps the remaining cards in order; LayoutKey relies on this when it leaves
    // the order out of the key.
    std::copy(cards.begin() + at + 1, cards.begin() + count, cards.begin() + at);
    --count;
    // At index 0 the card taken was the last of the list, so the index stays 0 and the new last
    // card becomes the top.
    index = static_cast<std::uint8_t>(index > 0 ? index - 1 : 0);
    --shown;
    if (shown == 0 && CanDraw())
        Draw();
    return card;
}

namespace {

// What the draws alone do from a state of the pile: which states they pass and which places of the list
// they show on top. It depends on the number of cards, the index and the shown count only, so it is
// worked out once for every state.
struct DrawWalk {
    // One bit for each DrawState passed, the starting state included. The highest state is 23 * 4
    // + 3 = 95, so two words hold them.
    std::uint64_t path[2] = {0, 0};
    std::uint32_t tops = 0;
    std::uint8_t steps = 0;
    // A walk passes each state once: to the end of the list, then once round it, fewer than 24 states.
    std::array<DrawnTop, 2 * kMaxStockCards> sequence{};
};

// Draws on its own copy of the pile until a state comes round again or no draw is possible. A
// place can be recorded twice, because states that differ in the shown count may share a top. With
// 5 cards, index 2 and one shown, the walk records places 1, 4, 2 and 4 after 0, 1, 2 and 3 draws.
DrawWalk WalkDraws(StockPile s) {
    DrawWalk walk;
    for (int draws = 0;; ++draws) {
        const int state = s.DrawState();
        if ((walk.path[state / 64] >> (state % 64)) & 1u)
            return walk;
        walk.path[state / 64] |= std::uint64_t{1} << (state % 64);
        if (s.shown > 0 && s.count > 0) {
            const int place = (s.index + s.count - 1) % s.count;
            walk.tops |= 1u << place;
            walk.sequence[walk.steps++] = {static_cast<std::uint8_t>(place),
                                           static_cast<std::uint8_t>(draws)};
        }
        if (!s.CanDraw())
            return walk;
        s.Draw();
    }
}

using DrawWalks =
    std::array<std::array<std::array<DrawWalk, kDrawSize + 1>, kMaxStockCards + 1>, kMaxStockCards + 1>;

const DrawWalks& Walks() {
    static const DrawWalks walks = [] {
        DrawWalks w{};
        for (int count = 0; count <= kMaxStockCards; ++count) {
            // An empty stock still gets its entry at index 0. Entries with an index at or past the
            // count, or more cards shown than the pile holds, stay blank, so lookups need a valid
            // state.
            for (int index = 0; index < std::max(count, 1); ++index) {
                for (int shown = 0; shown <= std::min(count, kDrawSize); ++shown) {
                    // The cards themselves are left unset, since the walk reads only the three
                    // counts.
                    StockPile s;
                    s.count = static_cast<std::uint8_t>(count);
                    s.index = static_cast<std::uint8_t>(index);
                    s.shown = static_cast<std::uint8_t>(shown);
                    w[count][index][shown] = WalkDraws(s);
                }
            }
        }
        return w;
    }();
    return walks;
}

const DrawWalk& WalkOf(const StockPile& s) {
    return Walks()[s.count][s.index][s.shown];
}

// The states each walk passes, apart from the rest of the walk: the table of met positions asks this
// at every lookup, and this table is small enough to stay in the cache.
using DrawPaths = std::array<std::array<std::array<std::uint64_t, 2>, 128>, kMaxStockCards + 1>;

const DrawPaths& Paths() {
    static const DrawPaths paths = [] {
        DrawPaths p{};
        for (int count = 0; count <= kMaxStockCards; ++count)
            for (int index = 0; index < std::max(count, 1); ++index)
                for (int shown = 0; shown <= std::min(count, kDrawSize); ++shown) {
                    const DrawWalk& walk = Walks()[count][index][shown];
                    // The slot must be numbered as DrawState numbers it, because DrawsLead looks
                    // it up with that number.
                    p[count][index * (kDrawSize + 1) + shown] = {walk.path[0], walk.path[1]};
                }
        return p;
    }();
    return paths;
}

}  // namespace

// The relation is one-way. With 5 cards, state 9 (index 2, one shown) leads to 15 (index 3, three
// shown), but from 15 the draws only alternate between 2 and 15.
bool DrawsLead(int count, int from, int to) {
    if (from == to)
        return true;
    return (Paths()[count][from][to / 64] >> (to % 64)) & 1u;
}

std::uint32_t StockPile::DrawnTops() const {
    return WalkOf(*this).tops;
}

// The span points into the shared table, so it outlives changes to the pile but goes on describing
// the state at the time of the call.
std::span<const DrawnTop> StockPile::DrawSequence() const {
    const DrawWalk& walk = WalkOf(*this);
    return {walk.sequence.data(), walk.steps};
}

bool Position::Won() const {
    return std::all_of(home.begin(), home.end(), [](int h) { return h == kRanks; });
}

bool Position::Decided() const {
    // The stock's count includes the waste cards, so this asks for an empty waste as well.
    return stock.count == 0 && FaceDownCount() == 0;
}

int Position::FaceDownCount() const {
    int n = 0;
    for (const Column& c : columns)
        n += c.down;
    return n;
}

// Range checks come before the loops that depend on them: a count or card number out of range
// would index past the arrays. `why` is written only on failure.
bool Position::Valid(std::string* why) const {
    const auto fail = [&](const std::string& text) {
        if (why)
            *why = text;
        return false;
    };
    std::array<int, kDeck> seen{};
    for (int s = 0; s < kSuits; ++s) {
        if (home[s] > kRanks)
            return fail("a foundation above the king");
        for (int r = 0; r < home[s]; ++r)
            ++seen[MakeCard(s, r)];
    }
    for (const Column& c : columns) {
        if (c.count > kMaxColumnCards || c.down > c.count || (c.count > 0 && c.down == c.count))
            return fail("a column with a face-down top or too many cards");
        for (int i = 0; i < c.count; ++i) {
            if (c.cards[i] >= kDeck)
                return fail("an unknown card");
            ++seen[c.cards[i]];
        }
    }
    if (stock.count > kMaxStockCards || stock.shown > std::min<int>(stock.count, kDrawSize) ||
        (stock.count > 0 && stock.index >= stock.count))
        return fail("a stock index or waste out of range");
    for (int i = 0; i < stock.count; ++i) {
        if (stock.cards[i] >= kDeck)
            return fail("an unknown card");
        ++seen[stock.cards[i]];
    }
    // Exactly one sighting of each card rules out both duplicates and missing cards, whichever
    // place they were counted in.
    for (int card = 0; card < kDeck; ++card) {
        if (seen[card] != 1)
            return fail("card " + CardText(static_cast<CardId>(card)) + " appears " +
                        std::to_string(seen[card]) + " times");
    }
    return true;
}

void Position::RehashColumn(int c) {
    Column& col = columns[c];
    std::uint64_t h = Z().down[col.down];
    for (int i = 0; i < col.count; ++i)
        h ^= Z().columnCard[i][col.cards[i]];
    col.hash = h;
}

// The cards taken must be face up. Their words are removed while the old count still gives their
// heights, and the face-down word is swapped around the change. A column of 4 with 3 down that
// loses one card becomes 3 with 2 down. An emptied column then has 0 down, so empty columns hash
// alike. The card values stay in the array above the new count.
void Position::TakeFromColumn(int c, int n) {
    Column& col = columns[c];
    std::uint64_t h = col.hash ^ Z().down[col.down];
    for (int i = col.count - n; i < col.count; ++i)
        h ^= Z().columnCard[i][col.cards[i]];
    col.count = static_cast<std::uint8_t>(col.count - n);
    if (col.count > 0 && col.down >= col.count)
        col.down = static_cast<std::uint8_t>(col.count - 1);
    col.hash = h ^ Z().down[col.down];
}

// `cards[0]` lands lowest. There is no bounds check, so the caller must keep the column within
// kMaxColumnCards. The cards arrive face up, which leaves the face-down word as it is.
void Position::PutOnColumn(int c, const CardId* cards, int n) {
    Column& col = columns[c];
    for (int i = 0; i < n; ++i) {
        col.hash ^= Z().columnCard[col.count][cards[i]];
        col.cards[col.count++] = cards[i];
    }
}

void Position::RehashAll() {
    for (int c = 0; c < kColumns; ++c)
        RehashColumn(c);
    stock.hash = 0;
    for (int i = 0; i < stock.count; ++i)
        stock.hash ^= Z().stockCard[stock.cards[i]];
}

std::uint64_t Position::LayoutKey() const {
    // The foundations follow from the cards still in play, and the order of the stock's list from the
    // cards in it (cards only ever leave it), so neither needs words of its own.
    std::uint64_t key = 0;
    // A sum ignores the order of the columns but still counts equal ones, whereas with xor two
    // empty columns would cancel out. Mixing each hash first matters too: raw hashes joined by xor
    // would not change when two columns traded cards at the same height.
    for (const Column& c : columns)
        key += Mix(c.hash);
    // An empty stock hashes to 0, which Mix would return as 0; the added constant avoids that.
    return key ^ Mix(stock.hash + 0x2545F4914F6CDD1Dull);
}

std::uint64_t Position::Key() const {
    return KeyWithLayout(LayoutKey());
}

// Lets a caller compute the layout's part once and combine it with several draw states of the same
// layout.
std::uint64_t Position::KeyWithLayout(std::uint64_t layoutKey) const {
    return layoutKey ^ Mix(Z().index[stock.index] ^ Z().shown[stock.shown]);
}

// Columns are compared in place, so two positions with swapped columns share a key and still
// differ here. Only cards below each count are compared, as the arrays may hold leftovers above
// it.
bool Position::operator==(const Position& o) const {
    if (home != o.home || stock.count != o.stock.count || stock.index != o.stock.index ||
        stock.shown != o.stock.shown ||
        !std::equal(stock.cards.begin(), stock.cards.begin() + stock.count, o.stock.cards.begin()))
        return false;
    for (int c = 0; c < kColumns; ++c) {
        const Column& a = columns[c];
        const Column& b = o.columns[c];
        if (a.count != b.count || a.down != b.down ||
            !std::equal(a.cards.begin(), a.cards.begin() + a.count, b.cards.begin()))
            return false;
    }
    return true;
}

Position DealPosition(const std::array<CardId, kDeck>& order) {
    Position p;
    int next = 0;
    for (int c = 0; c < kColumns; ++c) {
        Column& col = p.columns[c];
        for (int i = 0; i <= c; ++i)
            col.cards[col.count++] = order[next++];
        col.down = static_cast<std::uint8_t>(c);
    }
    while (next < kDeck)
        p.stock.cards[p.stock.count++] = order[next++];
    // Shows three cards, so the first playable waste card is `order[30]`, the third of the 24
    // stock cards.
    p.stock.Draw();
    p.RehashAll();
    return p;
}

std::string ToText(const Position& p) {
    std::ostringstream out;
    out << "F:";
    // The count is widened to int because a std::uint8_t would be printed as a character.
    for (int h : p.home)
        out << ' ' << h;
    out << '\n';
    for (int c = 0; c < kColumns; ++c) {
        const Column& col = p.columns[c];
        out << 'C' << c << ':';
        for (int i = 0; i < col.count; ++i) {
            // No bar is written when nothing is face down; the parser reads a missing bar as 0.
            if (i == col.down && col.down > 0)
                out << " |";
            out << ' ' << CardText(col.cards[i]);
        }
        out << '\n';
    }
    out << "S:";
    for (int i = 0; i < p.stock.count; ++i)
        out << ' ' << CardText(p.stock.cards[i]);
    out << " i=" << int(p.stock.index) << " n=" << int(p.stock.shown) << '\n';
    return out.str();
}

// Lines may come in any order, blank ones are skipped, and a pile without a line stays empty.
// Returns no position on the first error, with the reason in `why` when given.
std::optional<Position> ParsePosition(const std::string& text, std::string* why) {
    const auto fail = [&](const std::string& reason) -> std::optional<Position> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    Position p;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string head;
        if (!(words >> head))
            continue;
        if (head == "F:") {
            for (auto& h : p.home) {
                int v = 0;
                if (!(words >> v) || v < 0 || v > kRanks)
                    return fail("bad foundation line: " + line);
                h = static_cast<std::uint8_t>(v);
            }
        } else if (head.size() == 3 && head[0] == 'C' && head[2] == ':' && head[1] >= '0' && head[1] < '7') {
            Column& col = p.columns[head[1] - '0'];
            std::string word;
            bool bar = false;
            while (words >> word) {
                if (word == "|") {
                    // The bar marks the cards read so far as face down: "4s 9h | 8c" gives 2 down
                    // out of 3.
                    col.down = col.count;
                    bar = true;
                    continue;
                }
                const auto card = ParseCard(word);
                if (!card || col.count >= kMaxColumnCards)
                    return fail("bad column card: " + word);
                col.cards[col.count++] = *card;
            }
            if (!bar)
                col.down = 0;
        } else if (head == "S:") {
            std::string word;
            while (words >> word) {
                if (word.rfind("i=", 0) == 0 || word.rfind("n=", 0) == 0) {
                    int v = -1;
                    const char* end = word.data() + word.size();
                    const auto [ptr, ec] = std::from_chars(word.data() + 2, end, v);
                    // Requiring the number to end with the word rejects text such as "i=2x". The
                    // index can be compared with the stock's count only once the whole list is
                    // read, so Valid does that at the end.
                    if (ec != std::errc() || ptr != end || v < 0 || v > kMaxStockCards)
                        return fail("bad stock number: " + word);
                    (word[0] == 'i' ? p.stock.index : p.stock.shown) = static_cast<std::uint8_t>(v);
                } else {
                    const auto card = ParseCard(word);
                    if (!card || p.stock.count >= kMaxStockCards)
                        return fail("bad stock card: " + word);
                    p.stock.cards[p.stock.count++] = *card;
                }
            }
        } else {
            return fail("unknown line: " + line);
        }
    }
    // The limits checked while parsing already keep heights and face-down counts within the hash
    // tables, so hashing can come before Valid.
    p.RehashAll();
    std::string invalid;
    if (!p.Valid(&invalid))
        return fail(invalid);
    return p;
}

}  // namespace solver
