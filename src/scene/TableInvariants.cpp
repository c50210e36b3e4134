/*
 * Walks the table's piles and counts, for each card, how many piles hold it, while judging the
 * card's status, links and order where it lies. The counts start at zero from the card manager's
 * deck, the pile checks raise them through one shared helper, and only after the last pile are the
 * counts, the deck size and the score judged. A broken rule adds a line of text and the walk goes
 * on, so one run can report several; only a table without its manager, controller or stock stops
 * at once.
 */
#include "scene/TableInvariants.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include "engine/physics/TriggerArea.h"
#include "scene/TableBuilder.h"
#include "table/Card.h"
#include "table/CardManager.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/ProgressManager.h"
#include "table/Stock.h"
#include "table/Tableau.h"

namespace {

std::string Name(const Card* card) {
    return card ? CardCode(card->suit, card->number) : std::string("none");
}

// Good for one Run: the counts and problems pile up in the members and are not reset.
class Checker {
  public:
    explicit Checker(const TableObjects& t) : _t(t) {}

    std::vector<std::string> Run() {
        // The steps below dereference these three, so nothing else can be judged without them.
        if (!_t.cardManager || !_t.gameController || !_t.stock) {
            Fail("the table is incomplete");
            return _problems;
        }
        for (const Card* card : _t.cardManager->GetCards())
            _holders.push_back({card, 0});
        // Sorted by address for the lookups; a card listed twice by the manager counts once, as a key.
        std::sort(_holders.begin(), _holders.end(), ByCard);
        // Every count is still 0 here, so equal pairs mean the same card, and sorting has put them
        // side by side.
        _holders.erase(std::unique(_holders.begin(), _holders.end()), _holders.end());
        int onFoundations = 0;
        for (const Foundation* f : _t.foundations) {
            CheckFoundation(*f);
            onFoundations += f->Count();
        }
        // The automatic finish plays the cards home without taking them out of their columns' lists
        // (the next deal empties the columns): once every card is home the columns are not looked at.
        if (onFoundations < 52) {
            for (std::size_t i = 0; i < _t.tableau.size(); ++i)
                CheckColumn(static_cast<int>(i), *_t.tableau[i]);
        }
        CheckStock(*_t.stock, _t.gameController->GetGameCards());
        // A count of 0 is a card lost from every pile, 2 a card left behind in one pile after
        // moving to another.
        for (const auto& [card, count] : _holders) {
            if (count != 1)
                Fail(Name(card) + " is held by " + std::to_string(count) + " piles");
        }
        // Strangers that Hold added are in this size too, so one foreign card beside a full deck
        // reports 53.
        if (_holders.size() != 52)
            Fail("the deck has " + std::to_string(_holders.size()) + " cards");
        if (_t.progress && _t.progress->score != onFoundations) {
            Fail("score " + std::to_string(_t.progress->score) + " but " + std::to_string(onFoundations) +
                 " cards on the foundations");
        }
        return _problems;
    }

  private:
    void Fail(std::string problem) { _problems.push_back(std::move(problem)); }

    // Counts one more pile for the card. An unknown card is reported once and inserted at its
    // sorted place with count 1, which keeps the list searchable and makes later sightings plain
    // increments.
    void Hold(const Card* card) {
        const auto it = std::lower_bound(_holders.begin(), _holders.end(), Holder{card, 0}, ByCard);
        if (it == _holders.end() || it->first != card) {
            Fail("a pile holds a card that is not in the deck");
            _holders.insert(it, {card, 1});
        } else {
            ++it->second;
        }
    }

    // Goes from the bottom card up, remembering the last open card. That pointer stays null
    // through the face-down cards, so the first open card is recognised as the start of the run.
    void CheckColumn(int index, const Tableau& column) {
        const auto where = [&] { return "column " + std::to_string(index); };
        if (column.cardCount != static_cast<int>(column.cardStack.size()))
            Fail(where() + " counts " + std::to_string(column.cardCount) + " cards but holds " +
                 std::to_string(column.cardStack.size()));
        const bool empty = column.cardStack.empty();
        // The column's own trigger must be on exactly while the column is empty.
        if (column.columnTrigger && column.columnTrigger->enabled() != empty)
            Fail(where() +
                 (empty ? " is empty but cannot take a king" : " holds cards but its spot is open"));
        const Card* previousOpen = nullptr;
        for (std::size_t k = 0; k < column.cardStack.size(); ++k) {
            const Card* card = column.cardStack[k];
            Hold(card);
            const auto what = [&] { return Name(card) + " in " + where(); };
            if (card->cardStatus != CardStatus::Tableau || card->cardTableau != &column)
                Fail(what() + " does not know its column");
            if (card->tableauIndex != static_cast<int>(k))
                Fail(what() + " has index " + std::to_string(card->tableauIndex) + " at height " +
                     std::to_string(k));
            // Face-down cards take no part in the links, and skipping the rest leaves the run's
            // memory untouched.
            if (!card->isOpen) {
                if (previousOpen)
                    Fail(what() + " lies face down on an open card");
                if (card->cardOnTop || card->cardBelow)
                    Fail(what() + " is face down but linked");
                continue;
            }
            if (!previousOpen) {
                // The run's first card may rest on a face-down one, but its link downwards must
                // still be null.
                if (card->cardBelow)
                    Fail(what() + " starts its run but lies on " + Name(card->cardBelow));
            } else {
                if (card->cardBelow != previousOpen || previousOpen->cardOnTop != card)
                    Fail(what() + " is not linked to " + Name(previousOpen) + " under it");
                // Numbers fall by one going up the column: a red card numbered 4 fits on a black
                // one numbered 5, since 4 + 1 = 5.
                if (card->IsRed() == previousOpen->IsRed() || card->number + 1 != previousOpen->number)
                    Fail(what() + " does not fit on " + Name(previousOpen));
            }
            previousOpen = card;
        }
        if (!empty) {
            const Card* top = column.cardStack.back();
            if (!top->isOpen)
                Fail("the top of " + where() + " is face down");
            // The loop compares links only between neighbours, so a link left dangling above the
            // last card has to be caught here.
            if (top->cardOnTop)
                Fail("the top of " + where() + " carries " + Name(top->cardOnTop));
        }
    }

    void CheckFoundation(const Foundation& f) {
        const auto where = [&] { return std::string("the ") + SuitName(f.suit) + " foundation"; };
        for (std::size_t k = 0; k < f.cardStack.size(); ++k) {
            const Card* card = f.cardStack[k];
            Hold(card);
            const auto what = [&] { return Name(card) + " on " + where(); };
            // Numbers start at 0, so the ace lies at height 0 and the king, number 12, at height
            // 12.
            if (card->suit != f.suit || card->number != static_cast<int>(k))
                Fail(what() + " is out of order at height " + std::to_string(k));
            if (card->cardStatus != CardStatus::Foundation || card->cardFoundation != &f)
                Fail(what() + " does not know its foundation");
            if (card->cardOnTop || card->cardBelow)
                Fail(what() + " is linked");
            // Open must be true for the last card alone: with three cards, k = 2 gives 2 + 1 = 3
            // and expects open, while k = 0 and 1 expect closed.
            if (card->isOpen != (k + 1 == f.cardStack.size()))
                Fail(what() +
                     (card->isOpen ? " is playable under another card" : " is the top but not playable"));
        }
    }

    // Only the stock list is counted as a pile. The waste cards are in that list as well, so
    // holding them again would give each a count of 2; they are looked up in it instead.
    void CheckStock(const Stock& stock, const std::vector<Card*>& gameCards) {
        for (const Card* card : gameCards) {
            Hold(card);
            if (card->cardStatus != CardStatus::Stock && card->cardStatus != CardStatus::Deck)
                Fail(Name(card) + " is in the stock list but not in the stock");
        }
        if (stock.stockStack.size() > 3)
            Fail("the waste shows " + std::to_string(stock.stockStack.size()) + " cards");
        for (std::size_t k = 0; k < stock.stockStack.size(); ++k) {
            const Card* card = stock.stockStack[k];
            const auto what = [&] { return Name(card) + " on the waste"; };
            if (std::find(gameCards.begin(), gameCards.end(), card) == gameCards.end())
                Fail(what() + " is missing from the stock list");
            if (card->cardStatus != CardStatus::Stock || card->cardStock != &stock)
                Fail(what() + " does not know the stock");
            if (card->isOpen != (k + 1 == stock.stockStack.size()))
                Fail(what() +
                     (card->isOpen ? " is playable under another card" : " is the top but not playable"));
        }
    }

    const TableObjects& _t;
    // Every card of the deck and the number of piles holding it, by address.
    using Holder = std::pair<const Card*, int>;
    // Compares addresses only, so a lookup with count 0 finds a card whatever its count is.
    // std::less orders unrelated pointers consistently, which a bare < does not promise.
    static bool ByCard(const Holder& a, const Holder& b) {
        return std::less<const Card*>()(a.first, b.first);
    }
    std::vector<Holder> _holders;
    std::vector<std::string> _problems;
};

}  // namespace

std::vector<std::string> CheckTableInvariants(const TableObjects& table) {
    return Checker(table).Run();
}
