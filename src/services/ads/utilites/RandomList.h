#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/system/Random.h"

namespace Services::Ads::Utilites {

// A fixed list of weighted elements (pointers to IRandomElement implementations) drawn at random in
// proportion to their weights. The sum is taken at construction and on UpdateProbability only, so a
// weight changed in between is not seen by the draw until then.
template <class T>
class RandomList {
  public:
    RandomList() = default;
    explicit RandomList(std::vector<T> _queue) : queue(std::move(_queue)) { UpdateProbability(); }

    void UpdateProbability() {
        probability_sum = 0;
        for (const T& item : queue)
            probability_sum += item->GetProbability();
    }

    // Draws r in [0, sum] and answers the first element whose running sum is strictly above r. When
    // none is (all weights 0, or r equal to the total) it logs "RandomList send null", hands out the
    // first element (none for an empty list) and answers false.
    bool GetRandom(T& randomItem) const {
        const float r = engine::Random::Range(0.0f, probability_sum);
        float running = 0;
        for (const T& item : queue) {
            running += item->GetProbability();
            if (running > r) {
                randomItem = item;
                return true;
            }
        }
        engine::Log::Error("RandomList send null");
        randomItem = queue.empty() ? T{} : queue.front();
        return false;
    }

    std::size_t Count() const { return queue.size(); }
    const std::vector<T>& List() const { return queue; }
    float probabilitySum() const { return probability_sum; }

    T current{};  // carried, not used

  private:
    std::vector<T> queue;
    float probability_sum = 0;
};

}  // namespace Services::Ads::Utilites
