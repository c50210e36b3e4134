/*
 * Chooses moves by solving the current position and walking the resulting line, with a simple
 * strategy to fall back on. Choose looks for the table among those already passed, solves again if
 * the table has left the line, then turns the next move into a gesture and records the position
 * that should follow. TableAsExpected compares that prediction with the real table, so it belongs
 * after the gesture is done and before the next Choose.
 */
#include "scene/SolverStrategy.h"

#include "scene/TableBuilder.h"
#include "table/SolverTable.h"

std::optional<PlannedMove> SolverStrategy::Planned(const TableObjects& t, const solver::Move& move) {
    using Kind = PlannedMove::Kind;
    if (move.kind == solver::Move::Kind::Draw)
        return PlannedMove{Kind::DrawStock, nullptr, nullptr, nullptr, nullptr};
    const auto touch = SolverTable::Resolve(*t.gameController, move);
    if (!touch)
        return std::nullopt;
    if (touch->foundation) {
        const Kind kind = move.from == solver::kWaste ? Kind::DragHome : Kind::DoubleTapHome;
        return PlannedMove{kind, touch->card, nullptr, nullptr, touch->foundation};
    }
    if (touch->target)
        return PlannedMove{Kind::DragOntoCard, touch->card, touch->target, touch->column, nullptr};
    return PlannedMove{Kind::DragToEmptyColumn, touch->card, nullptr, touch->column, nullptr};
}

bool SolverStrategy::TableAsExpected(const TableObjects& t) const {
    if (!_following || !_expected)
        return true;
    const std::optional<solver::Position> now = SolverTable::Read(*t.gameController);
    return now && *now == *_expected;
}

std::optional<PlannedMove> SolverStrategy::Choose(const TableObjects& t) {
    _following = false;
    const std::optional<solver::Position> now = SolverTable::Read(*t.gameController);
    if (!now || _gaveUp)
        return _fallback.Choose(t);
    // The call whose search ended undecided falls back as well. The next twelve readable tables
    // then count _cooling from 12 down to 0, and the one after that may search again.
    if (_cooling > 0) {
        --_cooling;
        return _fallback.Choose(t);
    }
    // An undo takes the table back to a position met earlier on the line: the line goes on from there.
    if (!(_expected && *_expected == *now)) {
        // Goes from the newest table back. With three moves made, an undo to the second table
        // matches k = 1: _next becomes 1 and one passed table stays, so there is still one for
        // each move made.
        for (std::size_t k = _passed.size(); k-- > 0;) {
            if (_passed[k] == *now) {
                _next = k;
                _passed.resize(k);
                _expected = now;
                break;
            }
        }
    }
    if (!_expected || !(*_expected == *now) || _next >= _line.size()) {
        ++_solves;
        solver::Limits limits = _limits;
        // By default the first search of a deal gets 1,500,000 nodes and later ones 300,000. The
        // lower bound of 1 keeps a budget under 5 from becoming 0.
        if (!_firstSolve)
            limits.maxNodes = std::max<std::uint64_t>(limits.maxNodes / 5, 1);
        solver::Result r = _solver.Solve(*now, limits);
        if (_firstSolve && r.verdict == solver::Verdict::Winnable)
            ++_dealsProved;
        _firstSolve = false;
        _line = r.verdict == solver::Verdict::Winnable ? std::move(r.line) : std::vector<solver::Move>{};
        _next = 0;
        _passed.clear();
        // A lost position stays lost whatever follows. An undecided one is tried again a few moves later,
        // with a smaller budget: with fewer cards face down a position is much easier to decide.
        _gaveUp = r.verdict == solver::Verdict::Lost;
        if (r.verdict == solver::Verdict::Undecided)
            _cooling = kMovesBeforeRetry;
        _expected = now;
    }
    if (_next >= _line.size()) {
        _expected.reset();
        return _fallback.Choose(t);
    }
    const solver::Move move = _line[_next];
    std::optional<PlannedMove> planned = Planned(t, move);
    // The move is tried on a copy, and must fit both the table's objects and the solver's rules
    // before the history or the counters change.
    solver::Position after = *now;
    if (!planned || !solver::ApplyMove(after, move)) {
        _expected.reset();
        return _fallback.Choose(t);
    }
    _passed.push_back(*now);
    ++_next;
    ++_lineMoves;
    _following = true;
    _expected = after;
    return planned;
}
