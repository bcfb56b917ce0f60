// The bubble-shooter session manager before and around its room: waiting for the record, a start
// that cannot be made, the one scene request, and its own connection's losses.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "client/hosting/VelmoraDataManager.h"
#include "client/plopwood/PlopwoodMultiplayerManager.h"
#include "client/plopwood/RandomSeed.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace {

class PlopwoodSessionTest : public ::testing::Test {
protected:
    // Builds the data manager, the record and the session object in the order the manager needs:
    // the record is in place and both listeners are attached before Initiate, so no early event is
    // missed. The record stays shared with the test, which sets RoomName later to let the waiting
    // start go on.
    void Make(std::vector<std::int32_t> instructions, bool vsComp = false, bool withStream = true) {
        engine::Device::Scope scope(device);
        auto& data = device.CreateObject("Data")->AddComponent<VelmoraDataManager>();
        record = std::make_shared<InitGameRequest>();
        record->GameInstructions = std::move(instructions);
        record->VsComp = vsComp;
        record->ServerAddress = "127.0.0.1:1";  // nothing listens: the connection fails
        auto self = std::make_shared<UserSession>();
        self->Index = 1;
        self->UserId = "me";
        self->CurrentUser = true;
        // The local user is the second session and carries Index 1, which is the player number the
        // connection events below report.
        record->UsersSessions = {std::make_shared<UserSession>(), self};
        data.SetInitGame(record);
        engine::GameObject* session = device.CreateObject("Session");
        manager = &session->AddComponent<PlopwoodMultiplayerManager>();
        if (withStream) session->AddComponent<Plopwood::RandomSeed>();
        manager->messageText = &device.CreateObject("Message")->AddComponent<engine::ui::Text>();
        _connection =
            manager->OnConnectionEvent.Add([this](int player, bool lost) { events.emplace_back(player, lost); });
        _scenes = manager->OnRequestScene.Add([this](SceneType scene) { scenes.push_back(scene); });
        manager->Initiate();
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) device.Step();
    }

    engine::Device device;
    std::shared_ptr<InitGameRequest> record;
    PlopwoodMultiplayerManager* manager = nullptr;
    std::vector<std::pair<int, bool>> events;
    std::vector<SceneType> scenes;

private:
    // Declared last and so destroyed first: the listeners are gone before the vectors they write
    // to and before the device.
    engine::Subscription _connection, _scenes;
};

TEST_F(PlopwoodSessionTest, ARecordWithoutARoomKeepsTheStartWaitingWithoutTheConnectingText) {
    Make({0, 5});
    // A hundred frames without a room name must change nothing; once the name is set, two frames
    // are enough for the client to appear.
    Step(100);
    EXPECT_FALSE(manager->client);
    EXPECT_EQ(manager->messageText.Get()->GetText(), "");
    record->RoomName = "room";
    Step(2);
    EXPECT_TRUE(manager->client);
    // Finding the text at position 0 is a prefix check, so whatever follows the first dot does not
    // matter.
    EXPECT_EQ(manager->messageText.Get()->GetText().rfind("Connecting.", 0), 0u);
    EXPECT_EQ(Plopwood::RandomSeed::instance(device)->singleSeeds.size(), 9999u);
}

TEST_F(PlopwoodSessionTest, TooFewGameInstructionsMakeNoConnection) {
    // One instruction is too few. The room name is set as well, so that the missing room cannot be
    // what holds the connection back.
    Make({7});
    record->RoomName = "room";
    Step(3);
    EXPECT_FALSE(manager->client);
}

TEST_F(PlopwoodSessionTest, NoSeedStreamMakesNoConnection) {
    // The last argument leaves out the RandomSeed component, while the record itself is complete.
    Make({0, 5}, false, false);
    record->RoomName = "room";
    Step(3);
    EXPECT_FALSE(manager->client);
}

TEST_F(PlopwoodSessionTest, TheGameSceneIsAskedForOnceAndALossIsReportedOnceWhileTheRetriesGoOn) {
    Make({0, 5}, true);
    record->RoomName = "room";
    Step(2);
    ASSERT_TRUE(manager->client);
    // Three requests are made, two in the same frame and one a few frames later, and a single
    // scene event may come out. The record has VsComp set, which selects Android1 whichever of the
    // two methods is called.
    manager->LoadSinglePlayerScene();
    manager->LoadMultiplayerScene();
    Step(3);
    manager->LoadMultiplayerScene();
    Step(3);
    EXPECT_EQ(scenes, std::vector<SceneType>{SceneType::Android1}) << "against the computer, once";

    // Nothing listens at the record's address: the first connection fails, and so do the retries.
    for (int i = 0; i < 200000 && events.empty(); ++i) device.Step();
    // The loop above is bounded, so if no loss is ever reported this check fails on an empty list
    // instead of the test hanging.
    ASSERT_EQ(events, (std::vector<std::pair<int, bool>>{{1, true}}));
    EXPECT_TRUE(manager->reconnecting);
    Step(1600);  // 32 s: three more attempts
    // The retries fail too, but the player is already marked lost, so no second event may follow.
    EXPECT_EQ(events.size(), 1u) << "the local player is reported lost once";
    const auto& log = device.Log().Entries();
    EXPECT_GE(std::count_if(log.begin(), log.end(), [](const auto& e) { return e.text == "Retry connection"; }), 3);
    engine::Device::Scope scope(device);
    // The state change is fed in by hand, since no server exists to join. It must produce the
    // matching event, with false for a player who is back.
    manager->StateChanged(realtime::ClientState::Joined);
    EXPECT_EQ(events.back(), (std::pair<int, bool>{1, false}));
}

}  // namespace
