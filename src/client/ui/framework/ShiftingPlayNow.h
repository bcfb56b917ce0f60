#pragma once

#include "client/ui/framework/ShiftingUIElement.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

// The play-now list: its arrow points the way the list will move next.
class ShiftingPlayNow : public ShiftingUIElement {
public:
    // Scene data.
    engine::Ref<engine::GameObject> ArrowUP;
    engine::Ref<engine::GameObject> ArrowDown;

protected:
    void OnStartMoveToStartPosition() override;
    void OnMoveToEndPositionReached() override;

private:
    void PointUp(bool up);
};
