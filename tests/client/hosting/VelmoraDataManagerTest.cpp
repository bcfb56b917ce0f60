/*
 * Checks how the data manager is found per device, how it takes a game record and picks the
 * current user from it, how it builds records from platform replies, and how leaving a game shuts
 * down the room clients. A record is built by the practice or the group builder, or handed in
 * directly, and is then read back through the manager's public fields. The two fixtures each hold
 * a device, a scope that makes it the current one, and a manager on it. Exit tests add session
 * managers with connecting clients and listen for state changes and for the exit callback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/brixel/MultiplayerManager.h"
#include "client/core/ClientConfig.h"
#include "client/hosting/VelmoraDataManager.h"
#include "client/plopwood/PlopwoodMultiplayerManager.h"
#include "client/services/VelmoraServices.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Settings.h"
#include "realtime/ClientState.h"

namespace {

// The component belongs to the new object, so the returned reference is good only until that
// object or the device is destroyed.
VelmoraDataManager& AddManager(engine::Device& device) {
    return device.CreateObject("Platform")->AddComponent<VelmoraDataManager>();
}

TEST(VelmoraDataManager, EachDeviceHasItsOwnInstanceThatGoesWithItsObject) {
    engine::Device first;
    engine::Device second;
    // Looking up a manager that was never added gives null and creates nothing.
    EXPECT_EQ(VelmoraDataManager::instance(first), nullptr);

    VelmoraDataManager& mine = AddManager(first);
    VelmoraDataManager& theirs = AddManager(second);
    EXPECT_EQ(VelmoraDataManager::instance(first), &mine);
    EXPECT_EQ(VelmoraDataManager::instance(second), &theirs);
    {
        // The lookup without an argument takes its device from the innermost scope, here the
        // second one, although the first device has a manager too.
        engine::Device::Scope scope(second);
        EXPECT_EQ(VelmoraDataManager::instance(), &theirs);
    }

    // Destroys the whole object, which takes the component with it. From here on `mine` dangles,
    // so the next check compares with null and never touches the reference.
    first.DestroyImmediate(&mine.GetGameObject());
    EXPECT_EQ(VelmoraDataManager::instance(first), nullptr);
    EXPECT_EQ(VelmoraDataManager::instance(second), &theirs);
}

// One flag for each session of the record, in order; the number of flags is the number of players.
struct CurrentUserCase {
    const char* name;
    std::vector<bool> flags;
    int expected;  // index of the entry that becomes the current user; -1: none
    // GoogleTest finds this by argument lookup and prints the case's name in failures instead of
    // its raw bytes.
    friend void PrintTo(const CurrentUserCase& c, std::ostream* os) { *os << c.name; }
};

class CurrentUser : public ::testing::TestWithParam<CurrentUserCase> {};

TEST_P(CurrentUser, IsTheFlaggedEntryItself) {
    engine::Device device;
    VelmoraDataManager& data = AddManager(device);
    // A previous game's player must not survive into a record that flags nobody.
    auto previous = std::make_shared<InitGameRequest>();
    previous->UsersSessions.push_back(std::make_shared<UserSession>());
    previous->UsersSessions[0]->CurrentUser = true;
    data.SetInitGame(previous);
    // Proves a current user is set beforehand; otherwise the cases that expect none would pass
    // even if the field were never cleared.
    ASSERT_EQ(data.CurrentUser, previous->UsersSessions[0]);

    auto record = std::make_shared<InitGameRequest>();
    for (bool flag : GetParam().flags) {
        auto session = std::make_shared<UserSession>();
        session->CurrentUser = flag;
        record->UsersSessions.push_back(session);
    }
    data.SetInitGame(record);

    EXPECT_EQ(data.InitGame, record);
    // The -1 cases must return here: cast to std::size_t, -1 would become a huge index.
    if (GetParam().expected < 0) {
        EXPECT_EQ(data.CurrentUser, nullptr);
        return;
    }
    const auto& entry = record->UsersSessions[static_cast<std::size_t>(GetParam().expected)];
    // Compares addresses, so an equal copy of the entry fails. As an ASSERT it also stops the test
    // before the pointer is dereferenced below.
    ASSERT_EQ(data.CurrentUser.get(), entry.get());
    // A score written through the current user is the record's own.
    data.CurrentUser->UserScore = 42;
    EXPECT_EQ(entry->UserScore, 42);
}

INSTANTIATE_TEST_SUITE_P(Records, CurrentUser,
                         ::testing::Values(CurrentUserCase{"OneFlagged", {false, true, false}, 1},
                                           CurrentUserCase{"LastFlaggedWins", {true, false, true}, 2},
                                           CurrentUserCase{"NoneFlagged", {false, false}, -1},
                                           CurrentUserCase{"NoPlayers", {}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The four limits are all different (11 to 14), so a builder that swaps two of them is caught.
GameInfoMessage Catalogued() {
    GameInfoMessage game;
    game.GameId = "game-1";
    game.GameName = "Brixel";
    game.CloudAppId = "app-1";
    game.StopGameDisconnectionSeconds = 11;
    game.MaxPlayTimeSeconds = 12;
    game.MaxResumeTimeSeconds = 13;
    game.MaxStartTimeSeconds = 14;
    return game;
}

// Index 1 is always the computer's entry, whatever the user id: "cpu" in the practice test, but
// also "user-a" in the group test. The remaining values are fixed and distinct, to show up in the
// right field of the record.
GroupGameUserSessionMessage Player(const char* userId, int index, bool current) {
    GroupGameUserSessionMessage player;
    player.UserId = userId;
    player.UserName = std::string("name of ") + userId;
    player.Index = index;
    player.CurrentUser = current;
    player.Country = "DE";
    player.StartedToPlay = true;
    player.Score = 3.5;
    player.WinningStatus = GamesWinningStatus::Tie;
    player.Picture = std::vector<std::uint8_t>{1, 2, 3};
    player.IsComp = index == 1;
    player.AIDifficulty = 4;
    player.WeakMoveInterval = 5;
    player.WeakMoveRank = 6;
    player.LastUpdateTime = "then";
    return player;
}

// A device whose settings name the platform's host and the launch marker, logged in as one user.
class RecordBuilders : public testing::Test {
public:
    // The member initialisers have run by now, so the device is already the current one when the
    // static login call, which names no device, is made.
    RecordBuilders() {
        device.Settings().Set(std::string(ClientConfig::Keys::ServerHost), "platform.test");
        device.Settings().Set(std::string(ClientConfig::Keys::LaunchMarker), kMarker);
        VelmoraServices::Inititate("user-a", "session-a");
    }

    static constexpr const char* kMarker = "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0";
    engine::Device device;
    // Declared after the device, so it is set up second and torn down first; the manager below is
    // then added with the scope in place.
    engine::Device::Scope scope{device};
    VelmoraDataManager& data = AddManager(device);
};

TEST_F(RecordBuilders, APracticeRecordIsAgainstTheComputerWithoutAGroupAndKeepsTheRepliesRoom) {
    DemoGameMetadataResponse demo;
    demo.Region = "eu";
    demo.VsComp = false;  // not read: practice is always against the computer
    // Differs from the marker in the settings on purpose: the record has to carry the marker, not
    // the reply's own id.
    demo.ID = "not-the-marker";
    demo.GameInstructions = std::vector<std::int32_t>{7, 8};
    demo.RoomName = "practice-room";
    demo.PlayerTtl = 100;
    demo.EmptyRoomTtl = 200;
    demo.ServerAddress = "127.0.0.1:9";
    demo.UsersSessions = std::vector<GroupGameUserSessionMessage>{Player("user-a", 0, true), Player("cpu", 1, false)};
    data.InitDemoGameRequest(Catalogued(), demo);

    // Stops here if nothing was built, because the next line dereferences the pointer.
    ASSERT_TRUE(data.InitGame);
    const InitGameRequest& record = *data.InitGame;
    // The settings hold only the bare host "platform.test"; the scheme is added while the record
    // is built, and the port is kept as text.
    EXPECT_EQ(record.VelmoraServerIP, "https://platform.test");
    EXPECT_EQ(record.VelmoraServerPort, "5006");
    EXPECT_EQ(record.UserSessionId, "session-a");
    EXPECT_EQ(record.CloudAppId, "app-1");
    EXPECT_EQ(record.Region, "eu");
    EXPECT_TRUE(record.VsComp);
    EXPECT_EQ(record.GroupId, "");
    EXPECT_EQ(record.GameId, "game-1");
    EXPECT_EQ(record.StopGameDisconnectionSeconds, 11);
    EXPECT_EQ(record.MaxPlayTimeSeconds, 12);
    EXPECT_EQ(record.MaxResumeTimeSeconds, 13);
    EXPECT_EQ(record.MaxStartTimeSeconds, 14);
    EXPECT_EQ(record.GameInstructions, (std::vector<std::int32_t>{7, 8}));
    EXPECT_EQ(record.RoomName, "practice-room");
    EXPECT_EQ(record.PlayerTtl, 100);
    EXPECT_EQ(record.EmptyRoomTtl, 200);
    EXPECT_EQ(record.ServerAddress, "127.0.0.1:9");
    EXPECT_EQ(record.ID, kMarker);
    EXPECT_FALSE(record.WebMobilePortraitMode);
    ASSERT_EQ(record.UsersSessions.size(), 2u);
    EXPECT_EQ(data.CurrentUser, record.UsersSessions[0]);
    // Follows one entry through the copy, including the fields that change their name on the way:
    // UserName to PlayerName, Score to UserScore, Picture to PlayerImage, LastUpdateTime to
    // LastUpdate.
    const UserSession& computer = *record.UsersSessions[1];
    EXPECT_EQ(computer.UserId, "cpu");
    EXPECT_EQ(computer.PlayerName, "name of cpu");
    EXPECT_TRUE(computer.IsComp);
    EXPECT_EQ(computer.AIDifficulty, 4);
    EXPECT_EQ(computer.WeakMoveInterval, 5);
    EXPECT_EQ(computer.WeakMoveRank, 6);
    EXPECT_EQ(computer.UserScore, 3.5);
    EXPECT_EQ(computer.WinningStatus, GamesWinningStatus::Tie);
    EXPECT_EQ(computer.PlayerImage, (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(computer.LastUpdate, "then");
    EXPECT_EQ(computer.Index, 1);
    // Nothing in the reply's entry set by Player supplies this count, so it starts at zero.
    EXPECT_EQ(computer.GameTimeCount, 0);
}

TEST_F(RecordBuilders, AGroupRecordCopiesTheGroupsComputerFlagAndIdAndListsEveryEntryInOrder) {
    GroupGameSessionMessage group;
    group.GroupGameId = "group-1";
    // Not the catalogue's "game-1", which shows that the group's game id wins, while the cloud app
    // id and the time limits still come from the catalogue entry.
    group.GameId = "game-from-group";
    group.VSComp = true;
    group.Region = "us";
    group.ServerAddress = "127.0.0.1:7";
    group.RoomName = "velmora-group-1";
    group.PlayerTtl = 30;
    group.EmptyRoomTtl = 40;
    group.MaxNumberOfPlayers = 2;
    group.GroupGameInstructions = GroupGameInstructionsMessage{std::vector<std::int32_t>{1, 2, 3}};
    // More entries than seats: each one is a player of the record.
    group.Sessions = std::vector<GroupGameUserSessionMessage>{Player("user-b", 0, false), Player("user-a", 1, true),
                                                              Player("user-c", 2, false)};
    data.InitGameRequest(Catalogued(), group);

    ASSERT_TRUE(data.InitGame);
    const InitGameRequest& record = *data.InitGame;
    EXPECT_TRUE(record.VsComp);
    EXPECT_EQ(record.GroupId, "group-1");
    EXPECT_EQ(record.GameId, "game-from-group");
    EXPECT_EQ(record.CloudAppId, "app-1");
    EXPECT_EQ(record.MaxStartTimeSeconds, 14);
    EXPECT_EQ(record.StopGameDisconnectionSeconds, 11);
    EXPECT_EQ(record.Region, "us");
    EXPECT_EQ(record.ServerAddress, "127.0.0.1:7");
    EXPECT_EQ(record.RoomName, "velmora-group-1");
    EXPECT_EQ(record.PlayerTtl, 30);
    EXPECT_EQ(record.EmptyRoomTtl, 40);
    EXPECT_EQ(record.GameInstructions, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(record.ID, kMarker);
    ASSERT_EQ(record.UsersSessions.size(), 3u);
    EXPECT_EQ(record.UsersSessions[0]->UserId, "user-b");
    EXPECT_EQ(record.UsersSessions[2]->UserId, "user-c");
    // The flagged entry is the middle one, so neither the first nor the last can be taken by
    // position.
    EXPECT_EQ(data.CurrentUser.get(), record.UsersSessions[1].get());

    // A group without players or instructions makes an empty list, not a failure.
    data.InitGameRequest(Catalogued(), GroupGameSessionMessage{});
    // Read through the manager, since `record` was bound to the earlier one. The current user of
    // that earlier record has to go as well.
    EXPECT_TRUE(data.InitGame->UsersSessions.empty());
    EXPECT_TRUE(data.InitGame->GameInstructions.empty());
    EXPECT_EQ(data.CurrentUser, nullptr);
}

TEST_F(RecordBuilders, WithoutALoggedInUserTheRecordCarriesTheDefaultSession) {
    device.Settings().Set(std::string(ClientConfig::Keys::DefaultSessionId), "default-session");
    // Undoes the login made by the fixture's constructor, so the builder has to fall back on the
    // session id just put into the settings.
    VelmoraServices::ClearInitiate();
    data.InitDemoGameRequest(Catalogued(), DemoGameMetadataResponse{});
    EXPECT_EQ(data.InitGame->UserSessionId, "default-session");
    EXPECT_TRUE(data.GetVideoDone());
}

// The two games' session managers, as their games make them, each with a room client that is
// on its way to a room server.
class ExitGame : public testing::Test {
public:
    // Works for both manager types because each has Initiate and a `client` pointer. The listener
    // writes into the caller's vector by reference, so that vector must live as long as the client
    // can still change state.
    template <class Manager>
    Manager& Make(const char* name, std::vector<realtime::ClientState>& states) {
        engine::GameObject* object = device.CreateObject(name);
        Manager& manager = object->AddComponent<Manager>();
        manager.Initiate();
        manager.client = std::make_unique<RealTimeClient>(device);
        // Nothing listens there: the client stays on its way until it is disconnected.
        manager.client->SetTransport(realtime::TransportProtocol::Tcp);
        manager.client->SetMasterServerAddress("127.0.0.1:1");
        // The subscription is stored in the fixture because the listener lasts only as long as its
        // subscription does.
        subscriptions.push_back(manager.client->StateChanged.Add(
            [&states](realtime::ClientState, realtime::ClientState state) { states.push_back(state); }));
        // EXPECT rather than ASSERT: a fatal assertion returns without a value and does not
        // compile in a function that returns a reference.
        EXPECT_TRUE(manager.client->ConnectToMasterServer());
        return manager;
    }

    engine::Device device;
    engine::Device::Scope scope{device};
    VelmoraDataManager& data = AddManager(device);
    std::vector<bool> exits;
    // Stores one entry per raise, so the vector shows both how often the callback came and with
    // which abandon flag.
    engine::Subscription exitListener = data.OnExitGame.Add([this](bool abandon) { exits.push_back(abandon); });
    std::vector<engine::Subscription> subscriptions;
};

TEST_F(ExitGame, DisconnectsAndDropsBothGamesRoomClientsThenRaisesTheCallbackOnce) {
    std::vector<realtime::ClientState> match3, bubbles;
    MultiplayerManager& first = Make<MultiplayerManager>("Match3", match3);
    PlopwoodMultiplayerManager& second = Make<PlopwoodMultiplayerManager>("Bubbles", bubbles);

    data.ExitGame(true);
    // The managers themselves stay alive and reachable; only the clients they own are released.
    EXPECT_EQ(first.client, nullptr);
    EXPECT_EQ(second.client, nullptr);
    for (const auto* states : {&match3, &bubbles}) {
        ASSERT_FALSE(states->empty());
        EXPECT_EQ(states->back(), realtime::ClientState::Disconnected) << "disconnected before it went";
    }
    // A single entry although two games were closed: the callback belongs to the exit, not to each
    // game.
    EXPECT_EQ(exits, std::vector<bool>{true});

    // A manager whose client has gone already is only passed by.
    data.ExitGame(false);
    EXPECT_EQ(exits, (std::vector<bool>{true, false}));
}

TEST_F(ExitGame, WithNeitherGameAliveItOnlyRaisesTheCallback) {
    std::vector<realtime::ClientState> states;
    MultiplayerManager& gone = Make<MultiplayerManager>("Match3", states);
    device.DestroyImmediate(&gone.GetGameObject());
    // Covers both ways for a game to be absent: the first manager was destroyed, the second never
    // existed on this device.
    ASSERT_EQ(MultiplayerManager::instance(device), nullptr);
    ASSERT_EQ(PlopwoodMultiplayerManager::instance(device), nullptr);

    data.ExitGame(false);
    EXPECT_EQ(exits, std::vector<bool>{false});
    // Without listeners nothing is raised and nothing fails.
    exitListener.Reset();
    EXPECT_NO_THROW(data.ExitGame(true));
}

}  // namespace
