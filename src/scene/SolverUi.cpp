/*
 * Adds the solver's objects to the scene, joins them to a table that already exists, and reports
 * their state as JSON. BuildSolverUi puts the switches, the watch and the deal source on one
 * object, then wires the smart hints and builds the banner and the optional popup, which take
 * pointers to those components. The two JSON functions only read the SolverUiObjects it returns.
 */
#include "scene/SolverUi.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/system/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "scene/MainScene.h"
#include "scene/PopupViews.h"
#include "scene/SmartHints.h"
#include "scene/UiStateJson.h"
#include "solver/Solver.h"
#include "table/GameController.h"
#include "table/GameOptions.h"
#include "table/HintController.h"
#include "table/SolverTable.h"
#include "table/SpriteLayers.h"
#include "table/WinWatch.h"
#include "table/WinnableDeals.h"
#include "ui/helpers/Localize.h"
#include "ui/helpers/TermFallback.h"
#include "ui/popups/AlertPopup.h"
#include "ui/popups/GameOptionsPopup.h"
#include "ui/popups/LostBanner.h"

namespace {

// The banner and the options popup share the MenuOverlay layer, so these two numbers settle their
// order between them.
constexpr int kBannerOrder = 40;
constexpr int kOptionsOrder = 120;
// The keys have to match the terms used by the builders below and by the smart hint's alert. With
// no localization system in the scene nothing is added and the build goes on.
void AddTerms(engine::Scene& scene) {
    auto* localization = scene.GetSystem<engine::Localization>();
    if (!localization)
        return;
    GameLocalization::AddMissingEnglish(*localization,
                                        {
                                            {"Game/Title", "Game"},
                                            {"Game/WinnableDeals", "Winnable deals only"},
                                            {"Game/SmartHints", "Smart hints"},
                                            {"Game/NoWinCheck", "No win from here"},
                                            {"Game/NoWinBanner", "No win from here"},
                                            {"Game/Rewind", "Rewind"},
                                            {"Game/NoWinningMove", "No winning move from here"},
                                        });
}

// Returns the banner and hands its button out through rewind, because the caller reports the
// button's state separately. The watch is kept by address and must live as long as the banner.
LostBanner& BuildBanner(engine::Scene& scene, WinWatch& watch, engine::Button*& rewind) {
    PopupViews::FrameOptions o;
    o.name = "LostBanner";
    o.sortingLayer = SpriteLayers::MenuOverlay;
    o.sortingOrder = kBannerOrder;
    // Bottom left, in the row of the hint and undo buttons: no card lies there in either orientation.
    o.panelSize = {640, 150};
    o.panelAnchor = {0, 0};
    o.panelPosition = {350, 110};
    o.landscapeScale = 1;
    PopupViews::PopupFrame f = PopupViews::BuildFrame(scene, o);
    f.popup->SetAnchors({0, 0}, {1, 1});  // it does not slide: the layer shows and hides it
    // Only the button takes touches: a card dragged under the banner is still the table's.
    if (auto* panelImage = f.panel->object().GetComponent<engine::Image>())
        panelImage->raycastTarget = false;
    f.content->Stretch(24, 24, 24, 24);
    engine::SceneObject& textObject = scene.CreateObject("LostBanner/Text", &f.content->object());
    auto& textRect = textObject.AddComponent<engine::UiRect>();
    textRect.SetAnchors({0, 0}, {0.6f, 1});
    auto& text = textObject.AddComponent<engine::Text>();
    text.SetFontSize(32);
    text.SetBold(true);
    text.SetColor(PopupViews::kInk);
    text.raycastTarget = false;
    textObject.AddComponent<GameLocalization::Localize>().term = "Game/NoWinBanner";
    // The offset of -105 is half the width of 210, so a button placed by its centre ends flush
    // with the right edge of the content, while the text stops at 0.6 of the width.
    rewind = &PopupViews::BuildButton(scene, f.content->object(), "Game/Rewind", PopupViews::kNeutralColor,
                                      {210, 90}, {1, 0.5f}, {-105, 0});
    auto& banner = f.root->AddComponent<LostBanner>();
    banner.watch = &watch;
    banner.canvas = f.canvas;
    banner.rewindButton = rewind;
    return banner;
}

// Builds the frame and its four buttons and gives the popup their addresses. The popup also keeps
// a pointer to the options, so both have to live equally long.
GameOptionsPopup& BuildOptionsPopup(engine::Scene& scene, const MainScene& m, GameOptions& options) {
    PopupViews::FrameOptions o;
    o.name = "GameOptionsPopup";
    o.sortingLayer = SpriteLayers::MenuOverlay;
    o.sortingOrder = kOptionsOrder;
    o.panelSize = {880, 700};
    o.titleTerm = "Game/Title";
    PopupViews::PopupFrame f = PopupViews::BuildFrame(scene, o);
    engine::SceneObject& content = f.content->object();
    auto& popup = f.root->AddComponent<GameOptionsPopup>();
    popup.animParams = m.popupParams;
    popup.popup = f.popup;
    popup.popupCanvas = f.canvas;
    popup.options = &options;
    // The three switches sit at -70, -200 and -330: steps of 130 with a height of 110 leave a gap
    // of 20 between neighbours.
    const engine::Vec2 size{760, 110};
    popup.winnableDealsButton =
        &PopupViews::BuildButton(scene, content, "Game/WinnableDeals", 0xFFFFFFFF, size, {0.5f, 1}, {0, -70});
    popup.smartHintsButton =
        &PopupViews::BuildButton(scene, content, "Game/SmartHints", 0xFFFFFFFF, size, {0.5f, 1}, {0, -200});
    popup.noWinCheckButton =
        &PopupViews::BuildButton(scene, content, "Game/NoWinCheck", 0xFFFFFFFF, size, {0.5f, 1}, {0, -330});
    popup.closeButton = &PopupViews::BuildButton(scene, content, "Popup/Close", PopupViews::kNeutralColor,
                                                 {360, 100}, {0.5f, 0}, {0, 60});
    return popup;
}

}  // namespace

// Needs a finished table in m, since the game controller is dereferenced without a test; the hint
// controller may be null. The options come first because the watch, the deals, the hints and the
// popup all take their address, and the watch comes before the hints and the banner for the same
// reason.
SolverUiObjects BuildSolverUi(engine::Scene& scene, MainScene& m, bool withPopup) {
    AddTerms(scene);
    SolverUiObjects o;
    engine::SceneObject& root = scene.CreateObject("Solver");
    o.options = &root.AddComponent<GameOptions>();
    o.watch = &root.AddComponent<WinWatch>();
    o.watch->gameController = m.table.gameController;
    o.watch->undoController = m.table.undoController;
    o.watch->options = o.options;
    o.deals = &root.AddComponent<WinnableDeals>();
    o.deals->gameController = m.table.gameController;
    o.deals->options = o.options;
    o.deals->maxShuffles = kWinnableDealShuffles;
    // Captures the component's pointer by value. Capturing o by reference would leave the callback
    // with a local that is gone after the return.
    m.table.gameController->dealSource = [deals = o.deals](const DealDraws& now) { return deals->Take(now); };
    o.hint = m.undoHint.hintController;
    // Without a hint controller there is nothing to wire and the other solver objects work as
    // before. The alert may be null: a lost position then gives no message.
    if (o.hint)
        WireSmartHints(*o.hint, *m.table.gameController, *o.options, *o.watch, m.alert.popup);
    o.banner = &BuildBanner(scene, *o.watch, o.rewindButton);
    // When this is skipped o.popup stays null, and SolverButtonsJson leaves the popup's buttons
    // out.
    if (withPopup)
        o.popup = &BuildOptionsPopup(scene, m, *o.options);
    return o;
}

namespace {

// The two special piles are tested first; any other number is taken as a column index, so 3 gives
// "column3".
std::string PileName(int pile) {
    if (pile == solver::kWaste)
        return "waste";
    if (pile == solver::kHome)
        return "foundation";
    return "column" + std::to_string(pile);
}

}  // namespace

// Writes the same top-level keys whatever is absent: with all pointers null the verdict is
// "undecided", the next move null, the switches and flags false and the rewind steps 0. A reader
// can rely on the keys being there.
nlohmann::json SolverStateJson(const SolverUiObjects& o) {
    nlohmann::json j;
    const WinWatch* w = o.watch;
    j["verdict"] = w ? WinWatch::VerdictName(w->verdict()) : "undecided";
    // Set before the watch is asked, so the key exists even when there is no next move.
    j["nextMove"] = nullptr;
    if (w) {
        if (const auto move = w->nextMove()) {
            // A draw is told apart first because it is reported with fixed pile names and a null
            // card. In both branches nlohmann::json turns the list into an object because each
            // entry is a pair starting with a string.
            if (move->kind == solver::Move::Kind::Draw)
                j["nextMove"] = {{"from", "stock"}, {"to", "waste"}, {"card", nullptr}};
            else
                j["nextMove"] = {{"from", PileName(move->from)},
                                 {"to", PileName(move->to)},
                                 {"card", solver::CardText(move->card)}};
        }
    }
    j["hintPending"] = o.hint && o.hint->IsHintPending();
    j["dealPending"] = o.deals && o.deals->gameController && o.deals->gameController->IsDealPending();
    j["lostBanner"] = {{"visible", o.banner && o.banner->shown()}, {"rewindSteps", w ? w->rewindSteps() : 0}};
    j["winnableDeals"] = o.options && o.options->winnableDeals();
    j["smartHints"] = o.options && o.options->smartHints();
    j["noWinCheck"] = o.options && o.options->noWinCheck();
    return j;
}

// Unlike in SolverStateJson, the set of keys varies: the four options keys appear only when the
// popup was built, so a reader must cope without them.
nlohmann::json SolverButtonsJson(const SolverUiObjects& o) {
    nlohmann::json j;
    j["rewind"] = ButtonStateJson(o.rewindButton);
    if (o.popup) {
        j["optionsWinnableDeals"] = ButtonStateJson(o.popup->winnableDealsButton);
        j["optionsSmartHints"] = ButtonStateJson(o.popup->smartHintsButton);
        j["optionsNoWinCheck"] = ButtonStateJson(o.popup->noWinCheckButton);
        j["optionsClose"] = ButtonStateJson(o.popup->closeButton);
    }
    return j;
}
