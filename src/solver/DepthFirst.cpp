/*
 * Runs a depth-first search on an explicit stack instead of by recursion, so Run can return in the
 * middle and continue later. Each frame owns a slice of the shared candidate list, and the slices
 * lie in the same order as the frames, so only the top frame may add or drop moves. A child stays
 * on the stack only if it is new to the table and not lost in the relaxed game. No path is stored
 * on the way; a win replays the stack from the start.
 */
#include "solver/DepthFirst.h"

#include "solver/Reach.h"

namespace solver {

// Plays the finishing moves on a copy and answers true only if they really win. A position already
// won leaves finish untouched.
bool WonFrom(const Position& p, std::vector<Move>* finish) {
    if (p.Won())
        return true;
    if (!p.Decided())
        return false;
    std::vector<Move> moves = FinishMoves(p);
    Position q = p;
    for (const Move& m : moves)
        ApplyMove(q, m);
    if (!q.Won())
        return false;
    if (finish)
        *finish = std::move(moves);
    return true;
}

DepthFirst::DepthFirst(const Position& start, Pruning pruning, VisitedSet& visited,
                       std::uint32_t orderVariant, RelaxedAnswers* answers)
    : _start(start), _pruning(pruning), _visited(&visited), _orderVariant(orderVariant), _answers(answers) {
    Frame& root = _stack.emplace_back(start);
    // Children pass through AutoHome inside Make, so the root must too, or its key would not match
    // the same position reached again.
    AutoHome(root.position, nullptr);
    Meet(root.position, KeyOf(root.position));
    Expand(root);
}

std::uint64_t DepthFirst::KeyOf(const Position& p) const {
    return _pruning.drawDominance ? p.LayoutKey() : p.Key();
}

bool DepthFirst::Meet(const Position& p, std::uint64_t key) {
    const int state = DrawStateOf(p);
    const int count = _pruning.drawDominance ? p.stock.count : 0;
    if (!_visited->Insert(key, state, count))
        return false;
    // Looked up only for positions new to this search: the slot of the claims is then met once.
    if (_claims) {
        // Only positions marked done are skipped; one merely claimed by another search is still
        // searched here.
        if (_claims->Done(key, state, count))
            return false;
        _claims->Insert(key, state, count);
    }
    return true;
}

void DepthFirst::ClaimIn(VisitedSet* claims) {
    _claims = claims;
}

void DepthFirst::MarkDone() {
    _marksDone = true;
}

// Frames already on the stack stay and are not checked again; the table applies to children made
// from now on, and MarkDone marks go there too.
void DepthFirst::MeetOnlyIn(VisitedSet& table) {
    _visited = &table;
    _claims = nullptr;
}

bool DepthFirst::RelaxedLostAt(const Position& p, std::uint64_t key) {
    if (!_answers)
        return RelaxedLost(p);
    // The shared answers go by layout key, which key already is under draw dominance.
    return _answers->Lost(p, _pruning.drawDominance ? key : p.LayoutKey());
}

void DepthFirst::Expand(Frame& f) {
    f.first = _candidates.size();
    GenerateMoves(f.position, _orderVariant, _candidates);
    // Insertion sort: a few dozen moves, best first, ties in the order they were found.
    for (std::size_t i = f.first + 1; i < _candidates.size(); ++i) {
        const Candidate c = _candidates[i];
        std::size_t j = i;
        for (; j > f.first && _candidates[j - 1].score < c.score; --j)
            _candidates[j] = _candidates[j - 1];
        _candidates[j] = c;
    }
    f.next = f.first;
    f.end = _candidates.size();
}

void DepthFirst::RecordLine(const Frame& last, const std::vector<Move>& tail) {
    _line.clear();
    Position replay = _start;
    AutoHome(replay, &_line);
    // Starts at 1 because the root has no move. The winning child comes as last, since it has left
    // the stack.
    for (std::size_t k = 1; k < _stack.size(); ++k)
        Make(replay, _stack[k].via, &_line);
    Make(replay, last.via, &_line);
    _line.insert(_line.end(), tail.begin(), tail.end());
}

// The budget counts this call's positions only, while _nodes runs on across calls. A finished
// search returns its state at once.
DepthFirst::State DepthFirst::Run(std::uint64_t nodes, const std::function<bool()>& stop) {
    std::vector<Move> tail;
    for (std::uint64_t met = 0; _state == State::Searching && met < nodes;) {
        if (_stack.empty()) {
            _state = State::Exhausted;
            break;
        }
        Frame& f = _stack.back();
        if (f.next == f.end) {
            if (_marksDone)
                _visited->MarkDone(KeyOf(f.position), DrawStateOf(f.position));
            // The children have removed their own slices by now, so cutting here leaves the
            // parent's moves at the end of the list.
            _candidates.resize(f.first);
            _stack.pop_back();
            continue;
        }
        // Taken by value, as Expand may move the list. The index advances before the stack can
        // grow, after which f may no longer be valid.
        const Candidate c = _candidates[f.next++];
        // The child is made in its place on the stack, and taken off again when it is not searched.
        const std::size_t depth = _stack.size();
        if (depth == _stack.capacity())
            _stack.reserve(2 * depth);  // before taking the parent's address, which growing would move
        const Frame& parent = _stack[depth - 1];
        Frame& child = _stack.emplace_back(parent.position, c);
        Make(child.position, c, nullptr);
        const std::uint64_t key = KeyOf(child.position);
        _visited->Prefetch(key);
        if (_claims)
            _claims->Prefetch(key);
        const bool askRelaxed = _pruning.relaxedLoss && MayChangeReach(parent.position, c);
        if (askRelaxed && _answers)
            _answers->Prefetch(child.position, _pruning.drawDominance ? key : child.position.LayoutKey());
        if (WonFrom(child.position, &tail)) {
            const Frame last = child;
            _stack.pop_back();
            RecordLine(last, tail);
            _state = State::Won;
            break;
        }
        // Meet comes first, so a position lost in the relaxed game is also recorded and is not
        // asked about again.
        if (!Meet(child.position, key) || (askRelaxed && RelaxedLostAt(child.position, key))) {
            _stack.pop_back();
            continue;
        }
        // The child is recorded as met, so it is searched even when the search pauses here.
        ++_nodes;
        ++met;
        Expand(child);
        if ((_nodes & 1023) == 0 && stop())
            break;
    }
    if (_state == State::Searching && _stack.empty())
        _state = State::Exhausted;
    return _state;
}

}  // namespace solver
