/*
 * Builds tweens that drive a property of a Transform and hands them to TweenManager. The public
 * transform functions mostly pick a getter and setter pair, which Whole, Axis or Euler wraps in
 * closures inside a ValueTween; the tween calls the getter when it begins and the setter at each
 * step. Register then adds the tween and makes the transform its target, which is how Kill,
 * Complete and IsTweening can later find it by object. A refused transform gives an empty handle
 * before anything reaches the manager.
 */
#include "engine/tween/Tweens.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/tween/SequenceTimeline.h"

namespace engine::tween {

namespace {

// Pointers to member functions must match exactly, so a getter has to return T by value and be
// const, and a setter has to take T by value.
template <class T>
using Reader = T (Transform::*)() const;
template <class T>
using Writer = void (Transform::*)(T);

// The target is set through the handle, so the tween has to be added first.
Tween Register(std::shared_ptr<detail::Playable> tween, Transform* target) {
    Tween handle = TweenManager::Get().Add(std::move(tween));
    handle.SetTarget(target);
    return handle;
}

// The value lives in the transform; the functions hold a Ref, so a destroyed transform reads as
// the default value and is never written.
template <class T>
std::shared_ptr<detail::ValueTween<T>> OnTransform(Transform* transform, Reader<T> read, Writer<T> write, T to,
                                                   float duration, const char* what) {
    if (!transform) {
        detail::Warn(std::string(what) + " of a null transform is refused");
        return nullptr;
    }
    // Both closures copy this Ref instead of the raw pointer, since the tween can outlive the
    // transform.
    Ref<Transform> ref(transform);
    return std::make_shared<detail::ValueTween<T>>(
        [ref, read]() -> T {
            Transform* t = ref.Get();
            return t ? (t->*read)() : T{};
        },
        [ref, write](T value) {
            if (Transform* t = ref.Get()) (t->*write)(value);
        },
        to, detail::CheckedSeconds(duration, "a duration"));
}

// A null result from OnTransform means it has already warned, so it becomes an empty handle here
// and the manager is never given a null tween.
template <class T>
Tween Whole(Transform* transform, Reader<T> read, Writer<T> write, T to, float duration, const char* what) {
    auto tween = OnTransform(transform, read, write, to, duration, what);
    return tween ? Register(std::move(tween), transform) : Tween{};
}

// One axis of a vector property; the others are read back at each step so that other tweens or
// code may move them meanwhile.
Tween Axis(Transform* transform, Reader<Vec3> read, Writer<Vec3> write, float Vec3::*axis, float to, float duration,
           const char* what) {
    if (!transform) {
        detail::Warn(std::string(what) + " of a null transform is refused");
        return {};
    }
    Ref<Transform> ref(transform);
    auto tween = std::make_shared<detail::ValueTween<float>>(
        [ref, read, axis]() -> float {
            Transform* t = ref.Get();
            return t ? (t->*read)().*axis : 0.0f;
        },
        [ref, read, write, axis](float value) {
            Transform* t = ref.Get();
            if (!t) return;
            // The whole vector is read again at each step and one component replaced. With MoveX
            // and MoveY running together, each write carries the other's latest value; a vector
            // captured at the start would undo the other tween's progress.
            Vec3 v = (t->*read)();
            v.*axis = value;
            (t->*write)(v);
        },
        to, detail::CheckedSeconds(duration, "a duration"));
    return Register(std::move(tween), transform);
}

// Blends the three angles separately, not along one arc. The flag has to be set before the tween
// begins, because Begin uses it to choose the end angles: from 350 to 10 the end becomes 370, a
// turn of 20 forward and not 340 back.
Tween Euler(Transform* transform, Reader<Vec3> read, Writer<Vec3> write, Vec3 to, float duration, const char* what) {
    auto tween = OnTransform(transform, read, write, to, duration, what);
    if (!tween) return {};
    tween->SetShortestAngles(true);
    return Register(std::move(tween), transform);
}

TweenManager& Manager() { return TweenManager::Get(); }

}  // namespace

Tween Move(Transform* transform, Vec3 to, float duration) {
    return Whole(transform, &Transform::Position, &Transform::SetPosition, to, duration, "Move");
}
// The member pointer &Vec3::x selects the component, so the same Axis code serves all three axes
// and both position spaces.
Tween MoveX(Transform* transform, float to, float duration) {
    return Axis(transform, &Transform::Position, &Transform::SetPosition, &Vec3::x, to, duration, "MoveX");
}
Tween MoveY(Transform* transform, float to, float duration) {
    return Axis(transform, &Transform::Position, &Transform::SetPosition, &Vec3::y, to, duration, "MoveY");
}
Tween MoveZ(Transform* transform, float to, float duration) {
    return Axis(transform, &Transform::Position, &Transform::SetPosition, &Vec3::z, to, duration, "MoveZ");
}

Tween MoveLocal(Transform* transform, Vec3 to, float duration) {
    return Whole(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, to, duration, "MoveLocal");
}
Tween MoveLocalX(Transform* transform, float to, float duration) {
    return Axis(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, &Vec3::x, to, duration,
                "MoveLocalX");
}
Tween MoveLocalY(Transform* transform, float to, float duration) {
    return Axis(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, &Vec3::y, to, duration,
                "MoveLocalY");
}
Tween MoveLocalZ(Transform* transform, float to, float duration) {
    return Axis(transform, &Transform::LocalPosition, &Transform::SetLocalPosition, &Vec3::z, to, duration,
                "MoveLocalZ");
}

Tween Scale(Transform* transform, Vec3 to, float duration) {
    return Whole(transform, &Transform::LocalScale, &Transform::SetLocalScale, to, duration, "Scale");
}
// Goes through the Vec3 overload, so it writes all three axes at each step and overrides a ScaleX,
// ScaleY or ScaleZ running on the same transform.
Tween Scale(Transform* transform, float to, float duration) { return Scale(transform, Vec3{to, to, to}, duration); }
Tween ScaleX(Transform* transform, float to, float duration) {
    return Axis(transform, &Transform::LocalScale, &Transform::SetLocalScale, &Vec3::x, to, duration, "ScaleX");
}
Tween ScaleY(Transform* transform, float to, float duration) {
    return Axis(transform, &Transform::LocalScale, &Transform::SetLocalScale, &Vec3::y, to, duration, "ScaleY");
}
Tween ScaleZ(Transform* transform, float to, float duration) {
    return Axis(transform, &Transform::LocalScale, &Transform::SetLocalScale, &Vec3::z, to, duration, "ScaleZ");
}

Tween Rotate(Transform* transform, Vec3 eulerDegrees, float duration) {
    return Euler(transform, &Transform::EulerAngles, &Transform::SetEulerAngles, eulerDegrees, duration, "Rotate");
}
// The quaternion overload needs no shortest-angle flag: Interpolate for quaternions picks the
// shorter arc itself.
Tween Rotate(Transform* transform, Quaternion to, float duration) {
    return Whole(transform, &Transform::Rotation, &Transform::SetRotation, to, duration, "Rotate");
}
Tween RotateLocal(Transform* transform, Vec3 eulerDegrees, float duration) {
    return Euler(transform, &Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles, eulerDegrees, duration,
                 "RotateLocal");
}
Tween RotateLocal(Transform* transform, Quaternion to, float duration) {
    return Whole(transform, &Transform::LocalRotation, &Transform::SetLocalRotation, to, duration, "RotateLocal");
}

Tween RotateAround(Transform* transform, Vec3 axis, float degrees, float duration) {
    if (!transform) {
        detail::Warn("RotateAround of a null transform is refused");
        return {};
    }
    // The unit axis is worked out once and captured by value, so each step only builds a rotation
    // from it.
    const Vec3 unit = axis.Normalized();
    if (unit == Vec3::Zero() || !std::isfinite(degrees)) {
        detail::Warn("RotateAround needs a finite angle and an axis that is not zero");
        return {};
    }
    Ref<Transform> ref(transform);
    // Shared between the two closures: the getter stores the starting rotation here when the tween
    // begins, and the setter reads it at each step. A plain captured Quaternion would give each
    // closure its own copy, and the setter would never see the stored one.
    auto start = std::make_shared<Quaternion>();
    // The angle runs from 0; the start rotation is read when the tween begins.
    auto tween = std::make_shared<detail::ValueTween<float>>(
        [ref, start]() -> float {
            if (Transform* t = ref.Get()) *start = t->Rotation();
            return 0.0f;
        },
        [ref, start, unit](float angle) {
            // Each step turns from the stored start, not from the current rotation, so steps don't
            // add up: angles 10, 20 and 30 leave a turn of 30, not 60. The new turn stands on the
            // left of the product, which makes the axis a world axis.
            if (Transform* t = ref.Get()) t->SetRotation(Quaternion::AngleAxis(angle, unit) * *start);
        },
        degrees, detail::CheckedSeconds(duration, "a duration"));
    return Register(std::move(tween), transform);
}

Sequence NewSequence() {
    auto timeline = std::make_shared<detail::SequenceTimeline>();
    // The manager gets its own shared pointer to the timeline; only afterwards is the local one
    // moved into the handle, as a moved-from pointer would be null.
    Manager().Add(timeline);
    return Sequence(std::move(timeline));
}

std::size_t KillAll(bool complete) { return Manager().KillAll(complete); }
std::size_t Kill(const Object* target, bool complete) { return Manager().Kill(target, complete); }
bool Kill(int id, bool complete) { return Manager().Kill(id, complete); }
std::size_t Complete(const Object* target, bool withCallbacks) { return Manager().Complete(target, withCallbacks); }
bool IsTweening(const Object* target) { return Manager().IsTweening(target); }

// Both targets are asked about because the transform tweens made here target the Transform, while
// a caller may have set the GameObject itself with SetTarget. A null object counts as not moved.
bool IsMovedByTween(const GameObject* object) {
    if (!object) return false;
    return Manager().IsTweening(object) || Manager().IsTweening(&object->GetTransform());
}

}  // namespace engine::tween
