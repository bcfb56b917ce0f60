/*
 * Keeps a value within a range and shows it through the anchors of a fill and a handle rectangle.
 * Pointer input becomes a fraction of the slider's length, then a value, and passes through Set
 * like values from code.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/Maths.h"
#include "engine/ui/AxisOf.h"

namespace engine::ui {

void Slider::SetMinValue(float value) {
    if (std::isnan(value)) return;
    _minValue = value;
    Set(_value, true);
    // Needed even when Set returns early: at value 5, raising the maximum from 10 to 20 keeps the
    // value but moves its fraction from 0.5 to 0.25.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    if (std::isnan(value)) return;
    _maxValue = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
    _direction = direction;
    UpdateVisuals();
}

float Slider::Clamped(float value) const {
    // Minimum and maximum may be given in reverse order, so they are sorted before clamping.
    float low = std::min(_minValue, _maxValue);
    float high = std::max(_minValue, _maxValue);
    float clamped = Clamp(value, low, high);
    return _wholeNumbers ? std::round(clamped) : clamped;
}

void Slider::Set(float value, bool notify) {
    if (std::isnan(value)) return;
    float next = Clamped(value);
    // An unchanged value raises no event. Otherwise value and visuals are updated first, so
    // listeners see the new state.
    if (next == _value) return;
    _value = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(_value);
}

float Slider::NormalizedValue() const { return InverseLerp(_minValue, _maxValue, _value); }

void Slider::SetNormalizedValue(float value) {
    if (std::isnan(value)) return;
    SetValue(LerpUnclamped(_minValue, _maxValue, Clamp01(value)));
}

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect.Reset(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect.Reset(rect);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = NormalizedValue();
    int axis = AxisIndex();
    auto along = [axis](Vec2 v, float value) {
        AxisOf(v, axis) = value;
        return v;
    };
    if (RectTransform* fill = _fillRect.Get()) {
        // At fraction 0.25 the fill covers 0 to 0.25 of the axis, or 0.75 to 1 when reversed;
        // across the axis it spans the full parent.
        Vec2 min = along(Vec2::Zero(), Reversed() ? 1.0f - n : 0.0f);
        Vec2 max = along(Vec2::One(), Reversed() ? 1.0f : n);
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        float at = Reversed() ? 1.0f - n : n;
        // Both anchors share one point along the axis, so the handle keeps its own length there.
        handle->SetAnchors(along(Vec2::Zero(), at), along(Vec2::One(), at));
    }
}

void Slider::FollowPointer(Vec2 screenPoint) {
    RectTransform* rect = GetRectTransform();
    if (!rect || !IsInteractable()) return;
    Rect area = rect->GetRect();
    Vec2 local = rect->ScreenToLocalPoint(screenPoint);
    int axis = AxisIndex();
    float length = AxisOf(area.Size(), axis);
    if (length <= 0.0f) return;
    // The local origin is the pivot, so the lower edge is subtracted: at width 200 and pivot 0.5,
    // local x 50 gives (50 + 100) / 200 = 0.75, or 0.25 when reversed.
    float fraction = Clamp01((AxisOf(local, axis) - AxisOf(area.Min(), axis)) / length);
    SetNormalizedValue(Reversed() ? 1.0f - fraction : fraction);
}

void Slider::OnPointerDown(PointerEventData& data) { FollowPointer(data.position); }
void Slider::OnDrag(PointerEventData& data) { FollowPointer(data.position); }

}  // namespace engine::ui
