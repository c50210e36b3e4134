#pragma once

#include <cstddef>
#include <cstdlib>

namespace solver {

// Memory for the solver's big tables, which are probed at random, one cache miss a lookup: a block of
// 2 MiB or more is aligned to 2 MiB pages and advised to use them, where the address translation of that
// lookup misses far less often than on 4 KiB ones. Smaller blocks come from malloc.
void* AllocateLargePages(std::size_t bytes);

template <class T>
struct LargePageAllocator {
    using value_type = T;
    LargePageAllocator() = default;
    template <class U>
    LargePageAllocator(const LargePageAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocateLargePages(n * sizeof(T))); }
    void deallocate(T* p, std::size_t) { std::free(p); }
    bool operator==(const LargePageAllocator&) const = default;
};

}  // namespace solver
