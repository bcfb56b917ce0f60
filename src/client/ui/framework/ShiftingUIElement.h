#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Vec3.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

// A panel that slides between two local positions: Show to the end position, Hide back to the
// start. Subclasses react to the moves through the four hooks.
class ShiftingUIElement : public engine::Behaviour {
public:
    // Scene data.
    engine::Vec3 StartPosition;
    engine::Vec3 EndPosition;
    float ShiftTime = 0.5f;

    virtual void Show();
    virtual void Hide();
    void KillTween();
    // Scene authoring: place the panel at, or store, the two positions.
    void SetToStart();
    void SetToEnd();
    void SaveStartPosition();
    void SaveEndPosition();

protected:
    void Start() override;

    virtual void OnStartMoveToStartPosition() {}
    virtual void OnStartMoveToEndPosition() {}
    virtual void OnMoveToStartPositionReached() {}
    virtual void OnMoveToEndPositionReached() {}

    // The panel's own rectangle (taken at start, or at the first move before that).
    engine::RectTransform* Rect();

private:
    void MoveTo(engine::Vec3 position, void (ShiftingUIElement::*reached)());

    engine::Ref<engine::RectTransform> _rect;
    engine::tween::Tween _shiftTween;
};
