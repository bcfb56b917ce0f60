// The match-3 session manager before and around its room: waiting for the record, a start that
// cannot be made, the one scene request after the join, and its own connection's losses.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "client/brixel/MultiplayerManager.h"
#include "client/brixel/RandomSeed.h"
#include "client/hosting/VelmoraDataManager.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace {

class BrixelSessionTest : public ::testing::Test {
protected:
    void Make(bool vsComp = false, bool withStream = true) {
        engine::Device::Scope scope(device);
        auto& data = device.CreateObject("Data")->AddComponent<VelmoraDataManager>();
        record = std::make_shared<InitGameRequest>();
        record->GameInstructions = {1, 5};
        record->VsComp = vsComp;
        record->ServerAddress = "127.0.0.1:1";  // nothing listens: the connection fails
        auto self = std::make_shared<UserSession>();
        self->Index = 1;
        self->UserId = "me";
        self->CurrentUser = true;
        record->UsersSessions = {std::make_shared<UserSession>(), self};
        data.SetInitGame(record);
        engine::GameObject* session = device.CreateObject("Session");
        manager = &session->AddComponent<MultiplayerManager>();
        if (withStream) device.CreateObject("Stream", session)->AddComponent<Brixel::RandomSeed>();
        manager->messageText = &device.CreateObject("Message")->AddComponent<engine::ui::Text>();
        manager->debugText = &device.CreateObject("Debug")->AddComponent<engine::ui::Text>();
        _connection =
            manager->OnConnectionEvent.Add([this](int player, bool lost) { events.emplace_back(player, lost); });
        _scenes = manager->OnRequestScene.Add([this](SceneType scene) { scenes.push_back(scene); });
        manager->Initiate();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) device.Step();
    }
    int Retries() {
        const auto& log = device.Log().Entries();
        return static_cast<int>(
            std::count_if(log.begin(), log.end(), [](const auto& e) { return e.text == "Retry connection"; }));
    }

    engine::Device device;
    std::shared_ptr<InitGameRequest> record;
    MultiplayerManager* manager = nullptr;
    std::vector<std::pair<int, bool>> events;
    std::vector<SceneType> scenes;

private:
    engine::Subscription _connection, _scenes;
};

TEST_F(BrixelSessionTest, ARecordWithoutARoomKeepsTheStartWaitingWithoutTheConnectingText) {
    Make();
    Step(100);
    EXPECT_FALSE(manager->client);
    EXPECT_EQ(manager->messageText.Get()->GetText(), "");
    record->RoomName = "room";
    Step(2);
    EXPECT_TRUE(manager->client);
    EXPECT_EQ(manager->messageText.Get()->GetText().rfind("Connecting.", 0), 0u);
    EXPECT_NE(manager->debugText.Get()->GetText().find("\n loaded data file"), std::string::npos);
    EXPECT_EQ(Brixel::RandomSeed::instance(device)->seeds.size(), 13u);
}

TEST_F(BrixelSessionTest, NoRefillStreamMakesNoConnectionAndSaysWhy) {
    Make(false, false);
    record->RoomName = "room";
    Step(3);
    EXPECT_FALSE(manager->client);
    EXPECT_NE(manager->debugText.Get()->GetText().find("\n ERROR: "), std::string::npos);
}

TEST_F(BrixelSessionTest, TheSceneIsAskedForOnceAndOnlyAfterTheJoin) {
    for (const bool vsComp : {false, true}) {
        scenes.clear();
        Make(vsComp);
        record->RoomName = "room";
        Step(3);
        ASSERT_TRUE(manager->client);
        EXPECT_TRUE(scenes.empty()) << "not before the join";
        {
            engine::Device::Scope scope(device);
            manager->client->OnJoinedRoom.Raise();
            manager->client->OnJoinedRoom.Raise();
        }
        Step(3);
        {
            engine::Device::Scope scope(device);
            manager->LoadMultiplayerScene();
        }
        Step(3);
        EXPECT_EQ(scenes,
                  std::vector<SceneType>{vsComp ? SceneType::GameScene2AndroidVsPc : SceneType::GameScene2Android});
        EXPECT_TRUE(manager->gameSceneLoaded);
        engine::Device::Scope scope(device);
        manager->DropClient();
        device.DestroyImmediate(&manager->GetGameObject());
    }
}

TEST_F(BrixelSessionTest, ALostConnectionIsReportedOnceAndRetriedAtOnceThenEveryTenSeconds) {
    Make();
    record->RoomName = "room";
    Step(2);
    ASSERT_TRUE(manager->client);
    for (int i = 0; i < 200000 && events.empty(); ++i) device.Step();
    ASSERT_EQ(events, (std::vector<std::pair<int, bool>>{{1, true}}));
    EXPECT_TRUE(manager->reconnecting);
    EXPECT_EQ(Retries(), 1) << "the first retry goes at once";
    const double lost = device.Time().GameTime();
    while (device.Time().GameTime() < lost + 9.9) device.Step();
    EXPECT_EQ(Retries(), 1);
    while (device.Time().GameTime() < lost + 10.1) device.Step();
    EXPECT_EQ(Retries(), 2);
    while (device.Time().GameTime() < lost + 30.1) device.Step();
    EXPECT_EQ(Retries(), 4);
    EXPECT_EQ(events.size(), 1u) << "the local player is reported lost once";
}

TEST_F(BrixelSessionTest, LeavingDetachesFirstSoItsDisconnectStartsNoRetry) {
    Make();
    record->RoomName = "room";
    Step(2);
    ASSERT_TRUE(manager->client);
    {
        engine::Device::Scope scope(device);
        manager->DropClient();
    }
    const int retries = Retries();
    const std::size_t reported = events.size();
    EXPECT_FALSE(manager->client);
    Step(1800);
    EXPECT_EQ(Retries(), retries) << "no retry after leaving";
    EXPECT_EQ(events.size(), reported);
    EXPECT_EQ(manager->pingText.Get(), nullptr);
}

}  // namespace
