#include <vector>

#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/LineRenderer.h"
#include "engine/ParticleSystem.h"
#include "engine/TextMesh.h"

namespace {

using engine::Vec3;

TEST(RenderersTest, LineKeepsItsPointsAndReadsThemInWorldSpace) {
    engine::Device device;
    engine::GameObject* o = device.CreateObject("Aim");
    o->GetTransform().SetPosition({10, 0, 0});
    auto& line = o->AddComponent<engine::LineRenderer>();
    line.SetPositions({{0, 0, 0}, {1, 2, 0}, {-1, 3, 0}});
    EXPECT_EQ(line.PositionCount(), 3u);
    EXPECT_EQ(line.WorldPositions()[1], (Vec3{1, 2, 0}));  // world space: as given
    line.SetUseWorldSpace(false);
    EXPECT_EQ(line.WorldPositions()[1], (Vec3{11, 2, 0}));
    engine::Bounds bounds = line.WorldBounds();
    EXPECT_EQ(bounds.Min(), (Vec3{9, 0, 0}));
    EXPECT_EQ(bounds.Max(), (Vec3{11, 3, 0}));
    line.SetPosition(9, {5, 5, 5});  // outside the list: nothing
    EXPECT_EQ(line.GetPosition(9), Vec3{});
    line.SetPositionCount(1);
    EXPECT_EQ(line.Positions(), (std::vector<Vec3>{{0, 0, 0}}));
    line.SetWidths(0.2f, -1.0f);
    EXPECT_EQ(line.EndWidth(), 0.0f);
}

TEST(RenderersTest, DisableAllSwitchesOffEveryRendererOfTheDevice) {
    engine::Device device;
    engine::Device other;
    auto& line = device.CreateObject("Line")->AddComponent<engine::LineRenderer>();
    engine::GameObject* hidden = device.CreateObject("Hidden");
    auto& label = hidden->AddComponent<engine::TextMesh>();
    label.SetText("InOutCubic");
    hidden->SetActive(false);
    auto& offAlready = device.CreateObject("Off")->AddComponent<engine::LineRenderer>();
    offAlready.SetEnabled(false);
    auto& elsewhere = other.CreateObject("Elsewhere")->AddComponent<engine::LineRenderer>();

    EXPECT_TRUE(line.IsVisible());
    EXPECT_FALSE(label.IsVisible());  // inactive object
    EXPECT_EQ(engine::Renderer::DisableAll(device), 2u);
    EXPECT_FALSE(line.Enabled());
    EXPECT_FALSE(label.Enabled());  // inactive ones too: they stay off when shown again
    hidden->SetActive(true);
    EXPECT_FALSE(label.IsVisible());
    EXPECT_TRUE(elsewhere.Enabled());
}

TEST(RenderersTest, ParticlesRecordBurstsAndTheirRateOnGameTime) {
    engine::Device device;
    auto& fx = device.CreateObject("Spawn")->AddComponent<engine::ParticleSystem>();
    fx.SetEmissionRate(10.0f);
    device.Step(0.02);
    EXPECT_EQ(fx.EmittedCount(), 0);  // not playing
    fx.Emit(5);
    fx.Emit(-3);
    EXPECT_EQ(fx.EmittedCount(), 5);
    fx.Play();
    for (int i = 0; i < 50; ++i) device.Step(0.02);  // 1 s at 10 per second
    EXPECT_EQ(fx.EmittedCount(), 15);
    device.Time().SetTimeScale(0.0f);
    for (int i = 0; i < 50; ++i) device.Step(0.02);
    EXPECT_EQ(fx.EmittedCount(), 15);
    device.Time().SetTimeScale(1.0f);
    fx.Stop();
    for (int i = 0; i < 50; ++i) device.Step(0.02);
    EXPECT_EQ(fx.EmittedCount(), 15);
    EXPECT_FALSE(fx.IsPlaying());
    fx.Play();
    EXPECT_EQ(fx.PlayCount(), 2);
    fx.SetEmissionRate(-4.0f);
    EXPECT_EQ(fx.EmissionRate(), 0.0f);
}

}  // namespace
