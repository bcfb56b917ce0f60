/*
 * Follows a search for an opponent from the card's Play button to the start of the game or to
 * leaving the lobby, and checks which seats and buy-ins stay held on the way. Hooks on the peer
 * count searches and unregisters, searchAnswer lets a test refuse, replace or hold a search's
 * reply, and overridden polls put the player's group into a chosen state. A test calls Play() to
 * reach the searching lobby and then moves time on, mostly with Run(). Handlers run on the peer's
 * threads, so they own their gates jointly with the test.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "client/ui/lobby/GameLobby.h"
#include "client/ui/lobby/LobbyRoad.h"
#include "client/ui/lobby/Timer.h"
#include "engine/Scenes.h"
#include "engine/web/DeviceWebClient.h"
#include "support/WebTestSupport.h"

namespace {

using lobbytest::kCard;
using lobbytest::LobbyRoad;

const std::string kLobby = "GameLobby";

// The tests fill this by position, so the order of the fields matters: {"self", true, true} is the
// player's own entry, ended, and {"self", true, false, true} is the own entry, started.
struct Entry {
    std::string userId;
    bool current = false;
    bool ended = false;
    bool started = false;
};

// A poll reply that carries the player's group in the given state.
sandbox::Reply PollWithGroup(const std::string& groupId, int state, const std::vector<Entry>& sessions) {
    // Made an array explicitly, because a default json value would be written as null, not [],
    // when there are no sessions.
    nlohmann::json players = nlohmann::json::array();
    for (const Entry& entry : sessions) {
        players.push_back({{"UserId", entry.userId},
                           {"UserName", "name of " + entry.userId},
                           {"Country", "DE"},
                           {"CurrentUser", entry.current},
                           {"Ended", entry.ended},
                           {"StartedToPlay", entry.started},
                           {"Index", players.size()}});
    }
    // The tests send state 2 for a group that plays and 3 for one that was cancelled. The room
    // name is derived from the group id, so the record of a started game can be traced back to the
    // group in the poll.
    nlohmann::json group = {{"GroupGameId", groupId},         {"GameId", "game"},   {"State", state},
                            {"RoomName", "room-" + groupId},  {"PlayerTtl", 30},    {"EmptyRoomTtl", 40},
                            {"ServerAddress", "127.0.0.1:9"}, {"Sessions", players}};
    nlohmann::json body = {
        {"Data",
         {{"GroupGameSession", group}, {"RealMoneyStatus", {{"Available", 9}, {"InPlay", 1}, {"MoneyStatus", 2}}}}},
        {"ServerCode", 1},
        {"Message", ""}};
    return sandbox::Reply{200, body.dump()};
}

// A refusal travels in the ServerCode of an ordinary 200 reply whose Data is null, so GroupOf must
// not be called on it.
sandbox::Reply Refusal(int code) {
    return sandbox::Reply{200, R"({"Data":null,"ServerCode":)" + std::to_string(code) + R"(,"Message":"no table"})"};
}

// The group id a search reply names.
std::string GroupOf(const sandbox::Reply& reply) {
    const nlohmann::json body = nlohmann::json::parse(reply.body);
    return body["Data"]["GroupGameSession"]["GroupGameId"].get<std::string>();
}

class GameLobbyTest : public LobbyRoad {
public:
    GameLobbyTest() {
        // With 10.00 credited and a buy-in of 1.00, the balances checked later tell the seats:
        // 9.00 means one is held, 10.00 none.
        peer.Server().Credit(userId, *engine::Decimal::Parse("10.00"));
        searches =
            &Count(sandbox::kGamesService, "SearchOpponents",
                   [this](const sandbox::Call& call, const sandbox::Handler& real) { return OnSearch(call, real); });
        unregisters = &Count(sandbox::kGamesService, "UnregisterFromGroupGame");
    }

    // The card's Play on the cheapest two-player table of the default game: the lobby searches.
    void Play() {
        Ready();
        SetPlayer("10.00", true);
        // Plain frames and no settle from here on, because some tests hold the search's reply at a
        // gate and a settle would wait for it. Note() follows each frame so that a search already
        // sent in this phase gets its proper time.
        ASSERT_NE(driver->Click(kCard + "/PlayButton"), nullptr);
        for (int i = 0; i < 40 && !Window<GameLobby>().GetGameObject().ActiveInHierarchy(); ++i) {
            client->Frame(0.05);
            Note();
        }
        ASSERT_TRUE(Window<GameLobby>().GetGameObject().ActiveInHierarchy());
        for (int i = 0; i < 40 && Window<GameLobby>().Animating(); ++i) {
            client->Frame(0.05);
            Note();
        }
    }

    // Frames of a tenth of a second for that long, each settled, noting when each search arrived.
    void Run(double seconds) {
        // Ten additions of 0.1 give 0.9999999999999999, which is below 1.0. Without the 1e-9,
        // Run(1.0) would take an eleventh frame and move the clock on by 1.1 s.
        for (double passed = 0; passed + 1e-9 < seconds; passed += 0.1) {
            client->Frame(0.1);
            client->Settle();
            Note();
        }
    }
    // Searches arrive while their frame is in flight, at that frame's time.
    void Note() {
        while (static_cast<int>(searchTimes.size()) < *searches) searchTimes.push_back(client->Now());
    }

    // Runs on the peer's threads. A test's answer comes first; where there is none, or it returns
    // nullopt, the real handler takes the search and may register a seat.
    std::optional<sandbox::Reply> OnSearch(const sandbox::Call& call, const sandbox::Handler& real) {
        std::function<std::optional<sandbox::Reply>(int, const sandbox::Call&, const sandbox::Handler&)> answer;
        {
            std::lock_guard lock(mutex);
            // Copied under the lock but called outside it, because an answer may wait at a gate:
            // holding the mutex that long would stall any other search.
            answer = searchAnswer;
        }
        // The number is raised before the call, so the first search sees n == 1. It counts only
        // searches that arrive while an answer is set.
        std::optional<sandbox::Reply> reply = answer ? answer(++answered, call, real) : std::nullopt;
        if (!reply) reply = real(call);
        std::lock_guard lock(mutex);
        // Refusals are passed over: a 509 has a 5 where the text looked for has a 1. The group is
        // read from the final reply, so a made-up registration is recorded like a real one.
        if (reply->body.find("\"ServerCode\":1") != std::string::npos) registeredAt.push_back(GroupOf(*reply));
        return reply;
    }

    const std::optional<std::string>& Registered() { return Session().CurrentGroupGameId; }

    // Frames of no time that give a request the client sent the time to reach the peer, while
    // the peer holds back what it was given.
    void LetRequestsArrive() {
        // The number of rounds is fixed, because the checks that follow are also about requests
        // that must not arrive, and for those there is no event to wait for.
        engine::web::WebClient& web = engine::web::DeviceWebClient::Of(client->device);
        for (int i = 0; i < 30; ++i) {
            web.Poll(10);
            client->Frame(0.0);
        }
    }
    // The money the peer holds for the player shows in the next poll's balance.
    std::string AvailableAfterAPoll() {
        client->Advance(5.5);
        return Session().User().GetAvailableMoney().ToString();
    }
    // Leaves through the cancel button: the seat the session names is given back.
    void LeaveAndExpectNothingHeld(int unregistersBefore) {
        Click(kLobby + "/CancelButton");
        EXPECT_TRUE(Showing<MainWindow>());
        client->Settle();
        EXPECT_EQ(*unregisters, unregistersBefore + 1);
        EXPECT_FALSE(Registered());
        EXPECT_EQ(AvailableAfterAPoll(), "10.00") << "no buy-in stays held";
    }
    GameLobby& Lobby() { return Window<GameLobby>(); }

    std::atomic<int>* searches = nullptr;
    std::atomic<int>* unregisters = nullptr;
    // Client time at which Note() first saw each search, so it is only as exact as the frame
    // length.
    std::vector<double> searchTimes;
    std::mutex mutex;
    // Gets the search's number, the call and the real handler. While it is empty, searches go to
    // the real handler.
    std::function<std::optional<sandbox::Reply>(int, const sandbox::Call&, const sandbox::Handler&)> searchAnswer;
    std::atomic<int> answered{0};
    // Group ids, not times, in the order in which searches succeeded; back() is the newest seat.
    std::vector<std::string> registeredAt;
};

TEST_F(GameLobbyTest, SearchesTurnedAwayAreSentAgainAfterAGrowingWaitUntilOneRegisters) {
    // Searches 1 and 2 are refused and the third reaches the real handler. With waits of 1 s and 2
    // s it is sent after about 3 s, well within the 6 s run below.
    searchAnswer = [](int n, const sandbox::Call&, const sandbox::Handler&) {
        return n <= 2 ? std::optional(Refusal(509)) : std::nullopt;
    };
    Play();
    Run(6.0);
    ASSERT_EQ(*searches, 3);
    ASSERT_EQ(searchTimes.size(), 3u);
    EXPECT_NEAR(searchTimes[1] - searchTimes[0], 1.0, 0.15);
    EXPECT_NEAR(searchTimes[2] - searchTimes[1], 2.0, 0.15);
    ASSERT_EQ(registeredAt.size(), 1u);
    EXPECT_EQ(Registered(), registeredAt[0]);
    EXPECT_TRUE(Lobby().IsSearching());
    EXPECT_EQ(Read(kLobby + "/Prize"), "1.80");
    EXPECT_TRUE(driver->IsShown(kLobby + "/SearchObject"));
    EXPECT_TRUE(driver->IsShown(kLobby + "/CancelButton"));

    // The other refusals that mean "no table yet" wait as well; the wait stops growing at 5 s.
    searchAnswer = [](int, const sandbox::Call&, const sandbox::Handler&) { return std::optional(Refusal(501)); };
    const std::string group = Registered().value_or("");
    // State 3 ends the registration from the platform's side, which sets the lobby searching
    // again, now against a peer that refuses every time.
    peer.OverridePolls([group](const std::string&, int) { return PollWithGroup(group, 3, {}); });
    Run(5.5);
    peer.OverridePolls(nullptr);
    Run(26.0);
    ASSERT_GE(searchTimes.size(), 9u);
    // Indices 0 to 2 belong to the first round and 3 is the first search after the cancelling, so
    // these gaps all lie in the second round. None may pass 5 s, and the last has to be about 5,
    // which shows that the wait did grow to its limit.
    for (std::size_t i = 4; i + 1 < searchTimes.size(); ++i) EXPECT_LE(searchTimes[i + 1] - searchTimes[i], 5.15);
    EXPECT_NEAR(searchTimes.back() - searchTimes[searchTimes.size() - 2], 5.0, 0.15);

    // Leaving while a search waits is at once, and nothing is searched for afterwards.
    Run(1.0);
    const int searched = *searches;
    Click(kLobby + "/CancelButton");
    EXPECT_TRUE(Showing<MainWindow>());
    // Longer than the longest wait of 5 s, so a search still scheduled would show in the count.
    Run(6.0);
    EXPECT_EQ(*searches, searched);
}

TEST_F(GameLobbyTest, ACancelledGroupIsSearchedAgainAndTheNewRegistrationReplacesTheOld) {
    Play();
    Run(0.5);
    ASSERT_EQ(*searches, 1);
    const std::string first = Registered().value_or("");
    ASSERT_FALSE(first.empty());
    searchAnswer = [](int, const sandbox::Call&, const sandbox::Handler&) {
        return std::optional(sandbox::Reply{
            200, R"({"Data":{"Done":true,"GroupGameSession":{"GroupGameId":"group-2","State":1}},"ServerCode":1})"});
    };
    // The override goes on naming the first group as cancelled after the session has moved to
    // group-2. A lobby that acted on such a poll without comparing the group would search a third
    // time.
    peer.OverridePolls([first](const std::string&, int) { return PollWithGroup(first, 3, {}); });
    Run(5.0);
    peer.OverridePolls(nullptr);
    Run(2.5);
    EXPECT_EQ(*searches, 2) << "one search again, not one per poll";
    EXPECT_EQ(Registered(), "group-2");
    EXPECT_TRUE(Lobby().IsSearching());
}

TEST_F(GameLobbyTest, APlayingGroupIsJudgedByThePlayersOwnEntry) {
    struct Case {
        const char* what;
        std::vector<Entry> sessions;
        bool exits;
        bool countsDown;
    };
    // The case that counts down has to stay last: the test returns from it with the countdown
    // running, so cases after it would not run. The others end on the main window, from where
    // Play() can start again.
    for (const Case& c : std::vector<Case>{
             {"own entry ended, listed second", {{"other"}, {"self", true, true}}, true, false},
             {"own entry started", {{"self", true, false, true}, {"other"}}, true, false},
             {"no entries", {}, false, false},
             {"another's entry ended first", {{"other", false, true}, {"self", true}}, false, true},
         }) {
        SCOPED_TRACE(c.what);
        Play();
        Run(0.5);
        const std::string group = Registered().value_or("");
        ASSERT_FALSE(group.empty());
        const int unregistered = *unregisters;
        std::vector<Entry> sessions = c.sessions;
        for (Entry& entry : sessions)
            if (entry.userId == "self") entry.userId = userId;
        peer.OverridePolls([group, sessions](const std::string&, int) { return PollWithGroup(group, 2, sessions); });
        Run(5.0);
        peer.OverridePolls(nullptr);
        // An own entry that has ended or started makes the lobby leave by itself and give the seat
        // back. With an empty list it just stays, and another player's ended entry does not keep
        // the countdown from starting.
        if (c.exits) {
            EXPECT_TRUE(Showing<MainWindow>());
            EXPECT_EQ(*unregisters, unregistered + 1);
            EXPECT_FALSE(Registered()) << "the seat was given back";
        } else {
            EXPECT_TRUE(Lobby().GetGameObject().ActiveInHierarchy());
            EXPECT_EQ(*unregisters, unregistered);
            EXPECT_EQ(Lobby().IsCountingDown(), c.countsDown);
        }
        if (c.countsDown) return;  // the countdown's own test follows it to the game
        if (!c.exits) {
            Click(kLobby + "/CancelButton");
            EXPECT_TRUE(Showing<MainWindow>());
            EXPECT_EQ(*unregisters, unregistered + 1);
        }
    }
}

TEST_F(GameLobbyTest, TheCountdownRunsFiveToOneThenTheGameStartsWithTheGroupsRecordAndNoPolls) {
    Play();
    Run(0.5);
    const std::string group = Registered().value_or("");
    ASSERT_FALSE(group.empty());
    peer.OverridePolls([this, group](const std::string&, int) {
        return PollWithGroup(group, 2, {{userId, true}, {"bob"}});
    });
    // Until the poll that brings the playing group.
    const int polls = peer.PollsOf(userId);
    // One frame at a time, so the loop stops on the frame in which the countdown begins and the
    // start time noted below is right to within 0.1 s.
    for (int i = 0; i < 100 && !Lobby().IsCountingDown(); ++i) Run(0.1);
    ASSERT_TRUE(Lobby().IsCountingDown());
    const double started = client->Now();
    EXPECT_EQ(peer.PollsOf(userId), polls + 1);
    EXPECT_EQ(Session().GroupGameID, group);
    EXPECT_TRUE(driver->IsShown(kLobby + "/EnemyObject"));
    EXPECT_FALSE(driver->IsShown(kLobby + "/SearchObject"));
    EXPECT_FALSE(driver->IsShown(kLobby + "/CancelButton"));
    EXPECT_EQ(Read(kLobby + "/EnemyObject/EnemyName"), "name of bob");

    // The back key is refused now: the group plays already.
    driver->PressBack();
    std::vector<std::string> labels;
    std::optional<double> requested;
    // Notes when the scene is asked for; the active scene may change some frames later, which a
    // second loop further down allows for.
    engine::Subscription request = Windows().SceneLoadRequest.Add([&](SceneType) { requested = client->Now(); });
    for (int i = 0; i < 80 && !requested; ++i) {
        const std::string label = Read(kLobby + "/Timer/Count");
        // Stored only on a change, so some fifty frames shrink to five labels, and one that was
        // skipped or came back would show in the list.
        if (labels.empty() || labels.back() != label) labels.push_back(label);
        client->Frame(0.1);
        client->Settle();
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    ASSERT_TRUE(requested);
    EXPECT_NEAR(*requested - started, 5.0, 0.15);
    // This covers the back key as well: leaving the lobby would have given the seat back.
    EXPECT_EQ(*unregisters, 0);
    EXPECT_EQ(peer.PollsOf(userId), polls + 1) << "the polling stopped with the countdown";

    for (int i = 0; i < 20 && client->device.Scenes().ActiveSceneName() == "Menu"; ++i) client->Frame(0.05);
    EXPECT_EQ(client->device.Scenes().ActiveSceneName(), "ConnectionSceneAndroid");
    ASSERT_TRUE(Data().InitGame);
    const InitGameRequest& record = *Data().InitGame;
    EXPECT_EQ(record.RoomName, "room-" + group);
    EXPECT_EQ(record.GroupId, group);
    EXPECT_FALSE(record.VsComp);
    EXPECT_EQ(record.CloudAppId, Cache("Brixel").GameInfo.CloudAppId.value_or("?"));
    ASSERT_EQ(record.UsersSessions.size(), 2u);
    EXPECT_EQ(Data().CurrentUser, record.UsersSessions[0]);
    EXPECT_TRUE(Logged("ConnectionSceneAndroid: started with room room-" + group + ", 2 players"));
}

// A play-now choice while registered: the seat is given back, and only once the platform has
// answered that is a new search sent, whichever the platform took first had both gone at once.
TEST_F(GameLobbyTest, PlayNowWithdrawsTheRegistrationBeforeItSearchesAgain) {
    // In the first round the peer still holds the seat while the client waits; in the second it
    // has freed the seat and only the client does not know. The client sees the same silence in
    // both and must not search in either.
    for (const bool heldBeforeTheServerTakesIt : {true, false}) {
        SCOPED_TRACE(heldBeforeTheServerTakesIt ? "unregister held before the peer takes it"
                                                : "unregister taken, its reply held");
        const int earlier = *searches;
        Play();
        Run(0.5);
        ASSERT_EQ(*searches, earlier + 1);
        const std::string first = Registered().value_or("");
        ASSERT_FALSE(first.empty());
        ASSERT_EQ(AvailableAfterAPoll(), "9.00") << "one buy-in held";

        auto gate = std::make_shared<support::Gate>();
        // This replaces the hook for the round, while the counter that unregisters points to goes
        // on, as the comparisons below rely on.
        Count(sandbox::kGamesService, "UnregisterFromGroupGame",
              [gate, heldBeforeTheServerTakesIt](const sandbox::Call& call, const sandbox::Handler& real) {
                  if (heldBeforeTheServerTakesIt) gate->Wait();
                  sandbox::Reply reply = real(call);
                  if (!heldBeforeTheServerTakesIt) gate->Wait();
                  return std::optional(reply);
              });
        const int searched = *searches;
        const int unregistered = *unregisters;
        Lobby().CheckGameStart(GameSearchSuggestionMessage{});
        LetRequestsArrive();
        EXPECT_EQ(*unregisters, unregistered + 1);
        EXPECT_EQ(*searches, searched) << "no search while the unregister is unanswered";

        gate->Open();
        client->Settle();
        Run(0.5);
        EXPECT_EQ(*searches, searched + 1);
        EXPECT_EQ(*unregisters, unregistered + 1);
        ASSERT_TRUE(Registered());
        EXPECT_EQ(Registered(), registeredAt.back()) << "the session names the seat the new search took";
        EXPECT_TRUE(Lobby().IsSearching());
        // 10.00 less one buy-in of 1.00; 8.00 would mean that the old seat is still held beside
        // the new one.
        EXPECT_EQ(AvailableAfterAPoll(), "9.00") << "still one buy-in held, not two or none";

        // The gate stays open behind the next round's hook.
        LeaveAndExpectNothingHeld(*unregisters);
    }
}

// A play-now choice while the first search is under way: its registration, once it comes, is
// withdrawn before the new search, so it cannot stay held beside the new one.
TEST_F(GameLobbyTest, PlayNowDuringASearchWithdrawsWhatThatSearchRegistered) {
    auto gate = std::make_shared<support::Gate>();
    searchAnswer = [gate](int n, const sandbox::Call& call, const sandbox::Handler& real) {
        // Only the first search waits; the second, with n == 2, goes straight to the real handler.
        if (n == 1) gate->Wait();
        return std::optional(real(call));
    };
    Play();
    LetRequestsArrive();
    ASSERT_EQ(*searches, 1);
    Lobby().CheckGameStart(GameSearchSuggestionMessage{});
    LetRequestsArrive();
    EXPECT_EQ(*searches, 1) << "the second search waits for the first one's reply";
    EXPECT_EQ(*unregisters, 0);

    gate->Open();
    client->Settle();
    Run(0.5);
    EXPECT_EQ(*searches, 2);
    EXPECT_EQ(*unregisters, 1) << "the first search's seat was given back";
    ASSERT_EQ(registeredAt.size(), 2u);
    // Index 0 is the seat that was withdrawn, index 1 the one that the second search took.
    EXPECT_EQ(Registered(), registeredAt[1]);
    EXPECT_TRUE(Lobby().IsSearching());
    EXPECT_EQ(AvailableAfterAPoll(), "9.00") << "one buy-in held";
    LeaveAndExpectNothingHeld(*unregisters);
}

// The countdown ends but the game cannot be set up: the player is told and taken back to the main
// window, whose balance the poll keeps up again.
TEST_F(GameLobbyTest, ACountdownThatCannotStartItsGameShowsAnErrorAndLeavesTheLobby) {
    Play();
    Run(0.5);
    const std::string group = Registered().value_or("");
    ASSERT_FALSE(group.empty());
    peer.OverridePolls([this, group](const std::string&, int) {
        return PollWithGroup(group, 2, {{userId, true}, {"bob"}});
    });
    for (int i = 0; i < 100 && !Lobby().IsCountingDown(); ++i) Run(0.1);
    ASSERT_TRUE(Lobby().IsCountingDown());
    peer.OverridePolls(nullptr);
    // The started game's record is kept in this object, so without it the countdown can run out
    // but the game cannot be set up. Data() must not be used after this line.
    client->device.DestroyImmediate(&Data());
    ASSERT_EQ(VelmoraDataManager::instance(client->device), nullptr);

    bool requested = false;
    engine::Subscription request = Windows().SceneLoadRequest.Add([&](SceneType) { requested = true; });
    const int polls = peer.PollsOf(userId);
    // The countdown takes five seconds, so the error, the way back and a new poll all have to fall
    // within the half second left.
    Run(5.5);
    EXPECT_FALSE(requested);
    EXPECT_FALSE(Lobby().IsCountingDown());
    EXPECT_TRUE(Showing<MainWindow>());
    EXPECT_EQ(Message(),
              std::make_pair(std::string(GameLobby::StartErrorTitle), std::string(GameLobby::StartErrorText)));
    EXPECT_FALSE(Session().GroupGameID) << "no game plays the group";
    EXPECT_TRUE(Session().IsUpdatingData());
    EXPECT_GT(peer.PollsOf(userId), polls) << "the poll runs again";
    EXPECT_EQ(client->device.Scenes().ActiveSceneName(), "Menu");
}

TEST_F(GameLobbyTest, LeavingBeforeAnyReplySendsNoUnregisterButTheLateRegistrationIsWithdrawn) {
    auto gate = std::make_shared<support::Gate>();
    searchAnswer = [gate](int, const sandbox::Call& call, const sandbox::Handler& real) {
        // The real handler runs only after the gate opens, so no seat exists while the player
        // leaves.
        gate->Wait();
        return std::optional(real(call));
    };
    Play();
    ASSERT_NE(driver->Click(kLobby + "/CancelButton"), nullptr);
    for (int i = 0; i < 20; ++i) client->Frame(0.05);
    EXPECT_TRUE(Window<MainWindow>().GetGameObject().ActiveInHierarchy()) << "the main window at once";
    // No reply has come yet, so the client knows of no group to give back.
    EXPECT_EQ(*unregisters, 0);

    gate->Open();
    client->Settle();
    Settle();
    EXPECT_EQ(*searches, 1);
    EXPECT_EQ(*unregisters, 1) << "the seat the late reply took is given back";
    EXPECT_FALSE(Registered());
    client->Advance(5.5);
    EXPECT_EQ(Session().User().GetAvailableMoney().ToString(), "10.00") << "no buy-in stays held";
}

TEST_F(GameLobbyTest, ARegistrationWhoseLobbyWentWithItsSceneIsWithdrawnToo) {
    auto gate = std::make_shared<support::Gate>();
    searchAnswer = [gate](int, const sandbox::Call& call, const sandbox::Handler& real) {
        gate->Wait();
        return std::optional(real(call));
    };
    Play();
    // The lobby goes with its scene while the search is still held, so the withdrawal checked
    // below has to come from something that outlives the window.
    client->device.Scenes().LoadScene(SceneTypeName(SceneType::splash));
    for (int i = 0; i < 5; ++i) client->Frame(0.05);
    // With the old scene still active the reply would reach a living lobby, and the test would say
    // nothing about one that has gone.
    ASSERT_EQ(client->device.Scenes().ActiveSceneName(), "splash");

    gate->Open();
    client->Settle();
    EXPECT_EQ(*unregisters, 1);
    EXPECT_FALSE(Registered());
}

}  // namespace
