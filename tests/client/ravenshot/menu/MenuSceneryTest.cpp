/*
 * Covers what surrounds the menu windows: the turning camera, the backgrounds, the player's
 * picture and the statistics in the profile box. Each test creates just the objects it needs on
 * the fixture's device, and only the avatar test builds the whole menu. The code under test reads
 * its input from shared places, such as mounted resources, DataHolder and PlayerStats, so these
 * are filled before the call that uses them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/ravenshot/app/PlayerStats.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/menu/BackgroundChanger.h"
#include "client/ravenshot/menu/CameraRotater.h"
#include "client/ravenshot/menu/MenuFixture.h"
#include "client/ravenshot/menu/UserInfoMessageBox.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using menu_test::MenuFixture;
using Kind = BackgroundChanger::Background::Kind;

TEST(CameraRotater, TheRatioRestartsAtZeroAndDropsTheExcess) {
    const struct {
        float ratio, speed, dt, next;
    } cases[] = {
        {0.99f, 0.02f, 1.0f, 0.0f}, {0.5f, 0.1f, 1.0f, 0.6f}, {0.98f, 0.02f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 0.0f}};
    for (const auto& c : cases) EXPECT_NEAR(CameraRotater::Advance(c.ratio, c.speed, c.dt), c.next, 1e-6f) << c.ratio;
}

class SceneryTest : public MenuFixture {};

TEST_F(SceneryTest, TheCameraTurnsHalfwayTowardThePointOnTheCurveEachFrame) {
    engine::GameObject& path = *device.CreateObject("Path");
    auto& curve = path.AddComponent<engine::Spline>();
    // Both ends lie 10 units ahead of a camera at the origin: the start straight in front, the end
    // 45 degrees to the side.
    curve.AddPoint({0.0f, 0.0f, 10.0f});
    curve.AddPoint({10.0f, 0.0f, 10.0f});
    engine::GameObject& camera = *device.CreateObject("Camera");
    auto& rotater = camera.AddComponent<CameraRotater>();
    rotater.Curve = &curve;
    // With no speed the point on the curve moves only when the test sets the ratio.
    rotater.Speed = 0.0f;
    Frames(1);
    // Looking at the curve's start, straight ahead.
    EXPECT_NEAR(camera.GetTransform().Forward().z, 1.0f, 1e-4f);
    EXPECT_EQ(camera.GetTransform().Position().x, 0.0f) << "the camera does not move";
    // Just short of 1, because a ratio that reaches 1 starts again at 0 and the camera would look
    // back at the start.
    rotater.SetRatio(1.0f - 1e-4f);
    Frames(1);
    const float first = camera.GetTransform().Forward().x;
    Frames(1);
    EXPECT_GT(camera.GetTransform().Forward().x, first) << "half of the rest of the way each frame";
    // The full turn of 45 degrees has a sideways part of about 0.707. Half of the way gives about
    // 0.38 after one frame and 0.56 after two, so the camera nears the target without passing it.
    EXPECT_LT(camera.GetTransform().Forward().x, 0.71f);
}

TEST_F(SceneryTest, BackgroundsSwapByKindAndAnUnknownKindKeepsTheCurrentOne) {
    // Type 0 is a sky, 1 a picture and 2 both. The last two files are there to fail, one with an
    // unknown type and one with broken XML.
    device.Resources().Mount("backgrounds", {
                                                {"Backgrounds/Dawn.xml", "<background type=\"0\" sky=\"DawnSky\"/>"},
                                                {"Backgrounds/Range.xml", "<background type=\"1\"/>"},
                                                {"Backgrounds/Both.xml", "<background type=\"2\" sky=\"Night\"/>"},
                                                {"Backgrounds/Odd.xml", "<background type=\"3\"/>"},
                                                {"Backgrounds/Broken.xml", "<background"},
                                            });
    engine::GameObject& object = engine::RectTransform::Create(device, "Menu").GetGameObject();
    auto& changer = object.AddComponent<BackgroundChanger>();
    changer.BackgroundImage =
        &engine::RectTransform::Create(device, "Picture", &object).GetGameObject().AddComponent<engine::ui::Image>();
    engine::GameObject& picture = changer.BackgroundImage->GetGameObject();

    EXPECT_TRUE(changer.SetBackgroundIfNotTheSame("Dawn"));
    EXPECT_EQ(changer.Skybox(), "DawnSky");
    // A sky alone hides the picture, which would otherwise cover it.
    EXPECT_FALSE(picture.ActiveSelf());
    EXPECT_EQ(changer.GetCurrentBackgroundType(), Kind::Skybox);
    EXPECT_FALSE(changer.SetBackgroundIfNotTheSame("Dawn")) << "the same one again";
    EXPECT_TRUE(changer.SetBackgroundIfNotTheSame("Range"));
    EXPECT_TRUE(picture.ActiveSelf());
    EXPECT_EQ(changer.Skybox(), "DawnSky") << "a picture alone leaves the sky";
    EXPECT_TRUE(changer.SetBackgroundIfNotTheSame("Both"));
    EXPECT_EQ(changer.Skybox(), "Night");
    EXPECT_TRUE(picture.ActiveSelf());
    // Each name fails for its own reason: unknown type, broken file, no file, a path in place of a
    // name, no name. The path would lead back to Dawn if it were resolved, and the kind would then
    // turn from Both to Skybox.
    for (const char* bad : {"Odd", "Broken", "Missing", "../Backgrounds/Dawn", ""}) {
        EXPECT_FALSE(changer.SetBackgroundIfNotTheSame(bad)) << bad;
        EXPECT_EQ(changer.GetCurrentBackgroundType(), Kind::Both) << bad;
    }
}

TEST_F(SceneryTest, TheAvatarIsThePlayersPictureOrTheDefaultInTheMenuAndTheProfileBox) {
    Build();
    engine::Device::AwakeBatch batch(device);
    manager->PlayerAvatar =
        &engine::RectTransform::Create(device, "Avatar").GetGameObject().AddComponent<engine::ui::Image>();
    // A sprite without a texture is enough, as the test only compares which sprite is set.
    manager->DefaultAvatar = engine::Sprite::FromTexture(nullptr);
    engine::GameObject& boxObject = engine::RectTransform::Create(device, "Profile").GetGameObject();
    // The box stays hidden for the whole test, so its picture has to be updated even while nobody
    // sees it.
    boxObject.SetActive(false);
    auto& box = boxObject.AddComponent<UserInfoMessageBox>();
    box.UserAvatar =
        &engine::RectTransform::Create(device, "Avatar", &boxObject).GetGameObject().AddComponent<engine::ui::Image>();
    manager->UserInfoBox = &box;

    DataHolder::SetPlayer(std::make_shared<PlayerData>());
    manager->UpdatePlayerAvatarFromTexture();
    EXPECT_EQ(manager->PlayerAvatar->GetSprite(), manager->DefaultAvatar);
    EXPECT_EQ(box.UserAvatar->GetSprite(), manager->DefaultAvatar);

    DataHolder::Player()->Avatar = std::make_shared<engine::Texture>(8, 6);
    manager->UpdatePlayerAvatarFromTexture();
    // An ASSERT, because the next line reads the texture from this sprite, which makes sense only
    // once the default has been replaced.
    ASSERT_NE(manager->PlayerAvatar->GetSprite(), manager->DefaultAvatar);
    EXPECT_EQ(manager->PlayerAvatar->GetSprite()->GetTexture(), DataHolder::Player()->Avatar);
    // Menu and box share one sprite; the picture is not wrapped twice.
    EXPECT_EQ(box.UserAvatar->GetSprite(), manager->PlayerAvatar->GetSprite());
    manager->UpdatePlayerAvatarFromURL(true);
    EXPECT_NE(manager->PlayerAvatar->GetSprite(), manager->DefaultAvatar);
    // With false the default returns, although the player still has a picture of their own.
    manager->UpdatePlayerAvatarFromURL(false);
    EXPECT_EQ(manager->PlayerAvatar->GetSprite(), manager->DefaultAvatar);
}

TEST_F(SceneryTest, TheProfileBoxShowsEveryStatistic) {
    // Set before the box is shown, because Show fills in the texts.
    PlayerStats::SetMatches(9);
    PlayerStats::SetWins(3);
    PlayerStats::SetShots(120);
    PlayerStats::SetBullsEyeHits(14);
    PlayerStats::SetMisses(31);
    DataHolder::SetPlayer(std::make_shared<PlayerData>());
    engine::GameObject& object = engine::RectTransform::Create(device, "Profile").GetGameObject();
    object.SetActive(false);
    auto& box = object.AddComponent<UserInfoMessageBox>();
    // Makes a text object under the box and returns its component, ready to be wired to a field.
    auto text = [&](const char* name) {
        return &engine::RectTransform::Create(device, name, &object).GetGameObject().AddComponent<engine::ui::Text>();
    };
    box.TotalMatchesValue = text("Matches");
    box.WinRateValue = text("WinRate");
    box.ShotsTotalValue = text("Shots");
    box.BullsEyeHitsValue = text("BullsEyes");
    box.MissesValue = text("Misses");
    box.Show({});
    EXPECT_EQ(box.TotalMatchesValue->GetText(), "9");
    // The one derived figure: 3 wins out of 9 matches are 33.3 percent, shown without decimals.
    // The others appear as stored.
    EXPECT_EQ(box.WinRateValue->GetText(), "33%");
    EXPECT_EQ(box.ShotsTotalValue->GetText(), "120");
    EXPECT_EQ(box.BullsEyeHitsValue->GetText(), "14");
    EXPECT_EQ(box.MissesValue->GetText(), "31");
}

}  // namespace
