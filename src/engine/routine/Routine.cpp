/*
 * Records what a suspended routine waits for and passes control between nested routines. Each wait
 * stores its kind and its end in the routine's own promise, always at least one frame ahead.
 * Awaiting another routine links it to its parent and the shared root, whose leaf follows
 * whichever routine is now innermost.
 */
#include "engine/routine/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/routine/RoutineRunner.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        // A nested routine ended: its parent carries on in the same frame.
        p.root->leaf = &p.parent.promise();
        return p.parent;
    }
    // An outermost routine has nobody to carry on, so control returns to whoever resumed it.
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    Log::Error("A routine ended with an exception");
    throw;
}

namespace {
const Time& ClockOf(const Routine::promise_type& p) {
    // Goes through the root because nesting gives a child its root but not a runner.
    return p.root->runner->time();
}
}  // namespace

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitSeconds w) {
    const Time& t = ClockOf(*this);
    waitKind = WaitKind::GameTime;
    waitUntil = t.time() + static_cast<double>(w.seconds);
    // Even a wait of 0 seconds begun in frame 10 cannot end before frame 11.
    waitFrame = t.frameCount() + 1;
    return {this};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitRealSeconds w) {
    const Time& t = ClockOf(*this);
    waitKind = WaitKind::RealTime;
    waitUntil = t.realtimeSinceStartup() + static_cast<double>(w.seconds);
    waitFrame = t.frameCount() + 1;
    return {this};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    waitKind = WaitKind::Frames;
    waitFrame = ClockOf(*this).frameCount() + 1;
    return {this};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitFrames w) {
    waitKind = WaitKind::Frames;
    // Zero or negative counts become 1.
    waitFrame = ClockOf(*this).frameCount() + (w.frames < 1 ? 1 : w.frames);
    return {this};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
    waitKind = WaitKind::Until;
    predicate = std::move(w.predicate);
    waitFrame = ClockOf(*this).frameCount() + 1;
    return {this};
}

std::coroutine_handle<> Routine::promise_type::NestedAwaiter::await_suspend(Handle parentHandle) noexcept {
    promise_type& parentPromise = parentHandle.promise();
    promise_type& childPromise = child._handle.promise();
    // Linked before the child first runs, since its first wait already needs the root's clock.
    childPromise.root = parentPromise.root;
    childPromise.parent = parentHandle;
    parentPromise.root->leaf = &childPromise;
    return child._handle;
}

}  // namespace engine
