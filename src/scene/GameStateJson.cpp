#include "scene/GameStateJson.h"

#include <cmath>

#include "engine/app/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "scene/MainScene.h"
#include "table/Card.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/GameManager.h"
#include "table/Stock.h"
#include "table/Tableau.h"

namespace {

using nlohmann::json;

// A window point from a world point, rounded to a tenth of a pixel to keep the line short.
json ScreenPoint(const engine::Camera* camera, engine::Vec3 world, json out = json::object()) {
    engine::Vec3 px = camera ? camera->WorldToScreen(world) : engine::Vec3{};
    out["x"] = std::round(static_cast<double>(px.x) * 10) / 10;
    out["y"] = std::round(static_cast<double>(px.y) * 10) / 10;
    return out;
}

json CardJson(const engine::Camera* camera, const Card* card) {
    return ScreenPoint(camera, card->transform().position(),
                       {{"card", CardCode(card->suit, card->number)}, {"open", card->isOpen}});
}

}  // namespace

json GameStateJson(engine::Runtime& /*runtime*/, const MainScene& m) {
    const TableObjects& t = m.table;
    const engine::Camera* camera = t.camera;
    json state = json::object();
    state["gameState"] = GameManager::CurrentGameState == GameState::Playing ? "Playing" : "Idle";
    state["orientation"] = m.viewport ? ToString(m.viewport->CurrentOrientation()) : "Portrait";

    json tableau = json::array();
    for (const Tableau* column : t.tableau) {
        json cards = json::array();
        if (column) {
            for (const Card* card : column->cardStack)
                cards.push_back(CardJson(camera, card));
        }
        tableau.push_back(std::move(cards));
    }
    state["tableau"] = std::move(tableau);

    json foundations = json::array();
    for (const Foundation* foundation : t.foundations) {
        if (!foundation)
            continue;
        json cards = json::array();
        for (const Card* card : foundation->cardStack)
            cards.push_back(CardCode(card->suit, card->number));
        foundations.push_back({{"suit", SuitName(foundation->suit)}, {"cards", std::move(cards)}});
    }
    state["foundations"] = std::move(foundations);

    if (const Stock* stock = t.stock) {
        json waste = json::array();
        for (const Card* card : stock->stockStack)
            waste.push_back(CardJson(camera, card));
        const std::size_t gameCards = t.gameController ? t.gameController->GetGameCards().size() : 0;
        state["stock"] = {{"deckIndex", stock->deckIndex}, {"gameCards", gameCards}, {"waste", std::move(waste)}};
        const engine::SpriteRenderer* pile = t.stockPile;
        state["stockPile"] =
            ScreenPoint(camera, pile ? pile->transform().position() : stock->transform().position(),
                        {{"visible", pile && pile->enabled() && pile->object().activeInHierarchy()}});
    }

    // The move counter belongs to the game's statistics, which the table does not keep yet.
    state["moves"] = 0;
    state["isGameRunning"] = t.gameController && t.gameController->IsGameRunning;
    return state;
}
