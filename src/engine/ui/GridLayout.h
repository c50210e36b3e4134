#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class UiRect;

// Lays the active child rects of its object out in a grid of equal cells, in child order, from the
// upper left, row by row; the block of cells is centred across the rect. The number of columns is
// fixed (FixedColumnCount), follows from a fixed number of rows (FixedRowCount), or is as many as fit
// the rect's width (Flexible; a list is a grid of one fixed column). With fitHeight the rect's height
// follows the rows (its top edge stays put), so a scroll view's content grows with its items. Runs
// every frame before drawing (skipped while the scene's layout version and the settings are those of the
// last layout), and on Apply().
class GridLayout : public Component {
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 1;
    bool fitHeight = false;

    // The number of columns the current children and width give.
    int Columns() const;
    void Apply();

    void OnStart() override { Apply(); }
    void OnUpdate() override;

  private:
    struct Settings {
        Vec2 cellSize, spacing;
        float paddingLeft, paddingRight, paddingTop, paddingBottom;
        Constraint constraint;
        int constraintCount;
        bool fitHeight;
        bool operator==(const Settings&) const = default;
    };
    Settings Current() const;
    Settings _applied{};
    std::uint64_t _appliedVersion = 0;  // the layout version right after the last layout (0: none)

    int ActiveChildren() const;
    void FitHeight(UiRect& rect, int rows) const;
};

}  // namespace engine
