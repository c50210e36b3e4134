#include "engine/physics/PhysicsLayers.h"

#include <deque>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A deque keeps the names' addresses stable, so NameOf can hand out references.
std::deque<std::string>& Names() {
    static std::deque<std::string> names{"Default"};
    return names;
}

}  // namespace

int PhysicsLayers::Register(std::string_view name) {
    const int existing = IdOf(name);
    if (existing >= 0)
        return existing;
    if (Count() >= kMaxLayers) {
        Log::Error("Physics layer '" + std::string(name) + "' not added: all " + std::to_string(kMaxLayers) +
                   " layers are taken");
        return -1;
    }
    Names().emplace_back(name);
    return Count() - 1;
}

int PhysicsLayers::IdOf(std::string_view name) {
    const auto& names = Names();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name)
            return static_cast<int>(i);
    }
    return -1;
}

const std::string& PhysicsLayers::NameOf(int id) {
    static const std::string empty;
    return id >= 0 && id < Count() ? Names()[static_cast<std::size_t>(id)] : empty;
}

int PhysicsLayers::Count() {
    return static_cast<int>(Names().size());
}

std::uint32_t PhysicsLayers::MaskOf(int id) {
    return id >= 0 && id < kMaxLayers ? (1u << id) : 0u;
}

}  // namespace engine
