/*
 * Derives world position, rotation and scale by recursing up the parent chain on each call, so the
 * cost grows with depth. The world setters convert into the parent's space, store the local value
 * and report the change. The hierarchy belongs to the GameObject, to which the parent and child
 * methods pass on.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

namespace engine {

namespace {
// An axis with zero scale gives 0 instead of infinity or NaN.
Vec3 Divide(Vec3 a, Vec3 b) {
    auto d = [](float x, float y) { return y != 0.0f ? x / y : 0.0f; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

Transform* Transform::Parent() const {
    GameObject* parent = GetGameObject().Parent();
    return parent ? &parent->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GetGameObject().SetParent(parent ? &parent->GetGameObject() : nullptr, worldPositionStays);
}

std::size_t Transform::ChildCount() const { return GetGameObject().ChildCount(); }

Transform* Transform::GetChild(std::size_t index) const {
    GameObject* child = GetGameObject().GetChild(index);
    return child ? &child->GetTransform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* child = GetGameObject().FindChild(path);
    return child ? &child->GetTransform() : nullptr;
}

Vec3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(Vec3 position) {
    const Transform* parent = Parent();
    _localPosition = parent ? parent->InverseTransformPoint(position) : position;
    detail::WorldChanged();
}

Quaternion Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* parent = Parent();
    // World is parent times local, so the parent's inverse goes on the left; normalizing keeps
    // rounding errors from building up.
    _localRotation = (parent ? parent->Rotation().Inverse() * rotation : rotation).Normalized();
    detail::WorldChanged();
}

Vec3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? Vec3::Scale(parent->LossyScale(), _localScale) : _localScale;
}

Vec3 Transform::TransformPoint(Vec3 local) const { return Position() + Rotation() * Vec3::Scale(LossyScale(), local); }

// Undoes TransformPoint in reverse order. At x = 1, unrotated, with scale 2, local x 3 maps to
// world 7, and (7 - 1) / 2 gives 3 back.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    return Divide(Rotation().Inverse() * (world - Position()), LossyScale());
}

}  // namespace engine
