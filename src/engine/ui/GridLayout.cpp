#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/UiRect.h"

namespace engine {

void GridLayout::Apply() {
    auto* rect = object().GetComponent<UiRect>();
    if (!rect)
        return;
    // Cheap checks every frame (no component lookups): the width and the number of active children.
    int count = 0;
    for (Transform* child : transform().children())
        count += child->object().activeSelf() ? 1 : 0;
    const float width = rect->size().x;
    if (width == _laidWidth && count == _laidCount)
        return;
    _laidWidth = width;
    _laidCount = count;

    const float usable = width - 2 * paddingSide;
    _columns =
        fixedColumns > 0
            ? fixedColumns
            : std::max(1, static_cast<int>(std::floor((usable + spacing.x) / (cellSize.x + spacing.x))));
    int cells = 0;
    for (Transform* child : transform().children()) {
        if (child->object().activeSelf() && child->object().GetComponent<UiRect>())
            ++cells;
    }
    const int rows = (cells + _columns - 1) / _columns;
    const float rowWidth =
        static_cast<float>(_columns) * cellSize.x + static_cast<float>(_columns - 1) * spacing.x;
    const float left = (width - rowWidth) / 2;
    int i = 0;
    for (Transform* child : transform().children()) {
        auto* cell = child->object().GetComponent<UiRect>();
        if (!child->object().activeSelf() || !cell)
            continue;
        const int row = i / _columns, column = i % _columns;
        const Vec2 topLeft{left + static_cast<float>(column) * (cellSize.x + spacing.x),
                           -paddingTop - static_cast<float>(row) * (cellSize.y + spacing.y)};
        cell->Place({0, 1}, cellSize, {topLeft.x + cellSize.x / 2, topLeft.y - cellSize.y / 2});
        ++i;
    }
    if (fitHeight) {
        const float height = paddingTop + paddingBottom + static_cast<float>(rows) * cellSize.y +
                             static_cast<float>(std::max(0, rows - 1)) * spacing.y;
        // Keep the top edge: move the lower one.
        Vec2 min = rect->offsetMin();
        const Vec2 max = rect->offsetMax();
        const float anchorSpan = (rect->anchorMax().y - rect->anchorMin().y);
        const UiRect* parent = rect->parentRect();
        const float parentHeight = parent ? parent->size().y : 0;
        min.y = max.y + anchorSpan * parentHeight - height;
        rect->SetOffsets(min, max);
    }
}

}  // namespace engine
