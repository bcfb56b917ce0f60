#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// An on-screen stick. While the pointer holds it, the stick's offset from the centre of its
// rectangle, up to the movement range, drives the input axes "Horizontal" and "Vertical" (-1..1)
// and moves the handle; on release both go back to 0.
class Joystick : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    static constexpr const char* kHorizontalAxis = "Horizontal";
    static constexpr const char* kVerticalAxis = "Vertical";

    float MovementRange() const { return _movementRange; }
    // At least 1 pixel.
    void SetMovementRange(float range) { _movementRange = range < 1.0f ? 1.0f : range; }
    RectTransform* Handle() const { return _handle.Get(); }
    void SetHandle(RectTransform* handle) { _handle.Reset(handle); }
    Vec2 Offset() const { return _offset; }
    // Where the knob is on the screen: the centre of the stick's rectangle moved by its offset.
    Vec2 StickScreenPosition() const;

    // A finger simulated at a screen position (the computer opponent drives the stick so): the
    // knob moves towards it within the range and the axes follow at once, as for a real drag.
    void SimulateDrag(Vec2 screenPosition) { Follow(screenPosition); }
    // The knob goes back to rest and the axes to 0.
    void SimulateRelease() { Release(); }

    void OnPointerDown(PointerEventData& data) override { Follow(data.position); }
    void OnDrag(PointerEventData& data) override { Follow(data.position); }
    void OnPointerUp(PointerEventData&) override { Release(); }

protected:
    void OnDisable() override { Release(); }

private:
    void Follow(Vec2 screenPoint);
    void Release();
    void Apply(Vec2 offset);

    float _movementRange = 100.0f;
    Ref<RectTransform> _handle;
    Vec2 _offset;
};

}  // namespace engine::ui
