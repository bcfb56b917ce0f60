// The computer opponent's numbers and the weapon's timing, on a device without a scene.

#include <gtest/gtest.h>

#include "client/ravenshot/RifleDevice.h"
#include "client/ravenshot/app/MainSceneManager.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/app/TargetController.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/data/PlayerData.h"
#include "client/ravenshot/events/Observer.h"
#include "client/ravenshot/match/AI.h"
#include "client/ravenshot/match/WeaponController.h"
#include "engine/GameObject.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Camera.h"

namespace {

// Index 0 is the human and index 1 the computer in these tests, and those indexes are what
// SetWeapon and ConfigurateAI take. The observer and the match are static, so TearDown drops them
// and each test starts with fresh ones.
class OpponentTest : public rifle_test::RifleDevice {
protected:
    void SetUp() override {
        Observer::CreateInstance(nullptr);
        MainSceneManager::SetOnline(false);
        MatchInformation& match = MatchInformation::Create();
        match.GameMode = std::make_shared<MultiplayerMode>();
        match.Players.emplace_back(std::nullopt, false, 101, 1);
        match.Players.emplace_back(std::nullopt, true, 301, 1);
        weapons = &device.CreateObject("Weapon")->AddComponent<WeaponController>();
        ai = &device.CreateObject("AI")->AddComponent<AI>();
    }
    void TearDown() override {
        MatchInformation::Dispose();
        Observer::Dispose();
    }
    WeaponController* weapons = nullptr;
    AI* ai = nullptr;
};

TEST_F(OpponentTest, ThresholdAndWobbleScaleWithDifficultyAndSight) {
    weapons->SetWeapon(1);
    // This factor is behind the thresholds below, so it is asserted first: a changed weapon then
    // stops the test here instead of failing every case.
    ASSERT_FLOAT_EQ(WeaponController::Compensation(), 0.05f);
    struct Case {
        float difficulty, threshold, wobble;
    };
    // The threshold is difficulty times compensation, and the wobble a fifth of that: 4 * 0.05 =
    // 0.2 and 0.2 / 5 = 0.04.
    for (const Case c : {Case{4, 0.2f, 0.04f}, Case{1.3f, 0.065f, 0.013f}, Case{0.5f, 0.025f, 0.005f}}) {
        ai->Difficulty = c.difficulty;
        ai->ConfigurateAI(1);
        EXPECT_TRUE(ai->Acting());
        EXPECT_NEAR(ai->ShootTimerStartDistance(), c.threshold, 1e-6f) << c.difficulty;
        const auto& points = ai->Wobble()->Points();
        ASSERT_EQ(points.size(), 3u);
        for (const auto& p : points) {
            EXPECT_LE(std::fabs(p.position.x), c.wobble + 1e-6f);
            EXPECT_LE(std::fabs(p.position.y), c.wobble + 1e-6f);
        }
        // The delay is checked as a range from a quarter of the difficulty up to all of it, for
        // 1.3 between 0.325 and 1.3.
        EXPECT_GE(ai->ShootDelay(), 0.25f * c.difficulty);
        EXPECT_LE(ai->ShootDelay(), c.difficulty);
    }
    // The human's moves are not the computer's.
    ai->StopAction(false);
    ai->ConfigurateAI(0);
    EXPECT_FALSE(ai->Acting());
}

TEST_F(OpponentTest, AboutOneMoveInTwentyWaitsTenSeconds) {
    weapons->SetWeapon(1);
    int waits = 0;
    const int moves = 4000;
    for (int i = 0; i < moves; ++i) {
        ai->ConfigurateAI(1);
        // An exact comparison works because the ordinary times end at 2.75, far from 10.
        if (ai->NoShootTime() == 10.0f) {
            ++waits;
        } else {
            EXPECT_GE(ai->NoShootTime(), 1.0f);
            EXPECT_LE(ai->NoShootTime(), 2.75f);
        }
    }
    // One in twenty of 4000 is 200 waits. The limits of 120 and 280 lie almost six standard
    // deviations away, so chance alone hardly ever fails this.
    EXPECT_GT(waits, moves * 3 / 100);
    EXPECT_LT(waits, moves * 7 / 100);
}

TEST_F(OpponentTest, IronSightsAimFourDegreesAboveTheTargetsCentre) {
    engine::GameObject* camera = device.CreateObject("Main Camera");
    camera->SetTag(engine::Camera::kMainCameraTag);
    camera->AddComponent<engine::Camera>();
    engine::GameObject* target = device.CreateObject("Target");
    // The target lies straight ahead on z, so yaw stays 0 and the whole -4 of pitch is the sight's
    // offset.
    target->GetTransform().SetPosition({0, 0, 40});
    TargetController::SetTargetGO(target);
    MatchInformation::Instance()->Players[1].WeaponID = 101;
    weapons->SetWeapon(1);
    // Above level 2 the computer aims at the exact centre.
    auto player = std::make_shared<PlayerData>();
    player->Experience = 5000;
    DataHolder::SetPlayer(player);
    ASSERT_GT(player->Level(), 2);
    const engine::Vec3 aim = ai->CalculateDesiredRotationEuler();
    EXPECT_NEAR(aim.x, -4.0f, 1e-4f);
    EXPECT_NEAR(aim.y, 0.0f, 1e-4f);
}

TEST_F(OpponentTest, TheWeaponIsReadyAQuarterSecondAfterItIsShown) {
    weapons->SetWeapon(0);
    EXPECT_FLOAT_EQ(WeaponController::Compensation(), 1.0f);
    // A negative time means the event has not come. The loop below then gives up after 40 steps,
    // 0.4 seconds, and the check fails instead of hanging.
    double readyAt = -1;
    Observer::Subscribe(GameEvent::WeaponReady, {this, 0},
                        [&](const realtime::Value&) { readyAt = device.Time().FrameGameTime(); });
    const double shown = device.Time().FrameGameTime();
    weapons->ShowWeapon();
    EXPECT_FALSE(weapons->ScopeVisible());
    for (int i = 0; i < 40 && readyAt < 0; ++i) device.Step(0.01);
    // The event is seen on a frame, so it may be one step of 0.01 off.
    EXPECT_NEAR(readyAt - shown, 0.25, 0.011);
    // A scope weapon sets the scope's field of view from its zoom.
    MatchInformation::Instance()->Players[0].WeaponID = 201;
    // The argument is the player's index, so SetWeapon has to run again after WeaponID changes.
    weapons->SetWeapon(0);
    EXPECT_FLOAT_EQ(weapons->ScopeFieldOfView(), WeaponController::ScopeFieldOfView(400));
    EXPECT_FLOAT_EQ(WeaponController::Compensation(), 0.2f);
}

}  // namespace
