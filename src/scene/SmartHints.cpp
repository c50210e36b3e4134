/*
 * Answers the hint button from the solver's verdict by putting one callback on the hint
 * controller. The first call notes the table and a deadline, later calls compare the table with
 * the noted one, and each call ends in one of four answers: Shown, Classic, Dropped or Pending. A
 * changed verdict also runs UpdatePendingHint. The callbacks hold references to the controllers,
 * the options and the watch, which must outlive them.
 */
#include "scene/SmartHints.h"

#include <chrono>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "solver/Solver.h"
#include "table/GameController.h"
#include "table/GameOptions.h"
#include "table/HintController.h"
#include "table/SolverTable.h"
#include "table/Stock.h"
#include "table/WinWatch.h"
#include "ui/audio/AudioManager.h"
#include "ui/popups/AlertPopup.h"

namespace {

using Answer = HintController::SmartHint;
using Clock = std::chrono::steady_clock;

// The hint asked for and not shown yet: the table it was asked for, and until when it waits.
struct PendingHint {
    // Empty until a first call stores a table. Later calls dereference it unchecked, so a call
    // with first set has to come before them.
    std::optional<solver::Position> table;
    Clock::time_point until;
};

// Shows the watch's answer for the table; Classic when it has none to show (undecided, or a move that
// does not fit the table).
Answer ShowAnswer(HintController& hint, GameController& gc, const WinWatch& watch, AlertPopup* alert) {
    if (watch.verdict() == solver::Verdict::Lost) {
        engine::Log::Info("No winning move from here");
        if (alert)
            alert->ShowAlertTerm("Game/NoWinningMove");
        return Answer::Shown;
    }
    const auto move = watch.nextMove();
    if (!move)
        return Answer::Classic;
    if (move->kind == solver::Move::Kind::Draw) {
        if (!gc.stock || !gc.stock->stockSprite)
            return Answer::Classic;
        hint.DoHint(gc.stock->stockSprite->object());
    } else {
        const auto touch = SolverTable::Resolve(gc, *move);
        if (!touch)
            return Answer::Classic;
        hint.DoHint(touch->card);
    }
    // Reached only when there is an object to shake, so a Classic answer never comes with this
    // sound or event.
    AudioManager::PlayOneShot(hint.hintSFX);
    hint.OnHintUsed.Invoke();
    return Answer::Shown;
}

}  // namespace

void WireSmartHints(HintController& hint, GameController& gc, GameOptions& options, WinWatch& watch,
                    AlertPopup* alert) {
    // Shared ownership lets the question outlive this function and keeps copies of the callback on
    // the same one.
    auto pending = std::make_shared<PendingHint>();
    hint.smartHint = [&hint, &gc, &options, &watch, alert, pending](bool first) {
        // Switching the option off during a wait drops the waiting hint; a new press gets the
        // classic one.
        if (!options.smartHints())
            return first ? Answer::Classic : Answer::Dropped;
        const std::optional<solver::Position> now = SolverTable::Read(gc);
        if (first) {
            if (!now || !watch.Ask())
                return Answer::Classic;
            pending->table = now;
            pending->until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                std::chrono::duration<double>(kSmartHintWaitSeconds));
        } else if (!now || !(*now == *pending->table)) {
            engine::Log::Info("Smart hint: the table changed before the answer came; no hint");
            return Answer::Dropped;
        }
        // A verdict counts only if it was reached for this very table, otherwise the hint could
        // show a move of an earlier position. The test precedes the deadline, so an answer found
        // on the last call is still shown.
        if (watch.verdict() && watch.watched() == now)
            return ShowAnswer(hint, gc, watch, alert);
        if (Clock::now() >= pending->until) {
            engine::Log::Info("Smart hint: no answer in time; the classic hint");
            return Answer::Classic;
        }
        if (first)
            engine::Log::Info("Smart hint: waiting for the solver's answer");
        return Answer::Pending;
    };
    // The answer shows in the frame it arrives, whichever object the frame updates first.
    watch.OnVerdictChanged.Subscribe([&hint] { hint.UpdatePendingHint(); });
}
