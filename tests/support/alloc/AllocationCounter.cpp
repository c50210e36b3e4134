#include "support/alloc/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <new>

namespace {

thread_local std::uint64_t t_allocations = 0;
// With SOLITAIRE_TRACE_ALLOCATIONS set, every allocation made while a counter lives prints its call
// stack on standard error (addr2line -C -f -e PROGRAM ADDRESS names the frames).
thread_local int t_liveCounters = 0;
thread_local bool t_tracing = false;
// The first counted allocation's stack since the newest counter was made or reset: taken into fixed
// room, since the allocation being recorded must not start another.
constexpr int kStackFrames = 32;
thread_local void* t_firstFrames[kStackFrames];
thread_local int t_firstFrameCount = 0;
thread_local bool t_firstTaken = false;

void KeepFirstStack() {
    if (t_liveCounters == 0 || t_firstTaken || t_tracing)
        return;
    t_firstTaken = true;
    t_tracing = true;  // backtrace may allocate the first time it runs
    t_firstFrameCount = backtrace(t_firstFrames, kStackFrames);
    t_tracing = false;
}

void TraceAllocation() {
    static const bool enabled = std::getenv("SOLITAIRE_TRACE_ALLOCATIONS") != nullptr;
    if (!enabled || t_liveCounters == 0 || t_tracing)
        return;
    t_tracing = true;  // backtrace itself may allocate once
    void* frames[32];
    const int count = backtrace(frames, 32);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    static const char kEnd[] = "--\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kEnd, sizeof kEnd - 1);
    t_tracing = false;
}

void* Allocate(std::size_t size) {
    ++t_allocations;
    KeepFirstStack();
    TraceAllocation();
    if (void* p = std::malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++t_allocations;
    KeepFirstStack();
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++t_allocations;
    KeepFirstStack();
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace testsupport {

AllocationCounter::AllocationCounter() : _start(t_allocations) {
    ++t_liveCounters;
    t_firstTaken = false;
    t_firstFrameCount = 0;
}

AllocationCounter::~AllocationCounter() {
    --t_liveCounters;
}

std::uint64_t AllocationCounter::count() const {
    return t_allocations - _start;
}

void AllocationCounter::Reset() {
    _start = t_allocations;
    t_firstTaken = false;
    t_firstFrameCount = 0;
}

std::string AllocationCounter::FirstStack() const {
    if (t_firstFrameCount <= 0)
        return {};
    // backtrace_symbols mallocs its answer: the counter does not see it.
    char** names = backtrace_symbols(t_firstFrames, t_firstFrameCount);
    if (!names)
        return {};
    std::string text;
    for (int i = 0; i < t_firstFrameCount; ++i) {
        text += names[i];
        text += '\n';
    }
    std::free(names);
    return text;
}

}  // namespace testsupport
