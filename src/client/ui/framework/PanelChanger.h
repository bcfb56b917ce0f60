#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"

// Swaps the content of a panel: the old content goes at once, the panel grows or shrinks to the
// new content's size, and the new content appears when it is there.
class PanelChanger : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::RectTransform> ParentPanel;
    engine::Ref<engine::RectTransform> ToDisable;
    engine::Ref<engine::RectTransform> ToEnable;
    float Duration = 0.0f;

    // Bound to a button in the scene.
    void OnClickButton();
};
