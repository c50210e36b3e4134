/*
 * Translates the live table into the solver's terms and back. Read, Fingerprint and ReadDeal walk
 * the columns, then the game controller's card list; the first two also cover the foundations and
 * the waste. Resolve goes the other way and finds the table objects behind a solver move. Cards
 * are matched by the id IdOf builds from suit and number, and nothing here changes the table.
 */
#include "table/SolverTable.h"

#include "table/Card.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/Stock.h"
#include "table/Tableau.h"

namespace SolverTable {

// The suit's enum value is passed on as a plain number, so the table's suit order and the solver's
// have to agree.
solver::CardId IdOf(const Card& card) {
    return solver::MakeCard(static_cast<int>(card.suit), card.number);
}

std::optional<solver::Position> Read(const GameController& gc) {
    if (gc.IsDealing() || !gc.stock)
        return std::nullopt;
    solver::Position p;
    for (int c = 0; c < solver::kColumns; ++c) {
        const Tableau* column = gc.tableau[static_cast<std::size_t>(c)];
        if (!column)
            return std::nullopt;
        solver::Column& col = p.columns[static_cast<std::size_t>(c)];
        // Checked before the copy below, which writes into the column's fixed-size array without a
        // bound of its own.
        if (column->cardStack.size() > static_cast<std::size_t>(solver::kMaxColumnCards))
            return std::nullopt;
        // Face-down cards may only form the bottom part of a column, so `down` alone tells which
        // cards are hidden.
        bool open = false;
        for (const Card* card : column->cardStack) {
            if (card->isOpen)
                open = true;
            else if (open)
                return std::nullopt;  // a face-down card above an open one
            else
                ++col.down;
            col.cards[col.count++] = IdOf(*card);
        }
    }
    for (const Foundation* f : gc.foundations) {
        if (!f)
            return std::nullopt;
        // The card at place i must be number i of the foundation's own suit, counting from 0. That
        // is why the pile's height is all the position needs to store.
        for (std::size_t i = 0; i < f->cardStack.size(); ++i) {
            const Card* card = f->cardStack[i];
            if (card->suit != f->suit || card->number != static_cast<int>(i))
                return std::nullopt;
        }
        p.home[static_cast<std::size_t>(f->suit)] = static_cast<std::uint8_t>(f->cardStack.size());
    }
    const std::vector<Card*>& list = gc.GetGameCards();
    const Stock& stock = *gc.stock;
    if (list.size() > static_cast<std::size_t>(solver::kMaxStockCards) ||
        stock.stockStack.size() > static_cast<std::size_t>(solver::kDrawSize))
        return std::nullopt;
    for (const Card* card : list)
        p.stock.cards[p.stock.count++] = IdOf(*card);
    const int n = p.stock.count;
    // An empty list or an index outside it reads as 0, the start of the pile.
    p.stock.index =
        static_cast<std::uint8_t>(n > 0 && stock.deckIndex >= 0 && stock.deckIndex < n ? stock.deckIndex : 0);
    p.stock.shown = static_cast<std::uint8_t>(stock.stockStack.size());
    // The shown cards must be the ones just before the index, the playable one last.
    for (int i = 0; i < p.stock.shown; ++i) {
        // With n = 10 and index 6, a waste of three must show list places 5, 4 and 3 from the top
        // down. At index 0 the count wraps to the end: (0 + 20 - 1) % 10 = 9.
        const Card* shown = stock.stockStack[stock.stockStack.size() - 1 - static_cast<std::size_t>(i)];
        if (IdOf(*shown) != p.stock.cards[static_cast<std::size_t>((p.stock.index + 2 * n - 1 - i) % n)])
            return std::nullopt;
    }
    // The fields were filled in directly, so the hashes are computed only once all of them are in
    // place.
    p.RehashAll();
    if (!p.Valid())
        return std::nullopt;
    return p;
}

namespace {

// A card as Read sees it: suit, number and (in a column) whether it lies face up.
std::uint64_t CardPrint(const Card& card) {
    // Number 5 of suit 2, face up, gives 5 << 32 | 2 << 1 | 1. A number that isn't negative leaves
    // bit 63 clear, so a card can't pass for a marked entry.
    return std::uint64_t{static_cast<std::uint32_t>(card.number)} << 32 |
           std::uint64_t{static_cast<std::uint32_t>(card.suit)} << 1 | (card.isOpen ? 1u : 0u);
}

// Every list is written after its size, so two equal fingerprints split into the same parts and hold
// the same values; a missing column or foundation ends the fingerprint with an entry no size can take.
constexpr std::uint64_t kMarker = std::uint64_t{1} << 63;
constexpr std::uint64_t kMissing = ~std::uint64_t{0};

// Returns the place after the last entry written; the caller must have made room for one entry
// more than there are cards.
std::uint64_t* PrintCards(const std::vector<Card*>& cards, std::uint64_t* out) {
    *out++ = kMarker | cards.size();
    for (const Card* card : cards)
        *out++ = CardPrint(*card);
    return out;
}

}  // namespace

void Fingerprint(const GameController& gc, std::vector<std::uint64_t>& out) {
    const std::uint64_t state = kMarker | (gc.IsDealing() ? 1u : 0u) | (gc.stock ? 2u : 0u);
    // Read gives nothing in both cases whatever the cards are, so the state entry alone is enough.
    if (gc.IsDealing() || !gc.stock) {
        out.assign(1, state);
        return;
    }
    // Sized first, then written in place: it is taken every frame.
    std::size_t size = 1;
    for (const Tableau* column : gc.tableau)
        size += column ? 1 + column->cardStack.size() : 1;
    // Two entries besides the cards, the suit and the pile size; a missing foundation takes one.
    for (const Foundation* f : gc.foundations)
        size += f ? 2 + f->cardStack.size() : 1;
    size += 1 + gc.GetGameCards().size() + 1 + 1 + gc.stock->stockStack.size();
    out.resize(size);
    std::uint64_t* at = out.data();
    *at++ = state;
    // Cuts off the entries sized for but not written, or leftovers would make equal tables differ.
    // With columns of one and two cards and the third missing, 1 + 2 + 3 + 1 = 7 entries remain.
    const auto missing = [&] {
        *at++ = kMissing;
        out.resize(static_cast<std::size_t>(at - out.data()));
    };
    for (const Tableau* column : gc.tableau) {
        if (!column)
            return missing();
        at = PrintCards(column->cardStack, at);
    }
    for (const Foundation* f : gc.foundations) {
        if (!f)
            return missing();
        *at++ = kMarker | static_cast<std::uint32_t>(f->suit);
        at = PrintCards(f->cardStack, at);
    }
    at = PrintCards(gc.GetGameCards(), at);
    *at++ = kMarker | static_cast<std::uint32_t>(gc.stock->deckIndex);
    PrintCards(gc.stock->stockStack, at);
}

// Doesn't ask whether a deal is running or which cards are open, since it is meant for cards still
// on their way.
std::optional<solver::Position> ReadDeal(const GameController& gc) {
    std::array<solver::CardId, solver::kDeck> order{};
    std::size_t next = 0;
    for (int c = 0; c < solver::kColumns; ++c) {
        const Tableau* column = gc.tableau[static_cast<std::size_t>(c)];
        // Column c must hold exactly c + 1 cards, so a table already played on is usually turned
        // down here.
        if (!column || column->cardStack.size() != static_cast<std::size_t>(c + 1))
            return std::nullopt;
        for (const Card* card : column->cardStack)
            order[next++] = IdOf(*card);
    }
    const std::vector<Card*>& list = gc.GetGameCards();
    // The list has to supply exactly what the columns left over, which fills `order` without
    // running past its end.
    if (list.size() != static_cast<std::size_t>(solver::kDeck) - next)
        return std::nullopt;
    for (const Card* card : list)
        order[next++] = IdOf(*card);
    solver::Position p = solver::DealPosition(order);
    if (!p.Valid())
        return std::nullopt;
    return p;
}

std::optional<Touch> Resolve(const GameController& gc, const solver::Move& move) {
    Touch t;
    // A draw names no card, so the empty Touch is a valid answer, unlike nullopt.
    if (move.kind == solver::Move::Kind::Draw)
        return t;
    const auto sameCard = [&](const Card* c) { return c && IdOf(*c) == move.card; };
    if (move.from == solver::kWaste) {
        // Only the last waste card can be played; the ones beneath it don't count as a match.
        if (!gc.stock || gc.stock->stockStack.empty() || !sameCard(gc.stock->stockStack.back()))
            return std::nullopt;
        t.card = gc.stock->stockStack.back();
    } else if (move.from == solver::kHome) {
        for (Foundation* f : gc.foundations) {
            if (f && sameCard(f->TopCard()))
                t.card = f->TopCard();
        }
    } else if (move.from >= 0 && move.from < solver::kColumns) {
        // The whole column is searched because a run may start below the top card, but a face-down
        // match is refused.
        for (Card* c : gc.tableau[static_cast<std::size_t>(move.from)]->cardStack) {
            if (sameCard(c) && c->isOpen)
                t.card = c;
        }
    }
    if (!t.card)
        return std::nullopt;
    if (move.to == solver::kHome) {
        // The foundation is found by the card's suit, as the move itself only says that it goes
        // home.
        for (Foundation* f : gc.foundations) {
            if (f && f->suit == t.card->suit)
                t.foundation = f;
        }
        return t.foundation ? std::optional<Touch>(t) : std::nullopt;
    }
    if (move.to < 0 || move.to >= solver::kColumns)
        return std::nullopt;
    t.column = gc.tableau[static_cast<std::size_t>(move.to)];
    // Whether the card may lie on this target isn't checked here; only the moved card's place was.
    t.target = t.column->TopCard();
    return t;
}

}  // namespace SolverTable
