/*
 * Checks where the row, column and grid layouts put the children of a 400 x 300 panel. A test adds
 * a layout to the panel, makes children with Child, has them laid out by LayOut or by a frame, and
 * reads the result through Corners. Measuring from the panel's upper-left corner with y down lets
 * the expected numbers follow the order in which a layout fills its space, wherever the panel is
 * on the screen.
 */
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/UiFixture.h"

namespace {

using engine::Vec2;
using engine::ui::TextAnchor;

// A 400 x 300 panel whose children's upper-left corners are read relative to its own.
class Layout : public uitest::UiTest {
public:
    Layout() { panel = &Rect("Panel", nullptr, {0, 0}, {400, 300}); }

    engine::RectTransform& Child(Vec2 size) {
        // The number is the child count before the new one joins, so names run Child0, Child1 and
        // so on.
        return Rect("Child" + std::to_string(panel->ChildCount()), &panel->GetGameObject(), {0, 0}, size);
    }
    // Upper-left corners from the panel's upper-left corner, y down.
    std::vector<Vec2> Corners() const {
        std::vector<Vec2> corners;
        // Corner 1 is the upper-left one.
        engine::Vec3 topLeft = panel->GetWorldCorners()[1];
        for (std::size_t i = 0; i < panel->ChildCount(); ++i) {
            auto* child = static_cast<engine::RectTransform*>(panel->GetChild(i));
            engine::Vec3 c = child->GetWorldCorners()[1];
            // World y grows upwards, so y is subtracted the other way round to make it grow
            // downwards from the panel's top.
            corners.push_back({c.x - topLeft.x, topLeft.y - c.y});
        }
        return corners;
    }

    engine::RectTransform* panel = nullptr;
};

TEST_F(Layout, HorizontalRowWithSpacingPaddingAndAlignment) {
    auto& row = panel->GetGameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
    row.SetSpacing(10);
    row.SetPadding({20, 0, 5, 0});
    row.SetChildAlignment(TextAnchor::MiddleCenter);
    Child({50, 40});
    // Still centred on the panel, so its corner stays at (200 - 50, 150 - 30) = (150, 120), and it
    // takes no room in the row.
    Child({100, 60}).GetGameObject().AddComponent<engine::ui::LayoutElement>().SetIgnoreLayout(true);
    Child({70, 20});
    // An inactive child gets neither room nor spacing; with it the row would be 40 longer and
    // start further left.
    Child({30, 30}).GetGameObject().SetActive(false);
    row.LayOut();
    // Room 380 x 295; the run is 50 + 10 + 70 = 130, so it starts at 20 + (380 - 130) / 2.
    std::vector<Vec2> corners = Corners();
    // Vertically the top padding of 5 leaves 295, so a child 40 high starts at 5 + (295 - 40) / 2
    // = 132.5. The last child checked follows at x = 145 + 50 + 10 = 205.
    EXPECT_EQ(corners[0], (Vec2{145, 132.5f}));
    EXPECT_EQ(corners[1], (Vec2{150, 120})) << "ignored: left where it was";
    EXPECT_EQ(corners[2], (Vec2{205, 142.5f}));
}

TEST_F(Layout, VerticalColumnControllingSizes) {
    auto& column = panel->GetGameObject().AddComponent<engine::ui::VerticalLayoutGroup>();
    column.SetSpacing(20);
    column.SetChildControlWidth(true);
    column.SetChildForceExpandWidth(true);
    column.SetChildControlHeight(true);
    column.SetChildForceExpandHeight(true);
    engine::RectTransform& a = Child({10, 10});
    engine::RectTransform& b = Child({10, 10});
    driver.Step();  // laid out each frame
    // The children's own 10 x 10 gives way to the full width and an equal share of the height:
    // (300 - 20) / 2 = 140. The second one then starts at 140 + 20 = 160.
    EXPECT_EQ(a.Size(), (Vec2{400, 140}));
    EXPECT_EQ(b.Size(), (Vec2{400, 140}));
    EXPECT_EQ(Corners()[1], (Vec2{0, 160}));
}

struct GridCase {
    const char* name;
    engine::ui::GridLayoutGroup::Constraint constraint;
    int count;
    // The number of columns that 7 children should get under the constraint.
    int expectedColumns;
};

void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }

class Grid : public Layout, public testing::WithParamInterface<GridCase> {};

TEST_P(Grid, FillsRowsFromTheUpperLeft) {
    auto& grid = panel->GetGameObject().AddComponent<engine::ui::GridLayoutGroup>();
    grid.SetCellSize({90, 50});
    grid.SetSpacing({10, 5});
    grid.SetConstraint(GetParam().constraint);
    grid.SetConstraintCount(GetParam().count);
    for (int i = 0; i < 7; ++i) Child({1, 1});
    grid.LayOut();
    int columns = GetParam().expectedColumns;
    EXPECT_EQ(grid.Columns(7), columns);
    std::vector<Vec2> corners = Corners();
    for (int i = 0; i < 7; ++i) {
        // Cells repeat every 90 + 10 = 100 across and 50 + 5 = 55 down. With 4 columns, child 5 is
        // in column 1 of row 1, at (100, 55).
        Vec2 expected{static_cast<float>(i % columns) * 100.0f, static_cast<float>(i / columns) * 55.0f};
        EXPECT_EQ(corners[static_cast<std::size_t>(i)], expected) << "child " << i;
    }
}

// Four cells need 4 * 90 + 3 * 10 = 390 of the 400 pixels and a fifth would need 490, so the
// flexible grid has 4 columns. Two fixed rows also give 4, as 7 / 2 is rounded up.
INSTANTIATE_TEST_SUITE_P(
    Constraints, Grid,
    testing::Values(GridCase{"FitsTheWidth", engine::ui::GridLayoutGroup::Constraint::Flexible, 0, 4},
                    GridCase{"FixedColumns", engine::ui::GridLayoutGroup::Constraint::FixedColumnCount, 3, 3},
                    GridCase{"FixedRows", engine::ui::GridLayoutGroup::Constraint::FixedRowCount, 2, 4}),
    [](const testing::TestParamInfo<GridCase>& info) { return info.param.name; });

}  // namespace
