#include "solver/DepthFirst.h"

#include "solver/Reach.h"

namespace solver {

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
                       std::uint32_t orderVariant)
    : _start(start), _pruning(pruning), _visited(visited), _orderVariant(orderVariant) {
    Frame root;
    root.position = start;
    AutoHome(root.position, nullptr);
    Meet(root.position);
    _stack.push_back(root);
    Expand(_stack.back());
}

bool DepthFirst::Meet(const Position& p) {
    if (!_pruning.drawDominance)
        return _visited.Insert(p.Key(), 0, 0);
    return _visited.Insert(p.LayoutKey(), p.stock.DrawState(), p.stock.count);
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
    for (std::size_t k = 1; k < _stack.size(); ++k)
        Make(replay, _stack[k].via, &_line);
    Make(replay, last.via, &_line);
    _line.insert(_line.end(), tail.begin(), tail.end());
}

DepthFirst::State DepthFirst::Run(std::uint64_t nodes, const std::function<bool()>& stop) {
    std::vector<Move> tail;
    for (std::uint64_t met = 0; _state == State::Searching && met < nodes;) {
        if (_stack.empty()) {
            _state = State::Exhausted;
            break;
        }
        Frame& f = _stack.back();
        if (f.next == f.end) {
            _candidates.resize(f.first);
            _stack.pop_back();
            continue;
        }
        const Candidate c = _candidates[f.next++];
        Frame child;
        child.position = f.position;
        child.via = c;
        Make(child.position, c, nullptr);
        if (WonFrom(child.position, &tail)) {
            RecordLine(child, tail);
            _state = State::Won;
            break;
        }
        if (!Meet(child.position))
            continue;
        if (_pruning.relaxedLoss && MayChangeReach(f.position, c) && RelaxedLost(child.position))
            continue;
        // The child is recorded as met, so it is searched even when the search pauses here.
        ++_nodes;
        ++met;
        _stack.push_back(child);
        Expand(_stack.back());
        if ((_nodes & 1023) == 0 && stop())
            break;
    }
    if (_state == State::Searching && _stack.empty())
        _state = State::Exhausted;
    return _state;
}

}  // namespace solver
