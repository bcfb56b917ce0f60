#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/Color.h"
#include "engine/Maths.h"
#include "engine/Quaternion.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"
#include "engine/tween/Playable.h"

namespace engine::tween::detail {

// Unclamped blends: overshooting curves (Back, Elastic) pass t outside 0..1. At t == 1 the end value
// is returned as it is, since from + (to - from) * 1 can miss it by an ulp.
inline float Interpolate(float from, float to, float t) { return t == 1.0f ? to : from + (to - from) * t; }
inline Vec2 Interpolate(Vec2 from, Vec2 to, float t) {
    return {Interpolate(from.x, to.x, t), Interpolate(from.y, to.y, t)};
}
inline Vec3 Interpolate(Vec3 from, Vec3 to, float t) {
    return {Interpolate(from.x, to.x, t), Interpolate(from.y, to.y, t), Interpolate(from.z, to.z, t)};
}
inline Color Interpolate(const Color& from, const Color& to, float t) {
    return {Interpolate(from.r, to.r, t), Interpolate(from.g, to.g, t), Interpolate(from.b, to.b, t),
            Interpolate(from.a, to.a, t)};
}
Quaternion Interpolate(Quaternion from, Quaternion to, float t);

// Relative end values: an offset from the start (a rotation applied after the start's).
template <class T>
T Offset(const T& start, const T& by) {
    return start + by;
}
template <>
inline Quaternion Offset(const Quaternion& start, const Quaternion& by) {
    return (start * by).Normalized();
}

// A tween of one value read and written through functions, so any property can be tweened.
template <class T>
class ValueTween final : public Playable {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTween(Getter getter, Setter setter, T end, double duration)
        : _getter(std::move(getter)), _setter(std::move(setter)), _given(end), _duration(duration) {}

    // Starts from this value instead of reading the current one.
    void SetStart(T start) {
        _explicitStart = start;
        _hasStart = true;
    }
    // Euler angles: each axis turns the short way round (a relative tween turns by its offset).
    void SetShortestAngles(bool on) { _shortestAngles = on; }

    double CycleDuration() const override { return _duration; }

protected:
    void Begin() override {
        T current = _hasStart ? _explicitStart : (_getter ? _getter() : T{});
        T end = _relative ? Offset(current, _given) : _given;
        if constexpr (std::is_same_v<T, Vec3>) {
            if (_shortestAngles && !_relative) {
                end = {current.x + DeltaAngle(current.x, end.x), current.y + DeltaAngle(current.y, end.y),
                       current.z + DeltaAngle(current.z, end.z)};
            }
        }
        if (_from) std::swap(current, end);
        _startValue = current;
        _endValue = end;
    }

    bool Render(std::int64_t cycle, double position, Pass&) override {
        float raw = _duration > 0.0 ? static_cast<float>(position / _duration) : 1.0f;
        if (ReversedCycle(cycle)) raw = 1.0f - raw;
        if (_setter) _setter(Interpolate(_startValue, _endValue, Evaluate(_ease, raw)));
        return true;
    }

    void RewindContent() override {
        if (_setter) _setter(_startValue);
    }

private:
    Getter _getter;
    Setter _setter;
    T _given;
    T _explicitStart{};
    T _startValue{};
    T _endValue{};
    double _duration;
    bool _hasStart = false;
    bool _shortestAngles = false;
};

}  // namespace engine::tween::detail
