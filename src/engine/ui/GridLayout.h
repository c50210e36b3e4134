#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class UiRect;

// Lays the active child rects of its object out in a grid of equal cells, in child order, from the
// upper left, row by row; the block of cells is centred across the rect. The number of columns is
// fixed (FixedColumnCount), follows from a fixed number of rows (FixedRowCount), or is as many as fit
// the rect's width (Flexible). Runs every frame before drawing, and on Apply().
class GridLayout : public Component {
  public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 1;

    // The number of columns the current children and width give.
    int Columns() const;
    void Apply();

    void OnUpdate() override { Apply(); }

  private:
    int ActiveChildren() const;
};

}  // namespace engine
