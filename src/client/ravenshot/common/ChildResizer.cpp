/*
 * Gives the direct children of a list an equal height worked out from the rectangle of the list's
 * parent. OnEnable first calls LayoutGroupOverridesNeededValues, which also stores the group's
 * spacing in _spacing; ResizeChildren subtracts that spacing, so the check has to run before it.
 */
#include "client/ravenshot/common/ChildResizer.h"

#include <cmath>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {
// Counts the object's own rectangle and those of its active descendants at any depth; an inactive
// child hides its whole subtree.
int CountRects(const engine::GameObject& object) {
    int n = object.GetTransformAs<engine::RectTransform>() != nullptr ? 1 : 0;
    for (const engine::GameObject* child : object.Children()) {
        if (child->ActiveInHierarchy()) n += CountRects(*child);
    }
    return n;
}
}  // namespace

void ChildResizer::OnEnable() {
    if ((!Vertical && !Horizontal) || ItemsToContain <= 0) return;
    if (LayoutGroupOverridesNeededValues()) {
        GetDevice().Log().Warning("ChildResizer: the layout group sets the children's sizes; they are left unchanged");
        return;
    }
    ResizeChildren();
}

bool ChildResizer::LayoutGroupOverridesNeededValues() {
    engine::GameObject& object = GetGameObject();
    if (object.GetComponent<engine::ui::GridLayoutGroup>() != nullptr) return true;
    const auto overrides = [&](const engine::ui::HorizontalOrVerticalLayoutGroup& group) {
        // Stored whatever the answer; only control over a chosen axis makes the answer true.
        _spacing = group.Spacing();
        return (Horizontal && group.ChildControlWidth()) || (Vertical && group.ChildControlHeight());
    };
    if (const auto* vertical = object.GetComponent<engine::ui::VerticalLayoutGroup>()) {
        if (overrides(*vertical)) return true;
    }
    if (const auto* horizontal = object.GetComponent<engine::ui::HorizontalLayoutGroup>()) {
        if (overrides(*horizontal)) return true;
    }
    return false;
}

void ChildResizer::ResizeChildren() {
    engine::GameObject& object = GetGameObject();
    const auto* self = object.GetTransformAs<engine::RectTransform>();
    const engine::RectTransform* parent = self ? self->ParentRect() : nullptr;
    if (parent == nullptr) return;
    const auto corners = parent->GetWorldCorners();
    const float height = corners[1].y - corners[0].y;
    const int n = CountRects(object);
    // With 5 wanted and 8 counted in a height of 600 with spacing 10, each child gets (600 - 50) /
    // 5 = 110; a wanted 4.5 takes off four gaps.
    const float divisor = ItemsToContain < static_cast<float>(n) ? ItemsToContain : static_cast<float>(n);
    // Reached when ResizeChildren is called directly with no positive ItemsToContain.
    if (divisor <= 0) return;
    const float each = (height - _spacing * std::floor(ItemsToContain)) / divisor;
    for (engine::GameObject* child : object.Children()) {
        if (auto* rect = child->GetTransformAs<engine::RectTransform>()) {
            rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, each);
        }
    }
}
