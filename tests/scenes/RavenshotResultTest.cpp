// The end of whole rifle matches as the display shows it, headless on the manual clock: against
// the computer on one device, and a room match whose other player leaves in round 3 of 5.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "client/core/ClientConfig.h"
#include "client/devtools/TestFPS.h"
#include "client/devtools/TweenCurveTest.h"
#include "client/devtools/WeaponBalanceScript.h"
#include "client/hosting/InitGameRequest.h"
#include "client/hosting/UserSession.h"
#include "client/hosting/VelmoraDataManager.h"
#include "client/ravenshot/app/MainSceneManager.h"
#include "client/ravenshot/display/UIController.h"
#include "client/ravenshot/events/Observer.h"
#include "client/ravenshot/match/MatchController.h"
#include "client/ravenshot/match/ScriptedShooter.h"
#include "client/ravenshot/match/SplashScene.h"
#include "engine/Device.h"
#include "engine/DeviceInstance.h"
#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "realtime/Client.h"
#include "realtime/Server.h"
#include "scenes/GameSceneHost.h"
#include "scenes/RavenshotHeadlessMatch.h"
#include "scenes/SceneRegistry.h"
#include "support/TempFolder.h"

namespace {

// Plays rifle matches frame by frame and checks what the display shows at the end. The helpers
// give a device its own data folder, fetch the display of a given device and read the banner's
// state. The tests then build a device, make it current with a scope, register the scenes and step
// frames until the display reports its banner or a frame limit runs out. The room test runs two
// devices against one in-process server, entering the scope of whichever side it works on, because
// events and match state are reached through static calls.
engine::DeviceOptions Options(const support::TempFolder& folder) {
    engine::DeviceOptions options;
    options.name = "rifle";
    options.dataDir = folder.Path();
    return options;
}

// Throws rather than returning null, so a test that expects a display stops with a message instead
// of dereferencing nothing.
UIController& Display(engine::Device& device) {
    UIController* display = engine::DeviceInstance<UIController>::Find(device);
    if (display == nullptr) throw std::runtime_error("no display");
    return *display;
}

// Reads the active flag of the parent of the background's object, since that parent is what is
// switched on and off. The flag is the object's own, so this does not tell whether something
// higher up is hidden.
bool BannerShown(UIController& display) {
    return display.WinLostBackground->GetGameObject().GetTransform().Parent()->GetGameObject().ActiveSelf();
}

TEST(RavenshotResultTest, AMatchAgainstTheComputerEndsInItsBanner) {
    support::TempFolder folder("velmora-rifle-result");
    engine::Device device(Options(folder));
    engine::Device::Scope scope(device);
    scenes::RegisterAll(device);
    scenes::RavenshotMatchSetup setup;
    setup.script = {{{0, 0}, 1.2, 1.6, 120.0f}};
    scenes::StartRavenshotMatch(device, nullptr, setup);
    // Negative means the event has not come. Game time starts at zero or later, so the check after
    // the loop proves that the handler ran.
    double resultsAt = -1;
    int owner = 0;
    device.Step(0.0);
    Observer::Subscribe(GameEvent::MatchResultsReady, {&owner, 0},
                        [&](const realtime::Value&) { resultsAt = device.Time().FrameGameTime(); });
    // The limit is 40000 frames of 1/30 s, about 1333 s of game time, so a match that never ends
    // fails the checks below instead of hanging the run.
    for (int i = 0; i < 40000 && !Display(device).FinishBannerShown(); ++i) device.Step(1.0 / 30);
    ASSERT_GE(resultsAt, 0);
    UIController& display = Display(device);
    // The banner is noticed only at a frame's end, so it can be up to 0.033 s late: 0.75 + 0.033 =
    // 0.783, inside the 0.05 tolerance.
    EXPECT_NEAR(device.Time().FrameGameTime() - resultsAt, 0.75, 0.05);
    EXPECT_TRUE(BannerShown(display));
    EXPECT_FALSE(display.EnemyLeftContainer->ActiveSelf());
    EXPECT_FALSE(display.GameEndMessage->ActiveSelf());
    EXPECT_FALSE(display.LoadingScreen->ActiveSelf());
}

TEST(RavenshotResultTest, TheDevelopersToolsAreInTheMatchSceneOnlyWithTheirSetting) {
    // Each pass has its own folder and device, so the setting made in the second cannot reach the
    // first.
    for (const bool developer : {false, true}) {
        support::TempFolder folder("velmora-rifle-devtools");
        engine::Device device(Options(folder));
        engine::Device::Scope scope(device);
        scenes::RegisterAll(device);
        // Set before the match starts, so it is in place by the time the scene is built.
        if (developer) device.Settings().Set(ClientConfig::Keys::DeveloperControls, true);
        scenes::StartRavenshotMatch(device, nullptr, scenes::RavenshotMatchSetup{});
        device.Step(1.0 / 30);
        EXPECT_EQ(device.FindObjectOfType<TestFPS>() != nullptr, developer);
        EXPECT_EQ(device.FindObjectOfType<WeaponBalanceScript>() != nullptr, developer);
        EXPECT_EQ(device.FindObjectOfType<TweenCurveTest>() != nullptr, developer);
        EXPECT_EQ(device.FindObject("DevTools") != nullptr, developer);
    }
}

// Two devices in one room; the other player leaves in round 3, and the remaining one counts down.
TEST(RavenshotResultTest, WhenTheOtherPlayerLeavesTheRemainingOneShowsTheWinAndWhoLeft) {
    realtime::ServerOptions options;
    options.manualLifetimeClock = true;
    options.log = [](realtime::LogLevel, std::string_view) {};
    realtime::Server server(options);
    server.Start();
    // Member order matters: the device is built from the folder's path, so the folder comes first.
    // Destruction runs in reverse, client, then device, then folder.
    struct Side {
        explicit Side(const std::string& name) : folder("velmora-rifle-" + name), device(Options(folder)) {}
        support::TempFolder folder;
        engine::Device device;
        realtime::Client client;
    };
    Side stays("stays"), leaves("leaves");
    // Services both clients without stepping a device, so game time stands still while messages
    // travel. Gives false after 200000 passes, which the callers turn into a failed assertion. The
    // condition runs in the caller's scope, not in that of either side.
    const auto pump = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 200000; ++i) {
            for (Side* side : {&stays, &leaves}) {
                engine::Device::Scope scope(side->device);
                side->client.Service();
            }
            if (done()) return true;
        }
        return false;
    };
    for (Side* side : {&stays, &leaves}) {
        engine::Device::Scope scope(side->device);
        scenes::RegisterAll(side->device);
        const std::string user = side == &stays ? "Stayer" : "Le<b>aver";
        side->client.SetAppId("velmora-test");
        side->client.SetMasterServerAddress(server.Address());
        side->client.SetUserId(user);
        side->client.SetNickName(user);
        ASSERT_TRUE(side->client.ConnectToMasterServer());
        ASSERT_TRUE(pump([&] { return side->client.State() == realtime::ClientState::ConnectedToMasterServer; }));
        // The first side to get here creates the room and the second joins it, filling both
        // places.
        realtime::RoomOptions room;
        room.maxPlayers = 2;
        ASSERT_TRUE(side->client.JoinOrCreateRoom("rifle", room));
        ASSERT_TRUE(pump([&] { return side->client.InRoom(); }));
    }
    // Being in the room says nothing about the other member: the first side learns of the second
    // only by a later message, so both player lists are awaited.
    ASSERT_TRUE(pump([&] {
        return stays.client.CurrentRoom()->players.size() == 2 && leaves.client.CurrentRoom()->players.size() == 2;
    }));
    scenes::RavenshotMatchSetup aiming;
    aiming.script = {{{0, 0}, 1.2, 1.6, 120.0f}};
    for (Side* side : {&stays, &leaves}) scenes::StartRavenshotMatch(side->device, &side->client, aiming);
    const auto step = [&](Side& side) {
        engine::Device::Scope scope(side.device);
        side.device.Step(1.0 / 30);
        side.client.Service();
    };
    // The round is read through a static call that takes no device, so the scope decides whose
    // round is returned.
    const auto roundOf = [](Side& side) {
        engine::Device::Scope scope(side.device);
        return MatchController::CurrentRound();
    };
    // Rounds count from zero, so 2 is the third. Both sides advance one equal frame per pass,
    // which keeps their clocks together.
    for (int i = 0; i < 40000 && roundOf(stays) < 2; ++i) {
        step(stays);
        step(leaves);
    }
    ASSERT_EQ(roundOf(stays), 2);
    {
        engine::Device::Scope scope(leaves.device);
        leaves.client.Disconnect();
    }
    // The departure may show as a removed player or as one still listed but inactive, and either
    // will do.
    ASSERT_TRUE(pump([&] {
        const auto& players = stays.client.CurrentRoom()->players;
        return players.size() == 1 ||
               std::any_of(players.begin(), players.end(), [](const auto& p) { return p.second.isInactive; });
    }));
    {
        // What the application manager raises when the other member leaves.
        engine::Device::Scope scope(stays.device);
        Observer::DispatchGameEvent(GameEvent::PlayerLeftRoom, true, std::int32_t{3000});
    }
    UIController& display = Display(stays.device);
    // Checked before another frame is stepped, so the canvas has to open during the dispatch
    // itself.
    EXPECT_TRUE(display.DcCanvas->ActiveSelf());
    for (int i = 0; i < 40000 && !display.FinishBannerShown(); ++i) step(stays);
    ASSERT_TRUE(display.FinishBannerShown());
    // Thirty more frames are one second of game time, so the checks see a state that lasts beyond
    // the banner's first frame.
    for (int i = 0; i < 30; ++i) step(stays);
    EXPECT_TRUE(BannerShown(display));
    EXPECT_EQ(display.WinLostBackground->GetSprite(), display.WinLostBackgrounds[0]);
    EXPECT_TRUE(display.EnemyLeftContainer->ActiveSelf());
    // The nickname cannot open markup of its own.
    EXPECT_EQ(display.EnemyLeftText->GetText(),
              "<color=#D04444>Le\xEF\xBC\x9C"
              "b>aver</color> has left the match");
    EXPECT_TRUE(display.DcCanvas->ActiveSelf());
    {
        engine::Device::Scope scope(stays.device);
        stays.client.Disconnect();
    }
    server.Stop();
}

// The start point is made, started and gone before the match ends; the end must find none of its
// handlers left behind.
TEST(RavenshotResultTest, APracticeFromThePlatformRecordEndsWithoutTheStartPoint) {
    support::TempFolder folder("velmora-rifle-practice");
    engine::Device device(Options(folder));
    engine::Device::Scope scope(device);
    engine::GameObject* platform = device.CreateObject("VelmoraDataManager");
    // Keeps the object, and the record it carries, alive through the scene changes from the start
    // point to the match.
    platform->DontDestroyOnLoad();
    auto& data = platform->AddComponent<VelmoraDataManager>();
    auto record = std::make_shared<InitGameRequest>();
    record->VsComp = true;
    record->GameInstructions = {205, 1, 0};
    auto session = std::make_shared<UserSession>();
    session->PlayerName = "Ana";
    session->CurrentUser = true;
    record->UsersSessions.push_back(session);
    data.InitGame = record;
    // No match setup is passed on this path, so the shooter's script is given as the default
    // before the host starts.
    ScriptedShooter::SetDefaultScript({{{0, 0}, 1.2, 1.6, 120.0f}});
    scenes::GameSceneHost host(device, SceneType::splash, scenes::RegisterAll);
    host.Start();
    bool banner = false;
    for (int i = 0; i < 60000 && !host.MenuRequested(); ++i) {
        device.Step(1.0 / 30);
        // Looks the display up without throwing, because there may be none in frames outside the
        // match scene. The flag, once true, stays true, so a banner seen earlier still counts when
        // the menu is requested.
        if (UIController* display = engine::DeviceInstance<UIController>::Find(device)) {
            banner = banner || display->FinishBannerShown();
        }
    }
    EXPECT_TRUE(host.MenuRequested());
    EXPECT_TRUE(banner);
    EXPECT_FALSE(device.FindObjectOfType<SplashScene>());
}

}  // namespace
