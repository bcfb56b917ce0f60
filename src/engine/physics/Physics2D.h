#pragma once

#include <limits>
#include <string>

#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/QueryTriggers.h"

namespace engine {

class GameObject;
class Transform;

// What a 2-D cast found: the collider, where (world x, y), the surface normal there and how far along
// the ray. Empty (false) when nothing was hit.
struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vec2 point;
    Vec2 normal;
    float distance = 0.0f;

    explicit operator bool() const { return collider.Get() != nullptr; }
    // Null when nothing was hit or the collider has gone since.
    GameObject* Object() const;
    Transform* GetTransform() const;
    // The hit object's tag; "" when none.
    const std::string& Tag() const;
    // The hit box collider's size (local units); zero for other shapes or no hit.
    Vec2 BoxSize() const;
};

// Casts against the 2-D colliders of the current device: exact geometry, the nearest hit wins.
//
// - A ray that starts inside a collider hits it at its origin (distance 0, normal against the ray).
// - A point cast (Raycast with a zero direction, or OverlapPoint) finds the collider that contains
//   the point, edges included; among several, the one nearest the viewer (smallest world z).
// - Edges count: a ray that grazes a box's side hits it. Hits beyond maxDistance do not count.
// - Only colliders on a layer of layerMask count; triggers count when the query takes them.
// - Equal distances go to the collider nearest the viewer, then to the one made first.
// Non-finite input finds nothing.
class Physics2D {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    Physics2D() = delete;

    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float maxDistance = kInfinity,
                                int layerMask = LayerMask::kEverything,
                                QueryTriggers triggers = QueryTriggers::Default);
    static Collider2D* OverlapPoint(Vec2 point, int layerMask = LayerMask::kEverything,
                                    QueryTriggers triggers = QueryTriggers::Default);

    // Whether casts with QueryTriggers::Default take triggers (true unless set); per device.
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
};

}  // namespace engine
