#pragma once

#include <cstdint>
#include <string>

// Counts the program's heap allocations through operator new. Linking this file into a test program
// replaces the global operator new and delete there (they still use malloc and free, so the sanitizers
// see every block); the count is of this thread only, so other threads' work does not disturb it. With
// SOLITAIRE_TRACE_ALLOCATIONS set in the environment, each allocation counted prints its call stack.
// Without it, the call stack of the first allocation counted is kept all the same, so a test that
// fails now and then on a loaded machine can say where the allocation came from.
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
    // The call stack of the first allocation counted on this thread since the newest counter was made
    // (or reset), one frame a line (addr2line -C -f -e PROGRAM ADDRESS names them); empty when none.
    std::string FirstStack() const;

  private:
    std::uint64_t _start;
};

}  // namespace testsupport
