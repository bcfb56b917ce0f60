/*
 * Runs the score-service client against a local peer shared by the suite. Each test builds a
 * Player, which logs a user in, starts the service and sets the local player's data; then it
 * dispatches networking events and reads that data, the log or the web client. Dispatching queues
 * work that finishes only while the device settles or advances, so the checks before and after
 * Settle see different stages. The tests hold a Scope of their own because Me() opens none.
 */
#include <gtest/gtest.h>

#include "client/core/ClientConfig.h"
#include "client/ravenshot/data/DailyQuestsManager.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/service/NetworkingObserver.h"
#include "client/ravenshot/service/RequestManager.h"
#include "engine/Settings.h"
#include "support/ClientDevice.h"
#include "support/LocalPeer.h"

namespace {

// A logged-in device with the score-service client started, against the local peer.
class ScoreServiceClientTest : public ::testing::Test {
protected:
    // The peer outlives the single tests, so whatever a user stored stays there; each test
    // therefore logs in under a name of its own.
    static void SetUpTestSuite() { peer = new support::LocalPeer(); }
    static void TearDownTestSuite() {
        delete peer;
        peer = nullptr;
    }

    struct Player {
        // The order matters: the user must exist on the peer before the login, and the login's
        // reply supplies the user id and session id that the services need before RequestManager
        // is added. The zero-length frame runs with the component in place, and the local player
        // is set last, with only a name.
        Player(support::LocalPeer& peer, const std::string& name) : client(peer, name) {
            peer.AddUser(name);
            const auto reply = client.Login(name);
            EXPECT_TRUE(reply && reply->Data);
            engine::Device::Scope scope(client.device);
            VelmoraServices::Inititate(*reply->Data->UserData->Id, *reply->Data->SessionId);
            engine::GameObject* object = client.device.CreateObject("Services");
            object->AddComponent<RequestManager>();
            client.Frame(0.0);
            auto me = std::make_shared<PlayerData>();
            me->Name = name;
            DataHolder::SetPlayer(me);
        }
        // Opens its own scope, so the event is handled under this player's device whichever device
        // is current in the caller.
        void Dispatch(NetworkingEvent event, RequestType type, NetArg arg = {}) {
            engine::Device::Scope scope(client.device);
            NetworkingObserver::Dispatch(event, type, arg);
        }
        PlayerData& Me() { return *DataHolder::Player(); }
        // Counts log entries, not occurrences: an entry that holds the text twice adds one.
        int Logged(const std::string& text) {
            int n = 0;
            for (const auto& entry : client.device.Log().Entries()) n += entry.text.find(text) != std::string::npos;
            return n;
        }
        support::ClientDevice client;
    };

    // Null outside the suite's run; the tests pass it by reference into Player.
    static inline support::LocalPeer* peer = nullptr;
};

TEST_F(ScoreServiceClientTest, RepliesOfThePeerReachThePlayersData) {
    Player ann(*peer, "rifle-client-ann");
    engine::Device::Scope scope(ann.client.device);
    ann.Dispatch(NetworkingEvent::OnMatchFinished, RequestType::AddExp, std::int32_t{50});
    EXPECT_EQ(ann.Me().Experience, 50);  // shown before any reply
    ann.client.Settle();
    // Still 50 and not 100: the reply confirms the raise and does not add it a second time.
    EXPECT_EQ(ann.Me().Experience, 50);
    // Three requests go out before one Settle. They change different fields, so the checks below
    // do not depend on the order of the replies.
    ann.Dispatch(NetworkingEvent::WeaponReceived, RequestType::AddWeapon, std::int32_t{305});
    ann.Dispatch(NetworkingEvent::Mock, RequestType::ChangeCountry, std::int32_t{109});
    ann.Dispatch(NetworkingEvent::Mock, RequestType::ChangeName, std::string("Annie"));
    ann.client.Settle();
    EXPECT_EQ(ann.Me().GetWeaponLevel(305), 1);
    EXPECT_EQ(ann.Me().Country, 109);
    EXPECT_EQ(ann.Me().Name, "Annie");

    // The player-info reply makes a new local player with the service's view of it, then the
    // quest and the whole rating chain follow.
    int chainEnd = 0;
    // Counts completions of the last rating request, so 1 below means that the chain ran to its
    // end exactly once.
    NetworkingObserver::Subscribe(NetworkingEvent::FinishedCountryRatingRequestCompleted, {&chainEnd, 0},
                                  [&](RequestType, const NetArg&) { ++chainEnd; });
    ann.Dispatch(NetworkingEvent::Mock, RequestType::GetPlayerInfo, true);
    ann.client.Settle();
    // A second Settle because replies start further requests, which the first one may leave
    // unfinished.
    ann.client.Settle();
    // These values now come back from the service, so the earlier requests must have been stored
    // there and not only shown locally.
    EXPECT_EQ(ann.Me().Name, "Annie");
    EXPECT_EQ(ann.Me().Experience, 50);
    EXPECT_EQ(ann.Me().Weapons, (std::vector<std::int32_t>{305}));
    ASSERT_NE(DailyQuestsManager::CurrentQuest(), nullptr);
    EXPECT_EQ(chainEnd, 1);
    EXPECT_FALSE(DataHolder::GlobalRating().Contents.empty());
    EXPECT_EQ(DataHolder::GlobalRating().Description, "Global Rating");
    EXPECT_EQ(DataHolder::CountryRating().Country, 109);
    EXPECT_EQ(DataHolder::Tournament().Description, "Tournament");
    // The session id went out with every request and never into the log.
    EXPECT_FALSE(ann.client.device.Log().Contains(VelmoraServices::GetUserSessionId()));
}

// The raise is applied at dispatch and undone on refusal: 40 + (-5) = 35 at once, then 35 - (-5) =
// 40 after the reply.
TEST_F(ScoreServiceClientTest, AFailedAddExpTakesItsRaiseBack) {
    Player bob(*peer, "rifle-client-bob");
    engine::Device::Scope scope(bob.client.device);
    // A start other than zero tells a raise taken back from a player that was merely reset.
    bob.Me().Experience = 40;
    bob.Dispatch(NetworkingEvent::OnMatchFinished, RequestType::AddExp, std::int32_t{-5});  // the service refuses it
    EXPECT_EQ(bob.Me().Experience, 35);
    bob.client.Settle();
    EXPECT_EQ(bob.Me().Experience, 40);
}

TEST_F(ScoreServiceClientTest, TransferFailuresRetryOnlyCriticalRequests) {
    Player cid(*peer, "rifle-client-cid");
    engine::Device::Scope scope(cid.client.device);
    // Set after Player has logged in, so the login still reaches the peer and only the score
    // requests go to the address that fails.
    cid.client.device.Settings().Set(ClientConfig::Keys::RavenshotScoreUrl, "https://127.0.0.1:1/api/");
    cid.Me().Experience = 10;
    cid.Dispatch(NetworkingEvent::Mock, RequestType::GetPlayerInfo, false);
    cid.Dispatch(NetworkingEvent::Mock, RequestType::ChangeCountry, std::int32_t{23});
    cid.Dispatch(NetworkingEvent::Mock, RequestType::AddExp, std::int32_t{5});
    cid.Dispatch(NetworkingEvent::Mock, RequestType::GetCurrentTournament);
    cid.client.Settle();
    for (int i = 0; i < 6; ++i) cid.client.Advance(1.0);  // two retries of the critical one
    // One first try and two retries, each logging its own failure. The six seconds above would
    // also show a third retry, so the exact count is the limit.
    EXPECT_EQ(cid.Logged("score request GetPlayerInfo failed"), 3);
    EXPECT_EQ(cid.Logged("score request ChangeCountry failed"), 1);
    EXPECT_EQ(cid.Me().Country, 0);
    // The raise of 5 is undone by a failed transfer as well as by a refusal: 10 + 5 - 5 = 10.
    EXPECT_EQ(cid.Me().Experience, 10);
    // Every request of the chain went out, one after the other, though each failed.
    for (const char* call : {"GetCurrentTournament", "GetFinishedTournament", "GetRatingGlobal", "GetFinishedGlobal",
                             "GetRatingCountry", "GetFinishedCountry"}) {
        EXPECT_EQ(cid.Logged(std::string("score request ") + call + " failed"), 1) << call;
    }
}

TEST_F(ScoreServiceClientTest, ADispatchOfNoneSendsNothing) {
    Player dan(*peer, "rifle-client-dan");
    engine::Device::Scope scope(dan.client.device);
    dan.Dispatch(NetworkingEvent::Disconnect, RequestType::None);
    // Read straight after the dispatch, with no Settle that could let a started request finish
    // unseen.
    EXPECT_EQ(engine::web::DeviceWebClient::Of(dan.client.device).InFlight(), 0u);
}

}  // namespace
