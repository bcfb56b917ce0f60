#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ui {

// Children one below the other in a column.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void LayOut() override { LayOutAlong(true); }
};

}  // namespace engine::ui
