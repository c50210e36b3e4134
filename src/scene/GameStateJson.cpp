/*
 * Reads the built scene into one JSON object: piles and stock first, then counters, buttons,
 * screens, shop, solver, accounts and the remaining services. The helpers share that object and
 * add to it in turn, so the order of the calls in GameStateJson matters: some create an object
 * that later ones extend. The scene is only read, through pointers that may be null when a part
 * was not built. Such a part gives a default value, a null or no key at all, depending on the
 * field.
 */
#include "scene/GameStateJson.h"

#include <cmath>

#include "engine/app/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "player/SaveController.h"
#include "scene/AdsStateJson.h"
#include "scene/MainScene.h"
#include "scene/MoreGamesUi.h"
#include "scene/NotificationsSetup.h"
#include "scene/ScreensUi.h"
#include "scene/SolverUi.h"
#include "scene/UiStateJson.h"
#include "table/Card.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/GameStats.h"
#include "table/HintController.h"
#include "table/ProgressManager.h"
#include "table/Stock.h"
#include "table/Tableau.h"
#include "table/UndoController.h"
#include "ui/menu/SettingsMenu.h"
#include "ui/popups/AlertPopup.h"
#include "ui/popups/ConfirmationPopup.h"
#include "ui/popups/GameOptionsPopup.h"
#include "ui/popups/MoreGamesPopup.h"
#include "ui/popups/base/Popup.h"
#include "ui/state/GameManager.h"

namespace {

using nlohmann::json;

// A window point from a world point, rounded to a tenth of a pixel to keep the line short.
json ScreenPoint(const engine::Camera* camera, engine::Vec3 world, json out = json::object()) {
    // Without a camera the point is 0, 0. The fields already in `out` are kept, so a caller can
    // pass its own and get one flat object back.
    engine::Vec3 px = camera ? camera->WorldToScreen(world) : engine::Vec3{};
    // Widened to double before rounding, because a float quotient stored as JSON's double would
    // print a long tail of digits. For example 123.456 becomes 1234.56, rounds to 1235 and is
    // written as 123.5.
    out["x"] = std::round(static_cast<double>(px.x) * 10) / 10;
    out["y"] = std::round(static_cast<double>(px.y) * 10) / 10;
    return out;
}

// The card must not be null: it is dereferenced without a check.
json CardJson(const engine::Camera* camera, const Card* card) {
    return ScreenPoint(camera, card->transform().position(),
                       {{"card", CardCode(card->suit, card->number)}, {"open", card->isOpen}});
}

// What the last hint shakes: a card's code, "stock" for the stock pile, or null.
json HintTargetJson(const MainScene& m) {
    const HintController* hint = m.undoHint.hintController;
    if (!hint || !hint->hintTarget())
        return nullptr;
    // A hinted card is tested before the stock flag, so its code wins if both hold.
    if (const Card* card = hint->hintCard())
        return CardCode(card->suit, card->number);
    // A target that is neither a card nor the stock is given by its object's name.
    return hint->IsStockHinted() ? json("stock") : json(hint->hintTarget()->name());
}

// The popups on screen (shown or sliding), by name, and the alert's text while it shows.
void AddPopups(const MainScene& m, json& screens) {
    json popups = json::array();
    // The order here is the order of the names in the output. The settings popup is not listed
    // because AddAccountsState appends it.
    const std::pair<const char*, const Popup*> all[] = {{"alert", m.alert.popup},
                                                        {"confirmation", m.confirmation.popup},
                                                        {"gameOptions", m.solver.popup},
                                                        {"moreGames", m.moreGames.popup}};
    for (const auto& [name, popup] : all) {
        if (popup && popup->isVisible)
            popups.push_back(name);
    }
    screens["popups"] = std::move(popups);
    // All three conditions are needed before the label is read. A visible alert with an empty text
    // gives an empty string, while a hidden one gives null.
    const bool alertShown = m.alert.popup && m.alert.popup->isVisible && m.alert.popup->alertLabel;
    screens["alertText"] = alertShown ? json(m.alert.popup->alertLabel->text()) : json(nullptr);
}

// The keys written here are present whichever parts exist: a missing part counts as zero or false.
void AddTableUi(const MainScene& m, json& state) {
    const ProgressManager* progress = m.table.progress;
    state["coins"] = m.save ? m.save->playerData.coins : 0;
    state["score"] = progress ? progress->score : 0;
    state["undoCount"] = m.table.undoController ? m.table.undoController->undoCount() : 0;
    state["canAutoComplete"] = progress && progress->CanAutoComplete();
    state["autoCompleting"] = progress && progress->IsAutoCompleting();
    state["won"] = progress && progress->won();
    state["hintTarget"] = HintTargetJson(m);
    const engine::SceneObject* block = m.autoComplete.inputBlock;
    // This assignment replaces whatever is under "buttons", so it must run before the helpers that
    // add their own buttons there.
    state["buttons"] = {{"undo", ButtonStateJson(m.undoHint.undoButton, block)},
                        {"hint", ButtonStateJson(m.undoHint.hintButton, block)},
                        {"autoComplete", ButtonStateJson(m.autoComplete.autoCompleteButton, block)}};
}

void AddScreens(const MainScene& m, json& state) {
    // With no start screen the state gets no "screens" key, and no confirmation buttons either.
    if (!m.screens.startScreen)
        return;
    json screens = ScreensUiState(m.screens);
    for (auto& [name, button] : screens["buttons"].items())
        state["buttons"][name] = button;
    // Taken as a separate object so that the popups, the alert text and the award join the
    // screens' own fields before it is stored.
    json out = screens["screens"];
    AddPopups(m, out);
    out["award"] = WinningScreenUiState(m.award)["award"];
    if (m.confirmation.popup) {
        state["buttons"]["confirmYes"] = ButtonStateJson(m.confirmation.popup->yesButton);
        state["buttons"]["confirmNo"] = ButtonStateJson(m.confirmation.popup->noButton);
    }
    state["screens"] = std::move(out);
}

// The cloud save's fields and, with the screens, the settings popup's and the sign-in dialog's.
void AddAccountsState(const MainScene& m, json& state) {
    json accounts = AccountsState(m);
    state["cloud"] = std::move(accounts["cloud"]);
    // The same condition as in AddScreens: writing below would otherwise create a "screens" object
    // holding the account fields alone.
    if (!m.screens.startScreen)
        return;
    for (auto& [name, value] : accounts["screens"].items())
        state["screens"][name] = std::move(value);
    for (auto& [name, button] : accounts["buttons"].items())
        state["buttons"][name] = std::move(button);
    // Appends to the array AddPopups made, so "settings" comes after its names: with the alert
    // also up the list is alert, settings.
    if (m.accounts.settings.popup && m.accounts.settings.popup->isVisible)
        state["screens"]["popups"].push_back("settings");
}

// The shop's fields, its buttons joining the others.
void AddShopState(json shop, json& state) {
    // An empty shop leaves both "shop" and "store" out of the state.
    if (shop.empty())
        return;
    for (auto& [name, button] : shop["buttons"].items())
        state["buttons"][name] = button;
    state["shop"] = std::move(shop["shop"]);
    state["store"] = std::move(shop["store"]);
}

}  // namespace

json GameStateJson(engine::Runtime& /*runtime*/, const MainScene& m) {
    const TableObjects& t = m.table;
    const engine::Camera* camera = t.camera;
    json state = json::object();
    // Every state other than Playing is reported as "Idle".
    state["gameState"] = GameManager::CurrentGameState == GameState::Playing ? "Playing" : "Idle";
    state["orientation"] = m.viewport ? ToString(m.viewport->CurrentOrientation()) : "Portrait";
    state["analytics"] = AnalyticsStateJson(m.analytics);

    json tableau = json::array();
    for (const Tableau* column : t.tableau) {
        json cards = json::array();
        // A null column still adds an empty array, so an index in the output is always the
        // column's index in the table.
        if (column) {
            for (const Card* card : column->cardStack)
                cards.push_back(CardJson(camera, card));
        }
        tableau.push_back(std::move(cards));
    }
    state["tableau"] = std::move(tableau);

    json foundations = json::array();
    for (const Foundation* foundation : t.foundations) {
        // A null foundation is skipped, which shifts the later ones. Readers should therefore find
        // a foundation by its "suit", not by its index.
        if (!foundation)
            continue;
        json cards = json::array();
        for (const Card* card : foundation->cardStack)
            cards.push_back(CardCode(card->suit, card->number));
        foundations.push_back({{"suit", SuitName(foundation->suit)}, {"cards", std::move(cards)}});
    }
    state["foundations"] = std::move(foundations);

    // Without a stock both "stock" and "stockPile" are absent.
    if (const Stock* stock = t.stock) {
        json waste = json::array();
        for (const Card* card : stock->stockStack)
            waste.push_back(CardJson(camera, card));
        const std::size_t gameCards = t.gameController ? t.gameController->GetGameCards().size() : 0;
        state["stock"] = {
            {"deckIndex", stock->deckIndex}, {"gameCards", gameCards}, {"waste", std::move(waste)}};
        // With no pile picture the point falls back to the stock object's own position, and
        // "visible" is false.
        const engine::SpriteRenderer* pile = t.stockPile;
        state["stockPile"] =
            ScreenPoint(camera, pile ? pile->transform().position() : stock->transform().position(),
                        {{"visible", pile && pile->enabled() && pile->object().activeInHierarchy()}});
    }

    state["moves"] = m.undoHint.gameStats ? m.undoHint.gameStats->moves : 0;
    state["isGameRunning"] = t.gameController && t.gameController->IsGameRunning;
    AddTableUi(m, state);
    AddScreens(m, state);
    AddShopState(ShopUiState(m.shop), state);
    state["solver"] = SolverStateJson(m.solver);
    // Kept in a local because begin and end must come from the same object; two calls would give
    // iterators of two different ones.
    const json solverButtons = SolverButtonsJson(m.solver);
    for (auto it = solverButtons.begin(); it != solverButtons.end(); ++it)
        state["buttons"][it.key()] = it.value();
    // Has to follow AddScreens, whose "screens" object and popup list it extends.
    AddAccountsState(m, state);
    // Merges at the top level, so a key of the same name already in the state would be replaced.
    state.update(NotificationsState(m.notifications));
    AddMoreGamesState(m.moreGames, state);
    AddAdsState(m.ads, state);
    return state;
}
