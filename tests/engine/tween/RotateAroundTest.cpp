/*
 * Checks a tween that turns a transform about a world axis, and the query that tells whether a
 * game object is being moved by a tween. Frames advances the simulated time, at 0.02 seconds a
 * frame.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/Quaternion.h"

namespace tween = engine::tween;
using engine::Quaternion;
using engine::Vec3;

namespace {

using RotateAround = TweenFixture;

TEST_F(RotateAround, TurnsAboutAWorldAxisFromTheStartRotationBeyondAFullTurn) {
    auto* arrow = NewTransform("Arrow");
    arrow->SetPosition({1, 2, 3});
    arrow->SetEulerAngles({30, 0, 0});
    const Quaternion start = arrow->Rotation();
    // The axis has length 2 and is compared with a unit axis below, so its length must not affect
    // the angle. 450 degrees is a full turn plus 90; interpolating between the end rotations would
    // lose the full turn and miss 225 degrees half way.
    tween::Tween turn = tween::RotateAround(arrow, {0, 0, 2}, 450.0f, 1.0f);
    Frames(25);  // half way: 225 degrees
    // The turn multiplies the start rotation from the left, which makes the axis a world axis.
    EXPECT_TRUE(Quaternion::Approximately(arrow->Rotation(), Quaternion::AngleAxis(225.0f, {0, 0, 1}) * start, 1e-2f));
    Frames(25);
    EXPECT_TRUE(turn.IsComplete());
    EXPECT_TRUE(Quaternion::Approximately(arrow->Rotation(), Quaternion::AngleAxis(90.0f, {0, 0, 1}) * start, 1e-2f));
    EXPECT_EQ(arrow->Position(), (Vec3{1, 2, 3}));

    // A zero axis or a null transform gives an invalid tween.
    EXPECT_FALSE(tween::RotateAround(arrow, {0, 0, 0}, 90.0f, 1.0f).IsValid());
    EXPECT_FALSE(tween::RotateAround(nullptr, {0, 0, 1}, 90.0f, 1.0f).IsValid());
}

TEST_F(RotateAround, IsMovedByTweenSeesTweensOfTheObjectAndOfItsTransform) {
    auto* box = NewTransform("Box");
    engine::GameObject* object = &box->GetGameObject();
    EXPECT_FALSE(tween::IsMovedByTween(object));
    // This tween targets the transform, yet the query on its game object must find it.
    tween::Tween move = tween::MoveLocal(box, {5, 0, 0}, 0.2f);
    EXPECT_TRUE(tween::IsMovedByTween(object));
    Frames(10);
    EXPECT_FALSE(tween::IsMovedByTween(object));
    // A value tween has no object of its own, so SetTarget is what links it to this one.
    tween::Value(0.0f, 1.0f, 0.2f, [](float) {}).SetTarget(object);
    EXPECT_TRUE(tween::IsMovedByTween(object));
    EXPECT_FALSE(tween::IsMovedByTween(nullptr));
}

}  // namespace
