/*
 * Checks ray queries against a fixed scene, and the motion of bodies when the device is stepped.
 * The ray tests share the scene built in SetUp, so a table row needs just a ray and the hit it
 * should give. Objects are made through the fixture's device, while the queries are static calls
 * that take no device. The motion test starts from an empty device and depends on the order of its
 * steps, as its later checks reuse the speed reached earlier.
 */
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/PhysicsFixture.h"

namespace {

using engine::BoxCollider;
using engine::LayerMask;
using engine::Physics;
using engine::QueryTriggers;
using engine::SphereCollider;
using engine::Vec3;

// Two layers apart, so a mask can pick the backing alone; objects made without a layer go on 0.
constexpr int kTargets = 8;
constexpr int kBacking = 9;

// Forward (+z): "Target" (face at z 9) in front of "Backing" (face at 11.5, another layer), made
// after it. +x: a sphere (surface at 9). -x: a trigger sphere (9), then "Wall" (19). +y: a disabled
// box. Back (-z): a box turned a quarter about the vertical, long side along z (face at -8).
class PhysicsTest3D : public PhysicsTest {
protected:
    void SetUp() override {
        // Made first though it lies farther away, so a query that returned the first collider made
        // instead of the nearest would fail the table's first row.
        Object("Backing", {0, 0, 12}, kBacking)->AddComponent<BoxCollider>(Vec3{4, 4, 1});
        engine::GameObject* target = Object("Target", {0, 0, 10}, kTargets);
        target->SetTag("Target");
        target->AddComponent<BoxCollider>(Vec3{2, 2, 2});
        Object("Sphere", {10, 0, 0})->AddComponent<SphereCollider>(1.0f);
        Object("Trigger", {-10, 0, 0})->AddComponent<SphereCollider>(1.0f).SetTrigger(true);
        // Behind the trigger on the same ray, so ignoring triggers shows as a hit at 19 and not as
        // a miss.
        Object("Wall", {-20, 0, 0})->AddComponent<BoxCollider>(Vec3{2, 2, 2});
        Object("Disabled", {0, 10, 0})->AddComponent<BoxCollider>(Vec3{2, 2, 2}).SetEnabled(false);
        engine::GameObject* turned = Object("Turned", {0, 0, -10});
        // The turn lays the side of 4 along z: -10 + 4 / 2 = -8. A ray test that ignored rotation
        // would use the depth of 0.2 and report -9.9.
        turned->GetTransform().SetEulerAngles({0, 90, 0});
        turned->AddComponent<BoxCollider>(Vec3{4, 2, 0.2f});
    }
};

TEST_F(PhysicsTest3D, RaycastTable) {
    struct Case {
        const char* what;
        Vec3 origin;
        Vec3 direction;
        float maxDistance;
        int mask;
        QueryTriggers triggers;
        // Empty for a miss; the fields below are then not compared.
        std::string expected;
        float distance;
        Vec3 normal;
        // The size given to the collider, whatever the object's rotation; left as {} for spheres.
        Vec3 boxSize;
    };
    const float inf = Physics::kInfinity;
    const int all = LayerMask::kEverything;
    const auto def = QueryTriggers::Default;
    // Limits count as hits: x = 1 is the target's very edge and a maximum of 9.0 just reaches its
    // face. Distance runs from the ray's origin, so starting at z 10 the backing is 11.5 - 10 =
    // 1.5 away.
    const std::vector<Case> cases = {
        {"hit, nearest of two", {0, 0, 0}, {0, 0, 1}, inf, all, def, "Target", 9, {0, 0, -1}, {2, 2, 2}},
        {"along an edge of the face", {1, 1, 0}, {0, 0, 1}, inf, all, def, "Target", 9, {0, 0, -1}, {2, 2, 2}},
        {"just outside the edge", {1.001f, 0, 0}, {0, 0, 1}, inf, all, def, "Backing", 11.5f, {0, 0, -1}, {4, 4, 1}},
        {"mask leaves out the target",
         {0, 0, 0},
         {0, 0, 1},
         inf,
         LayerMask::Of(kBacking),
         def,
         "Backing",
         11.5f,
         {0, 0, -1},
         {4, 4, 1}},
        {"maximum distance short", {0, 0, 0}, {0, 0, 1}, 8.99f, all, def, "", 0, {}, {}},
        {"maximum distance reaches", {0, 0, 0}, {0, 0, 1}, 9.0f, all, def, "Target", 9, {0, 0, -1}, {2, 2, 2}},
        {"sphere", {0, 0, 0}, {2, 0, 0}, inf, all, def, "Sphere", 9, {-1, 0, 0}, {}},
        {"trigger taken by default", {0, 0, 0}, {-1, 0, 0}, inf, all, def, "Trigger", 9, {1, 0, 0}, {}},
        {"trigger ignored", {0, 0, 0}, {-1, 0, 0}, inf, all, QueryTriggers::Ignore, "Wall", 19, {1, 0, 0}, {2, 2, 2}},
        {"disabled collider", {0, 0, 0}, {0, 1, 0}, inf, all, def, "", 0, {}, {}},
        {"starting inside skips that collider",
         {0, 0, 10},
         {0, 0, 1},
         inf,
         all,
         def,
         "Backing",
         1.5f,
         {0, 0, -1},
         {4, 4, 1}},
        {"turned box keeps its own size", {0, 0, 0}, {0, 0, -1}, inf, all, def, "Turned", 8, {0, 0, 1}, {4, 2, 0.2f}},
        {"miss", {0, 0, 0}, {0, -1, 0}, inf, all, def, "", 0, {}, {}},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, inf, all, def, "", 0, {}, {}},
        {"non-finite direction", {0, 0, 0}, {0, inf, 0}, inf, all, def, "", 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::RaycastHit hit = Physics::Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers);
        // The hit is tested before its object is read, so a miss compares as an empty name. A
        // wrong name ends the whole test, since the numbers below would belong to another object.
        ASSERT_EQ(hit ? hit.Object()->Name() : std::string(), c.expected);
        if (!hit) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // Rows may give a direction that is not of unit length: {2, 0, 0} with distance 9 must end
        // at x = 9, not 18.
        EXPECT_TRUE(Vec3::Approximately(hit.point, c.origin + c.direction.Normalized() * c.distance, 1e-4f));
        EXPECT_TRUE(Vec3::Approximately(hit.normal, c.normal, 1e-4f));
        EXPECT_TRUE(Vec3::Approximately(hit.BoxSize(), c.boxSize, 1e-6f));
    }
    EXPECT_EQ(Physics::Raycast(engine::Ray({0, 0, 0}, {0, 0, 5})).Tag(), "Target");
}

TEST_F(PhysicsTest3D, HitPointInTheBoxFramePlacesTheHoleOnTheTarget) {
    // A shot at the target's upper right quarter, read back in the target's local frame as a
    // fraction of its box: the reading the rifle's shot makes.
    engine::RaycastHit hit = Physics::Raycast({0.5f, 0.5f, 0}, {0, 0, 1});
    ASSERT_EQ(hit.Tag(), "Target");
    // The target is unrotated at z 10, so the hit at (0.5, 0.5, 9) becomes (0.5, 0.5, -1).
    Vec3 local = hit.GetTransform()->InverseTransformPoint(hit.point);
    Vec3 size = hit.BoxSize();
    // Adding half the size moves the zero from the box's centre to its edge: (0.5 + 1) / 2 = 0.75.
    EXPECT_NEAR((local.x + size.x / 2) / size.x, 0.75f, 1e-5f);
    EXPECT_NEAR((local.y + size.y / 2) / size.y, 0.75f, 1e-5f);
}

TEST_F(PhysicsTest, RigidBodyFallsOnTheFixedStepOnly) {
    engine::GameObject* ball = Object("Ball", {0, 10, 0});
    auto& body = ball->AddComponent<engine::Rigidbody>();
    body.SetVelocity({1, 0, 0});
    engine::GameObject* held = Object("Held", {0, 10, 0});
    auto& kinematic = held->AddComponent<engine::Rigidbody>();
    kinematic.SetKinematic(true);
    kinematic.SetVelocity({1, 0, 0});

    for (int i = 0; i < 50; ++i) device.Step(0.02);  // 1 s: 50 fixed steps of 0.02 s
    EXPECT_NEAR(body.Velocity().y, -9.81f, 1e-3f);
    // Velocity first, then position, each step: y = 10 - g * dt^2 * (1 + 2 + ... + 50).
    EXPECT_NEAR(ball->GetTransform().Position().y, 10.0f - 9.81f * 0.0004f * 1275.0f, 1e-3f);
    // Gravity has no x part, so 50 steps of 0.02 at speed 1 give exactly the one unit.
    EXPECT_NEAR(ball->GetTransform().Position().x, 1.0f, 1e-4f);
    // A kinematic body is moved neither by gravity nor by the velocity it was given.
    EXPECT_EQ(held->GetTransform().Position(), (Vec3{0, 10, 0}));

    // Standing time: no fixed step, no motion.
    Vec3 before = ball->GetTransform().Position();
    device.Time().SetTimeScale(0.0f);
    for (int i = 0; i < 10; ++i) device.Step(0.02);
    EXPECT_EQ(ball->GetTransform().Position(), before);

    // One bad component rejects the whole vector: y keeps the speed of the fall, which also shows
    // that the standing steps added no gravity.
    body.SetVelocity({std::numeric_limits<float>::quiet_NaN(), 0, 0});
    EXPECT_NEAR(body.Velocity().y, -9.81f, 1e-3f);
    // A non-finite gravity is refused in the same way and the former value stays.
    Physics::SetGravity({0, std::numeric_limits<float>::infinity(), 0});
    EXPECT_EQ(Physics::Gravity(), (Vec3{0, -9.81f, 0}));
}

}  // namespace
