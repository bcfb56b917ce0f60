#pragma once

// Making tweens on the current device, and controlling them by target or id.
//
//   tween::MoveLocal(transform, {0, 0, 10}, 1.0f).SetEase(Ease::InOutCubic).OnComplete(done);
//   tween::To(getAlpha, setAlpha, 0.0f, 0.25f).SetTarget(group);  // any property
//   int id = tween::Value(0.0f, 1.0f, 0.4f, [&](float a) { SetOpacity(a); }).Id();
//   tween::Kill(id);
//
// Transform tweens target their transform, read their start value when their delay has passed,
// and never touch the transform once it is destroyed. A null transform is refused (a warning, and
// an empty handle on which every call does nothing).

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <concepts>
#include <utility>

#include "engine/Color.h"
#include "engine/Quaternion.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace engine {
class GameObject;
class Object;
class Transform;
}  // namespace engine

namespace engine::tween {

template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Color>;

// From the value getter() reads at the start to end; setter receives each step.
template <Tweenable T>
Tween To(std::type_identity_t<std::function<T()>> getter, std::type_identity_t<std::function<void(T)>> setter, T end,
         float duration) {
    return TweenManager::Get().Add(std::make_shared<detail::ValueTween<T>>(
        std::move(getter), std::move(setter), end, detail::CheckedSeconds(duration, "a duration")));
}

// From one given value to another; onValue receives each step.
template <Tweenable T>
Tween Value(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> onValue) {
    auto tween = std::make_shared<detail::ValueTween<T>>(nullptr, std::move(onValue), to,
                                                         detail::CheckedSeconds(duration, "a duration"));
    tween->SetStart(from);
    return TweenManager::Get().Add(std::move(tween));
}

// World position, and one axis of it (the other axes keep whatever they are at each step).
Tween Move(Transform* transform, Vec3 to, float duration);
Tween MoveX(Transform* transform, float to, float duration);
Tween MoveY(Transform* transform, float to, float duration);
Tween MoveZ(Transform* transform, float to, float duration);
// Local position, and one axis of it.
Tween MoveLocal(Transform* transform, Vec3 to, float duration);
Tween MoveLocalX(Transform* transform, float to, float duration);
Tween MoveLocalY(Transform* transform, float to, float duration);
Tween MoveLocalZ(Transform* transform, float to, float duration);
// Local scale: per axis, uniform, or one axis.
Tween Scale(Transform* transform, Vec3 to, float duration);
Tween Scale(Transform* transform, float to, float duration);
Tween ScaleX(Transform* transform, float to, float duration);
Tween ScaleY(Transform* transform, float to, float duration);
Tween ScaleZ(Transform* transform, float to, float duration);
// Rotation by Euler degrees (each axis the short way round; relative turns by the offset, so it
// can spin further than half a turn), or to a quaternion along the shortest arc.
Tween Rotate(Transform* transform, Vec3 eulerDegrees, float duration);
Tween Rotate(Transform* transform, Quaternion to, float duration);
Tween RotateLocal(Transform* transform, Vec3 eulerDegrees, float duration);
Tween RotateLocal(Transform* transform, Quaternion to, float duration);
// Turns by degrees about a world axis, from the rotation the object has when the tween starts
// (more than a full turn is fine); the position stays. A zero or non-finite axis is refused.
Tween RotateAround(Transform* transform, Vec3 axis, float degrees, float duration);

// An empty sequence, playing from now (see Sequence).
Sequence NewSequence();

// Control on the current device (see TweenManager).
std::size_t KillAll(bool complete = false);
std::size_t Kill(const Object* target, bool complete = false);
bool Kill(int id, bool complete = false);
std::size_t Complete(const Object* target, bool withCallbacks = true);
bool IsTweening(const Object* target);
// Whether a tween or sequence targets the object or its transform (its moves, turns and scales).
bool IsMovedByTween(const GameObject* object);

}  // namespace engine::tween
