/*
 * Checks a camera's conversions between screen points, world points and rays, and how the main
 * camera is chosen, mostly with numbers that can be worked out by hand. Screen points are in
 * pixels from the lower left corner, and their z is the depth in front of the camera. The tests
 * share a fixture whose screen size and camera position enter into the expected values, so
 * changing either means working them out again.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Screen.h"

namespace {

using engine::Camera;
using engine::Vec2;
using engine::Vec3;

bool Near(Vec3 a, Vec3 b, float tolerance = 1e-3f) { return Vec3::Approximately(a, b, tolerance); }

// A 1000 x 800 screen (aspect 1.25) and a main camera at (0, 0, -10) looking along +z.
class CameraTest : public testing::Test {
protected:
    CameraTest() {
        engine::Screen::Of(device).SetSize(1000, 800);
        engine::GameObject* o = device.CreateObject("Main Camera");
        // Camera::Main finds its camera by this tag.
        o->SetTag(Camera::kMainCameraTag);
        o->GetTransform().SetPosition({0, 0, -10});
        camera = &o->AddComponent<Camera>();
    }

    engine::Device device;
    // Borrowed: the component belongs to an object of the device.
    Camera* camera = nullptr;
};

TEST_F(CameraTest, OrthographicMapsTheScreenOntoItsSize) {
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(5.0f);
    EXPECT_TRUE(Near(camera->ScreenToWorldPoint({500, 400, 10}), {0, 0, 0}));
    // The size is half the height, so the corner lies 5 up and 5 * 1.25 = 6.25 to the right; z is
    // -10 + 10 = 0.
    EXPECT_TRUE(Near(camera->ScreenToWorldPoint({1000, 800, 10}), {6.25f, 5, 0}));
    EXPECT_TRUE(Near(camera->ScreenToWorldPoint({0, 0, 0}), {-6.25f, -5, -10}));
    EXPECT_TRUE(Near(camera->WorldToScreenPoint({6.25f, -5, 3}), {1000, 0, 13}));
    engine::Ray ray = camera->ScreenPointToRay({750, 600});
    EXPECT_TRUE(Near(ray.direction, {0, 0, 1}));
    // (750, 600) is halfway from the centre to the corner, hence 6.25 / 2 and 5 / 2; the ray
    // starts on the near plane.
    EXPECT_TRUE(Near(ray.origin, {3.125f, 2.5f, -10 + camera->NearClipPlane()}));
}

TEST_F(CameraTest, PerspectiveWidensWithDistance) {
    camera->SetFieldOfView(90.0f);  // half height = depth
    // At depth 10 the half height is 10 and the half width 10 * 1.25 = 12.5.
    EXPECT_TRUE(Near(camera->ScreenToWorldPoint({1000, 400, 10}), {12.5f, 0, 0}));
    EXPECT_TRUE(Near(camera->ScreenToWorldPoint({500, 800, 20}), {0, 20, 10}));
    EXPECT_TRUE(Near(camera->WorldToScreenPoint({12.5f, 10, 0}), {1000, 800, 10}));
    engine::Ray ray = camera->ScreenPointToRay({1000, 800});
    EXPECT_TRUE(Near(ray.direction, Vec3{1.25f, 1, 1}.Normalized()));
}

TEST_F(CameraTest, ScreenToWorldRoundTripsThroughBothKinds) {
    // Turned and moved, so the round trip goes through the rotation too.
    camera->GetTransform().SetEulerAngles({10, -30, 5});
    camera->GetTransform().SetPosition({3, -2, 7});
    // Includes corners and a point outside the screen. No depth is 0, because in perspective the
    // whole screen shrinks to one point there and could not be mapped back.
    const std::vector<Vec3> points = {{0, 0, 1}, {500, 400, 10}, {1000, 800, 0.5f}, {123, 700, 250}, {-50, 900, 3}};
    for (bool orthographic : {true, false}) {
        camera->SetOrthographic(orthographic);
        for (Vec3 screen : points) {
            SCOPED_TRACE(testing::Message() << (orthographic ? "orthographic " : "perspective ") << screen.x << ", "
                                            << screen.y << ", " << screen.z);
            Vec3 world = camera->ScreenToWorldPoint(screen);
            EXPECT_TRUE(Near(camera->WorldToScreenPoint(world), screen, 2e-2f));
            // The ray through the screen point passes through the world point.
            engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
            Vec3 toPoint = world - ray.origin;
            // Taking away the part along the ray leaves the distance from its line; this holds
            // because the direction has length 1.
            Vec3 along = ray.direction * Vec3::Dot(toPoint, ray.direction);
            EXPECT_LT((toPoint - along).Magnitude(), 1e-2f);
        }
    }
}

TEST_F(CameraTest, MainCameraIsTheTaggedEnabledOneOfTheDevice) {
    EXPECT_EQ(Camera::Main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    camera->SetEnabled(true);
    engine::Device other;
    EXPECT_EQ(Camera::MainOf(other), nullptr);
    // A picture target replaces the screen's size.
    EXPECT_EQ(camera->PixelWidth(), 1000);
    EXPECT_TRUE(camera->SetTargetSize(256, 128));
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    EXPECT_FALSE(camera->SetTargetSize(0, 128));
    // Half of 180 degrees has no finite tangent, so the view would have no usable height.
    EXPECT_FALSE(camera->SetFieldOfView(180.0f));
    EXPECT_FALSE(camera->SetOrthographicSize(-1.0f));
    EXPECT_FALSE(camera->SetClipPlanes(5.0f, 1.0f));
}

}  // namespace
