#pragma once

#include <array>
#include <cstddef>

#include "engine/GameObject.h"
#include "engine/Quaternion.h"
#include "engine/Transform.h"
#include "engine/Vec3.h"

namespace engine::physics {

// A transform's world position, rotation and per-axis scale, in one walk of its parent chain (the
// transform's own getters walk it once per value). Same maths as Transform: a child's world
// position is the parent's position + rotation * (scale x local position).
struct WorldPose {
    Vec3 position;
    Quaternion rotation;
    Vec3 scale = Vec3::One();
    bool rotated = false;  // rotation differs from identity

    static WorldPose Of(const Transform& transform) {
        constexpr std::size_t kMaxDepth = 32;
        std::array<const Transform*, kMaxDepth> chain;  // filled up to depth below
        std::size_t depth = 0;
        for (const GameObject* o = &transform.GetGameObject(); o; o = o->Parent()) {
            if (depth == kMaxDepth) return Slow(transform);
            chain[depth++] = &o->GetTransform();
        }
        const Transform& root = *chain[depth - 1];
        WorldPose pose{root.LocalPosition(), root.LocalRotation(), root.LocalScale()};
        for (std::size_t i = depth - 1; i-- > 0;) {
            const Transform& t = *chain[i];
            pose.position = pose.position + pose.rotation * Vec3::Scale(pose.scale, t.LocalPosition());
            pose.rotation = pose.rotation * t.LocalRotation();
            pose.scale = Vec3::Scale(pose.scale, t.LocalScale());
        }
        pose.rotated = pose.rotation.x != 0.0f || pose.rotation.y != 0.0f || pose.rotation.z != 0.0f;
        return pose;
    }

    // World point to the pose's unscaled, unrotated frame, and back (directions likewise).
    Vec3 ToLocalFrame(Vec3 world) const { return rotated ? rotation.Inverse() * (world - position) : world - position; }
    Vec3 DirectionToLocalFrame(Vec3 direction) const { return rotated ? rotation.Inverse() * direction : direction; }
    Vec3 DirectionToWorld(Vec3 direction) const { return rotated ? rotation * direction : direction; }

private:
    static WorldPose Slow(const Transform& transform) {
        WorldPose pose{transform.Position(), transform.Rotation(), transform.LossyScale()};
        pose.rotated = true;
        return pose;
    }
};

}  // namespace engine::physics
