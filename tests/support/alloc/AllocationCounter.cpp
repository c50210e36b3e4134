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
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++t_allocations;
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
}

AllocationCounter::~AllocationCounter() {
    --t_liveCounters;
}

std::uint64_t AllocationCounter::count() const {
    return t_allocations - _start;
}

void AllocationCounter::Reset() {
    _start = t_allocations;
}

}  // namespace testsupport
