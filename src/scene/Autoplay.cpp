/*
 * Drives the real game through simulated presses and checks it after each step. RunAutoplay finds
 * the scene, sets the options and calls Run, which loops over PlayGame: deal, choose a move,
 * perform it through the touch helpers, wait for rest, then compare the table and the balance with
 * what they should be. Choosing moves is left to a strategy object, while the steps here return
 * false once they have logged a violation, and PlayGame turns that into a broken game. The
 * expected balance and foundation count are shared state that Check advances, so it has to run
 * after each settled change to the table. Random extras come from fixed seeds, which keeps a run
 * repeatable.
 */
#include "scene/Autoplay.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "economy/WinningScreen.h"
#include "economy/shop/ShopPopup.h"
#include "economy/shop/ShopSkin.h"
#include "economy/shop/ShopSkinItem.h"
#include "engine/app/Runtime.h"
#include "engine/core/Log.h"
#include "engine/system/Preferences.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiLayer.h"
#include "player/PlayerData.h"
#include "player/SaveController.h"
#include "scene/FirstDealStarter.h"
#include "scene/MainScene.h"
#include "scene/TableInvariants.h"
#include "scene/TableSettings.h"
#include "scene/TableSnapshot.h"
#include "scene/UiStateJson.h"
#include "sdk/ads/AdPanels.h"
#include "table/Card.h"
#include "table/Foundation.h"
#include "table/GameController.h"
#include "table/GameOptions.h"
#include "table/HintController.h"
#include "table/ProgressManager.h"
#include "table/Stock.h"
#include "table/Tableau.h"
#include "table/UndoController.h"
#include "ui/menu/MenuController.h"
#include "ui/menu/StartScreen.h"
#include "ui/popups/ConfirmationPopup.h"
#include "ui/state/GameManager.h"

namespace {

// How often a move is followed by the extras a person does now and then.
constexpr double kUndoChance = 0.06;
// Each chance is rolled separately after a move, so one move can be followed by several extras. At
// 0.04, a hundred moves bring about four hints.
constexpr double kHintChance = 0.04;
constexpr double kMenuChance = 0.01;
constexpr double kShopChance = 0.008;
constexpr double kHomeChance = 0.01;

}  // namespace

// The casts to long long match %lld, since std::int64_t is plain long on some platforms. snprintf
// cuts the text at 255 characters rather than writing past the buffer.
std::string AutoplayResult::Line() const {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer,
                  "autoplay: games=%d won=%d moves=%d invariant_violations=%d frames=%lld sim_seconds=%.2f "
                  "wall_ms=%lld",
                  games, won, moves, invariantViolations, static_cast<long long>(frames), simSeconds,
                  static_cast<long long>(wallMs));
    return buffer;
}

// _screens is built on _touch, so _touch must stay declared before it in the class: members are
// initialised in declaration order. Runtime and scene are held by reference and must outlive this
// object.
Autoplay::Autoplay(engine::Runtime& runtime, const MainScene& scene)
    : _runtime(runtime), _scene(scene), _touch(runtime, scene.table), _screens(_touch) {}

namespace {

// The system's log lines during the run are written out in batches rather than one write each (a
// good part of a run's cost otherwise); all of them come out, in order, by the time the run ends.
class BatchedLog {
  public:
    BatchedLog() { engine::Log::SetBuffered(true); }
    ~BatchedLog() { engine::Log::SetBuffered(false); }
    // A copy would switch buffering off when it is destroyed, while the first object still relies
    // on it.
    BatchedLog(const BatchedLog&) = delete;
    BatchedLog& operator=(const BatchedLog&) = delete;
};

}  // namespace

// A broken game does not end the run: it counts as played but not won, and the next deal starts.
// Only the number of games or a quit request stops the loop.
AutoplayResult Autoplay::Run(int games) {
    // Declared first so that it is destroyed last: buffering stays on through the final record
    // check as well.
    const BatchedLog batchedLog;
    const auto wallStart = std::chrono::steady_clock::now();
    // The starting values are taken before the launch wait, so those frames count in the result.
    // The wait compares the absolute frame number, so a runtime already past kLaunchFrames does
    // not wait at all.
    const std::int64_t frameStart = _runtime.scene().time().frameCount();
    const double simStart = _runtime.simulatedSeconds();
    // A person looks at the game for a moment after it opens, before the first press.
    while (_runtime.scene().time().frameCount() < kLaunchFrames)
        _touch.Step();
    for (int i = 0; i < games && !_runtime.quitRequested(); ++i) {
        const GameEnd end = PlayGame();
        ++_result.games;
        if (end == GameEnd::Won)
            ++_result.won;
    }
    // Has to come before the result is returned, because a mismatch found here raises its
    // violation count.
    CheckStoredRecord();
    _result.frames = _runtime.scene().time().frameCount() - frameStart;
    _result.simSeconds = _runtime.simulatedSeconds() - simStart;
    _result.wallMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - wallStart)
            .count();
    return _result;
}

// Plays one deal to its end. The top of each pass handles what overrides a normal move, in this
// order: an ad on screen, a game already won, the offer to finish automatically. Only then is a
// move chosen, performed and checked, perhaps followed by extras. A winning move is therefore
// recognised on the next pass, which waits for the award.
Autoplay::GameEnd Autoplay::PlayGame() {
    if (!StartDeal())
        return GameEnd::Broken;
    // The baseline is taken afresh for each deal, because an award changes the balance without any
    // card moving on the foundations. Keeping the old value would make the first check fail.
    _expectedCoins = Coins();
    _countedFoundationCards = FoundationCards();
    if (!Check("the deal"))
        return GameEnd::Broken;
    const TableObjects& t = _scene.table;
    int drawsWithoutProgress = 0;
    for (int moves = 0; moves < kMaxMovesPerGame && !_runtime.quitRequested(); ++moves) {
        if (!CloseAd())
            return GameEnd::Broken;
        if (t.progress && t.progress->won())
            return AwaitAward() ? GameEnd::Won : GameEnd::Broken;
        if (t.progress && t.progress->CanAutoComplete() && _scene.autoComplete.autoCompleteButton)
            return AutoFinish() ? GameEnd::Won : GameEnd::Broken;
        // The solver strategy takes over completely when set. No move from whichever is in use
        // means the game is stuck.
        const std::optional<PlannedMove> move =
            _solverStrategy ? _solverStrategy->Choose(t) : _strategy.Choose(t);
        if (!move)
            return GameEnd::Stuck;
        if (move->kind == PlannedMove::Kind::DrawStock) {
            // Two passes through the stock (a draw shows three cards) without another move: stuck.
            const int stockCards = static_cast<int>(t.gameController->GetGameCards().size());
            // The division rounds up to the draws needed for one pass, plus one more tap per pass.
            // With 24 cards that is (26 / 3 = 8) + 1 = 9, doubled to 18, so the 19th draw in a row
            // gives up. With no cards the limit is 2.
            if (++drawsWithoutProgress > 2 * ((stockCards + 2) / 3 + 1))
                return GameEnd::Stuck;
        } else {
            // Any other move may open new possibilities, so the count of fruitless draws starts
            // over.
            drawsWithoutProgress = 0;
        }
        // Snapshot and undo count must be read before the move: the first is what an undo has to
        // restore, the second shows whether the move can be undone at all.
        const std::string before = TableSnapshot(t);
        const int recordsBefore = UndoRecords();
        Note(move->Describe());
        const bool done = Perform(*move);
        // Counted before the outcome is judged, so a refused move is included in the total.
        ++_result.moves;
        // Rest comes before judging the move, so that the position reported for a refused card is
        // its final one and not a point along its way.
        if (!_touch.Settle(kSettleFrames)) {
            Violation("the table did not come to rest after: " + move->Describe());
            return GameEnd::Broken;
        }
        if (!done) {
            // Dereferencing the card is fine here even though a draw needs none: Landed returns
            // true for a draw, so a draw never reaches this line.
            Violation("the table refused a legal move: " + move->Describe() + " (" + Where(*move->card) +
                      ")");
            return GameEnd::Broken;
        }
        if (!Check(move->Describe()))
            return GameEnd::Broken;
        // Compared before any extra is tried, so a difference is put down to the move itself.
        if (_solverStrategy && !_solverStrategy->TableAsExpected(t)) {
            Violation("the table is not the position the solver's rules give after: " + move->Describe());
            return GameEnd::Broken;
        }
        const bool won = t.progress && t.progress->won();
        // A draw with every card shown records nothing: undo would take back the move before it.
        const bool recorded = UndoRecords() > recordsBefore;
        // The order of the conditions matters: with a won game or nothing recorded, Chance is not
        // called and no random number is used up. Changing the order would shift each later choice
        // in the run.
        if (!won && recorded && Chance(kUndoChance) && !UndoAndCompare(before, *move))
            return GameEnd::Broken;
        if (!won && Chance(kHintChance) && !UseHint())
            return GameEnd::Broken;
        if (!won && Chance(kMenuChance) && !OpenAndCloseMenu())
            return GameEnd::Broken;
        if (!won && Chance(kHomeChance) && !GoHomeAndContinue())
            return GameEnd::Broken;
        if (!won && ShopChance(kShopChance) && !VisitShop())
            return GameEnd::Broken;
    }
    // Reached only at the move limit or after a quit request. A full deck on the foundations still
    // counts as won, without waiting for the award.
    return FoundationCards() == 52 ? GameEnd::Won : GameEnd::Stuck;
}

// Picks one of three ways to deal: the start screen if there is one, the scene's own deal the
// first time, otherwise a direct StartGame. All three then share the same wait for rest. The step
// list is cleared first so that a report names only steps of the current game.
bool Autoplay::StartDeal() {
    _recentSteps.clear();
    Note("deal");
    if (_solverStrategy)
        _solverStrategy->NewGame();
    // Read before the flag is cleared on the next line. The scene's own deal is considered once
    // per Autoplay object; later games without a start screen call StartGame.
    const bool scenesOwnDeal = _firstDeal && _scene.firstDeal;
    _firstDeal = false;
    if (_scene.screens.startScreen) {
        if (!DealFromStartScreen())
            return false;
    } else if (scenesOwnDeal) {
        // The scene deals by itself once the table has settled after launch.
        for (int i = 0; i < kSettleFrames && !_scene.firstDeal->dealt(); ++i)
            _touch.Step();
        if (!_scene.firstDeal->dealt()) {
            Violation("the scene did not deal after launch");
            return false;
        }
    } else {
        _scene.table.gameController->StartGame();
    }
    if (!_touch.Settle(kSettleFrames)) {
        Violation("the deal did not end");
        return false;
    }
    return true;
}

bool Autoplay::AdShown() const {
    return _scene.ads.panels && _scene.ads.panels->showing() != sdk::AdPanelKind::None;
}

// Having no ad counts as success, so callers can use this at any point without asking first.
bool Autoplay::CloseAd() {
    if (!AdShown())
        return true;
    Note("close the ad");
    // The close button comes after a countdown; a rewarded video may be closed at once.
    if (!_screens.PressUntil(
            _scene.ads.panels->closeButton(), [&] { return !AdShown(); }, kScreenFrames)) {
        Violation("the ad on screen could not be closed");
        return false;
    }
    return true;
}

// Walks from wherever the last game ended to a running deal: close an ad, return to the start
// screen if needed, pass the sign-in area, press play, confirm if a game is running, close the
// next ad and wait for the deal. Each stage waits for its visible effect before the next press.
// Requires s.startScreen to be set, which StartDeal checks before calling.
bool Autoplay::DealFromStartScreen() {
    const MenuScreens::Objects& s = _scene.screens;
    // The interstitial after a won game.
    if (!CloseAd())
        return false;
    const auto menuOpen = [&] { return s.menu && s.menu->isOpen(); };
    const auto startScreenShown = [&] { return s.startScreen->isShown(); };
    if (!startScreenShown()) {
        // A game that got stuck: back to the start screen through the menu.
        if (!_screens.PressUntil(s.menuButton, menuOpen, kScreenFrames) ||
            !_screens.PressUntil(s.homeButton, startScreenShown, kScreenFrames)) {
            Violation("the menu's home button did not bring the start screen");
            return false;
        }
    }
    const auto loginShown = [&] { return s.loginButtonsParent && s.loginButtonsParent->activeInHierarchy(); };
    // The start screen offers either the way past the sign-in area or play.
    const auto offers = [&](const engine::Button* b) { return ReadButtonState(b).interactable; };
    // Until one of the two buttons can be pressed it is not settled which path applies, so the
    // sign-in area is looked at only afterwards.
    if (!_screens.WaitFor([&] { return offers(s.guestButton) || offers(s.playButton); }, kScreenFrames)) {
        Violation("the start screen offered neither play nor the guest button");
        return false;
    }
    if (loginShown() && !_screens.PressUntil(
                            s.guestButton, [&] { return !loginShown(); }, kScreenFrames)) {
        Violation("the guest button did not pass the sign-in area");
        return false;
    }
    // Must be read before play is pressed, since it decides whether the press should lead to the
    // question or straight to a deal.
    const bool running = _scene.table.gameController->IsGameRunning;
    ConfirmationPopup* question = _scene.confirmation.popup;
    const auto dealing = [&] { return !startScreenShown() && _scene.table.gameController->IsDealing(); };
    // Play asks for an interstitial first: the deal follows once it is closed.
    const auto dealingOrAd = [&] { return dealing() || AdShown(); };
    const auto asked = [&] { return question && question->isVisible; };
    // The two lambdas have different types, so one is wrapped in std::function to give the
    // conditional a common type.
    if (!_screens.PressUntil(s.playButton, running ? std::function<bool()>(asked) : dealingOrAd,
                             kScreenFrames)) {
        Violation(running ? "play did not ask before a new deal" : "play did not start a deal");
        return false;
    }
    // The popup pointer is known to be set here: with a game running, the wait above succeeds only
    // when asked() has found it visible.
    if (running && !_screens.PressUntil(question->yesButton, dealingOrAd, kScreenFrames)) {
        Violation("yes to the new-game question did not start a deal");
        return false;
    }
    if (!CloseAd())
        return false;
    // An ad may have ended the previous wait before the deal began, so the deal itself is awaited
    // once more.
    if (!_screens.WaitFor(dealing, kScreenFrames)) {
        Violation("the deal did not start after the ad");
        return false;
    }
    return true;
}

// Turns the planned move into a gesture and reports whether the card's state shows it arrived. The
// card may still be moving then, so PlayGame settles the table afterwards.
bool Autoplay::Perform(const PlannedMove& move) {
    const TableObjects& t = _scene.table;
    // Picking the card just moved up again at once would make the two presses a double click (the card
    // would try to go home instead of moving): a person lets a moment pass.
    const bool drag =
        move.kind != PlannedMove::Kind::DoubleTapHome && move.kind != PlannedMove::Kind::DrawStock;
    // The factor 60 turns seconds into frames, and six more are a margin. The default of 0.35
    // seconds gives 21 + 6 = 27 frames.
    if (drag && move.card == _lastMoved) {
        const float gap = t.settings ? t.settings->cardParams.doubleClickDelay : 0.35f;
        _touch.Step(static_cast<int>(gap * 60) + 6);
    }
    _lastMoved = move.card;
    switch (move.kind) {
        case PlannedMove::Kind::DoubleTapHome: {
            // Earlier presses on the same card within the last second still count towards its series
            // (a press there can push the count past two, which starts it over): up to four taps, as a
            // person taps again until the card goes.
            const engine::Vec2 px = _touch.ScreenOf(_touch.GrabPoint(*move.card));
            // Landed is asked before each tap, so tapping stops as soon as the card belongs to its
            // foundation. The screen point was worked out once, before the card could move.
            for (int taps = 0; taps < 4 && !Landed(move); ++taps)
                _touch.Tap(px);
            break;
        }
        case PlannedMove::Kind::DragHome:
            _touch.DragCardTo(*move.card, move.foundation->transform().position());
            break;
        case PlannedMove::Kind::DragOntoCard:
            // Aims at the slot after the target: a target at index 4 means slot 5. An empty column
            // uses slot 0.
            _touch.DragCardTo(*move.card, move.column->GetCardPostion(move.target->tableauIndex + 1));
            break;
        case PlannedMove::Kind::DragToEmptyColumn:
            _touch.DragCardTo(*move.card, move.column->GetCardPostion(0));
            break;
        case PlannedMove::Kind::DrawStock:
            _touch.Tap(_touch.ScreenOf(t.stock->transform().position()));
            break;
    }
    return Landed(move);
}

// Judges by the card's status and links, not by its position. For a foundation or a column it must
// be the planned one, so a card that went elsewhere counts as refused.
bool Autoplay::Landed(const PlannedMove& move) const {
    const Card* card = move.card;
    switch (move.kind) {
        case PlannedMove::Kind::DoubleTapHome:
        case PlannedMove::Kind::DragHome:
            return card->cardStatus == CardStatus::Foundation && card->cardFoundation == move.foundation;
        case PlannedMove::Kind::DragOntoCard:
            return card->cardStatus == CardStatus::Tableau && card->cardBelow == move.target;
        case PlannedMove::Kind::DragToEmptyColumn:
            return card->cardStatus == CardStatus::Tableau && card->cardTableau == move.column &&
                   card->tableauIndex == 0;
        case PlannedMove::Kind::DrawStock:
            return true;  // a draw with every card shown only hides the pile; the stuck rule sees it
    }
    return false;
}

// Compares whole snapshots as text, so any difference they record fails the step, not just the
// moved card.
bool Autoplay::UndoAndCompare(const std::string& before, const PlannedMove& move) {
    Note("undo");
    const engine::SceneObject* block = _scene.autoComplete.inputBlock;
    if (!_screens.Press(_scene.undoHint.undoButton, 1, block)) {
        Violation("undo could not be pressed after: " + move.Describe());
        return false;
    }
    if (!_touch.Settle(kSettleFrames)) {
        Violation("the table did not come to rest after undoing: " + move.Describe());
        return false;
    }
    const std::string after = TableSnapshot(_scene.table);
    if (after != before) {
        Violation("undo of " + move.Describe() + " left\n" + after + "instead of\n" + before);
        return false;
    }
    // The balance must follow too: taking a card back off a foundation lowers the expected coins
    // by one.
    return Check("undo of " + move.Describe());
}

bool Autoplay::UseHint() {
    Note("hint");
    if (!_screens.Press(_scene.undoHint.hintButton, 1, _scene.autoComplete.inputBlock)) {
        Violation("hint could not be pressed");
        return false;
    }
    // A smart hint may wait for the solver's answer (bounded by the game itself): frames run until it
    // shows or gives up.
    const HintController* hint = _scene.undoHint.hintController;
    // Running out of frames is not a violation by itself; the checks below still apply. Without a
    // hint controller the loop is skipped.
    for (int i = 0; i < TableTouch::kMaxWorkerWaitFrames && hint && hint->IsHintPending(); ++i)
        _touch.Step();
    // The shaken card comes to rest where it lay when the shake ends.
    if (!_touch.Settle(kSettleFrames)) {
        Violation("the table did not come to rest after a hint");
        return false;
    }
    return Check("a hint");
}

bool Autoplay::OpenAndCloseMenu() {
    const MenuScreens::Objects& s = _scene.screens;
    // A scene without a menu has nothing to test, which is a success. Returning false would mark
    // the game as broken.
    if (!s.menu)
        return true;
    Note("menu and back key");
    if (!_screens.PressUntil(
            s.menuButton, [&] { return s.menu->isOpen(); }, kScreenFrames)) {
        Violation("the menu did not open");
        return false;
    }
    _touch.Step(30);
    _screens.BackKey();
    // The underlay keeps taking presses until it has faded out and the menu's layer is off.
    if (!_screens.WaitFor([&] { return !s.menu->isOpen() && MenuGone(); }, kScreenFrames) ||
        !_touch.Settle(kSettleFrames)) {
        Violation("the back key did not close the menu");
        return false;
    }
    return Check("the menu");
}

// Opens the shop through the menu, turns to a random page and tries at most one skin there.
// Finding no suitable skin is fine: the shop is still closed again and the table checked.
bool Autoplay::VisitShop() {
    const MenuScreens::Objects& s = _scene.screens;
    const ShopUiObjects& shop = _scene.shop;
    if (!s.menu || !shop.popup || !shop.cards || !shop.walls)
        return true;
    Note("the shop");
    if (!_screens.PressUntil(
            s.menuButton, [&] { return s.menu->isOpen(); }, kScreenFrames) ||
        !_screens.PressUntil(
            s.shopButton, [&] { return shop.popup->isVisible; }, kScreenFrames)) {
        Violation("the shop did not open from the menu");
        return false;
    }
    const bool decks = ShopChance(0.5);
    const Shop::ShopMenu page = decks ? Shop::ShopMenu::Cards : Shop::ShopMenu::Walls;
    if (!_screens.PressUntil(
            shop.tabs[static_cast<std::size_t>(page)], [&] { return shop.popup->currentMenu() == page; },
            kScreenFrames)) {
        Violation("the shop's tab did not turn the page");
        return false;
    }
    _touch.Step(40);  // the page slides in
    const ShopSkin& skins = decks ? static_cast<const ShopSkin&>(*shop.cards) : *shop.walls;
    // The first skin on the page's first rows that is owned and not in use, or for sale and paid for.
    const int coins = Coins();
    for (const auto& [item, skin] : skins.items()) {
        const bool owned = item->face() == ShopSkinItem::Face::Owned;
        const bool affordable = item->face() == ShopSkinItem::Face::Sale && skin->price <= coins;
        if ((!owned && !affordable) || !ReadButtonState(item->useButton).interactable)
            continue;
        if (!_screens.Press(item->useButton, kScreenFrames)) {
            Violation("a shop item could not be pressed");
            return false;
        }
        _touch.Step(2);
        if (item->face() != ShopSkinItem::Face::Used) {
            Violation("the pressed skin " + skin->skinName + " was not put on");
            return false;
        }
        // The balance after the press must have dropped by exactly the price: from 120 coins, a
        // skin for 50 must leave 70. An owned skin must cost nothing.
        const int paid = coins - Coins();
        if (paid != (owned ? 0 : skin->price)) {
            Violation("the skin " + skin->skinName + " cost " + std::to_string(paid) + " coins instead of " +
                      std::to_string(owned ? 0 : skin->price));
            return false;
        }
        // Without this the closing Check would report the purchase as a wrong balance, as it
        // otherwise expects only foundation changes.
        _expectedCoins -= paid;
        Note(std::string(owned ? "put on " : "bought ") + skin->skinName);
        break;
    }
    // Two back keys are needed, one for the shop and one for the menu below it. The wait between
    // them makes sure the second is not pressed while the shop is still visible.
    _screens.BackKey();
    if (!_screens.WaitFor([&] { return !shop.popup->isVisible; }, kScreenFrames)) {
        Violation("the back key did not close the shop");
        return false;
    }
    _screens.BackKey();
    if (!_screens.WaitFor([&] { return !s.menu->isOpen() && MenuGone(); }, kScreenFrames) ||
        !_touch.Settle(kSettleFrames)) {
        Violation("the back key did not close the menu after the shop");
        return false;
    }
    return Check("the shop");
}

// Leaving and continuing must not change the table, so its snapshot from before is compared with
// the one after. Both screens must be fully gone first, since a fading layer still covers the
// table.
bool Autoplay::GoHomeAndContinue() {
    const MenuScreens::Objects& s = _scene.screens;
    if (!s.menu || !s.startScreen)
        return true;
    Note("home and continue");
    const std::string before = TableSnapshot(_scene.table);
    if (!_screens.PressUntil(
            s.menuButton, [&] { return s.menu->isOpen(); }, kScreenFrames) ||
        !_screens.PressUntil(
            s.homeButton, [&] { return s.startScreen->isShown(); }, kScreenFrames) ||
        !_screens.PressUntil(
            s.continueButton, [&] { return !s.startScreen->isShown(); }, kScreenFrames) ||
        !_screens.WaitFor([&] { return StartScreenGone() && MenuGone(); }, kScreenFrames) ||
        !_touch.Settle(kSettleFrames)) {
        Violation("home and continue did not bring the game back");
        return false;
    }
    if (TableSnapshot(_scene.table) != before) {
        Violation("continue brought back another table than the one left");
        return false;
    }
    return Check("home and continue");
}

// Relies on PlayGame having found both the button and the progress manager. won() can turn true
// while cards are still flying, so the settling is left to AwaitAward.
bool Autoplay::AutoFinish() {
    Note("automatic finish");
    if (!_screens.Press(_scene.autoComplete.autoCompleteButton, kScreenFrames)) {
        Violation("the automatic finish was offered but could not be pressed");
        return false;
    }
    const ProgressManager* progress = _scene.table.progress;
    if (!_screens.WaitFor([&] { return progress->won(); }, kScreenFrames)) {
        Violation("the automatic finish did not win the game");
        return false;
    }
    return AwaitAward();
}

bool Autoplay::AwaitAward() {
    // The roulette takes seconds before it pays: the balance still shows the table's coins alone.
    const int coinsBefore = Coins();
    // The last cards are still flying home.
    if (!_touch.Settle(kSettleFrames, false)) {
        Violation("the won table did not come to rest");
        return false;
    }
    // The check has to come before the award pays: afterwards the balance holds coins that the
    // foundations do not account for. Check is next needed after the following deal, which takes a
    // new baseline.
    if (!Check("the winning move"))
        return false;
    const MenuScreens::Objects& s = _scene.screens;
    if (!s.startScreen)
        return _touch.Settle(kSettleFrames, false);  // the table alone: a won game stays on the table
    const WinningScreen* award = _scene.award.winningScreen;
    if (!_screens.WaitFor([&] { return s.startScreen->isShown() && award && !award->isRunning(); },
                          kScreenFrames)) {
        Violation("the award did not end on the start screen");
        return false;
    }
    const int paid = award ? award->drawnAmount() : 0;
    // The sum is made in 64 bits so that it cannot overflow before Balance clamps it. For example,
    // 2147483600 + 100 exceeds the 32-bit maximum and is expected to end at 2147483647.
    if (Coins() != PlayerData::Balance(std::int64_t{coinsBefore} + paid)) {
        Violation("the award paid " + std::to_string(std::int64_t{Coins()} - coinsBefore) +
                  " coins instead of " + std::to_string(paid));
        return false;
    }
    return true;
}

// Gathers all problems before reporting, so one call can add several violations. The argument only
// labels the report with the step that came before.
bool Autoplay::Check(const std::string& after) {
    std::vector<std::string> problems = CheckTableInvariants(_scene.table);
    // Between two checks the foundations only gain or only lose cards (a move, an undo, the automatic
    // finish), so one clamped step gives what the clamped card-by-card changes gave.
    const int cards = FoundationCards();
    // Each card is worth one coin. With 500 expected and 10 cards counted, 12 cards now give 502;
    // an undo back to 11 gives 501.
    _expectedCoins = PlayerData::Balance(_expectedCoins + (cards - _countedFoundationCards));
    _countedFoundationCards = cards;
    // Without a save controller Coins() is 0, so there is no balance to compare.
    if (_scene.save && Coins() != _expectedCoins) {
        problems.push_back("the balance is " + std::to_string(Coins()) + " but the foundations say " +
                           std::to_string(_expectedCoins));
    }
    for (const std::string& problem : problems)
        Violation(problem + " (after " + after + ")");
    // Setting the variable to any value, even an empty one, is enough to print the table.
    if (!problems.empty() && std::getenv("AUTOPLAY_DUMP"))
        std::cerr << TableSnapshot(_scene.table);
    return problems.empty();
}

// The number of finished games is raised only after PlayGame returns, so adding one names the game
// in progress: with two finished, the report says game 3.
void Autoplay::Violation(const std::string& problem) {
    ++_result.invariantViolations;
    std::string steps;
    for (const std::string& step : _recentSteps)
        steps += (steps.empty() ? "" : ", ") + step;
    engine::Log::Error("[Autoplay] game " + std::to_string(_result.games + 1) + ": " + problem +
                       " [last steps: " + steps + "]");
}

void Autoplay::Note(std::string step) {
    // The ninth step pushes out the oldest, so a report shows at most eight, oldest first.
    constexpr std::size_t kKept = 8;
    _recentSteps.push_back(std::move(step));
    if (_recentSteps.size() > kKept)
        _recentSteps.pop_front();
}

int Autoplay::FoundationCards() const {
    int n = 0;
    for (const Foundation* f : _scene.table.foundations)
        n += f->Count();
    return n;
}

std::string Autoplay::Where(const Card& card) const {
    const engine::Vec3 p = card.transform().position();
    char text[160];
    std::snprintf(text, sizeof text, "the card lies at %.3f, %.3f, %s, %s", static_cast<double>(p.x),
                  static_cast<double>(p.y), card.isOpen ? "face up" : "face down",
                  _runtime.tweens().IsTweening(card.object().id()) ? "moving" : "at rest");
    // Copies the text out before the same buffer is reused for the column's position. Comparing
    // both positions shows how far the card is from its place.
    std::string where = text;
    if (card.cardStatus == CardStatus::Tableau && card.cardTableau) {
        const engine::Vec3 q = card.cardTableau->GetCardPostion(card.tableauIndex);
        std::snprintf(text, sizeof text, "; its column puts it at %.3f, %.3f", static_cast<double>(q.x),
                      static_cast<double>(q.y));
        where += text;
    }
    return where;
}

bool Autoplay::MenuGone() const {
    const engine::UiLayer* layer = _scene.screens.menuCanvas;
    // A missing layer counts as gone, so waiting for it ends in scenes built without one.
    return !layer || !layer->isActiveAndEnabled();
}

bool Autoplay::StartScreenGone() const {
    const engine::UiLayer* layer = _scene.screens.startScreenCanvas;
    return !layer || !layer->isActiveAndEnabled();
}

void Autoplay::CheckStoredRecord() {
    if (!_scene.save)
        return;
    // What a restart would load: the preference file as it lies on disk once every write has landed.
    engine::Preferences& live = _runtime.preferences();
    // The flush has to come first; otherwise the file read below could lack the latest writes.
    live.Flush();
    // A second Preferences object on the same path reads the file itself, not the values the live
    // one holds in memory.
    const engine::Preferences disk(live.path());
    std::string error;
    const std::optional<PlayerData> stored =
        PlayerData::FromJson(disk.GetString(SaveController::PlayerDataKey), &error);
    if (!stored)
        Violation("the stored player record cannot be read: " + error);
    else if (stored->coins != Coins())
        Violation("the stored record holds " + std::to_string(stored->coins) + " coins, the game " +
                  std::to_string(Coins()));
}

int Autoplay::UndoRecords() const {
    // Without an undo controller the count stays 0, so no move appears recorded and undo is never
    // tried.
    return _scene.table.undoController ? _scene.table.undoController->undoCount() : 0;
}

int Autoplay::Coins() const {
    return _scene.save ? _scene.save->playerData.coins : 0;
}

bool Autoplay::Chance(double p) {
    // The draw lies from 0 up to but not including 1, so a chance of 0 never succeeds. Each call
    // advances the seeded generator, and an added or removed call changes the choices after it.
    return std::uniform_real_distribution<double>(0, 1)(_choices) < p;
}

bool Autoplay::ShopChance(double p) {
    return std::uniform_real_distribution<double>(0, 1)(_shopChoices) < p;
}

// Options are applied before Run, so they are in place for the first deal. Any strategy name other
// than "solver" leaves the simple strategy in use.
int RunAutoplay(engine::Runtime& runtime, int games) {
    const MainScene* scene = FindMainScene(runtime.scene());
    if (!scene) {
        engine::Log::Error("[Autoplay] the main scene is missing");
        return 2;
    }
    Autoplay autoplay(runtime, *scene);
    if (runtime.options().autoplayStrategy == "solver")
        autoplay.UseSolver();
    if (runtime.options().autoplayWinnableDeals && scene->solver.options)
        scene->solver.options->SetWinnableDeals(true);
    const AutoplayResult result = autoplay.Run(games);
    std::cout << result.Line() << std::endl;
    return result.invariantViolations > 0 ? 1 : 0;
}
