#pragma once

#include <utility>
#include <vector>

// List helpers. Shuffle draws from the engine's shuffle generator (created once per process, seeded from
// the clock or fixed by --seed, never reseeded per deal), so the deals do not depend on what else drew
// numbers from the global generator.
namespace ListExtensions {

// A uniform draw from min..maxExclusive-1 of the shuffle generator (the shared `rng`).
int ShuffleRange(int min, int maxExclusive);
// A uniform draw from min..maxExclusive-1 of the engine's global generator.
int GlobalRange(int min, int maxExclusive);

// Fisher-Yates from the end: while n > 1, draw k in 0..n-1 with `range(0, n)`, decrease n, swap elements
// k and n.
template <class T, class Range>
void Shuffle(std::vector<T>& list, Range&& range) {
    int n = static_cast<int>(list.size());
    while (n > 1) {
        const int k = range(0, n);
        --n;
        std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
    }
}

// The same with the shuffle generator.
template <class T>
void Shuffle(std::vector<T>& list) {
    Shuffle(list, ShuffleRange);
}

}  // namespace ListExtensions
