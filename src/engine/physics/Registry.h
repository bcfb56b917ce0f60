#pragma once

#include <vector>

#include "engine/Vec3.h"

namespace engine {
class Collider;
class Collider2D;
class Device;
}  // namespace engine

namespace engine::physics {

// A device's live colliders (enabled on active objects; each collider enters and leaves it with its
// OnEnable and OnDisable) and its physics settings. Casts walk these lists: nothing is allocated
// per cast.
struct Registry {
    explicit Registry(Device&) {}

    static Registry& Of(Device& device);
    static Registry* Find(Device& device);

    std::vector<Collider2D*> colliders2D;
    std::vector<Collider*> colliders;
    Vec3 gravity{0.0f, -9.81f, 0.0f};
    bool queriesHitTriggers2D = true;
    bool queriesHitTriggers = true;
};

}  // namespace engine::physics
