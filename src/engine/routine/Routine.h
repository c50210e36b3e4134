#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

// Timed routines written as C++20 coroutines. A routine is started on a component
// (Component::StartRoutine), runs at once up to its first co_await, and is then resumed by the scene on
// the main thread, after OnUpdate, in the frame its wait ends:
//
//   Routine Deal() {
//       co_await WaitSeconds(0.05f);  // game time
//       co_await NextFrame();
//       co_await Flip();              // runs another routine to its end, then carries on
//   }
//
// A wait that starts in frame F never ends in frame F: WaitSeconds(s) ends in the first later frame
// whose game time has advanced by at least s since the wait began (so 0.05 s under 1/60 s frames ends
// exactly three frames later), WaitFrames(n) n frames later. Stopping a routine destroys it without
// running anything further; a routine stops when its object is deactivated or destroyed.
namespace engine {

class RoutineRunner;

struct WaitSeconds {
    float seconds;
};
struct WaitRealSeconds {
    float seconds;
};
struct NextFrame {};
struct WaitFrames {
    int frames;
};
// Ends in the first later frame in which the predicate is true (checked once per frame).
struct WaitUntil {
    std::function<bool()> predicate;
};

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    enum class WaitKind { None, GameTime, RealTime, Frames, Until };

    struct promise_type {
        // What the innermost running routine is waiting for.
        WaitKind waitKind = WaitKind::None;
        double waitUntil = 0;        // game or real time at which the wait ends
        std::int64_t waitFrame = 0;  // first frame in which the wait may end
        std::function<bool()> predicate;
        RoutineRunner* runner = nullptr;
        promise_type* root = this;                   // outermost routine of a nest
        promise_type* leaf = this;                   // valid on the root: the routine currently suspended
        std::coroutine_handle<promise_type> parent;  // routine that awaits this one, if any

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            promise_type* promise;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        WaitAwaiter await_transform(WaitSeconds w);
        WaitAwaiter await_transform(WaitRealSeconds w);
        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(WaitFrames w);
        WaitAwaiter await_transform(WaitUntil w);

        struct NestedAwaiter;
        NestedAwaiter await_transform(Routine child);
    };

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    Handle Release() { return std::exchange(_handle, {}); }

  private:
    void Destroy() {
        if (_handle)
            _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// co_await of another routine: the child runs at once and the parent resumes when it ends.
struct Routine::promise_type::NestedAwaiter {
    Routine child;
    bool await_ready() const noexcept { return !child._handle || child._handle.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
};

inline Routine::promise_type::NestedAwaiter Routine::promise_type::await_transform(Routine child) {
    return NestedAwaiter{std::move(child)};
}

// Identifies a started routine; default-constructed means none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
