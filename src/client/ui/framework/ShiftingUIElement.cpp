/*
 * Runs a panel's slide as one tween at a time. Show and Hide stop the running tween, call the
 * "start move" hook and begin a new tween whose completion calls the matching "reached" hook.
 */
#include "client/ui/framework/ShiftingUIElement.h"

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"

void ShiftingUIElement::Start() { _rect = engine::RectTransform::Of(GetGameObject()); }

engine::RectTransform* ShiftingUIElement::Rect() {
    // Show or Hide may come before Start has run, so the rectangle is fetched on demand.
    if (!_rect) _rect = engine::RectTransform::Of(GetGameObject());
    return _rect.Get();
}

void ShiftingUIElement::Show() {
    KillTween();
    OnStartMoveToEndPosition();
    MoveTo(EndPosition, &ShiftingUIElement::OnMoveToEndPositionReached);
}

void ShiftingUIElement::Hide() {
    KillTween();
    OnStartMoveToStartPosition();
    MoveTo(StartPosition, &ShiftingUIElement::OnMoveToStartPositionReached);
}

// The hook comes as a member pointer; calling a virtual function through it still reaches the
// subclass's override. A slide gets the full ShiftTime, even when it reverses another halfway.
void ShiftingUIElement::MoveTo(engine::Vec3 position, void (ShiftingUIElement::*reached)()) {
    engine::Ref<ShiftingUIElement> self(this);
    _shiftTween = engine::tween::MoveLocal(Rect(), position, ShiftTime)
                      .SetEase(engine::tween::Ease::InOutCubic)
                      .OnComplete([self, reached] {
                          if (ShiftingUIElement* element = self.Get()) (element->*reached)();
                      });
}

void ShiftingUIElement::KillTween() { _shiftTween.Kill(); }

// These four work on the transform directly and do not stop a running slide.
void ShiftingUIElement::SetToStart() { GetTransform().SetLocalPosition(StartPosition); }

void ShiftingUIElement::SetToEnd() { GetTransform().SetLocalPosition(EndPosition); }

void ShiftingUIElement::SaveStartPosition() { StartPosition = GetTransform().LocalPosition(); }

void ShiftingUIElement::SaveEndPosition() { EndPosition = GetTransform().LocalPosition(); }
