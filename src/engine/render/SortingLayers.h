#pragma once

#include <string>
#include <string_view>

namespace engine {

// The process-wide list of named sorting layers, drawn in the order they were registered. "Default"
// is always there first with id 0. Ids are the registration index, so OrderOf(id) == id.
class SortingLayers {
  public:
    static constexpr int kDefault = 0;

    // Returns the id of the layer, adding it at the end when the name is new.
    static int Register(std::string_view name);
    // -1 for an unknown name.
    static int IdOf(std::string_view name);
    // Draw order of the layer (0 for an unknown id, like Default).
    static int OrderOf(int id);
    // Empty for an unknown id.
    static const std::string& NameOf(int id);
    static int Count();
};

}  // namespace engine
