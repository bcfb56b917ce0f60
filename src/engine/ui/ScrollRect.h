#pragma once

#include "engine/Behaviour.h"
#include "engine/Maths.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

// A view onto a larger content rectangle that follows drags. The content is a child of the
// viewport (by default the scroll view's own rectangle) and moves by its anchored position.
//
// After a drag the content glides on with its velocity when inertia is on, slowing by the
// deceleration rate (the share of velocity left after one second). Elastic movement lets a drag
// pull the content past its ends and springs it back; clamped movement never lets it leave the
// viewport; unrestricted movement has no ends. Gliding and springing advance in LateUpdate on
// unscaled time, so a paused game (time scale 0) still scrolls its menus.
//
// The drag hooks are virtual: a subclass (a snapping carousel) does its own work around the base
// work.
class ScrollRect : public Behaviour, public IDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content.Reset(content); }
    // The scroll view's own rectangle when none is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport.Reset(viewport); }

    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool on) { _horizontal = on; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool on) { _vertical = on; }
    MovementType Movement() const { return _movementType; }
    void SetMovement(MovementType type) { _movementType = type; }
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float elasticity) { _elasticity = elasticity; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool on) { _inertia = on; }
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = Clamp01(rate); }

    // Content units per second.
    Vec2 Velocity() const { return _velocity; }
    void SetVelocity(Vec2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = Vec2::Zero(); }
    bool IsDragging() const { return _dragging; }

    // 0 shows the content's left (bottom) end, 1 its right (top) end.
    Vec2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    float VerticalNormalizedPosition() const { return NormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;
    // Moves the content on the enabled axes only.
    void SetContentAnchoredPosition(Vec2 position);

private:
    struct Bounds {
        Vec2 min;
        Vec2 max;
        Vec2 Size() const { return max - min; }
    };
    Bounds ViewBounds() const;
    // The content's rectangle in the viewport's space, grown to at least the viewport's size.
    Bounds ContentBounds() const;
    // How far the content must move, after moving by delta, to be back within its ends.
    Vec2 CalculateOffset(Vec2 delta) const;
    float NormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    bool CanDrag() const;

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;
    Vec2 _velocity;
    bool _dragging = false;
    Vec2 _pointerStartLocal;
    Vec2 _contentStartPosition;
    Vec2 _previousPosition;
};

}  // namespace engine::ui
