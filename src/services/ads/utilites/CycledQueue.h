#pragma once

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace Services::Ads::Utilites {

// Hands out the elements of a fixed array one after another, starting again with the first. An
// absent array (no value) or an empty one yields nothing.
template <class T>
class CycledQueue {
  public:
    explicit CycledQueue(std::optional<std::vector<T>> _queue) : queue(std::move(_queue)) {}

    bool Next(T& obj) {
        if (!InRange()) {
            obj = T{};
            return false;
        }
        obj = (*queue)[static_cast<std::size_t>(index)];
        if (++index >= static_cast<int>(queue->size()))
            index = 0;
        return true;
    }

    T GetCurrent() const { return InRange() ? (*queue)[static_cast<std::size_t>(index)] : T{}; }
    std::size_t Count() const { return queue ? queue->size() : 0; }

  private:
    bool InRange() const { return queue && index >= 0 && index < static_cast<int>(queue->size()); }

    std::optional<std::vector<T>> queue;
    int index = 0;
};

}  // namespace Services::Ads::Utilites
