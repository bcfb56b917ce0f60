#pragma once

#include <cstdint>
#include <vector>

#include "engine/Vec2.h"
#include "engine/Vec3.h"
#include "engine/physics/WorldPose.h"

namespace engine {
class Collider;
class Collider2D;
class Device;
}  // namespace engine

namespace engine::physics {

// A collider as the casts read it: its world pose and shape worked out once, kept until something
// in the world changes (see detail::WorldEpoch), so a cast scans one compact list.
struct Cached2D {
    Collider2D* collider;
    std::uint64_t id;
    int layerBit;
    bool trigger;
    bool box;
    WorldPose pose;
    Vec2 center;       // in the pose's unrotated frame
    Vec2 half;         // box
    float radius;      // circle
    Vec2 boundCenter;  // world x, y of a circle around the whole shape
    float boundRadius;
};

struct Cached3D {
    Collider* collider;
    std::uint64_t id;
    int layerBit;
    bool trigger;
    bool box;
    WorldPose pose;
    Vec3 center;       // box: in the pose's unrotated frame; sphere: in the world
    Vec3 half;         // box
    float radius;      // sphere
    Vec3 boundCenter;  // world centre of a sphere around the whole shape
    float boundRadius;
};

// A device's live colliders (enabled on active objects; each collider enters and leaves it with its
// OnEnable and OnDisable) and its physics settings. Casts walk these lists: nothing is allocated
// per cast once the caches have grown.
struct Registry {
    explicit Registry(Device&) {}

    static Registry& Of(Device& device);
    static Registry* Find(Device& device);

    // The caches, brought up to date when the world changed since they were made.
    const std::vector<Cached2D>& Shapes2D();
    const std::vector<Cached3D>& Shapes3D();

    std::vector<Collider2D*> colliders2D;
    std::vector<Collider*> colliders;
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers2D = true;
    bool queriesHitTriggers = true;

private:
    std::vector<Cached2D> _shapes2D;
    std::vector<Cached3D> _shapes3D;
    std::uint64_t _epoch2D = 0;
    std::uint64_t _epoch3D = 0;
    bool _valid2D = false;
    bool _valid3D = false;
};

}  // namespace engine::physics
