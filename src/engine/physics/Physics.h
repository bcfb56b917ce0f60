#pragma once

#include <limits>
#include <string>

#include "engine/Ray.h"
#include "engine/Ref.h"
#include "engine/Vec3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/QueryTriggers.h"

namespace engine {

class GameObject;
class Transform;

// What a 3-D cast found: the collider, the world hit point, the surface normal there and the
// distance along the ray. Empty (false) when nothing was hit.
struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;

    explicit operator bool() const { return collider.Get() != nullptr; }
    // Null when nothing was hit or the collider has gone since.
    GameObject* Object() const;
    Transform* GetTransform() const;
    // The hit object's tag; "" when none.
    const std::string& Tag() const;
    // The hit box collider's size (local units); zero for other shapes or no hit.
    Vec3 BoxSize() const;
};

// Casts against the 3-D colliders of the current device, and its gravity: exact geometry, the
// nearest hit wins. A ray does not hit a collider it starts inside; a zero direction hits nothing.
// Edges count; hits beyond maxDistance do not. Only colliders on a layer of layerMask count;
// triggers count when the query takes them. Equal distances go to the collider made first.
// Non-finite input finds nothing.
class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    Physics() = delete;

    static RaycastHit Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                              int layerMask = LayerMask::kEverything, QueryTriggers triggers = QueryTriggers::Default);
    static RaycastHit Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = LayerMask::kEverything,
                              QueryTriggers triggers = QueryTriggers::Default) {
        return Raycast(ray.origin, ray.direction, maxDistance, layerMask, triggers);
    }

    // Whether casts with QueryTriggers::Default take triggers (true unless set); per device.
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);

    // Pulls rigid bodies that use gravity; (0, -9.81, 0) unless set; per device.
    static Vec3 Gravity();
    static void SetGravity(Vec3 gravity);
};

}  // namespace engine
