/*
 * Forwards to one shared name registry, capped so that each registered id has its own mask bit.
 */
#include "engine/physics/PhysicsLayers.h"

#include "engine/core/Log.h"
#include "engine/core/NameRegistry.h"

namespace engine {

namespace {
NameRegistry& Layers() {
    // Built on the first call, so another file's static initialiser can already register layers.
    static NameRegistry layers;
    return layers;
}
}  // namespace

int PhysicsLayers::Register(std::string_view name) {
    const int id = Layers().Register(name, kMaxLayers);
    if (id < 0) {
        Log::Error("Physics layer '" + std::string(name) + "' not added: all " + std::to_string(kMaxLayers) +
                   " layers are taken");
    }
    return id;
}

int PhysicsLayers::IdOf(std::string_view name) {
    return Layers().IdOf(name);
}

const std::string& PhysicsLayers::NameOf(int id) {
    return Layers().NameOf(id);
}

int PhysicsLayers::Count() {
    return Layers().Count();
}

std::uint32_t PhysicsLayers::MaskOf(int id) {
    // Tested before the shift, which is undefined for a negative count or 32; id 3 gives 8.
    return id >= 0 && id < kMaxLayers ? (1u << id) : 0u;
}

}  // namespace engine
