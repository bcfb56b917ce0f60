#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace engine::ui {

// Children side by side in a row, left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void LayOut() override { LayOutAlong(false); }
};

}  // namespace engine::ui
