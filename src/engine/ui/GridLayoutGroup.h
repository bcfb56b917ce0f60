#pragma once

#include "engine/Vec2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

// Children in cells of one size, row by row from the upper left. The number of columns is what
// fits the width, or fixed by a column count, or follows from a fixed row count.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 CellSize() const { return _cellSize; }
    void SetCellSize(Vec2 size) { _cellSize = size; }
    Vec2 Spacing() const { return _spacing; }
    void SetSpacing(Vec2 spacing) { _spacing = spacing; }
    Constraint GetConstraint() const { return _constraint; }
    void SetConstraint(Constraint constraint) { _constraint = constraint; }
    int ConstraintCount() const { return _constraintCount; }
    // At least 1.
    void SetConstraintCount(int count) { _constraintCount = count < 1 ? 1 : count; }

    // Columns the grid uses for n children.
    int Columns(int childCount) const;
    void LayOut() override;

private:
    Vec2 _cellSize{100.0f, 100.0f};
    Vec2 _spacing;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace engine::ui
