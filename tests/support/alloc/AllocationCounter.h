#pragma once

#include <cstdint>

// Counts the program's heap allocations through operator new. Linking this file into a test program
// replaces the global operator new and delete there (they still use malloc and free, so the sanitizers
// see every block); the count is of this thread only, so other threads' work does not disturb it. With
// SOLITAIRE_TRACE_ALLOCATIONS set in the environment, each allocation counted prints its call stack.
namespace testsupport {

class AllocationCounter {
  public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;
    // Allocations made on this thread since the counter was made (or last reset).
    std::uint64_t count() const;
    void Reset();

  private:
    std::uint64_t _start;
};

}  // namespace testsupport
