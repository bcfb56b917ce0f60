/*
 * Lays children out along one axis with code shared by rows and columns, the axis being an index
 * (0 for x, 1 for y) passed to AxisOf. A first pass settles every size and sums the run; a second
 * places the children, since the start of an aligned run depends on its total length.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <cstddef>

#include "engine/ui/AxisOf.h"

namespace engine::ui {

void HorizontalOrVerticalLayoutGroup::LayOutAlong(bool vertical) {
    std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;
    int along = vertical ? 1 : 0;
    int across = 1 - along;
    Vec2 room = InnerSize();
    const bool control[2] = {_controlWidth, _controlHeight};
    const bool expand[2] = {_expandWidth, _expandHeight};
    float count = static_cast<float>(children.size());

    std::vector<Vec2> sizes;
    float run = 0.0f;
    for (RectTransform* child : children) {
        Vec2 size = child->Size();
        Vec2 preferred = PreferredSize(*child);
        if (control[along]) {
            // The gaps come off before the division: room 320, spacing 10 and 3 children give (320
            // - 20) / 3 = 100 each.
            AxisOf(size, along) =
                expand[along] ? (AxisOf(room, along) - _spacing * (count - 1.0f)) / count : AxisOf(preferred, along);
        }
        if (control[across]) AxisOf(size, across) = expand[across] ? AxisOf(room, across) : AxisOf(preferred, across);
        sizes.push_back(size);
        run += AxisOf(size, along);
    }
    run += _spacing * (count - 1.0f);

    // Fractions of the free room before the run and before each child across it; y runs down.
    Vec2 alignment{HorizontalFraction(ChildAlignment()), VerticalFraction(ChildAlignment())};
    const Padding& padding = GetPadding();
    Vec2 start{padding.left, padding.top};
    // A run longer than the room makes the free part negative, so with a nonzero fraction it
    // starts before the padding edge.
    float cursor = AxisOf(start, along) + (AxisOf(room, along) - run) * AxisOf(alignment, along);
    for (std::size_t i = 0; i < children.size(); ++i) {
        Vec2 topLeft;
        AxisOf(topLeft, along) = cursor;
        AxisOf(topLeft, across) =
            AxisOf(start, across) + (AxisOf(room, across) - AxisOf(sizes[i], across)) * AxisOf(alignment, across);
        Place(*children[i], topLeft, sizes[i]);
        cursor += AxisOf(sizes[i], along) + _spacing;
    }
}

}  // namespace engine::ui
