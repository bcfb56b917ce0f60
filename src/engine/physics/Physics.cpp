/*
 * Answers 3-D ray casts by scanning the current device's cached collider shapes and keeping the
 * nearest hit. Each shape passes the layer and trigger filters, then a cheap bounding-sphere test,
 * and only then the exact box or sphere test. The hit refers to its collider through a Ref, and
 * its accessors look the collider up again on each call. Trigger and gravity settings live in the
 * same per-device registry as the shapes.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Registry.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WorldPose.h"

namespace engine {

namespace {

// Tag returns a reference, so the empty answer needs a string that outlives the call.
const std::string kNoTag;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Ray from outside an axis-aligned box (in the box's frame); none when it starts inside.
bool HitBox(Vec3 o, Vec3 d, Vec3 center, Vec3 half, float& t, Vec3& normal) {
    float enter = -Physics::kInfinity;
    float exit = Physics::kInfinity;
    int enterAxis = -1;
    const float origin[3] = {o.x, o.y, o.z};
    const float dir[3] = {d.x, d.y, d.z};
    const float lo[3] = {center.x - half.x, center.y - half.y, center.z - half.z};
    const float hi[3] = {center.x + half.x, center.y + half.y, center.z + half.z};
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to this pair of faces can't cross them, so it either misses outright or
        // leaves the interval alone. Skipping the division also avoids 0 / 0 when the origin lies
        // on a face.
        if (dir[a] == 0.0f) {
            if (origin[a] < lo[a] || origin[a] > hi[a]) return false;
            continue;
        }
        float t1 = (lo[a] - origin[a]) / dir[a];
        float t2 = (hi[a] - origin[a]) / dir[a];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            enterAxis = a;
        }
        exit = std::min(exit, t2);
    }
    // The ray is inside the box between the last entry and the first exit. From x = -3 along +x, a
    // box spanning -1 to 1 gives enter 2 and exit 4, so t is 2 and the normal points to -x. A
    // negative enter means the origin is inside or past the box; 0, a start on the face, still
    // hits.
    if (enter > exit || enter < 0.0f || enterAxis < 0) return false;
    t = enter;
    float n[3] = {0.0f, 0.0f, 0.0f};
    n[enterAxis] = dir[enterAxis] > 0.0f ? -1.0f : 1.0f;
    normal = {n[0], n[1], n[2]};
    return true;
}

bool HitSphere(Vec3 o, Vec3 d, Vec3 center, float radius, float& t, Vec3& normal) {
    Vec3 m = o - center;
    float c = m.SqrMagnitude() - radius * radius;
    if (c < 0.0f) return false;  // starts inside
    // Solves t * t + 2 * b * t + c = 0 for the nearer root, which needs d to have unit length.
    // Three units from the centre of a unit sphere and aimed at it, b is -3, c is 8 and t is 3 - 1
    // = 2.
    float b = Vec3::Dot(m, d);
    if (b > 0.0f) return false;
    float disc = b * b - c;
    if (disc < 0.0f) return false;
    t = std::max(0.0f, -b - std::sqrt(disc));
    normal = radius > 0.0f ? (m + d * t) / radius : -d;
    return true;
}

}  // namespace

GameObject* RaycastHit::Object() const {
    Collider* c = collider.Get();
    return c ? &c->GetGameObject() : nullptr;
}

Transform* RaycastHit::GetTransform() const {
    Collider* c = collider.Get();
    return c ? &c->GetTransform() : nullptr;
}

const std::string& RaycastHit::Tag() const {
    GameObject* o = Object();
    return o ? o->Tag() : kNoTag;
}

Vec3 RaycastHit::BoxSize() const {
    auto* box = dynamic_cast<BoxCollider*>(collider.Get());
    return box ? box->Size() : Vec3::Zero();
}

RaycastHit Physics::Raycast(Vec3 origin, Vec3 direction, float maxDistance, int layerMask, QueryTriggers triggers) {
    RaycastHit result;
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance < 0.0f) return result;
    const Vec3 dir = direction.Normalized();
    if (dir == Vec3::Zero()) return result;
    physics::Registry& registry = physics::Registry::Of(Device::Current());
    const bool takeTriggers =
        triggers == QueryTriggers::Collide || (triggers == QueryTriggers::Default && registry.queriesHitTriggers);

    const physics::Cached3D* best = nullptr;
    float bestT = 0.0f;
    Vec3 bestNormal;
    for (const physics::Cached3D& c : registry.Shapes3D()) {
        if ((layerMask & c.layerBit) == 0 || (c.trigger && !takeTriggers)) continue;
        // Cheap test against a sphere round the whole shape first.
        {
            Vec3 m = origin - c.boundCenter;
            float cc = m.SqrMagnitude() - c.boundRadius * c.boundRadius;
            float b = Vec3::Dot(m, dir);
            // The order matters: b * b < cc must be ruled out before the square root is taken. An
            // origin inside the bound goes straight to the exact test.
            if (cc > 0.0f && (b > 0.0f || b * b < cc || -b - std::sqrt(b * b - cc) > maxDistance)) continue;
        }
        float t = 0.0f;
        Vec3 normal;
        if (c.box) {
            // Scale is already in center and half, so only the ray is changed over. The resulting
            // t is used as a world distance, which relies on the frame keeping lengths.
            if (!HitBox(c.pose.ToLocalFrame(origin), c.pose.DirectionToLocalFrame(dir), c.center, c.half, t, normal))
                continue;
            normal = c.pose.DirectionToWorld(normal);
        } else if (!HitSphere(origin, dir, c.center, c.radius, t, normal)) {
            continue;
        }
        if (t > maxDistance) continue;
        // Ties are settled by id because the list order shifts when colliders are removed.
        if (best && (t > bestT || (t == bestT && c.id > best->id))) continue;
        best = &c;
        bestT = t;
        bestNormal = normal;
    }
    if (!best) return result;
    result.collider.Reset(best->collider);
    result.distance = bestT;
    result.point = origin + dir * bestT;
    result.normal = bestNormal.Normalized();
    return result;
}

bool Physics::QueriesHitTriggers() { return physics::Registry::Of(Device::Current()).queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { physics::Registry::Of(Device::Current()).queriesHitTriggers = hit; }
Vec3 Physics::Gravity() { return physics::Registry::Of(Device::Current()).gravity; }

void Physics::SetGravity(Vec3 gravity) {
    Device& device = Device::Current();
    // Refusing here keeps the previous gravity and stops NaN or infinity from reaching body
    // velocities in Rigidbody::FixedUpdate.
    if (!Finite(gravity)) {
        device.Log().Warning("A gravity that is not finite is refused");
        return;
    }
    physics::Registry::Of(device).gravity = gravity;
}

}  // namespace engine
