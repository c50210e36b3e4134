/*
 * Places the active children that have a UiRect into cells by writing their anchors and offsets,
 * and can then resize its own rect to the number of rows. OnUpdate compares the scene's layout
 * version and a snapshot of the settings with those stored by the last Apply, and lays out again
 * when either differs.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/ui/UiRect.h"

namespace engine {

int GridLayout::ActiveChildren() const {
    int n = 0;
    for (const Transform* child : transform().children())
        n += child->object().activeSelf() && child->object().GetComponent<UiRect>() ? 1 : 0;
    return n;
}

int GridLayout::Columns() const {
    const int count = std::max(1, constraintCount);
    switch (constraint) {
        case Constraint::FixedColumnCount:
            return count;
        case Constraint::FixedRowCount:
            // Rounds up, so that no child needs an extra row: 7 children in 3 rows give (7 + 2) /
            // 3 = 3 columns.
            return std::max(1, (ActiveChildren() + count - 1) / count);
        case Constraint::Flexible:
            break;
    }
    const UiRect* rect = object().GetComponent<UiRect>();
    const float width = rect ? rect->size().x - paddingLeft - paddingRight : cellSize.x;
    // The last column needs no gap after it, so one spacing is added to the width: 320 with cells
    // of 100 and spacing 10 gives 330 / 110 = 3. The result is at least 1 because Apply divides by
    // it.
    return std::max(1, static_cast<int>(std::floor((width + spacing.x) / (cellSize.x + spacing.x))));
}

GridLayout::Settings GridLayout::Current() const {
    return {cellSize,      spacing,    paddingLeft,     paddingRight, paddingTop,
            paddingBottom, constraint, constraintCount, fitHeight};
}

void GridLayout::OnUpdate() {
    if (_appliedVersion == scene().layoutVersion() && _applied == Current())
        return;  // nothing it depends on moved since it laid its cells out
    Apply();
}

void GridLayout::Apply() {
    UiRect* rect = object().GetComponent<UiRect>();
    const int columns = Columns();
    const int cells = ActiveChildren();
    // With fewer cells than columns, the block to centre is only as wide as the cells present.
    const int used = std::min(columns, cells);
    const float inner = rect ? rect->size().x - paddingLeft - paddingRight : 0;
    const float block =
        static_cast<float>(used) * cellSize.x + static_cast<float>(std::max(0, used - 1)) * spacing.x;
    const float left = paddingLeft + std::max(0.0f, (inner - block) / 2);
    int index = 0;
    for (Transform* child : transform().children()) {
        UiRect* cell = child->object().activeSelf() ? child->object().GetComponent<UiRect>() : nullptr;
        if (!cell)
            continue;
        const int column = index % columns, row = index / columns;
        const float x = left + static_cast<float>(column) * (cellSize.x + spacing.x);
        const float top = paddingTop + static_cast<float>(row) * (cellSize.y + spacing.y);
        // Anchored to the upper left with y up, so cells go down in negative offsets: row 1 with
        // height 100, spacing 10 and no padding spans -210 to -110.
        cell->SetAnchors({0, 1}, {0, 1});
        cell->SetOffsets({x, -top - cellSize.y}, {x + cellSize.x, -top});
        ++index;
    }
    if (fitHeight && rect)
        FitHeight(*rect, (cells + columns - 1) / columns);
    _applied = Current();
    // Read after the writes above, so a version change they cause does not trigger another layout.
    _appliedVersion = scene().layoutVersion();
}

void GridLayout::FitHeight(UiRect& rect, int rows) const {
    const float height = paddingTop + paddingBottom + static_cast<float>(rows) * cellSize.y +
                         static_cast<float>(std::max(0, rows - 1)) * spacing.y;
    // Keep the top edge: move the lower one.
    Vec2 min = rect.offsetMin();
    const Vec2 max = rect.offsetMax();
    const float anchorSpan = rect.anchorMax().y - rect.anchorMin().y;
    const UiRect* parent = rect.parentRect();
    const float parentHeight = parent ? parent->size().y : 0;
    // Solves height = anchorSpan * parentHeight + max.y - min.y for min.y; with a span of 0, max.y
    // 0 and height 250 it is -250.
    const float lower = max.y + anchorSpan * parentHeight - height;
    if (min.y != lower) {
        min.y = lower;
        rect.SetOffsets(min, max);
    }
}

}  // namespace engine
