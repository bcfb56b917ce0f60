/*
 * Casts rays and point queries into a small scene built afresh for each test and checks which
 * object is hit, where, how far away and with what normal. Further tests move, resize, reparent,
 * disable and destroy objects between casts. Physics2D's static calls act on the current device,
 * which is why one test switches devices with scopes. The last test covers layer names and layer
 * numbers, on which the cast masks rest.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsFixture.h"

namespace {

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::LayerMask;
using engine::Physics2D;
using engine::QueryTriggers;
using engine::Vec2;
using engine::Vec3;

// Layer numbers, not masks: layer 8 stands for bit 1 << 8 in a mask, which LayerMask::Of works
// out.
constexpr int kBall = 8;
constexpr int kBorder = 9;

// Along +x: "Near" (face at x = 4) in front of "Far" (face at 7, another layer), made after it so
// that creation order cannot decide. Along +y: a trigger (face at 4), then a circle (face at 8).
// Along -x a disabled box, along -y a box on an inactive object.
class Physics2DTest : public PhysicsTest {
protected:
    void SetUp() override {
        // A box is centred on its object, so a width of 2 at x = 8 covers 7 to 9.
        Object("Far", {8, 0, 0}, kBorder)->AddComponent<BoxCollider2D>(Vec2{2, 2});
        Object("Near", {5, 0, 0}, kBall)->AddComponent<BoxCollider2D>(Vec2{2, 2});
        Object("Trigger", {0, 5, 0}, kBall)->AddComponent<BoxCollider2D>(Vec2{2, 2}).SetTrigger(true);
        Object("Circle", {0, 9, 0}, kBall)->AddComponent<CircleCollider2D>(1.0f);
        // If it were enabled, a ray along -x would hit its face at 4, so a miss there proves that
        // it is left out.
        Object("Disabled", {-5, 0, 0}, kBall)->AddComponent<BoxCollider2D>(Vec2{2, 2}).SetEnabled(false);
        engine::GameObject* inactive = Object("Inactive", {0, -5, 0}, kBall);
        inactive->AddComponent<BoxCollider2D>(Vec2{2, 2});
        inactive->SetActive(false);
    }
};

struct RayCase {
    const char* what;
    Vec2 origin;
    Vec2 direction;
    float maxDistance;
    int mask;
    QueryTriggers triggers;
    std::string expected;  // "" for no hit
    // Distance and normal are not looked at when no hit is expected.
    float distance;
    Vec2 normal;
};

TEST_F(Physics2DTest, RaycastTable) {
    const float inf = Physics2D::kInfinity;
    const int all = LayerMask::kEverything;
    const auto def = QueryTriggers::Default;
    // Edges belong to the shape: a ray at y = 1 still hits the box, one at 1.001 does not. The
    // maximum distance is inclusive as well, so 4.0 reaches the face at 4. A ray that starts
    // inside reports distance 0 and a normal against its direction. From x = 20 the far side of
    // "Far" at 9 is 11 away.
    const std::vector<RayCase> cases = {
        {"hit, nearest of two", {0, 0}, {1, 0}, inf, all, def, "Near", 4, {-1, 0}},
        {"direction need not be unit", {0, 0}, {10, 0}, inf, all, def, "Near", 4, {-1, 0}},
        {"grazing the top edge", {0, 1}, {1, 0}, inf, all, def, "Near", 4, {-1, 0}},
        {"just above every edge", {0, 1.001f}, {1, 0}, inf, all, def, "", 0, {}},
        {"mask leaves out the near box", {0, 0}, {1, 0}, inf, LayerMask::Of(kBorder), def, "Far", 7, {-1, 0}},
        {"mask leaves out everything", {0, 0}, {1, 0}, inf, LayerMask::kNothing, def, "", 0, {}},
        {"maximum distance short of it", {0, 0}, {1, 0}, 3.99f, all, def, "", 0, {}},
        {"maximum distance reaches it", {0, 0}, {1, 0}, 4.0f, all, def, "Near", 4, {-1, 0}},
        {"trigger taken by default", {0, 0}, {0, 1}, inf, all, def, "Trigger", 4, {0, -1}},
        {"trigger ignored, circle behind", {0, 0}, {0, 1}, inf, all, QueryTriggers::Ignore, "Circle", 8, {0, -1}},
        {"disabled collider", {0, 0}, {-1, 0}, inf, all, def, "", 0, {}},
        {"inactive object", {0, 0}, {0, -1}, inf, all, def, "", 0, {}},
        {"miss", {0, 0}, {-1, -1}, inf, all, def, "", 0, {}},
        {"starts inside", {5, 0}, {1, 0}, inf, all, def, "Near", 0, {-1, 0}},
        {"from the far side", {20, 0}, {-1, 0}, inf, all, def, "Far", 11, {1, 0}},
        {"negative maximum distance", {0, 0}, {1, 0}, -1.0f, all, def, "", 0, {}},
        {"non-finite origin", {inf, 0}, {1, 0}, inf, all, def, "", 0, {}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers);
        // The object is asked for its name only after a hit. A wrong name ends the test here, as
        // the distances of another object would tell nothing.
        ASSERT_EQ(hit ? hit.Object()->Name() : std::string(), c.expected);
        if (!hit) continue;
        EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
        // Distances are lengths, not multiples of the direction, so the direction is normalized
        // first: {10, 0} with distance 4 gives the point (4, 0) and not (40, 0).
        EXPECT_TRUE(Vec2::Approximately(hit.point, c.origin + c.direction.Normalized() * c.distance, 1e-5f));
        EXPECT_TRUE(Vec2::Approximately(hit.normal, c.normal, 1e-5f)) << hit.normal.x << ", " << hit.normal.y;
    }
}

TEST_F(Physics2DTest, PointCastTable) {
    // Shares x and y with "Front" but has the greater z, so a query at (20, 0) has to choose
    // between the two by depth.
    engine::GameObject* back = Object("Back", {20, 0, 1});
    back->AddComponent<CircleCollider2D>(1.0f);
    Object("Front", {20, 0, -1})->AddComponent<BoxCollider2D>(Vec2{2, 2});
    struct Case {
        Vec2 point;
        QueryTriggers triggers;
        std::string expected;
    };
    // The point (0.8, 9.8) is 0.8 from the circle's centre on each axis, about 1.13 in all: beyond
    // the radius of 1 though within the square around it. The corner (4, 1) counts as inside its
    // box.
    const std::vector<Case> cases = {
        {{5, 0}, QueryTriggers::Default, "Near"},   {{4, 1}, QueryTriggers::Default, "Near"},  // corner
        {{3.99f, 0}, QueryTriggers::Default, ""},   {{0, 5}, QueryTriggers::Default, "Trigger"},
        {{0, 5}, QueryTriggers::Ignore, ""},        {{0, 8.5f}, QueryTriggers::Default, "Circle"},
        {{0.8f, 9.8f}, QueryTriggers::Default, ""},  // in the circle's box, outside the circle
        {{-5, 0}, QueryTriggers::Default, ""},      {{0, -5}, QueryTriggers::Default, ""},
        {{20, 0}, QueryTriggers::Default, "Front"},  // nearest the viewer of two
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.point.x << ", " << c.point.y << ")");
        // The zero-direction ray and OverlapPoint are the same query.
        engine::RaycastHit2D hit = Physics2D::Raycast(c.point, Vec2::Zero(), 0.0f, LayerMask::kEverything, c.triggers);
        engine::Collider2D* overlap = Physics2D::OverlapPoint(c.point, LayerMask::kEverything, c.triggers);
        EXPECT_EQ(hit ? hit.Object()->Name() : std::string(), c.expected);
        // Compared on a miss too, so both forms of the query must agree that there is nothing.
        EXPECT_EQ(overlap, hit.collider.Get());
        if (hit) {
            // Exact, without a tolerance: the hit gives back the very point that was asked for.
            EXPECT_EQ(hit.point, c.point);
            EXPECT_EQ(hit.distance, 0.0f);
        }
    }
    // Only "Near" covers this point and it lies on the other layer, so the mask leaves nothing.
    EXPECT_EQ(Physics2D::OverlapPoint({5, 0}, LayerMask::Of(kBorder)), nullptr);
}

TEST_F(Physics2DTest, ShapesFollowTheirTransforms) {
    // Parent moved and scaled twice: the child's unit box covers x 11..13.
    engine::GameObject* parent = Object("Parent", {10, 20, 0});
    parent->GetTransform().SetLocalScale({2, 2, 1});
    engine::GameObject* child = device.CreateObject("Child", parent);
    child->GetTransform().SetLocalPosition({1, 0, 0});
    child->AddComponent<BoxCollider2D>(Vec2{1, 1});
    engine::RaycastHit2D hit = Physics2D::Raycast({0, 20}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.Object(), child);
    EXPECT_NEAR(hit.distance, 11.0f, 1e-5f);
    // The size is the one set on the collider, without the scale, although the box is 2 wide in
    // the world.
    EXPECT_EQ(hit.BoxSize(), (Vec2{1, 1}));

    // Turned 45 degrees: the square's left corner points at the ray.
    engine::GameObject* turned = Object("Turned", {5, 30, 0});
    turned->GetTransform().SetEulerAngles({0, 0, 45});
    turned->AddComponent<BoxCollider2D>(Vec2{2, 2});
    // Passes 0.2 above the corner so that it meets one edge with a clear normal. The corner is
    // half a diagonal left of the centre, at 5 - 1.41421356, and the edge rises at 45 degrees, so
    // the hit comes 0.2 later.
    hit = Physics2D::Raycast({0, 30.2f}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.Object(), turned);
    EXPECT_NEAR(hit.distance, 5.0f - 1.41421356f + 0.2f, 1e-4f);
    EXPECT_TRUE(Vec2::Approximately(hit.normal, Vec2{-0.70710678f, 0.70710678f}, 1e-4f));

    // Moving the object moves the shape at once; destroying it removes it.
    turned->GetTransform().SetPosition({50, 30, 0});
    EXPECT_NEAR(Physics2D::Raycast({0, 30.2f}, {1, 0}).distance, 50.0f - 1.41421356f + 0.2f, 1e-3f);
    device.DestroyImmediate(turned);
    EXPECT_FALSE(Physics2D::Raycast({0, 30.2f}, {1, 0}));
    // The child from the first part is still found, so destroying one object leaves the others in
    // place.
    EXPECT_TRUE(Physics2D::Raycast({0, 20}, {1, 0}));
}

// Casts keep what they worked out until something changes; each kind of change must show at once.
TEST_F(Physics2DTest, CastsSeeEveryChangeAtOnce) {
    engine::GameObject* near = device.FindObject("Near");
    auto* box = near->GetComponent<BoxCollider2D>();
    engine::GameObject* holder = Object("Holder", {100, 0, 0});
    // The cases build on each other: each change starts from the state the one before has left, so
    // their order matters and one cannot be moved or removed alone.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::string expected;
        float distance;
    };
    const std::vector<Case> cases = {
        {"position",
         [&] {
             // The box is 2 wide, so its near face moves to 6 - 1 = 5.
             near->GetTransform().SetPosition({6, 0, 0});
         },
         "Near", 5},
        {"size",
         [&] {
             // Now 4 wide about x = 6, with its face at 6 - 2 = 4.
             box->SetSize({4, 4});
         },
         "Near", 4},
        {"offset",
         [&] {
             // The centre shifts to 5 while the object stays at 6, so the face is at 3.
             box->SetOffset({-1, 0});
         },
         "Near", 3},
        {"layer", [&] { near->SetLayer(3); }, "Far", 7},
        {"layer back", [&] { near->SetLayer(kBall); }, "Near", 3},
        {"trigger", [&] { box->SetTrigger(true); }, "Far", 7},
        {"not a trigger", [&] { box->SetTrigger(false); }, "Near", 3},
        // Local values kept under a far parent: no transform setter runs.
        {"new parent", [&] { near->SetParent(holder, false); }, "Far", 7},
        {"parent moves",
         [&] {
             // Under the holder at 100 the box lay near x = 105, behind "Far". With the holder at
             // the origin its local values count as world values again and the face is back at 3.
             holder->GetTransform().SetPosition({0, 0, 0});
         },
         "Near", 3},
        {"parent scales",
         [&] {
             // Scales the child's position and offset along with its size: 0.5 * (6 - 1 - 2) =
             // 1.5.
             holder->GetTransform().SetLocalScale({0.5f, 0.5f, 1});
         },
         "Near", 1.5f},
        {"deactivated", [&] { holder->SetActive(false); }, "Far", 7},
        {"reactivated", [&] { holder->SetActive(true); }, "Near", 1.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A cast follows each change, so the next change meets results that are already kept and
        // must make them void.
        c.change();
        // The mask covers only the ball and border layers, so layer 3 hides the box. Ignoring
        // triggers makes the trigger cases fall through to "Far".
        engine::RaycastHit2D hit = Physics2D::Raycast(
            {0, 0}, {1, 0}, Physics2D::kInfinity, LayerMask::Of(kBall) | LayerMask::Of(kBorder), QueryTriggers::Ignore);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.Object()->Name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
    }
}

TEST_F(Physics2DTest, ReenabledColliderIsFoundAgainAndHitOutlivesNothing) {
    auto* near = device.FindObject("Near")->GetComponent<BoxCollider2D>();
    // With the near box disabled the ray goes on to the one behind it; enabling it again must
    // bring it back without making a new collider.
    near->SetEnabled(false);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).Object()->Name(), "Far");
    near->SetEnabled(true);
    engine::RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    EXPECT_EQ(hit.Tag(), "");
    EXPECT_EQ(hit.Object()->Name(), "Near");
    // The component goes with its object, so near must not be used after this line; only the hit
    // may still be asked.
    device.DestroyImmediate(&near->GetGameObject());
    // The hit reads empty once its collider is gone, instead of dangling.
    EXPECT_FALSE(hit);
    EXPECT_EQ(hit.Object(), nullptr);
}

TEST_F(Physics2DTest, DevicesHaveSeparateWorlds) {
    engine::Device other;
    // Makes the other device current for the static calls below. It has no objects, so the ray
    // that hits "Near" in the fixture's world finds nothing.
    engine::Device::Scope scope(other);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}));
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_FALSE(Physics2D::QueriesHitTriggers());
    // Nested in the first scope, it makes the fixture's device current again. The trigger setting
    // there is untouched by the change above, which the hit on "Trigger" confirms.
    engine::Device::Scope back(device);
    EXPECT_TRUE(Physics2D::QueriesHitTriggers());
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {0, 1}).Object()->Name(), "Trigger");
}

TEST(LayerMaskTest, NamesArePerDeviceAndUnique) {
    engine::Device device;
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_TRUE(LayerMask::SetLayerName(kBall, "Ball"));
    EXPECT_TRUE(LayerMask::SetLayerName(kBorder, "Border"));
    // A name can stand for one layer only. The next two are refused as well: 32 is past the last
    // layer, 31, and a name cannot be empty.
    EXPECT_FALSE(LayerMask::SetLayerName(10, "Ball"));
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Far"));
    EXPECT_FALSE(LayerMask::SetLayerName(11, ""));
    EXPECT_EQ(LayerMask::NameToLayer("Ball"), kBall);
    EXPECT_EQ(LayerMask::LayerToName(kBorder), "Border");
    // Unknown names add no bit and cause no failure, so the result is 256 + 512 = 768.
    EXPECT_EQ(LayerMask::GetMask({"Ball", "Border", "Unknown"}), (1 << kBall) | (1 << kBorder));
    engine::Device other;
    // The name was given on the first device, so the other one answers -1, its value for an
    // unknown name.
    EXPECT_EQ(LayerMask::NameToLayer(other, "Ball"), -1);

    engine::GameObject* o = device.CreateObject("O");
    // A refused number leaves the layer as it was, here 0. The highest one allowed, 31, is tried
    // below.
    EXPECT_FALSE(o->SetLayer(32));
    EXPECT_FALSE(o->SetLayer(-1));
    EXPECT_EQ(o->Layer(), 0);
    EXPECT_TRUE(o->SetLayer(31));
    EXPECT_EQ(o->Layer(), 31);
}

}  // namespace
