/*
 * Plays joining, losing and rejoining a room through complete simulated devices, each with its own
 * application manager, against a room server that the fixture starts. A device moves on only when
 * a test steps it, so waits go through StepUntil, which steps all sides and then asks a condition.
 * Application state belongs to the device in scope, which is why static lookups and manager calls
 * sit inside an engine::Device::Scope. A test adds its sides, each of which waits for the lobby,
 * then connects them one after another, and only then looks at scenes, statuses and events.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "client/ravenshot/AppFixture.h"
#include "client/ravenshot/events/Observer.h"
#include "realtime/Server.h"

namespace {

using Ravenshot::ApplicationManager;

// One player's device with its application manager, connected to the test's room server.
struct Side {
    Side(const std::string& name, int local, int players, const std::string& server, int playerTtl = 45000)
        : folder("velmora-rifle-" + name), device(rifle_test::Options(folder)) {
        rifle_test::SetUpRifleDevice(device, script);
        engine::Device::Scope scope(device);
        app = &rifle_test::MakeManager(device, name + "-nick");
        // Hooked up before Init, so statuses raised while Init runs are recorded too.
        statusHook = app->ConnectionStatusChange.Add([this](const std::string& s, bool) { statuses.push_back(s); });
        auto record = rifle_test::MakeRecord(players, local, false, server);
        record->PlayerTtl = playerTtl;
        app->Init(record);
    }
    ~Side() {
        engine::Device::Scope scope(device);
        // The manager or its client may not exist if set-up stopped early, so both are tested
        // before use.
        if (ApplicationManager::Instance() && app->Client()) app->Client()->Disconnect();
    }
    // Precondition: the manager already has a client, since the pointer is followed without a
    // check.
    realtime::Client& Client() { return *app->Client(); }
    std::string Scene() { return device.Scenes().ActiveSceneName(); }

    // Declared before device because device is constructed from it. Members are destroyed in
    // reverse order, so the device is gone before its folder is.
    support::TempFolder folder;
    engine::Device device;
    rifle_test::ReportScript script;
    ApplicationManager* app = nullptr;
    engine::Subscription statusHook;
    std::vector<std::string> statuses;
};

class ApplicationRoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        realtime::ServerOptions options;
        options.manualLifetimeClock = true;
        options.log = [](realtime::LogLevel, std::string_view) {};
        server = std::make_unique<realtime::Server>(options);
        server->Start();
    }
    void TearDown() override {
        // Each side disconnects its client in its destructor, so the sides must go while the
        // server still runs.
        sides.clear();
        server->Stop();
    }
    // Returns only once the side is in the lobby, or after StepUntil has given up; the failed
    // expectation names the side but does not end the test. The reference stays good when more
    // sides are added, because the vector holds pointers and growing it does not move a Side.
    Side& Add(const std::string& name, int local, int players = 2, int playerTtl = 45000) {
        sides.push_back(std::make_unique<Side>(name, local, players, server->Address(), playerTtl));
        Side& side = *sides.back();
        EXPECT_TRUE(StepUntil([&] { return side.Client().InLobby(); })) << name;
        return side;
    }
    // Bounded by wall time, not by a count of frames: the room server answers from a thread of
    // its own, which a loaded machine may keep waiting.
    bool StepUntil(const std::function<bool()>& done, double delta = 0.0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;) {
            for (auto& side : sides) side->device.Step(delta);
            if (done()) return true;
            // Tested after the condition, so a condition met in the last pass still counts.
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    }
    // Only starts the connection. The caller has to step the devices until the room is joined.
    void Connect(Side& side) {
        engine::Device::Scope scope(side.device);
        side.app->ConnectToGame(false);
    }

    std::unique_ptr<realtime::Server> server;
    std::vector<std::unique_ptr<Side>> sides;
};

TEST_F(ApplicationRoomTest, TwoPlayersMeetAndTheMasterLeadsTheOtherIntoTheMatch) {
    Side& a = Add("a", 0);
    Side& b = Add("b", 1);
    Connect(a);
    Connect(a);  // a second call before the room is joined does nothing
    {
        engine::Device::Scope scope(a.device);
        EXPECT_TRUE(a.app->IsConnecting());
        EXPECT_FALSE(a.device.Log().Contains("cannot join a room"));
    }
    // a must be in the room before b connects. That fixes the order of the players and makes a the
    // master.
    ASSERT_TRUE(StepUntil([&] { return a.Client().InRoom(); }));
    EXPECT_EQ(a.statuses.front(), "Waiting for other player...");
    Connect(b);
    ASSERT_TRUE(StepUntil([&] { return a.Scene() == "main" && b.Scene() == "main"; }));

    // Stays open to the end of the test, so the match and the scene manager read below are b's.
    engine::Device::Scope scope(b.device);
    MatchInformation* match = MatchInformation::Instance();
    ASSERT_NE(match, nullptr);
    ASSERT_EQ(match->Players.size(), 2u);
    // b joined second, so it is second in the room's list.
    ASSERT_TRUE(match->Players[1].AssosiatedNetworkPlayer);
    EXPECT_TRUE(match->Players[1].AssosiatedNetworkPlayer->isLocal);
    EXPECT_EQ(match->Players[0].Name, "a-nick");
    EXPECT_EQ(match->Players[0].WeaponID, 101);
    EXPECT_EQ(match->Players[0].Avatar, nullptr);  // a published none
    EXPECT_FALSE(b.app->IsConnecting());
    EXPECT_TRUE(MainSceneManager::Playing());
    EXPECT_NE(std::find(b.statuses.begin(), b.statuses.end(), "Loading game"), b.statuses.end());
    // The platform heard from each player as soon as it joined, in the start scene: score 0.
    ASSERT_FALSE(a.script.sent.empty());
    EXPECT_EQ(a.script.sent.front().score, 0);
    EXPECT_FALSE(a.script.sent.front().ended);
}

TEST_F(ApplicationRoomTest, ALostConnectionPausesReconnectsAndRejoinsTheMatch) {
    Side& a = Add("a", 0);
    Side& b = Add("b", 1);
    Connect(a);
    ASSERT_TRUE(StepUntil([&] { return a.Client().InRoom(); }));
    Connect(b);
    ASSERT_TRUE(StepUntil([&] { return a.Scene() == "main" && b.Scene() == "main"; }));
    std::vector<std::string> seenByA, seenByB;
    {
        engine::Device::Scope scope(a.device);
        // Subscribe acts on the bus of the device in scope, so the same key {this, 0} can serve
        // here for a and below for b.
        Observer::Subscribe(GameEvent::PlayerLeftRoom, {this, 0},
                            [&](const realtime::Value& v) { seenByA.push_back("left " + realtime::Describe(v)); });
        Observer::Subscribe(GameEvent::PlayerReconnected, {this, 1},
                            [&](const realtime::Value&) { seenByA.push_back("reconnected"); });
    }
    {
        engine::Device::Scope scope(b.device);
        Observer::Subscribe(GameEvent::Disconnected, {this, 0}, [&](const realtime::Value& v) {
            seenByB.push_back("disconnected " + realtime::Describe(v));
        });
    }
    // user-1 is b, the side added with local index 1. The result 1 is the number of connections
    // dropped.
    ASSERT_EQ(server->DropUser("user-1"), 1);
    ASSERT_TRUE(StepUntil([&] { return !seenByB.empty(); }));
    EXPECT_NE(std::find(b.statuses.begin(), b.statuses.end(), "Disconnected from game. Reconnecting..."),
              b.statuses.end());
    // b's own client reconnects and rejoins; a saw it go and come back.
    ASSERT_TRUE(StepUntil([&] {
        return b.Client().InRoom() && std::find(seenByA.begin(), seenByA.end(), "reconnected") != seenByA.end();
    }));
    EXPECT_EQ(seenByB.front().rfind("disconnected", 0), 0u);
    // The event's value carries the player lifetime from the match record, here the default of
    // Side.
    EXPECT_NE(seenByB.front().find("45000"), std::string::npos);
    ASSERT_FALSE(seenByA.empty());
    // rfind with position 0 is a prefix test. It shows that a heard of the loss before the return.
    EXPECT_EQ(seenByA.front().rfind("left", 0), 0u);
    for (Side* side : {&a, &b}) {
        engine::Device::Scope scope(side->device);
        EXPECT_FALSE(ApplicationManager::IsPaused());
        EXPECT_FALSE(ApplicationManager::Disconnected());
        EXPECT_EQ(side->Scene(), "main");
    }
}

TEST_F(ApplicationRoomTest, TheOtherPlayerLoadsTheMatchOnceWhenTheRoomRepeatsItsScene) {
    Side& a = Add("a", 0);
    Side& b = Add("b", 1);
    Connect(a);
    ASSERT_TRUE(StepUntil([&] { return a.Client().InRoom(); }));
    Connect(b);
    ASSERT_TRUE(StepUntil([&] { return a.Scene() == "main" && b.Scene() == "main"; }));
    // Counting starts after both sides have reached the match, so the first, wanted load is not
    // included.
    int loads = 0, updates = 0;
    engine::Subscription loaded, changed;
    {
        engine::Device::Scope scope(b.device);
        loaded = b.device.Scenes().SceneLoaded().Add([&](const engine::Scene&, engine::LoadSceneMode) { ++loads; });
        changed = b.Client().RoomPropertiesChanged.Add([&](const realtime::Table&) { ++updates; });
    }
    {
        // The master's scene written again mid-match, as a later room update carries it.
        engine::Device::Scope scope(a.device);
        ASSERT_TRUE(a.Client().SetRoomProperties(realtime::Table{{"scene", std::string("main")}}));
    }
    ASSERT_TRUE(StepUntil([&] { return updates > 0; }));
    // Each call makes one step, as its condition holds at once. The ten extra frames give a load
    // set off by the update time to show up.
    for (int i = 0; i < 10; ++i) StepUntil([] { return true; });
    engine::Device::Scope scope(b.device);
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(b.Scene(), "main");
}

TEST_F(ApplicationRoomTest, TheWaitForTheOtherPlayerCountsDownTheLifetime) {
    Side& a = Add("a", 0);
    Connect(a);
    ASSERT_TRUE(StepUntil([&] { return a.Client().InRoom(); }));
    // Stepped directly with one second each, since StepUntil's default would leave the countdown
    // standing.
    for (int i = 0; i < 3; ++i) a.device.Step(1.0);
    std::vector<std::string> countdown;
    for (const auto& s : a.statuses) {
        // The plain text is 27 characters long, so a longer status has a number behind it.
        if (s.rfind("Waiting for other player...", 0) == 0 && s.size() > 27) countdown.push_back(s);
    }
    ASSERT_GE(countdown.size(), 3u);
    // The lifetime is 45000 milliseconds, so the count starts at 45 and loses one with each second
    // stepped.
    EXPECT_EQ(countdown[0], "Waiting for other player...45");
    EXPECT_EQ(countdown[1], "Waiting for other player...44");
    EXPECT_EQ(countdown[2], "Waiting for other player...43");
}

TEST_F(ApplicationRoomTest, ALifetimeBelowASecondEndsTheWaitAtOnce) {
    Side& a = Add("a", 0, 2, 999);
    Connect(a);
    ASSERT_TRUE(StepUntil([&] { return a.Client().InRoom(); }));
    for (int i = 0; i < 3; ++i) a.device.Step(1.0);
    // 999 milliseconds hold no whole second, so no status ever gets a number behind the text.
    for (const auto& s : a.statuses) EXPECT_EQ(s, "Waiting for other player...");
}

TEST_F(ApplicationRoomTest, AThirdPlayerLeavesTheRoomWithAMessage) {
    // The match record is made for three players here, so that c has an index of its own, yet the
    // room still takes only two.
    Side& a = Add("a", 0, 3);
    Side& b = Add("b", 1, 3);
    Connect(a);
    ASSERT_TRUE(StepUntil([&] { return a.Client().InRoom(); }));
    Connect(b);
    ASSERT_TRUE(StepUntil([&] { return a.Scene() == "main" && b.Scene() == "main"; }));
    Side& c = Add("c", 2, 3);
    Connect(c);
    ASSERT_TRUE(StepUntil([&] {
        return std::find(c.statuses.begin(), c.statuses.end(), "The room is full. Please try again.") !=
               c.statuses.end();
    }));
    // The message can appear before c is out of the room, so leaving is awaited on its own.
    ASSERT_TRUE(StepUntil([&] { return !c.Client().InRoom(); }));
    engine::Device::Scope scope(c.device);
    EXPECT_FALSE(c.app->IsConnecting());
    EXPECT_EQ(c.Scene(), "splash");
    EXPECT_FALSE(MainSceneManager::Playing());
}

}  // namespace
