/*
 * Gives physics tests a device of their own and a one-call way to place objects in it, and makes
 * failed comparisons print vectors as coordinates.
 */
#pragma once

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Vec2.h"
#include "engine/Vec3.h"

namespace engine {
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace engine

class PhysicsTest : public testing::Test {
protected:
    // Position and layer are set here, before the caller adds a collider or body.
    engine::GameObject* Object(const std::string& name, engine::Vec3 position, int layer = 0) {
        engine::GameObject* o = device.CreateObject(name);
        o->GetTransform().SetPosition(position);
        o->SetLayer(layer);
        return o;
    }

    engine::Device device;
};
