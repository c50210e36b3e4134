#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class UiRect;

// Shrinks a UI element (through its local scale) so that it takes at most `maxFraction` of its parent's
// width and height, and never grows it past its own size: a panel laid out for one screen shape stays
// whole on a narrower or flatter one.
class UiFitScale : public Component {
  public:
    UiRect* rect = nullptr;  // the rect on the same object when unset
    Vec2 maxFraction{0.94f, 0.9f};

    // The scale for a rect of `size` inside a parent of `parentSize` (same units).
    static float FitFor(Vec2 size, Vec2 parentSize, Vec2 maxFraction);
    void Apply();

    void OnStart() override { Apply(); }
    void OnUpdate() override { Apply(); }

  private:
    struct Found {
        std::uint64_t attach = 0;  // the scene's attach version when found (0: never)
        UiRect* rectSetting = nullptr;
        UiRect* own = nullptr;
        std::uint64_t lineage = 0;  // the own rect's object's lineage then
        const UiRect* parent = nullptr;
    };
    Found _found;
};

}  // namespace engine
