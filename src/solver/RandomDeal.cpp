#include "solver/RandomDeal.h"

#include <numeric>

namespace solver {

Position RandomDeal(std::uint64_t seed) {
    std::array<CardId, kDeck> order{};
    std::iota(order.begin(), order.end(), CardId{0});
    // xorshift64* then Fisher-Yates from the end; the standard distributions differ between libraries.
    std::uint64_t x = seed * 0x9E3779B97F4A7C15ull + 0x1234567ull;
    const auto next = [&x] {
        x ^= x >> 12;
        x ^= x << 25;
        x ^= x >> 27;
        return x * 0x2545F4914F6CDD1Dull;
    };
    for (int n = kDeck; n > 1; --n) {
        const int k = static_cast<int>(next() % static_cast<std::uint64_t>(n));
        std::swap(order[k], order[n - 1]);
    }
    return DealPosition(order);
}

}  // namespace solver
