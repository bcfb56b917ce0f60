#pragma once

#include "client/ui/framework/ShiftingUIElement.h"
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"

// The catalogue's "other games" panel: it slides up from below its parent to the parent's middle,
// and shows its drop-down button while it is up.
class ShiftingOtherGames : public ShiftingUIElement {
public:
    // Scene data.
    engine::Ref<engine::RectTransform> DropDownButton;
    engine::Ref<engine::RectTransform> parentRect;

    // The end position: half the parent's height below its centre.
    void Show() override;
    // The start position: just below that, by the panel's own height.
    void Hide() override;

protected:
    void OnStartMoveToStartPosition() override;
    void OnMoveToEndPositionReached() override;

private:
    float HalfParentHeight() const;
    void SetDropDownShown(bool shown);
};
