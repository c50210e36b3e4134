/*
 * Picks the next move for automatic play from the table as it stands. Choose asks the private
 * methods in a fixed order and returns the first move found, with a stock draw as the last resort.
 * Those methods share the helpers at the top, which hold the rules on where a card may go. A
 * PlannedMove holds plain pointers into the table, so it fits only the state it was chosen from.
 */
#include "scene/AutoplayStrategy.h"

#include "scene/TableBuilder.h"
#include "table/Card.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/Stock.h"
#include "table/Tableau.h"

namespace {

// The first foundation of the card's suit settles it: when that one refuses the card, the result
// is null.
Foundation* FoundationFor(const TableObjects& t, const Card* card) {
    for (Foundation* f : t.foundations) {
        if (f->suit == card->suit)
            return f->CanAdd(card) ? f : nullptr;
    }
    return nullptr;
}

// A null `onto` never fits. A black card numbered 4 fits an open red card numbered 5 that has
// nothing on it.
bool Fits(const Card* card, const Card* onto) {
    return onto && onto->isOpen && !onto->cardOnTop && onto->IsRed() != card->IsRed() &&
           onto->number == card->number + 1;
}

// Where a card (heading a run from `from`) can be put in another column: a fitting top card, or an
// empty column for a king.
std::optional<PlannedMove> PlaceInColumns(const TableObjects& t, Card* card, const Tableau* from) {
    for (Tableau* column : t.tableau) {
        if (column == from)
            continue;
        if (Card* top = column->TopCard(); Fits(card, top))
            return PlannedMove{PlannedMove::Kind::DragOntoCard, card, top, column, nullptr};
    }
    // Numbers start at 0, so 12 is a king; nothing is numbered 13, so the loop above can't have
    // placed it.
    if (card->number == 12) {
        for (Tableau* column : t.tableau) {
            if (column != from && column->cardStack.empty())
                return PlannedMove{PlannedMove::Kind::DragToEmptyColumn, card, nullptr, column, nullptr};
        }
    }
    return std::nullopt;
}

Card* WasteTop(const TableObjects& t) {
    const auto& waste = t.stock->stockStack;
    return waste.empty() || !waste.back()->isOpen ? nullptr : waste.back();
}

}  // namespace

std::string PlannedMove::Describe() const {
    const auto name = [](const Card* c) { return c ? CardCode(c->suit, c->number) : std::string("?"); };
    switch (kind) {
        case Kind::DoubleTapHome:
            return "double-tap " + name(card) + " home";
        case Kind::DragHome:
            return "drag " + name(card) + " home";
        case Kind::DragOntoCard:
            return "drag " + name(card) + " onto " + name(target);
        case Kind::DragToEmptyColumn:
            return "drag " + name(card) + " to column " + std::to_string(column ? column->index : -1);
        case Kind::DrawStock:
            return "draw";
    }
    return "?";
}

std::optional<PlannedMove> AutoplayStrategy::Choose(const TableObjects& t) const {
    if (auto move = HomeMove(t, true))
        return move;
    if (auto move = WasteMove(t))
        return move;
    if (auto move = UncoveringMove(t))
        return move;
    if (auto move = HomeMove(t, false))
        return move;
    if (t.gameController->GetGameCards().empty())
        return std::nullopt;
    return PlannedMove{PlannedMove::Kind::DrawStock, nullptr, nullptr, nullptr, nullptr};
}

std::optional<PlannedMove> AutoplayStrategy::HomeMove(const TableObjects& t, bool safeOnly) const {
    // Safe: no card still in play could want to lie on it (both lower cards of the other colour are
    // home), or sending it home turns a face-down card up.
    const auto safe = [&](const Card* card) {
        // A red card numbered 5 passes once both black foundations hold at least 5 cards, numbers
        // 0 to 4, as only a black 4 could lie on it. An ace, numbered 0, passes at once.
        for (const Foundation* f : t.foundations) {
            const bool otherColour = IsRedSuit(f->suit) != card->IsRed();
            if (otherColour && f->Count() < card->number)
                return false;
        }
        return true;
    };
    for (Tableau* column : t.tableau) {
        Card* top = column->TopCard();
        if (!top || !top->isOpen)
            continue;
        // The size test must come first: with a single card, size() - 2 would wrap round to a huge
        // index.
        const bool uncovers =
            column->cardStack.size() > 1 && !column->cardStack[column->cardStack.size() - 2]->isOpen;
        if (safeOnly && !uncovers && !safe(top))
            continue;
        if (Foundation* f = FoundationFor(t, top))
            return PlannedMove{PlannedMove::Kind::DoubleTapHome, top, nullptr, nullptr, f};
    }
    // Taking the waste top uncovers no column card, so with safeOnly set the `safe` test alone
    // decides.
    if (Card* waste = WasteTop(t); waste && (!safeOnly || safe(waste))) {
        if (Foundation* f = FoundationFor(t, waste))
            return PlannedMove{PlannedMove::Kind::DragHome, waste, nullptr, nullptr, f};
    }
    return std::nullopt;
}

std::optional<PlannedMove> AutoplayStrategy::UncoveringMove(const TableObjects& t) const {
    // The column with the most face-down cards first: those are the hardest to dig out.
    std::optional<PlannedMove> best;
    std::size_t bestHidden = 0;
    for (Tableau* column : t.tableau) {
        const auto& stack = column->cardStack;
        // The lowest open card, with a face-down card under it.
        std::size_t k = 0;
        while (k < stack.size() && !stack[k]->isOpen)
            ++k;
        // k is both the index of the lowest open card and the count of hidden cards under it. Zero
        // is skipped, so a king already at the base of a column isn't moved between empty columns.
        // On a tie the earlier column stays.
        if (k == 0 || k == stack.size() || k <= bestHidden)
            continue;
        // bestHidden rises only when a place was found, so a deeper column whose run fits nowhere
        // doesn't shut out a shallower one.
        if (auto move = PlaceInColumns(t, stack[k], column)) {
            best = move;
            bestHidden = k;
        }
    }
    return best;
}

std::optional<PlannedMove> AutoplayStrategy::WasteMove(const TableObjects& t) const {
    if (Card* waste = WasteTop(t))
        return PlaceInColumns(t, waste, nullptr);
    return std::nullopt;
}
