/*
 * Forwards to one process-wide NameRegistry, where a layer's id doubles as its draw order.
 */
#include "engine/render/SortingLayers.h"

#include "engine/core/NameRegistry.h"

namespace engine {

namespace {
NameRegistry& Layers() {
    // Built on first use, so a static initialiser elsewhere can register a layer before main
    // starts.
    static NameRegistry layers;
    return layers;
}
}  // namespace

int SortingLayers::Register(std::string_view name) {
    return Layers().Register(name);
}

int SortingLayers::IdOf(std::string_view name) {
    return Layers().IdOf(name);
}

int SortingLayers::OrderOf(int id) {
    return Layers().Contains(id) ? id : 0;
}

const std::string& SortingLayers::NameOf(int id) {
    return Layers().NameOf(id);
}

int SortingLayers::Count() {
    return Layers().Count();
}

}  // namespace engine
