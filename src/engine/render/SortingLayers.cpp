#include "engine/render/SortingLayers.h"

#include <deque>

namespace engine {

namespace {

// A deque keeps the names' addresses stable, so NameOf can hand out references.
std::deque<std::string>& Names() {
    static std::deque<std::string> names{"Default"};
    return names;
}

}  // namespace

int SortingLayers::Register(std::string_view name) {
    const int existing = IdOf(name);
    if (existing >= 0)
        return existing;
    Names().emplace_back(name);
    return static_cast<int>(Names().size()) - 1;
}

int SortingLayers::IdOf(std::string_view name) {
    const auto& names = Names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return static_cast<int>(i);
    }
    return -1;
}

int SortingLayers::OrderOf(int id) {
    return id >= 0 && id < Count() ? id : 0;
}

const std::string& SortingLayers::NameOf(int id) {
    static const std::string empty;
    return id >= 0 && id < Count() ? Names()[static_cast<std::size_t>(id)] : empty;
}

int SortingLayers::Count() {
    return static_cast<int>(Names().size());
}

}  // namespace engine
