/*
 * Moves a content rectangle behind a viewport in response to drags, remaining velocity and
 * normalized positions. The pointer handlers place the content during a drag, while LateUpdate
 * measures the velocity and, once the drag is over, glides or springs with it. Both compare
 * ViewBounds with ContentBounds, in the viewport's space, and CalculateOffset turns the comparison
 * into the correction that brings the content back to its ends. A drag counts only after
 * OnBeginDrag has recorded its starting points.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/AxisOf.h"

namespace engine::ui {

namespace {

// How far a drag past an end actually moves the content: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // For 100 past the end of a view of 500, the quotient is 0.11 and pulled is 1 - 1 / 1.11,
    // about 0.099, so the content moves about 49.5. The result keeps the sign and approaches
    // viewSize without passing it.
    float pulled = 1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f);
    return pulled * viewSize * (overStretching < 0.0f ? -1.0f : 1.0f);
}
}  // namespace

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* viewport = _viewport.Get()) return viewport;
    return RectTransform::Of(GetGameObject());
}

bool ScrollRect::CanDrag() const { return _content && Enabled() && GetGameObject().ActiveInHierarchy(); }

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    Rect r = Viewport()->GetRect();
    return {r.Min(), r.Max()};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* content = _content.Get();
    RectTransform* viewport = Viewport();
    // Starts inside out, so the first corner replaces both limits. Taking all four corners gives
    // an upright box even if the content is rotated against the viewport.
    Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
             {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (Vec3 corner : content->GetWorldCorners()) {
        Vec3 local = viewport->InverseTransformPoint(corner);
        b.min = {std::min(b.min.x, local.x), std::min(b.min.y, local.y)};
        b.max = {std::max(b.max.x, local.x), std::max(b.max.y, local.y)};
    }
    // Content smaller than the view is treated as view-sized, grown around its pivot, so it rests
    // where its pivot puts it instead of bouncing between the ends.
    Vec2 excess = ViewBounds().Size() - b.Size();
    Vec2 pivot = content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (AxisOf(excess, axis) <= 0.0f) continue;
        // With a view of 500, content of 300 and pivot 1, the whole excess of 200 goes below the
        // minimum and the maximum stays, so the content rests at the top or right end.
        AxisOf(b.min, axis) -= AxisOf(excess, axis) * AxisOf(pivot, axis);
        AxisOf(b.max, axis) += AxisOf(excess, axis) * (1.0f - AxisOf(pivot, axis));
    }
    return b;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (_movementType == MovementType::Unrestricted || !_content) return offset;
    Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    // Only the copied bounds move, so callers can test a position before applying it.
    content.min += delta;
    content.max += delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? _horizontal : _vertical)) continue;
        // If the view spans 0..500 and the content 30..830, pastMin is -30 and becomes the offset.
        // The bounds are at least view-sized, so there is no real gap at both ends at once; the
        // 0.001 margin absorbs rounding.
        float pastMin = AxisOf(view.min, axis) - AxisOf(content.min, axis);  // < 0: a gap at the min end
        float pastMax = AxisOf(view.max, axis) - AxisOf(content.max, axis);  // > 0: a gap at the max end
        if (pastMin < -0.001f) {
            AxisOf(offset, axis) = pastMin;
        } else if (pastMax > 0.001f) {
            AxisOf(offset, axis) = pastMax;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* content = _content.Get();
    if (!content) return;
    Vec2 current = content->AnchoredPosition();
    if (!_horizontal) position.x = current.x;
    if (!_vertical) position.y = current.y;
    if (position != current) content->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { _velocity = Vec2::Zero(); }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!CanDrag()) return;
    // OnDrag works from these two starting points instead of adding up steps, so the content
    // follows the pointer exactly again once it returns from beyond an end.
    _pointerStartLocal = Viewport()->ScreenToLocalPoint(data.position);
    _contentStartPosition = _content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!_dragging || !CanDrag()) return;
    Vec2 pointerDelta = Viewport()->ScreenToLocalPoint(data.position) - _pointerStartLocal;
    Vec2 position = _contentStartPosition + pointerDelta;
    // The argument is the move from the present position to the wanted one, because
    // CalculateOffset measures the content where it is now.
    Vec2 offset = CalculateOffset(position - _content->AnchoredPosition());
    position += offset;
    if (_movementType == MovementType::Elastic) {
        // Back at the end, then let it stretch part of the way past it.
        Vec2 viewSize = ViewBounds().Size();
        for (int axis = 0; axis < 2; ++axis) {
            float over = AxisOf(offset, axis);
            // Offset points back to the end and RubberDelta keeps its sign, so subtracting
            // stretches outwards again: an offset of -100 in a view of 500 leaves the content
            // about 49.5 past the end.
            if (over != 0.0f) AxisOf(position, axis) -= RubberDelta(over, AxisOf(viewSize, axis));
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { _dragging = false; }

void ScrollRect::OnDisable() {
    // Later OnDrag calls are ignored until a new OnBeginDrag, even if the component is enabled
    // again meanwhile.
    _dragging = false;
    _velocity = Vec2::Zero();
}

void ScrollRect::LateUpdate() {
    RectTransform* content = _content.Get();
    if (!content) return;
    float dt = GetDevice().Time().UnscaledDeltaTime();
    // Also protects the division by dt below.
    if (dt <= 0.0f) return;
    Vec2 offset = CalculateOffset(Vec2::Zero());
    if (!_dragging && (offset != Vec2::Zero() || _velocity != Vec2::Zero())) {
        Vec2 position = content->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = AxisOf(_velocity, axis);
            if (_movementType == MovementType::Elastic && AxisOf(offset, axis) != 0.0f) {
                float current = AxisOf(position, axis);
                AxisOf(position, axis) = SmoothDamp(current, current + AxisOf(offset, axis), speed, _elasticity, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
            } else if (_inertia) {
                // The power makes the slowing independent of frame rate: two frames of 0.25 s
                // leave the same share of speed as one of 0.5 s, about 0.37 at rate 0.135. The
                // cut-off below 1 ends a glide that would otherwise only fade.
                speed *= std::pow(_decelerationRate, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                AxisOf(position, axis) += speed * dt;
            } else {
                speed = 0.0f;
            }
        }
        if (_movementType == MovementType::Clamped) {
            // The end is checked on the planned position, so the content is not placed past it
            // even for one frame.
            Vec2 back = CalculateOffset(position - content->AnchoredPosition());
            position += back;
            // A glide that reaches an end stops there.
            for (int axis = 0; axis < 2; ++axis) {
                if (AxisOf(back, axis) != 0.0f) AxisOf(_velocity, axis) = 0.0f;
            }
        }
        SetContentAnchoredPosition(position);
    }
    if (_dragging && _inertia) {
        // Measured from the content's own movement, so a stretched drag gives less speed than the
        // pointer had. At dt 0.02 a fifth of the difference is taken over; from 0.1 upwards all of
        // it.
        Vec2 measured = (content->AnchoredPosition() - _previousPosition) / dt;
        _velocity = _velocity + (measured - _velocity) * std::min(1.0f, dt * 10.0f);
    }
    // Updated without a drag too, so that the first measurement of a new drag does not include
    // older movement.
    _previousPosition = content->AnchoredPosition();
}

float ScrollRect::NormalizedPosition(int axis) const {
    if (!_content) return 0.0f;
    Bounds view = ViewBounds();
    Bounds content = ContentBounds();
    float hidden = AxisOf(content.Size(), axis) - AxisOf(view.Size(), axis);
    // With nothing hidden there is no range to divide by, so the answer is just one end or the
    // other.
    if (hidden <= 0.001f) return AxisOf(view.min, axis) > AxisOf(content.min, axis) + 0.001f ? 1.0f : 0.0f;
    return (AxisOf(view.min, axis) - AxisOf(content.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* content = _content.Get();
    if (!content || std::isnan(value)) return;
    Bounds view = ViewBounds();
    Bounds bounds = ContentBounds();
    float hidden = AxisOf(bounds.Size(), axis) - AxisOf(view.Size(), axis);
    // Inverse of NormalizedPosition: with 300 hidden and the view starting at 0, value 0.5 wants
    // the content to start at -150. Values outside 0..1 are not clamped, and the horizontal and
    // vertical switches are not consulted.
    float wantedMin = AxisOf(view.min, axis) - value * hidden;
    Vec2 anchored = content->AnchoredPosition();
    float target = AxisOf(anchored, axis) + wantedMin - AxisOf(bounds.min, axis);
    if (std::fabs(AxisOf(anchored, axis) - target) > 0.01f) {
        AxisOf(anchored, axis) = target;
        content->SetAnchoredPosition(anchored);
        AxisOf(_velocity, axis) = 0.0f;
    }
}

}  // namespace engine::ui
