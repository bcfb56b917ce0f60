/*
 * Turns the child count, cell size and inner size into a grid, then places every layout child by
 * index. LayOut takes its column count from Columns, derives the rows from it, and aligns the
 * whole block, so a last row that is not full starts at the block's left edge.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

int GridLayoutGroup::Columns(int childCount) const {
    if (childCount <= 0) return 0;
    int columns = 1;
    switch (_constraint) {
        case Constraint::Flexible: {
            float step = _cellSize.x + _spacing.x;
            float room = InnerSize().x + _spacing.x;
            // The small tolerance keeps a rounding error from losing a column that just fits.
            // Cells of 100 with spacing 10 in a width of 320 give 330 / 110 = 3.
            columns = step > 0.0f ? static_cast<int>(std::floor(room / step + 0.001f)) : childCount;
            break;
        }
        case Constraint::FixedColumnCount:
            columns = _constraintCount;
            break;
        case Constraint::FixedRowCount:
            // Rounds up: 7 children in 3 rows need 9 / 3 = 3 columns.
            columns = (childCount + _constraintCount - 1) / _constraintCount;
            break;
    }
    return std::clamp(columns, 1, childCount);
}

void GridLayoutGroup::LayOut() {
    std::vector<RectTransform*> children = LayoutChildren();
    int count = static_cast<int>(children.size());
    if (count == 0) return;
    int columns = Columns(count);
    int rows = (count + columns - 1) / columns;
    Vec2 block{columns * _cellSize.x + (columns - 1) * _spacing.x, rows * _cellSize.y + (rows - 1) * _spacing.y};
    Vec2 room = InnerSize();
    const Padding& padding = GetPadding();
    Vec2 origin{padding.left + (room.x - block.x) * HorizontalFraction(ChildAlignment()),
                padding.top + (room.y - block.y) * VerticalFraction(ChildAlignment())};
    for (int i = 0; i < count; ++i) {
        Vec2 cell{static_cast<float>(i % columns), static_cast<float>(i / columns)};
        Place(*children[static_cast<std::size_t>(i)],
              origin + Vec2{cell.x * (_cellSize.x + _spacing.x), cell.y * (_cellSize.y + _spacing.y)}, _cellSize);
    }
}

}  // namespace engine::ui
