/*
 * Gives the concrete groups their shared steps: which children take part, what size each asks for,
 * how much room the padding leaves, and how a top-left position becomes an anchored one.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/LayoutElement.h"

namespace engine::ui {

RectTransform* LayoutGroup::OwnRect() const { return RectTransform::Of(GetGameObject()); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    for (GameObject* child : GetGameObject().Children()) {
        RectTransform* rect = RectTransform::Of(*child);
        if (!rect || !child->ActiveSelf() || child->IsPendingDestroy()) continue;
        const LayoutElement* element = child->GetComponent<LayoutElement>();
        if (element && element->Enabled() && element->IgnoreLayout()) continue;
        children.push_back(rect);
    }
    return children;
}

Vec2 LayoutGroup::PreferredSize(const RectTransform& child) {
    Vec2 size = child.Size();
    // A disabled element has no say, and each side falls back to the current size separately.
    if (const LayoutElement* element = child.GetComponent<LayoutElement>(); element && element->Enabled()) {
        if (element->PreferredWidth() >= 0.0f) size.x = element->PreferredWidth();
        if (element->PreferredHeight() >= 0.0f) size.y = element->PreferredHeight();
    }
    return size;
}

Vec2 LayoutGroup::InnerSize() const {
    RectTransform* own = OwnRect();
    Vec2 size = own ? own->Size() : Vec2::Zero();
    return {size.x - _padding.left - _padding.right, size.y - _padding.top - _padding.bottom};
}

void LayoutGroup::Place(RectTransform& child, Vec2 topLeft, Vec2 size) const {
    // Both anchors go to the parent's upper-left corner, replacing whatever the child had, so the
    // position below is measured from there.
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    child.SetSizeDelta(size);
    Vec2 pivot = child.Pivot();
    // Moves from corner to pivot and flips y. Corner (10, 20), size 100 by 40 and a centred pivot
    // give (60, -40).
    child.SetAnchoredPosition({topLeft.x + pivot.x * size.x, -topLeft.y - (1.0f - pivot.y) * size.y});
}

}  // namespace engine::ui
