/*
 * Feeds hand-made view streams to the camera and target syncs and steps the device to see how the
 * object follows. A stream made with false is read by the sync, one made with true is written by
 * it, and both carry float arrays. A reading only sets the goal, apart from the camera's first,
 * which is applied at once; the movement itself happens in the device's steps.
 */
#include <gtest/gtest.h>

#include <limits>

#include "client/ravenshot/RifleDevice.h"
#include "client/ravenshot/app/MainSceneManager.h"
#include "client/ravenshot/app/TargetController.h"
#include "client/ravenshot/common/CameraRotationSync.h"
#include "client/ravenshot/common/TargetPositionSync.h"
#include "engine/GameObject.h"

namespace {

class ViewSyncTest : public rifle_test::RifleDevice {
protected:
    void SetUp() override { MainSceneManager::SetOnline(true); }
    // Packs the rotation as one value of four floats in the order x, y, z, w, the layout that the
    // camera sync reads.
    static ViewStream Reading(engine::Quaternion q) {
        return ViewStream(false, realtime::Array{realtime::Value(realtime::FloatArray{q.x, q.y, q.z, q.w})});
    }
};

TEST_F(ViewSyncTest, TheCameraSnapsToTheFirstRotationThenFollowsNoFasterThanItMoved) {
    engine::GameObject* camera = device.CreateObject("Camera");
    auto& sync = camera->AddComponent<CameraRotationSync>();
    sync.SerializationRate = 10;
    const engine::Quaternion first = engine::Quaternion::Euler(0, 30, 0);
    auto stream = Reading(first);
    sync.OnSerializeView(stream);
    EXPECT_TRUE(engine::Quaternion::Approximately(camera->GetTransform().LocalRotation(), first));
    // The first reading is applied directly, so there is no angle left to follow.
    EXPECT_EQ(sync.Angle(), 0.0f);

    const engine::Quaternion second = engine::Quaternion::Euler(0, 50, 0);
    auto next = Reading(second);
    sync.OnSerializeView(next);
    // From 30 to 50 degrees about the same axis is 20. The camera itself has not moved yet, as the
    // next line shows.
    EXPECT_NEAR(sync.Angle(), 20.0f, 0.01f);
    EXPECT_TRUE(engine::Quaternion::Approximately(camera->GetTransform().LocalRotation(), first));
    device.Step(0.05);  // a step of at most 20 / 10 degrees, reached fully at 20 x 0.05
    EXPECT_NEAR(CameraRotationSync::AngleBetween(camera->GetTransform().LocalRotation(), second), 18.0f, 0.05f);
    // The remaining 18 degrees need nine steps at 2 degrees each; twenty leave room and also show
    // that the camera does not run past the goal.
    for (int i = 0; i < 20; ++i) device.Step(0.05);
    EXPECT_LT(CameraRotationSync::AngleBetween(camera->GetTransform().LocalRotation(), second), 0.01f);

    // The owner writes its rotation; a broken value from the other client changes nothing.
    ViewStream writing(true);
    sync.OnSerializeView(writing);
    // The single value written matches the single value a reading carries.
    ASSERT_EQ(writing.Values().size(), 1u);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ViewStream broken(false, realtime::Array{realtime::Value(realtime::FloatArray{nan, 0, 0, 1})});
    sync.OnSerializeView(broken);
    ViewStream empty(false);
    sync.OnSerializeView(empty);
    EXPECT_TRUE(engine::Quaternion::Approximately(sync.Target(), second));
}

TEST_F(ViewSyncTest, AMovingTargetEasesTowardThePoseOfItsOwner) {
    engine::GameObject* target = device.CreateObject("Target");
    auto& sync = target->AddComponent<TargetPositionSync>();
    ViewStream stream(false, realtime::Array{realtime::Value(realtime::FloatArray{10, 0, 0}),
                                             realtime::Value(realtime::FloatArray{0, 0, 0, 1})});
    sync.OnSerializeView(stream);
    device.Step(0.1);
    EXPECT_EQ(target->GetTransform().LocalPosition().x, 0.0f);  // this round's target stands still
    // No new reading follows, so the pose received while the target stood still must have been
    // kept.
    TargetController::SetIsMovingTarget(true);
    device.Step(0.1);
    EXPECT_NEAR(target->GetTransform().LocalPosition().x, 5.0f, 1e-4f);  // half way at 5 x 0.1
    ViewStream writing(true);
    sync.OnSerializeView(writing);
    // Position and rotation, the same two values in number as the stream read above.
    ASSERT_EQ(writing.Values().size(), 2u);
    // A finite number, unlike a NaN, so only a limit on its size can keep it out. From 5, half way
    // to the old goal of 10 is 7.5, below the bound checked; following 1e30 would land far beyond
    // it.
    ViewStream far(false, realtime::Array{realtime::Value(realtime::FloatArray{1e30f, 0, 0}),
                                          realtime::Value(realtime::FloatArray{0, 0, 0, 1})});
    sync.OnSerializeView(far);
    device.Step(0.1);
    EXPECT_LT(target->GetTransform().LocalPosition().x, 10.0f);
}

}  // namespace
