/*
 * Keeps each device's enabled colliders in flat lists and turns them into the compact shape caches
 * that casts scan. Colliders enter their list in OnEnable and leave it in OnDisable, and both
 * report a world change. The next cast calls Shapes2D or Shapes3D, which compares epochs and
 * rebuilds the whole cache only when they differ. The lists hold plain pointers that they do not
 * own.
 */
#include "engine/physics/Registry.h"

#include <algorithm>
#include <cmath>

#include "engine/DeviceLocal.h"
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/SphereCollider.h"

namespace engine::physics {

Registry& Registry::Of(Device& device) { return DeviceLocal<Registry>::Get(device); }
Registry* Registry::Find(Device& device) { return DeviceLocal<Registry>::Find(device); }

// The reference is to a vector that a later call may refill, so entries should not be held from
// one cast to the next.
const std::vector<Cached2D>& Registry::Shapes2D() {
    const std::uint64_t epoch = detail::WorldEpoch();
    // The flag is needed as well as the epoch: the stored epoch starts at 0 and could equal the
    // current one before anything was built.
    if (_valid2D && epoch == _epoch2D) return _shapes2D;
    _shapes2D.resize(colliders2D.size());
    for (std::size_t i = 0; i < colliders2D.size(); ++i) {
        Collider2D* c = colliders2D[i];
        Cached2D& e = _shapes2D[i];
        // Resizing keeps old elements, so this clears what another collider may have left in the
        // slot, such as a box's half in what is now a circle.
        e = Cached2D{};
        e.collider = c;
        e.id = c->InstanceId();
        e.layerBit = LayerMask::Of(c->GetGameObject().Layer());
        e.trigger = c->IsTrigger();
        e.box = c->GetShape() == Collider2D::Shape::Box;
        e.pose = WorldPose::Of(c->GetTransform());
        const Vec2 scale{e.pose.scale.x, e.pose.scale.y};
        // The centre keeps the sign of the scale, so a negative scale mirrors the offset, while
        // the extents use its absolute value. Scale (-2, 1), offset (1, 0) and size (3, 1) give
        // centre (-2, 0) and half (3, 0.5).
        e.center = Vec2::Scale(c->Offset(), scale);
        float reach = 0.0f;
        if (e.box) {
            const Vec2 size = static_cast<const BoxCollider2D*>(c)->Size();
            e.half = {std::fabs(scale.x) * size.x * 0.5f, std::fabs(scale.y) * size.y * 0.5f};
            // The half-diagonal reaches the corners at any rotation; a half of (3, 4) gives 5.
            reach = e.half.Magnitude();
        } else {
            e.radius =
                static_cast<const CircleCollider2D*>(c)->Radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
            reach = e.radius;
        }
        const Vec3 world = e.pose.position + e.pose.DirectionToWorld({e.center.x, e.center.y, 0.0f});
        e.boundCenter = {world.x, world.y};
        // A little slack so that rounding never turns an edge hit away.
        e.boundRadius = reach * 1.0001f + 1e-5f;
    }
    // Stores the epoch read before the loop, so a change made during the rebuild would still cause
    // another one.
    _epoch2D = epoch;
    _valid2D = true;
    return _shapes2D;
}

const std::vector<Cached3D>& Registry::Shapes3D() {
    const std::uint64_t epoch = detail::WorldEpoch();
    if (_valid3D && epoch == _epoch3D) return _shapes3D;
    _shapes3D.resize(colliders.size());
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        Collider* c = colliders[i];
        Cached3D& e = _shapes3D[i];
        e = Cached3D{};
        e.collider = c;
        e.id = c->InstanceId();
        e.layerBit = LayerMask::Of(c->GetGameObject().Layer());
        e.trigger = c->IsTrigger();
        e.box = c->GetShape() == Collider::Shape::Box;
        e.pose = WorldPose::Of(c->GetTransform());
        const Vec3 scale = e.pose.scale;
        const Vec3 local = Vec3::Scale(c->Center(), scale);
        e.boundCenter = e.pose.position + e.pose.DirectionToWorld(local);
        if (e.box) {
            const Vec3 size = static_cast<const BoxCollider*>(c)->Size();
            // A box stays in its unrotated frame, so the cast must bring the ray to it.
            e.center = local;
            e.half = {std::fabs(scale.x) * size.x * 0.5f, std::fabs(scale.y) * size.y * 0.5f,
                      std::fabs(scale.z) * size.z * 0.5f};
            e.boundRadius = e.half.Magnitude() * 1.0001f + 1e-5f;
        } else {
            // Rotation does not alter a sphere, so its centre is kept in world space and the cast
            // can use the ray as it is.
            e.center = e.boundCenter;
            e.radius = static_cast<const SphereCollider*>(c)->Radius() *
                       std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
            e.boundRadius = e.radius * 1.0001f + 1e-5f;
        }
    }
    _epoch3D = epoch;
    _valid3D = true;
    return _shapes3D;
}

}  // namespace engine::physics

namespace engine {

namespace {

template <class C>
void Enter(std::vector<C*>& list, C* collider, std::size_t& index, bool& registered) {
    // A second entry would leave two slots for one collider, while its index could name only one
    // of them.
    if (registered) return;
    detail::WorldChanged();
    // Taken before the push, so that list[index] is the collider itself; removal relies on this.
    index = list.size();
    list.push_back(collider);
    registered = true;
}

}  // namespace

void Collider2D::OnEnable() { Enter(physics::Registry::Of(GetDevice()).colliders2D, this, _index, _registered); }

void Collider2D::OnDisable() {
    // Uses Find rather than Of, so that leaving does not ask for a registry when the device has
    // none.
    if (physics::Registry* registry = physics::Registry::Find(GetDevice())) {
        if (!_registered) return;
        detail::WorldChanged();
        _registered = false;
        auto& list = registry->colliders2D;
        // Removes in constant time by moving the last entry into the gap. Taking A out of [A, B,
        // C] leaves [C, B], and C's index becomes 0. If this collider is the last one, it
        // overwrites itself and is then popped.
        Collider2D* last = list.back();
        list[_index] = last;
        last->_index = _index;
        list.pop_back();
    }
}

void Collider::OnEnable() { Enter(physics::Registry::Of(GetDevice()).colliders, this, _index, _registered); }

void Collider::OnDisable() {
    if (physics::Registry* registry = physics::Registry::Find(GetDevice())) {
        if (!_registered) return;
        detail::WorldChanged();
        _registered = false;
        auto& list = registry->colliders;
        Collider* last = list.back();
        list[_index] = last;
        // Without this the moved collider would later remove the wrong slot.
        last->_index = _index;
        list.pop_back();
    }
}

}  // namespace engine
