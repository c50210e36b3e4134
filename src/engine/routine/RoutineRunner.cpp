/*
 * Keeps a list of coroutine frames and drives them from one suspension to the next. Start adds an
 * entry and runs it to its first suspension; Step then asks Ready about the live entries and
 * passes the ready ones to Resume. A routine that ends is marked stopped, and Compact erases its
 * entry only when _depth is back to zero, because callers further up the stack still hold indexes
 * into _entries.
 */
#include "engine/routine/RoutineRunner.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Absorbs the rounding of summed float frame times (1/60 s three times is 0.05 s).
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

RoutineRunner::~RoutineRunner() {
    for (auto& e : _entries) {
        if (e.root)
            e.root.destroy();
    }
}

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h)
        return {};
    h.promise().runner = this;
    // Ids start at 1 and are not reused, so a handle kept after its routine ended matches no later
    // one.
    const std::uint64_t id = ++_nextId;
    _entries.push_back({id, owner, h, false});
    Resume(_entries.size() - 1);
    Compact();
    return IsRunning({id}) ? RoutineHandle{id} : RoutineHandle{};
}

void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& e : _entries) {
        if (e.id != handle.id || e.stopped)
            continue;
        e.stopped = true;
        // A frame cannot be destroyed while it executes, so such a routine is only marked here and
        // Resume destroys it once control returns. All of _running is searched, not just its last
        // id: if A starts B and B stops A, A is still on the call stack beneath B.
        const bool executing = std::find(_running.begin(), _running.end(), e.id) != _running.end();
        if (!executing && e.root) {
            e.root.destroy();
            e.root = {};
        }
    }
    Compact();
}

void RoutineRunner::StopAll(const Component* owner) {
    for (auto& e : _entries) {
        if (e.owner == owner && !e.stopped)
            Stop({e.id});
    }
}

void RoutineRunner::StopAllOf(const SceneObject* object) {
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        Entry& e = _entries[i];
        if (!e.stopped && e.owner && &e.owner->object() == object)
            Stop({e.id});
    }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.stopped; });
}

std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.stopped; }));
}

std::optional<double> RoutineRunner::SecondsToNextResume() const {
    std::optional<double> soonest;
    for (const Entry& e : _entries) {
        if (e.stopped || !e.root)
            continue;
        const Routine::promise_type& leaf = *e.root.promise().leaf;
        double seconds = 0;
        if (leaf.waitKind == Routine::WaitKind::RealTime) {
            seconds = leaf.waitUntil - _time.realtimeSinceStartup();
        } else if (leaf.waitKind == Routine::WaitKind::GameTime && _time.timeScale() > 0) {
            // Turns game seconds into real ones: 2 game seconds left at a time scale of 0.5 give
            // 4.
            seconds = (leaf.waitUntil - _time.time()) / static_cast<double>(_time.timeScale());
        }
        seconds = std::max(0.0, seconds);
        if (!soonest || seconds < *soonest)
            soonest = seconds;
    }
    return soonest;
}

bool RoutineRunner::Ready(const Routine::promise_type& leaf) const {
    const std::int64_t frame = _time.frameCount();
    switch (leaf.waitKind) {
        case Routine::WaitKind::None:
            return true;
        case Routine::WaitKind::GameTime:
            // Both tests must hold: waitFrame holds the routine back until that frame even when
            // its time is already up.
            return frame >= leaf.waitFrame && _time.time() + kTimeEpsilon >= leaf.waitUntil;
        case Routine::WaitKind::RealTime:
            return frame >= leaf.waitFrame && _time.realtimeSinceStartup() + kTimeEpsilon >= leaf.waitUntil;
        case Routine::WaitKind::Frames:
            return frame >= leaf.waitFrame;
        case Routine::WaitKind::Until:
            // The predicate is not called before waitFrame, and an empty one counts as true.
            return frame >= leaf.waitFrame && (!leaf.predicate || leaf.predicate());
    }
    return true;
}

void RoutineRunner::Resume(std::size_t index) {
    // The id and the handle are copied because a Start inside the routine may reallocate _entries.
    const std::uint64_t id = _entries[index].id;
    Routine::Handle root = _entries[index].root;
    Routine::promise_type* leaf = root.promise().leaf;
    // The old wait is cleared before resuming, so that a wait recorded during the run is not
    // overwritten afterwards.
    leaf->waitKind = Routine::WaitKind::None;
    leaf->predicate = nullptr;
    _running.push_back(id);
    ++_depth;
    Routine::Handle::from_promise(*leaf).resume();
    --_depth;
    _running.pop_back();
    // The vector may have grown while the routine ran; find the entry again.
    for (auto& e : _entries) {
        if (e.id != id)
            continue;
        if ((e.stopped || root.done()) && e.root) {
            e.root.destroy();
            e.root = {};
        }
        // Compact erases only entries that are both stopped and without a frame, so a finished
        // routine is marked stopped too.
        e.stopped = e.stopped || !e.root;
        break;
    }
}

void RoutineRunner::Step() {
    ++_depth;
    // The count is fixed up front: a routine started during this pass has already run to its first
    // suspension and waits for the next Step.
    const std::size_t count = _entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (_entries[i].stopped || !_entries[i].root)
            continue;
        if (Ready(*_entries[i].root.promise().leaf))
            Resume(i);
    }
    --_depth;
    Compact();
}

void RoutineRunner::Compact() {
    if (_depth > 0)
        return;
    std::erase_if(_entries, [](const Entry& e) { return e.stopped && !e.root; });
}

}  // namespace engine
