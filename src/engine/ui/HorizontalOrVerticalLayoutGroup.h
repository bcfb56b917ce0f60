#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

// Children in a row or a column, spacing apart, the whole run placed by the child alignment.
// A child keeps its size unless the group controls that side: then it gets its preferred size,
// or with force-expand an even share of the room (along the run) or the full room (across it).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) { _spacing = spacing; }
    bool ChildControlWidth() const { return _controlWidth; }
    void SetChildControlWidth(bool on) { _controlWidth = on; }
    bool ChildControlHeight() const { return _controlHeight; }
    void SetChildControlHeight(bool on) { _controlHeight = on; }
    bool ChildForceExpandWidth() const { return _expandWidth; }
    void SetChildForceExpandWidth(bool on) { _expandWidth = on; }
    bool ChildForceExpandHeight() const { return _expandHeight; }
    void SetChildForceExpandHeight(bool on) { _expandHeight = on; }

protected:
    void LayOutAlong(bool vertical);

private:
    float _spacing = 0.0f;
    bool _controlWidth = false;
    bool _controlHeight = false;
    bool _expandWidth = false;
    bool _expandHeight = false;
};

}  // namespace engine::ui
