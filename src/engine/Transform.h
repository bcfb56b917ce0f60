#pragma once

#include <cstddef>
#include <string_view>

#include "engine/Component.h"
#include "engine/Quaternion.h"
#include "engine/Vec3.h"
#include "engine/WorldEpoch.h"

namespace engine {

// Position, rotation and scale of an object, relative to its parent's transform. Every object has
// exactly one, made with the object (a library may make it a subclass, see GameObject::Create).
// World values are derived on request from the parent chain (no shear: scale is applied per axis).
class Transform : public Component {
public:
    Transform() = default;

    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(Vec3 position) {
        _localPosition = position;
        detail::WorldChanged();
    }
    Quaternion LocalRotation() const { return _localRotation; }
    void SetLocalRotation(Quaternion rotation) {
        _localRotation = rotation.Normalized();
        detail::WorldChanged();
    }
    Vec3 LocalEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 degrees) {
        _localRotation = Quaternion::Euler(degrees);
        detail::WorldChanged();
    }
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vec3 scale) {
        _localScale = scale;
        detail::WorldChanged();
    }

    Vec3 Position() const;
    void SetPosition(Vec3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // World scale, per axis.
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }

    // Local point to world and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return Rotation().Inverse() * world; }

    void Translate(Vec3 delta) {
        _localPosition += delta;
        detail::WorldChanged();
    }
    // Rotates about the object's own axes by Euler degrees.
    void Rotate(Vec3 degrees) { SetLocalRotation(_localRotation * Quaternion::Euler(degrees)); }

    // The hierarchy, through the object.
    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const;
    Transform* GetChild(std::size_t index) const;
    // Child by name or "a/b" path, inactive ones included; null when absent.
    Transform* Find(std::string_view path) const;

private:
    Vec3 _localPosition;
    Quaternion _localRotation;
    Vec3 _localScale = Vec3::One();
};

}  // namespace engine
