#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The process-wide list of named physics layers (an object's layer is SceneObject::layer()). "Default"
// is always there first with id 0. Ids are registration indices; at most kMaxLayers layers exist, so a
// set of layers fits a 32-bit mask (bit id).
class PhysicsLayers {
  public:
    static constexpr int kDefault = 0;
    static constexpr int kMaxLayers = 32;
    static constexpr std::uint32_t kAllLayers = 0xffffffffu;

    // Returns the id of the layer, adding it when the name is new; -1 (with a log line) when all
    // kMaxLayers are taken.
    static int Register(std::string_view name);
    // -1 for an unknown name.
    static int IdOf(std::string_view name);
    // Empty for an unknown id.
    static const std::string& NameOf(int id);
    static int Count();
    // The mask bit of a layer (0 for an id out of range).
    static std::uint32_t MaskOf(int id);
};

}  // namespace engine
