/*
 * Answers 2-D ray and point casts by scanning the current device's cached 2-D shapes. Each
 * candidate is filtered by layer and trigger, tested against its bounding circle, then tested
 * exactly in its own unrotated frame, where a box is axis-aligned. A zero direction switches the
 * same loop to a containment test, which is how OverlapPoint works. Better ranks the candidates
 * that remain, and only the winner is written to the result.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Registry.h"
#include "engine/physics/WorldPose.h"

namespace engine {

namespace {

const std::string kNoTag;

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool TakesTriggers(QueryTriggers triggers, const physics::Registry& registry) {
    // Ignore matches neither case and so gives false, whatever the device's setting.
    return triggers == QueryTriggers::Collide || (triggers == QueryTriggers::Default && registry.queriesHitTriggers2D);
}

// A collider's shape in its object's unrotated frame (origin at the object's world position).
struct LocalShape {
    Vec2 center;
    Vec2 half;     // box
    float radius;  // circle
};

// Whether the ray (unit d) can reach the circle within maxDistance: a cheap test before the exact one.
bool MayReach(Vec2 o, Vec2 d, Vec2 center, float radius, float maxDistance) {
    Vec2 m = o - center;
    float c = m.SqrMagnitude() - radius * radius;
    // An origin inside the bounding circle says nothing about the shape itself, so the exact test
    // must decide.
    if (c <= 0.0f) return true;
    float b = Vec2::Dot(m, d);
    if (b > 0.0f) return false;
    float disc = b * b - c;
    if (disc < 0.0f) return false;
    // Compares the distance to the circle's near side, which is no farther than the shape inside
    // it, so a shape within range is kept.
    return -b - std::sqrt(disc) <= maxDistance;
}

bool Contains(Collider2D::Shape kind, const LocalShape& shape, Vec2 p) {
    Vec2 d = p - shape.center;
    if (kind == Collider2D::Shape::Box) return std::fabs(d.x) <= shape.half.x && std::fabs(d.y) <= shape.half.y;
    // Comparing squares avoids a square root and counts the rim as inside.
    return d.SqrMagnitude() <= shape.radius * shape.radius;
}

// Ray (o + t d, |d| = 1 in the plane) against an axis-aligned box; t and the entry normal on a hit.
bool HitBox(Vec2 o, Vec2 d, const LocalShape& shape, float& t, Vec2& normal) {
    float enter = -Physics2D::kInfinity;
    float exit = Physics2D::kInfinity;
    Vec2 enterNormal;
    const float lo[2] = {shape.center.x - shape.half.x, shape.center.y - shape.half.y};
    const float hi[2] = {shape.center.x + shape.half.x, shape.center.y + shape.half.y};
    const float origin[2] = {o.x, o.y};
    const float dir[2] = {d.x, d.y};
    for (int a = 0; a < 2; ++a) {
        if (dir[a] == 0.0f) {
            // The strict comparisons let a ray running exactly along a side count as a hit.
            if (origin[a] < lo[a] || origin[a] > hi[a]) return false;
            continue;
        }
        float t1 = (lo[a] - origin[a]) / dir[a];
        float t2 = (hi[a] - origin[a]) / dir[a];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            enterNormal = a == 0 ? Vec2{dir[a] > 0.0f ? -1.0f : 1.0f, 0.0f} : Vec2{0.0f, dir[a] > 0.0f ? -1.0f : 1.0f};
        }
        exit = std::min(exit, t2);
    }
    // Only a box wholly behind the origin is dropped by the exit test. An origin inside has a
    // negative enter and a positive exit, and goes on to the case below.
    if (enter > exit || exit < 0.0f) return false;
    // From the centre of a box with half-width 1, a ray along +x gives enter -1 and exit 1. No
    // face was crossed on the way in, so the hit is at distance 0 and the normal is the reversed
    // direction.
    if (enter <= 0.0f) {
        t = 0.0f;
        normal = -d;
    } else {
        t = enter;
        normal = enterNormal;
    }
    return true;
}

bool HitCircle(Vec2 o, Vec2 d, const LocalShape& shape, float& t, Vec2& normal) {
    Vec2 m = o - shape.center;
    float c = m.SqrMagnitude() - shape.radius * shape.radius;
    if (c <= 0.0f) {
        t = 0.0f;
        normal = -d;
        return true;
    }
    float b = Vec2::Dot(m, d);
    if (b > 0.0f) return false;  // outside and pointing away
    float disc = b * b - c;
    if (disc < 0.0f) return false;
    // For a circle of radius 5 at the origin and a ray from (-5, 3) along +x, c is 9, b is -5 and
    // disc is 16, so t is 5 - 4 = 1. The hit at (-4, 3) gives the normal (-0.8, 0.6). The clamp
    // keeps rounding from producing a negative distance.
    t = std::max(0.0f, -b - std::sqrt(disc));
    Vec2 at = m + d * t;
    // A circle of radius 0 has no outward direction at its surface, and dividing by it would fail,
    // so the normal faces back along the ray.
    normal = shape.radius > 0.0f ? at / shape.radius : -d;
    return true;
}

// Whether a candidate (at distance t, depth z) beats the best so far.
bool Better(float t, float z, std::uint64_t id, float bestT, float bestZ, std::uint64_t bestId, bool haveBest) {
    if (!haveBest) return true;
    // Distance comes first, then depth, then id. With t equal at 2, a collider at z = -1 beats one
    // at z = 0 even if it was made later.
    if (t != bestT) return t < bestT;
    if (z != bestZ) return z < bestZ;
    return id < bestId;
}

}  // namespace

GameObject* RaycastHit2D::Object() const {
    Collider2D* c = collider.Get();
    return c ? &c->GetGameObject() : nullptr;
}

Transform* RaycastHit2D::GetTransform() const {
    Collider2D* c = collider.Get();
    return c ? &c->GetTransform() : nullptr;
}

const std::string& RaycastHit2D::Tag() const {
    GameObject* o = Object();
    return o ? o->Tag() : kNoTag;
}

Vec2 RaycastHit2D::BoxSize() const {
    auto* box = dynamic_cast<BoxCollider2D*>(collider.Get());
    // Reads the collider as it is now, so a SetSize made after the cast shows here. The cast gives
    // null for a missing collider as well as for a circle, so one test covers both.
    return box ? box->Size() : Vec2::Zero();
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float maxDistance, int layerMask, QueryTriggers triggers) {
    RaycastHit2D result;
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance < 0.0f) return result;
    physics::Registry& registry = physics::Registry::Of(Device::Current());
    const bool takeTriggers = TakesTriggers(triggers, registry);
    const Vec2 dir = direction.Normalized();
    // Must be settled before the loop, since the ray tests expect a direction of unit length.
    const bool pointCast = dir == Vec2::Zero();

    const physics::Cached2D* best = nullptr;
    float bestT = 0.0f;
    Vec2 bestNormal;
    for (const physics::Cached2D& c : registry.Shapes2D()) {
        if ((layerMask & c.layerBit) == 0 || (c.trigger && !takeTriggers)) continue;
        if (pointCast) {
            if ((origin - c.boundCenter).SqrMagnitude() > c.boundRadius * c.boundRadius) continue;
        } else if (!MayReach(origin, dir, c.boundCenter, c.boundRadius, maxDistance)) {
            continue;
        }
        // The origin borrows the collider's own z, so depth adds nothing to the offset between
        // them and a collider can be hit at any z.
        const Vec3 o3 = c.pose.ToLocalFrame({origin.x, origin.y, c.pose.position.z});
        const Vec2 o{o3.x, o3.y};
        const LocalShape shape{c.center, c.half, c.radius};
        const Collider2D::Shape kind = c.box ? Collider2D::Shape::Box : Collider2D::Shape::Circle;
        float t = 0.0f;
        Vec2 localNormal;
        if (pointCast) {
            if (!Contains(kind, shape, o)) continue;
        } else {
            const Vec3 d3 = c.pose.DirectionToLocalFrame({dir.x, dir.y, 0.0f});
            const Vec2 d{d3.x, d3.y};
            bool hit = c.box ? HitBox(o, d, shape, t, localNormal) : HitCircle(o, d, shape, t, localNormal);
            if (!hit || t > maxDistance) continue;
        }
        // In a point cast t stays 0 for each candidate, so depth and then id pick the winner.
        if (best && !Better(t, c.pose.position.z, c.id, bestT, best->pose.position.z, best->id, true)) continue;
        best = &c;
        bestT = t;
        if (!pointCast) {
            Vec3 n = c.pose.DirectionToWorld({localNormal.x, localNormal.y, 0.0f});
            // Dropping z would shorten a normal that had a z part, so it is brought back to unit
            // length.
            bestNormal = Vec2{n.x, n.y}.Normalized();
        }
    }
    if (!best) return result;
    result.collider.Reset(best->collider);
    result.distance = bestT;
    // For a point cast both dir and bestT are zero, so this is the queried point itself.
    result.point = origin + dir * bestT;
    result.normal = pointCast ? Vec2::Zero() : bestNormal;
    return result;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask, QueryTriggers triggers) {
    // A maximum distance of 0 passes the argument check, and a point that is not finite comes back
    // as an empty hit, hence null.
    return Raycast(point, Vec2::Zero(), 0.0f, layerMask, triggers).collider.Get();
}

// This flag is separate from the one the 3-D casts use.
bool Physics2D::QueriesHitTriggers() { return physics::Registry::Of(Device::Current()).queriesHitTriggers2D; }
void Physics2D::SetQueriesHitTriggers(bool hit) { physics::Registry::Of(Device::Current()).queriesHitTriggers2D = hit; }

}  // namespace engine
