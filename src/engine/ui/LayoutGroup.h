#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Vec2.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Base of the groups that place their children's rectangles. LayOut places them now; it also runs
// in every LateUpdate while the group is active, so children added or resized during a frame are
// in place before the frame ends. Children that are inactive or ignore layout are left alone.
class LayoutGroup : public Behaviour {
public:
    const Padding& GetPadding() const { return _padding; }
    void SetPadding(Padding padding) { _padding = padding; }
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment) { _childAlignment = alignment; }

    virtual void LayOut() = 0;

protected:
    void LateUpdate() override { LayOut(); }

    RectTransform* OwnRect() const;
    std::vector<RectTransform*> LayoutChildren() const;
    // The size a child asks for: its layout element's preferred size, else its current size.
    static Vec2 PreferredSize(const RectTransform& child);
    // Places a child with its top-left corner at (x, y) from the group's top-left corner, y down.
    void Place(RectTransform& child, Vec2 topLeft, Vec2 size) const;
    Vec2 InnerSize() const;

private:
    Padding _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
};

}  // namespace engine::ui
