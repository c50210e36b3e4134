#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "RenderFixture.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/SortingLayers.h"

// Counts every allocation in this test program, so a test can assert that a steady frame makes none.
// Sanitizer builds keep their own allocator (a replacement mixed with theirs inside third-party
// libraries reports false mismatches), and the test is skipped there.
#if defined(__SANITIZE_ADDRESS__)
#define RENDER_COUNT_ALLOCATIONS 0
#else
#define RENDER_COUNT_ALLOCATIONS 1
#endif

namespace {
std::atomic<long> gAllocations{0};
}

#if RENDER_COUNT_ALLOCATIONS

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// The replacement pair is malloc/free underneath, which the compiler cannot see through inlining.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#endif

namespace engine::test {
namespace {

TEST_F(RenderScene, SteadyFramesAllocateNothing) {
    if (!RENDER_COUNT_ALLOCATIONS)
        GTEST_SKIP() << "allocations are not counted in sanitizer builds";
    const int cards = SortingLayers::Register("Cards");
    auto sprite = MakeSprite(SolidTexture(10, 10, 255, 255, 255), 10);
    // Shuffled z so every frame really sorts.
    for (int i = 0; i < 200; ++i) {
        auto& r =
            AddSprite("Card", {0.01f * i, 0, -static_cast<float>((i * 37) % 200)}, cards, i % 3, sprite);
        r.transform().SetLocalEulerAngles({0, static_cast<float>(i), 0});
    }
    auto& burst = scene.CreateObject("Burst").AddComponent<ParticleBurst>();
    burst.count = 50;
    burst.lifetime = 10;
    Frame();
    burst.Play();
    Frame();
    Frame();
    const long before = gAllocations.load();
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(gAllocations.load() - before, 0);
    EXPECT_EQ(render->lastDrawList().size(), 250u);
    // The order is still right after all that reuse.
    const auto& items = render->lastDrawList().items();
    for (std::size_t i = 1; i < items.size(); ++i)
        EXPECT_LE(items[i - 1].sortKey, items[i].sortKey);
}

}  // namespace
}  // namespace engine::test
