/*
 * Runs a client session on simulated devices that share one local peer, with a game clock the
 * tests move by hand. A login fills the user and starts the poll; a reply then updates the
 * balances and raises OnUpdateData, or raises OnNoAccess when the server refuses. Listeners that
 * should see the first reply must be added before the login, because that reply is handled within
 * it. Request ids belong to the device that is current, so tests with a second device switch
 * scopes before using it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/core/SessionData.h"
#include "client/core/User.h"
#include "client/services/VelmoraServices.h"
#include "engine/Decimal.h"
#include "engine/Device.h"
#include "engine/Prefs.h"
#include "engine/Scenes.h"
#include "support/ClientDevice.h"
#include "support/WebTestSupport.h"

namespace {

using support::ClientDevice;
using Peer = support::LocalPeer;

// Turns offsets into clock times: start 3 with {0, 5} gives {3, 8}. The results are compared for
// exact equality, so a poll that is one frame late fails.
std::vector<double> Shifted(double start, std::vector<double> offsets) {
    for (double& t : offsets) t += start;
    return offsets;
}

// Members are destroyed from bottom to top: the subscriptions go before the phone whose session
// they listen to, and the peer outlives the phone. The phone is the current device unless a
// narrower scope replaces it.
struct SessionDataTest : ::testing::Test {
    Peer peer;
    ClientDevice phone{peer, "phone"};
    engine::Device::Scope current{phone.device};
    std::string annId = peer.AddUser("ann");
    int updates = 0;
    int noAccess = 0;
    std::vector<engine::Subscription> listening;

    SessionData& Session() { return *phone.session; }

    // A device of its own for case i of a table, current while it lives, with a user of its own
    // on the shared peer, named as the device.
    std::unique_ptr<ClientDevice> CaseDevice(std::size_t i, const std::string& country = "IL") {
        auto client = std::make_unique<ClientDevice>(peer, "bob" + std::to_string(i));
        client->userId = peer.AddUser(client->name, country);
        client->MakeCurrent();
        return client;
    }

    // Counts the session's news; called once the session exists.
    void Listen() {
        listening.push_back(Session().OnUpdateData.Add([this](const SessionDataResponse&) { ++updates; }));
        listening.push_back(Session().OnNoAccess.Add([this] { ++noAccess; }));
    }

    // The order matters: Listen needs the session, and it has to come before the login, whose
    // first poll is answered before LoginAndInit returns. So updates is already 1 afterwards.
    void LoginAnn(SessionIDActions action = SessionIDActions::Idle) {
        phone.MakeSession();
        Listen();
        phone.LoginAndInit("ann", action);
    }
};

// The 5 s count from the reply, not from the request. Poll 2 goes out at 5 s and its reply is held
// until 7 s, so poll 3 goes out at 12 s instead of 10 s, and poll 4 at 17 s.
TEST_F(SessionDataTest, PollsAtOnceThenFiveSecondsAfterEachReply) {
    // The second poll's reply keeps the peer 2 s of game time: the third waits for it.
    support::Gate slowReply;
    // Returning no value leaves the answer to the peer, so poll 2 is delayed but still gets a
    // normal reply.
    peer.OverridePolls([&](const std::string&, int poll) -> std::optional<sandbox::Reply> {
        if (poll == 2) slowReply.Wait();
        return std::nullopt;
    });
    phone.MakeSession();
    Listen();
    const double start = phone.Now();
    phone.LoginAndInit("ann");
    EXPECT_EQ(phone.pollTimes, Shifted(start, {0}));
    EXPECT_EQ(updates, 1);

    for (int i = 0; i < 10; ++i) phone.Frame(0.5);  // to 5 s; the reply is held
    phone.WaitForPoll(2);
    ASSERT_EQ(phone.pollTimes, Shifted(start, {0, 5}));
    for (int i = 0; i < 4; ++i) phone.Frame(0.5);
    EXPECT_EQ(updates, 1);
    slowReply.Open();
    phone.Settle();
    EXPECT_EQ(updates, 2);

    // From 7 s to 17.5 s: the polls at 12 s and 17 s fit in, and their replies lift updates from 2
    // to 4.
    phone.Advance(10.5);
    EXPECT_EQ(phone.pollTimes, Shifted(start, {0, 5, 12, 17}));
    EXPECT_EQ(updates, 4);
    EXPECT_TRUE(Session().IsUpdatingData());
}

TEST_F(SessionDataTest, EachReplyReplacesTheBalances) {
    LoginAnn();
    EXPECT_EQ(Session().User().GetAvailableMoney().ToString(), "0.00");
    std::optional<std::string> seen;
    // Added after the login, so it misses the first reply: what lands in seen came with the poll
    // at 5 s.
    auto subscription = Session().OnUpdateData.Add([&](const SessionDataResponse& data) {
        if (data.RealMoneyStatus) seen = data.RealMoneyStatus->Available.ToString();
    });
    peer.Server().Credit(annId, *engine::Decimal::Parse("12.50"));
    phone.Advance(5);
    EXPECT_EQ(seen, "12.50");
    EXPECT_EQ(Session().User().GetAvailableMoney().ToString(), "12.50");
    EXPECT_EQ(Session().User().GetMoneyStatus(), MoneyStatus::Real);
}

// A refusal ends neither the loop nor the login on the client. Polls go out at 0, 5, 10 and 15 s:
// the first is accepted, and the three after the logout each raise OnNoAccess.
TEST_F(SessionDataTest, ARefusedPollRaisesOnNoAccessOncePerPoll) {
    LoginAnn();
    ASSERT_EQ(updates, 1);
    // The session ends on the server: every later poll is answered with code 5.
    phone.Run(VelmoraServices::Logout([](std::optional<ResponseData<bool>>) {}));
    phone.Advance(15);
    EXPECT_EQ(phone.pollTimes.size(), 4u);
    EXPECT_EQ(noAccess, 3);
    EXPECT_EQ(updates, 1);
    EXPECT_TRUE(Session().IsLogged());
}

// The rows share one session and their order counts: the first brings a balance of 3.5 and the
// others carry no data, so the check after the loop shows whether one of them touched it.
TEST_F(SessionDataTest, OnlyCodeOneWithDataAndCodeFiveReachTheWindows) {
    struct Case {
        const char* body;
        int updates;
        int noAccess;
    };
    const std::vector<Case> cases = {
        {R"({"Data":{"RealMoneyStatus":{"Available":3.5,"InPlay":0,"MoneyStatus":2}},"ServerCode":1,"Message":""})", 1,
         0},
        {R"({"Data":null,"ServerCode":1,"Message":""})", 0, 0},
        {R"({"Data":null,"ServerCode":5,"Message":"no"})", 0, 1},
        {R"({"Data":null,"ServerCode":2,"Message":"busy"})", 0, 0},
        {R"({"Data":null,"ServerCode":3,"Message":"old"})", 0, 0},
    };
    LoginAnn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        peer.OverridePolls([&](const std::string&, int) { return sandbox::Reply{200, c.body}; });
        // The counters restart for each row because the listeners are shared; the 5 s that follow
        // hold exactly one poll.
        updates = noAccess = 0;
        phone.Advance(5);
        EXPECT_EQ(updates, c.updates);
        EXPECT_EQ(noAccess, c.noAccess);
    }
    // Code 1 without balances keeps the ones the last reply brought.
    EXPECT_EQ(Session().User().GetAvailableMoney().ToString(), "3.5");
}

// Polls go out at 0, 5, 10 and 15 s in each row. When the reply to poll 2 is unusable, three
// replies reach the listeners; when a listener throws, all four do, because the replies themselves
// are good.
TEST_F(SessionDataTest, AFailedPollIsSkippedAndTheNextGoesOutOnTime) {
    struct Case {
        const char* name;
        std::function<std::optional<sandbox::Reply>()> second;  // how poll 2 goes wrong
        bool throwingListener;
    };
    const std::vector<Case> cases = {
        {"server error",
         [] {
             return sandbox::Reply{500, "Internal Server Error", "text/plain"};
         },
         false},
        {"not JSON",
         [] {
             return sandbox::Reply{200, "<html>down</html>"};
         },
         false},
        {"wrong shape",
         [] {
             // Valid JSON, but Data is a list instead of an object, so it fails only when it is
             // turned into a response.
             return sandbox::Reply{200, R"({"Data":[1,2],"ServerCode":1})"};
         },
         false},
        {"a window throws", [] { return std::nullopt; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop variable must stay a reference into the vector: the pointer difference is then
        // the row number, which gives each row its own user and device.
        auto device = CaseDevice(&c - cases.data());
        ClientDevice& client = *device;
        peer.OverridePolls([&](const std::string&, int poll) { return poll == 2 ? c.second() : std::nullopt; });
        client.MakeSession();
        int replies = 0;
        // Added before the throwing listener, so it has counted the reply by the time the throw
        // comes.
        auto counting = client.session->OnUpdateData.Add([&](const SessionDataResponse&) { ++replies; });
        auto throwing = client.session->OnUpdateData.Add([&](const SessionDataResponse&) {
            if (c.throwingListener) throw std::runtime_error("window broke");
        });
        const double start = client.Now();
        client.LoginAndInit(client.name);
        client.Advance(15);
        EXPECT_EQ(client.pollTimes, Shifted(start, {0, 5, 10, 15}));
        EXPECT_EQ(replies, c.throwingListener ? 4 : 3);
        EXPECT_TRUE(client.session->IsUpdatingData());
        if (c.throwingListener) {
            EXPECT_TRUE(client.device.Log().Contains("window broke"));
        }
    }
}

// A restart has to replace the running loop. With the login at 0 s and both restarts at 2 s, the
// next polls are at 7, 12, 17 and 22 s. If the first loop survived, it would add a poll at 5 s; if
// the first restart survived, 7 s would appear twice.
TEST_F(SessionDataTest, StartingThePollAgainLeavesOneLoop) {
    struct Case {
        const char* name;
        std::function<void(SessionData&, const AuthenticationResponse&)> restart;
    };
    const std::vector<Case> cases = {
        {"the menu scene restarts it", [](SessionData& s, const AuthenticationResponse&) { s.StartUpdateData(); }},
        {"a new login",
         [](SessionData& s, const AuthenticationResponse& login) { s.InitUser(login, SessionIDActions::Idle); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto device = CaseDevice(&c - cases.data());
        ClientDevice& client = *device;
        const double start = client.Now();
        AuthenticationResponse login = client.LoginAndInit(client.name);
        client.Advance(2);
        c.restart(*client.session, login);
        // Lets the restart's poll be answered, so the second restart meets a waiting loop and not
        // a request under way.
        client.Settle();
        c.restart(*client.session, login);
        client.Settle();
        client.Advance(20);
        // Each restart polls at once; after that one loop alone keeps its 5 s.
        EXPECT_EQ(client.pollTimes, Shifted(start, {0, 2, 2, 7, 12, 17, 22}));
    }
}

// The stop has to hold both while the loop waits and while it is still handling a reply, before
// the next poll is scheduled. Without it, 30 s would bring six more polls.
TEST_F(SessionDataTest, StoppingThePollSendsNoFurtherPoll) {
    struct Case {
        const char* name;
        bool insideReply;  // the lobby stops it while handling a reply
    };
    const std::vector<Case> cases = {{"between polls", false}, {"inside a reply's listener", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto device = CaseDevice(&c - cases.data());
        ClientDevice& client = *device;
        client.MakeSession();
        auto stopping = client.session->OnUpdateData.Add([&](const SessionDataResponse&) {
            if (c.insideReply) client.session->StopUpdateData();
        });
        client.LoginAndInit(client.name);
        if (!c.insideReply) client.session->StopUpdateData();
        EXPECT_FALSE(client.session->IsUpdatingData());
        client.Advance(30);
        EXPECT_EQ(client.pollTimes.size(), 1u);
        EXPECT_TRUE(client.session->IsLogged());
    }
}

// Each row starts from a folder that already holds an id. Save replaces it with this login's id,
// Delete removes the key, and Idle leaves EARLIER-ID in place.
TEST_F(SessionDataTest, TheStoredSessionIdFollowsTheRememberMeChoice) {
    struct Case {
        SessionIDActions action;
        bool stored;     // whether a device made later finds an id
        bool theNewOne;  // and whether it is this login's
    };
    const std::vector<Case> cases = {
        {SessionIDActions::Save, true, true},
        {SessionIDActions::Delete, false, false},
        {SessionIDActions::Idle, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        const std::string name = "bob" + std::to_string(&c - cases.data());
        peer.AddUser(name);
        {
            engine::Device earlier({.dataDir = peer.DeviceFolder(name)});
            earlier.Prefs().SetString("session_id", "EARLIER-ID");
            ASSERT_TRUE(earlier.Prefs().Save());
        }
        std::string loginId;
        {
            ClientDevice client(peer, name);
            engine::Device::Scope scope(client.device);
            loginId = client.LoginAndInit(name, c.action).SessionId.value_or("");
            // The id read at launch stays what the automatic login uses in this run.
            EXPECT_EQ(client.session->GetSessionID(), "EARLIER-ID");
        }
        // Written to storage at once: the next run on the same folder reads it without a quit.
        engine::Device next({.dataDir = peer.DeviceFolder(name)});
        User user(next.Prefs());
        EXPECT_EQ(next.Prefs().HasKey("session_id"), c.stored);
        EXPECT_EQ(user.GetSessionId(), c.stored ? (c.theNewOne ? loginId : "EARLIER-ID") : "");
    }
}

TEST_F(SessionDataTest, LogoutStopsThePollAndForgetsTheUser) {
    LoginAnn(SessionIDActions::Save);
    Session().GroupGameID = "G-1";
    Session().SetGroupGameId("G-2");
    Session().SetSugestionGameID("game-7");
    ASSERT_TRUE(Session().User().GetFlag());

    Session().DataClear();

    EXPECT_FALSE(Session().IsLogged());
    EXPECT_FALSE(Session().IsUpdatingData());
    // Requests carry the default ids again.
    EXPECT_EQ(VelmoraServices::GetUserId(), peer.Server().Settings().defaultUserId);
    EXPECT_EQ(VelmoraServices::GetUserSessionId(), peer.Server().Settings().defaultSessionId);
    const User& user = Session().User();
    EXPECT_EQ(user.GetUserID(), std::nullopt);
    EXPECT_EQ(user.UserData().Name, std::nullopt);
    // A cleared balance is a plain zero, unlike the 0.00 that the peer's reply brings.
    EXPECT_EQ(user.GetAvailableMoney().ToString(), "0");
    EXPECT_FALSE(user.GetFlag());
    EXPECT_EQ(user.GetSessionId(), "");
    EXPECT_EQ(Session().GroupGameID, std::nullopt);
    EXPECT_EQ(Session().CurrentGroupGameId, std::nullopt);
    // The suggested game survives the clear, unlike the group game ids above.
    EXPECT_EQ(Session().GetSugestionGameID(), "game-7");

    phone.Advance(20);
    EXPECT_EQ(phone.pollTimes.size(), 1u);
    // GetSessionId reports the id read at launch, so it takes a second device on the same folder
    // to show that the id stored by Save is gone.
    engine::Device next({.dataDir = peer.DeviceFolder("phone")});
    EXPECT_FALSE(next.Prefs().HasKey("session_id"));
}

TEST_F(SessionDataTest, InitUserFillsTheUserAndRaisesUserInitedOnce) {
    struct Case {
        const char* country;
        bool flag;
    };
    const std::vector<Case> cases = {{"IL", true}, {"ZZ", false}, {"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        auto device = CaseDevice(&c - cases.data(), c.country);
        ClientDevice& client = *device;
        client.MakeSession();
        int inited = 0;
        bool loggedWhenInited = false;
        // Records the state at the moment of the event: a session marked as logged in only
        // afterwards would fail here.
        auto subscription = client.session->UserInited.Add([&] {
            ++inited;
            loggedWhenInited = client.session->IsLogged();
        });
        const std::string id = client.userId;
        AuthenticationResponse login = client.LoginAndInit(client.name);
        const User& user = client.session->User();
        EXPECT_EQ(inited, 1);
        EXPECT_TRUE(loggedWhenInited);
        EXPECT_EQ(client.session->GetUserID(), id);
        EXPECT_EQ(user.UserData().Name, client.name);
        EXPECT_EQ(static_cast<bool>(user.GetFlag()), c.flag);
        EXPECT_EQ(user.RegGift, login.RegistrationGift);
        EXPECT_EQ(user.IsValidForRealMoney, login.IsValidForRealMoney);
        EXPECT_EQ(user.DepositGiftAllowed, login.DepositGiftAllowed);
        EXPECT_EQ(VelmoraServices::GetUserId(), id);
        EXPECT_EQ(VelmoraServices::GetUserSessionId(), login.SessionId.value_or(""));
        // The peer accepted the poll's ids.
        EXPECT_EQ(client.pollTimes.size(), 1u);
        EXPECT_TRUE(client.session->IsUpdatingData());
    }
}

// Leaving Menu drops the listeners of the two poll events even though their subscriptions are
// still held here. UserInited keeps its listener, so a login in a later scene still reaches it.
TEST_F(SessionDataTest, OnlyTheMenuSceneTakesThePollListenersWithIt) {
    phone.MakeSession();
    for (const char* name : {"Menu", "splash", "main"}) {
        phone.device.Scenes().Register(name, [](engine::Device&) {});
    }
    auto load = [&](const char* name) {
        phone.device.Scenes().LoadScene(name);
        phone.Frame(0.0);
    };
    // Menu has to be active first, since the listeners go when it is left, not when splash is
    // loaded.
    load("Menu");
    int inited = 0;
    auto a = Session().OnUpdateData.Add([](const SessionDataResponse&) {});
    auto b = Session().OnNoAccess.Add([] {});
    auto c = Session().UserInited.Add([&] { ++inited; });
    load("splash");  // the menu goes
    EXPECT_FALSE(Session().OnUpdateData.HasListeners());
    EXPECT_FALSE(Session().OnNoAccess.HasListeners());
    EXPECT_TRUE(Session().UserInited.HasListeners());

    auto d = Session().OnUpdateData.Add([](const SessionDataResponse&) {});
    load("main");  // a game scene goes: the listeners stay
    EXPECT_TRUE(Session().OnUpdateData.HasListeners());

    phone.LoginAndInit("ann");
    EXPECT_EQ(inited, 1);
}

// The devices take turns, one second each, for 10 s, so each polls at 0, 5 and 10 s. The counters
// listen to the phone alone, which is why updates is 3 and not 6.
TEST_F(SessionDataTest, TwoDevicesKeepTheirOwnSessions) {
    const std::string bobId = peer.AddUser("bob");
    ClientDevice tablet(peer, "tablet");
    LoginAnn(SessionIDActions::Save);
    {
        engine::Device::Scope scope(tablet.device);
        tablet.LoginAndInit("bob", SessionIDActions::Save);
    }
    for (int i = 0; i < 10; ++i) {
        phone.Advance(1);
        // Ends with each turn of the loop, so the phone is current again for its next second.
        engine::Device::Scope scope(tablet.device);
        tablet.Advance(1);
    }
    // Each device polled with its own ids, and the peer accepted both.
    EXPECT_EQ(phone.pollTimes.size(), 3u);
    EXPECT_EQ(tablet.pollTimes.size(), 3u);
    EXPECT_EQ(noAccess, 0);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(Session().GetUserID(), annId);
    EXPECT_EQ(tablet.session->GetUserID(), bobId);
    EXPECT_EQ(VelmoraServices::GetUserId(), annId);
    engine::Device::Scope scope(tablet.device);
    EXPECT_EQ(VelmoraServices::GetUserId(), bobId);
}

}  // namespace
