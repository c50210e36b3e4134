#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class UiRect;

// Lays the active children of its rect out in a grid of equal cells, row by row from the top left:
// `fixedColumns` per row, or as many as fit the rect's width when 0 (at least one; a list is a grid of
// one column). Rows are centred across the width. With fitHeight the rect's height follows the rows
// (the rect's top stays put), so a scroll view's content grows with its items. Runs every frame and
// only touches the rects when something changed.
class GridLayout : public Component {
  public:
    Vec2 cellSize{200, 200};
    Vec2 spacing{0, 0};
    float paddingTop = 0;
    float paddingBottom = 0;
    float paddingSide = 0;  // left and right, the least
    int fixedColumns = 0;
    bool fitHeight = true;

    // Columns of the current layout.
    int columns() const { return _columns; }
    // Lays out now.
    void Apply();
    void OnStart() override { Apply(); }
    void OnUpdate() override { Apply(); }

  private:
    int _columns = 1;
    float _laidWidth = -1;
    int _laidCount = -1;
};

}  // namespace engine
