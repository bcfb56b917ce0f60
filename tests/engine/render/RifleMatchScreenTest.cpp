// The rifle match scene as a player sees it: the gun over the view, the target's picture on its
// backing, and the bullet holes with their marker rings in the shooters' colours, drawn by the
// screen renderer.

#include <gtest/gtest.h>

#include "client/ravenshot/app/TargetController.h"
#include "client/ravenshot/events/Observer.h"
#include "client/ravenshot/match/ShootController.h"
#include "client/ravenshot/match/WeaponController.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/image/SpriteRenderer.h"
#include "engine/render/ScreenRenderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/RectTransform.h"
#include "scenes/RavenshotHeadlessMatch.h"
#include "scenes/SceneRegistry.h"
#include "support/TempFolder.h"

namespace {

engine::Color32 Drawn(engine::render::ScreenRenderer& screen, engine::Vec3 world) {
    const engine::Vec3 s = engine::Camera::Main()->WorldToScreenPoint(world);
    return screen.PixelAt(static_cast<int>(s.x), static_cast<int>(s.y));
}

bool Near(engine::Color32 a, engine::Color c) {
    const auto close = [](std::uint8_t x, float y) {
        return std::abs(static_cast<int>(x) - static_cast<int>(y * 255)) < 40;
    };
    return close(a.r, c.r) && close(a.g, c.g) && close(a.b, c.b);
}

TEST(RifleMatchScreenTest, TheGunTheTargetTheHolesAndTheZoomedViewAreDrawn) {
    support::TempFolder folder("velmora-rifle-screen");
    engine::DeviceOptions options;
    options.name = "rifle";
    options.dataDir = folder.Path();
    engine::Device device(std::move(options));
    engine::Device::Scope scope(device);
    scenes::RegisterAll(device);
    scenes::RavenshotMatchSetup setup;
    // The player steers onto the target and fires; so does the computer, after it.
    setup.experience = 20000;
    setup.script = {{{0, 0}, 1.2, 1.6, 30.0f}};
    scenes::StartRavenshotMatch(device, nullptr, setup);
    const auto* shots = [&]() -> ShootController* {
        for (int i = 0; i < 3; ++i) device.Step(1.0 / 30);
        return device.FindObjectOfType<ShootController>();
    }();
    ASSERT_NE(shots, nullptr);
    const auto holes = [&](std::size_t n) {
        for (int i = 0; i < 30 * 60 && shots->Holes().size() < n; ++i) device.Step(1.0 / 30);
        return shots->Holes().size() >= n;
    };
    engine::render::ScreenRenderer screen;
    // The gun is raised over the view, its stock at the bottom of the screen.
    const auto* weapons = device.FindObjectOfType<WeaponController>();
    ASSERT_NE(weapons, nullptr);
    for (int i = 0; i < 30 * 10 && !(weapons->GunVisible() && weapons->GunY() == 0.0f); ++i) device.Step(1.0 / 30);
    ASSERT_TRUE(weapons->GunVisible());
    screen.Draw(device);
    EXPECT_TRUE(Near(screen.PixelAt(540, 100), {96 / 255.0f, 62 / 255.0f, 34 / 255.0f}));
    // After each shot the gun goes down and the holes are in sight.
    const auto lowered = [&] {
        for (int i = 0; i < 30 && weapons->GunVisible(); ++i) device.Step(1.0 / 30);
        return !weapons->GunVisible();
    };
    ASSERT_TRUE(holes(1));
    ASSERT_TRUE(lowered());
    const engine::SpriteRenderer* target = TargetController::Picture();
    ASSERT_NE(target, nullptr);
    ASSERT_NE(target->GetSprite(), nullptr);
    EXPECT_EQ(target->GetColor().a, TargetController::StandingColour.a);
    screen.Draw(device);
    // Just beyond the picture's edge: the backing's wood.
    const engine::Transform& t = TargetController::TargetGO()->GetTransform();
    EXPECT_TRUE(Near(Drawn(screen, t.TransformPoint({2.7f, 0, 0})), {120 / 255.0f, 82 / 255.0f, 45 / 255.0f}));

    const auto ringAt = [&](const ShootController::Hole& hole) {
        // Half way across the ring's band, right of the hole.
        return Drawn(screen, hole.object->GetTransform().TransformPoint({ShootController::RingSize * 0.39f, 0, 0}));
    };
    const auto holeAt = [&](const ShootController::Hole& hole) {
        return Drawn(screen, hole.object->GetTransform().Position());
    };
    // The zoomed view of the hit has slid in below the target, the target's picture in it.
    ASSERT_NE(shots->ZoomedView.Get(), nullptr);
    EXPECT_TRUE(shots->ZoomedView->GetGameObject().ActiveSelf());
    const engine::Vec3 zoomed = shots->ZoomedView->GetTransform().Position();
    const engine::Color32 bull = screen.PixelAt(static_cast<int>(zoomed.x), static_cast<int>(zoomed.y));
    EXPECT_GT(bull.r, 150);
    EXPECT_LT(bull.g, 80);
    const ShootController::Hole first = shots->Holes()[0];
    EXPECT_TRUE(Near(ringAt(first), ShootController::NewestColour));
    EXPECT_LT(holeAt(first).r, 60);

    // The computer's shot: its hole is the newest now, the player's ring takes the local colour.
    ASSERT_TRUE(holes(2));
    ASSERT_TRUE(lowered());
    screen.Draw(device);
    const ShootController::Hole second = shots->Holes()[1];
    EXPECT_TRUE(Near(ringAt(second), ShootController::NewestColour));
    EXPECT_TRUE(Near(ringAt(first), shots->BulletColors[0]));
    EXPECT_GT(second.ring->SortingOrder(), first.ring->SortingOrder());
    Observer::Dispose();
}

}  // namespace
