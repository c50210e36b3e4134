#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace solver {

// The positions a search has met, by 64-bit key: open addressing with linear probing, doubling when half
// full. Keys only, so a million positions take 16 MiB at most.
class VisitedSet {
  public:
    explicit VisitedSet(std::size_t initialCapacity = 1u << 16);
    // True when the key was new.
    bool Insert(std::uint64_t key);
    void Clear();
    std::size_t size() const { return _used; }

  private:
    void Grow();

    std::vector<std::uint64_t> _slots;
    std::size_t _used = 0;
    std::size_t _initial;
};

}  // namespace solver
