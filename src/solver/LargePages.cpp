#include "solver/LargePages.h"

#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace solver {

void* AllocateLargePages(std::size_t bytes) {
    constexpr std::size_t kLargePage = std::size_t{2} << 20;
    if (bytes < kLargePage) {
        if (void* p = std::malloc(bytes))
            return p;
        throw std::bad_alloc();
    }
    void* p = std::aligned_alloc(kLargePage, (bytes + kLargePage - 1) / kLargePage * kLargePage);
    if (!p)
        throw std::bad_alloc();
#if defined(__linux__)
    madvise(p, bytes, MADV_HUGEPAGE);  // only advice: without it the table still works on small pages
#endif
    return p;
}

}  // namespace solver
