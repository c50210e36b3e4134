#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

// A position of the game with every card known, packed small enough to copy at every node of a search.
// Cards are numbered suit * 13 + rank with the table's suit order (spades, hearts, diamonds, clubs) and
// rank 0 the ace to 12 the king.
namespace solver {

using CardId = std::uint8_t;
constexpr int kColumns = 7;
constexpr int kSuits = 4;
constexpr int kRanks = 13;
constexpr int kDeck = 52;
constexpr int kMaxColumnCards = 20;  // six face-down cards under a whole suit, with room to spare
constexpr int kMaxStockCards = 24;
constexpr int kDrawSize = 3;

constexpr int SuitOf(CardId c) {
    return c / kRanks;
}
constexpr int RankOf(CardId c) {
    return c % kRanks;
}
constexpr bool IsRedSuit(int suit) {
    return suit == 1 || suit == 2;
}
constexpr bool IsRed(CardId c) {
    return IsRedSuit(SuitOf(c));
}
constexpr CardId MakeCard(int suit, int rank) {
    return static_cast<CardId>(suit * kRanks + rank);
}
// `card` may lie on `onto` in a column: the other colour, one rank lower.
constexpr bool FitsOn(CardId card, CardId onto) {
    return IsRed(card) != IsRed(onto) && RankOf(onto) == RankOf(card) + 1;
}

// "As", "Td", "Kc": rank letter then suit letter.
std::string CardText(CardId c);
std::optional<CardId> ParseCard(const std::string& text);

struct Column {
    std::array<CardId, kMaxColumnCards> cards{};  // bottom first
    std::uint8_t count = 0;
    std::uint8_t down = 0;  // the lowest `down` cards are face down
    std::uint64_t hash = 0;

    CardId Top() const { return cards[count - 1]; }
    bool Empty() const { return count == 0; }
};

// A card the draws alone bring to the top of the waste: its place in the stock's list and the draws it
// takes from the state the pile is in.
struct DrawnTop {
    std::uint8_t place;
    std::uint8_t draws;
};

// The stock as the table runs it: one ordered list of the stock and waste cards and an index of the next
// card to draw. The `shown` cards on the waste are the ones just before the index (going round the list),
// the last of them playable. A draw shows the next three, or the rest of the list when fewer are left
// before its end; with fewer than three cards in all it shows them all; with three or fewer cards, all of
// them shown, it does nothing. Taking the playable card removes it from the list and steps the index back;
// when that empties the waste, the next cards are drawn at once.
struct StockPile {
    std::array<CardId, kMaxStockCards> cards{};
    std::uint8_t count = 0;
    std::uint8_t index = 0;
    std::uint8_t shown = 0;
    std::uint64_t hash = 0;  // of the cards in the list, kept up by `Take` (`Position::RehashAll` sets it)

    bool CanDraw() const { return count > 0 && !(count <= kDrawSize && count == shown); }
    void Draw();
    // The playable waste card, if any.
    std::optional<CardId> Top() const;
    // Removes the playable card (there must be one), drawing by itself when the waste becomes empty.
    CardId Take();
    // The index and the shown count in one number below 128.
    int DrawState() const { return index * (kDrawSize + 1) + shown; }
    // The places in the list of the cards that draws alone bring to the top of the waste (the top now
    // included), as bits.
    std::uint32_t DrawnTops() const;
    // The same cards in the order the draws bring them up (the top now first, with no draw).
    std::span<const DrawnTop> DrawSequence() const;
};

struct Position {
    std::array<Column, kColumns> columns{};
    std::array<std::uint8_t, kSuits> home{};  // cards on each suit's foundation
    StockPile stock;

    bool Won() const;
    // Every column card face up and the stock empty: the rest goes home without a choice.
    bool Decided() const;
    int FaceDownCount() const;
    // The card count checks: 52 distinct cards in all, none above its foundation, columns within size.
    bool Valid(std::string* why = nullptr) const;
    std::uint64_t Key() const;
    // The key of everything but the stock's draw state.
    std::uint64_t LayoutKey() const;
    // `Key()` from the layout's key as `LayoutKey` gives it.
    std::uint64_t KeyWithLayout(std::uint64_t layoutKey) const;
    // Takes `n` cards off the top of column `c`, turning up the card they uncover; puts `n` cards on it.
    // Both keep the column's hash up to date without going over the column again.
    void TakeFromColumn(int c, int n);
    void PutOnColumn(int c, const CardId* cards, int n);
    void RehashColumn(int c);
    void RehashAll();
    bool operator==(const Position& o) const;
};

// Whether draws alone lead a stock of `count` cards from draw state `from` to draw state `to` (each
// index * 4 + shown; a state leads to itself).
bool DrawsLead(int count, int from, int to);

// The deal of the table: column i gets i + 1 cards (only the top face up), the other 24 make the stock
// in order, and the first draw is made. `order` lists the column cards column by column, bottom up,
// then the stock cards in draw order.
Position DealPosition(const std::array<CardId, kDeck>& order);

// A readable multi-line form (and its parser, for tests): "F: 0 0 0 0" cards home per suit (S H D C);
// "C0: 4s 9h | 8c" face-down cards before the bar; "S: 2h 7d Kc i=2 n=1" the stock list, index, shown.
std::string ToText(const Position& p);
std::optional<Position> ParsePosition(const std::string& text, std::string* why = nullptr);

}  // namespace solver
