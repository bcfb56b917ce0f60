/*
 * Turns a screen point into a stick offset and passes it on. Real and simulated drags meet in
 * Follow, releases in Release, and both end in Apply, which keeps offset, handle and axes in step.
 */
#include "engine/ui/Joystick.h"

#include "engine/GameObject.h"
#include "engine/ui/EventSystem.h"

namespace engine::ui {

void Joystick::Follow(Vec2 screenPoint) {
    RectTransform* rect = RectTransform::Of(GetGameObject());
    if (!rect) return;
    Vec2 offset = rect->ScreenToLocalPoint(screenPoint) - rect->GetRect().Center();
    // Shortens the offset but keeps its direction: (300, 400) with range 100 becomes (60, 80),
    // giving axes 0.6 and 0.8.
    if (offset.Magnitude() > _movementRange) offset = offset.Normalized() * _movementRange;
    Apply(offset);
}

void Joystick::Release() { Apply(Vec2::Zero()); }

Vec2 Joystick::StickScreenPosition() const {
    RectTransform* rect = RectTransform::Of(GetGameObject());
    if (!rect) return _offset;
    Vec2 local = rect->GetRect().Center() + _offset;
    Vec3 world = rect->TransformPoint({local.x, local.y, 0.0f});
    return {world.x, world.y};
}

void Joystick::Apply(Vec2 offset) {
    _offset = offset;
    if (RectTransform* handle = _handle.Get()) handle->SetAnchoredPosition(offset);
    // Uses this object's own device, not the current one.
    EventSystem& events = EventSystem::Of(GetDevice());
    events.SetAxis(kHorizontalAxis, offset.x / _movementRange);
    events.SetAxis(kVerticalAxis, offset.y / _movementRange);
}

}  // namespace engine::ui
