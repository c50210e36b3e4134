#include "scene/TableSnapshot.h"

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "scene/TableBuilder.h"
#include "table/Card.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/ProgressManager.h"
#include "table/Stock.h"
#include "table/Tableau.h"

namespace {

void Append(std::string& out, const Card* card) {
    out += CardCode(card->suit, card->number);
    out += card->isOpen ? "+ " : "- ";
}

}  // namespace

std::string TableSnapshot(const TableObjects& t) {
    std::string out;
    for (const Tableau* column : t.tableau) {
        out += "column: ";
        for (const Card* card : column->cardStack)
            Append(out, card);
        out += '\n';
    }
    for (const Foundation* f : t.foundations) {
        out += "foundation: ";
        for (const Card* card : f->cardStack)
            Append(out, card);
        out += '\n';
    }
    out += "stock list: ";
    for (const Card* card : t.gameController->GetGameCards())
        Append(out, card);
    out += "\nwaste: ";
    for (const Card* card : t.stock->stockStack)
        Append(out, card);
    out += "\ndeck index " + std::to_string(t.stock->deckIndex);
    // With three cards or fewer left the pile picture keeps what the last draw showed until the next
    // one (playing off the waste does not redraw it), and an undo redraws it by the count: only a
    // longer list decides the picture.
    if (t.gameController->GetGameCards().size() > 3) {
        const bool pile = t.stockPile && t.stockPile->enabled() && t.stockPile->object().activeInHierarchy();
        out += pile ? ", pile shown" : ", pile hidden";
    }
    out += ", score " + std::to_string(t.progress ? t.progress->score : 0) + '\n';
    return out;
}
