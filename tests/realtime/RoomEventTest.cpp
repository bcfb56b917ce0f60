/*
 * Drives several clients through one room server and checks what events they see: who receives a
 * raised event and in what order, how joins and leaves are announced, and what a later joiner gets
 * from the cache. Clients join in a fixed order, so the first is actor 1 and master, the second 2
 * and the third 3, and AllSee waits until they know of each other. Typically an EventLog is then
 * attached, a client acts, and the test pumps until the expected events have come. Absence is
 * checked after more pumping or a later marker event.
 */
#include "realtime/RoomTestSupport.h"

namespace realtime {
namespace {

using testing_support::EventLog;
using testing_support::RoomTest;

std::vector<std::int32_t> Contents(const std::vector<EventData>& events) {
    std::vector<std::int32_t> out;
    for (const auto& e : events) out.push_back(*e.Content()->TryGet<std::int32_t>());
    return out;
}

struct ReceiversCase {
    const char* name;
    friend void PrintTo(const ReceiversCase& c, std::ostream* os) { *os << c.name; }
    Receivers receivers;
    int sender;                   // index of the raising client; client 0 is the master
    std::array<bool, 3> receive;  // which clients get the events
};

// RoomTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class EventReceivers : public RoomTest, public ::testing::WithParamInterface<ReceiversCase> {};

TEST_P(EventReceivers, ArriveInOrderAtExactlyTheChosenReceivers) {
    const auto& k = GetParam();
    Joined("a");
    Joined("b");
    Joined("c");
    ASSERT_TRUE(AllSee(3));
    std::vector<std::unique_ptr<EventLog>> logs;
    // Attached once the three see each other, so the logs start after the joins. Index i here is
    // the client with actor number i + 1.
    for (auto& c : clients) logs.push_back(std::make_unique<EventLog>(*c));

    constexpr int count = 200;
    Client& sender = *clients[static_cast<std::size_t>(k.sender)];
    RaiseOptions options;
    options.receivers = k.receivers;
    for (int i = 0; i < count; ++i) ASSERT_TRUE(sender.RaiseEvent(7, Value(i), options));

    std::vector<std::int32_t> expected(count);
    for (int i = 0; i < count; ++i) expected[static_cast<std::size_t>(i)] = i;
    // Waits only for the chosen receivers; the others would never reach the count.
    ASSERT_TRUE(PumpUntil([&] {
        for (std::size_t i = 0; i < 3; ++i)
            if (k.receive[i] && logs[i]->Codes(7).size() < count) return false;
        return true;
    }));
    // Whatever was sent wrongly would have come along with the rest; give it the same time again.
    PumpFor(200);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto got = logs[i]->Codes(7);
        if (!k.receive[i]) {
            EXPECT_TRUE(got.empty()) << "client " << i << " got " << got.size();
            continue;
        }
        // One comparison covers loss, duplicates and order, as the contents must be exactly 0 to
        // 199.
        EXPECT_EQ(Contents(got), expected) << "client " << i;
        for (const auto& e : got) EXPECT_EQ(e.sender, k.sender + 1);
    }
}

// Client 1 raising to Others gives {true, false, true}: itself left out. The master raising to
// MasterClient does receive its own event.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventReceivers,
    ::testing::Values(ReceiversCase{"Others", Receivers::Others, 1, {true, false, true}},
                      ReceiversCase{"All", Receivers::All, 1, {true, true, true}},
                      ReceiversCase{"MasterFromOther", Receivers::MasterClient, 1, {true, false, false}},
                      ReceiversCase{"MasterFromMaster", Receivers::MasterClient, 0, {true, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomTest, ContentArrivesIntactForEveryValueType) {
    Client& a = Joined("a");
    Client& b = Joined("b");
    ASSERT_TRUE(AllSee(2));
    EventLog got(b);
    const auto samples = testing_support::SampleValues();
    // The index doubles as the event code, so the sample list must stay short of the Join and
    // Leave codes, which RaiseEvent refuses.
    for (std::size_t i = 0; i < samples.size(); ++i)
        ASSERT_TRUE(a.RaiseEvent(static_cast<std::uint8_t>(i), samples[i])) << i;
    ASSERT_TRUE(PumpUntil([&] { return got.events.size() == samples.size(); }));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        EXPECT_EQ(got.events[i].code, i);
        ASSERT_NE(got.events[i].Content(), nullptr);
        EXPECT_EQ(*got.events[i].Content(), samples[i]);
        // Compares pointers: Content() must be the stored parameter itself, not a copy of it.
        EXPECT_EQ(got.events[i].Parameter(EventParam::Content), got.events[i].Content());
    }
}

TEST_F(RoomTest, JoinEventReachesOthersWithThePlayerAlreadyListed) {
    Client& a = Joined("a");
    Client& b = Joined("b");
    ASSERT_TRUE(AllSee(2));
    std::vector<std::string> seenBy;
    // Builds a handler for one client, which looks at that client's own room while the event is
    // being delivered. It holds seenBy by reference, so seenBy is declared before the
    // subscriptions and outlives them.
    auto check = [&seenBy](Client* c) {
        return [c, &seenBy](const EventData& e) {
            if (e.code != EventCode::Join) return;
            EXPECT_EQ(e.sender, 3);
            ASSERT_NE(e.Parameter(EventParam::ActorNumber), nullptr);
            EXPECT_EQ(*e.Parameter(EventParam::ActorNumber), Value(3));
            // The game looks at the player list from the handler.
            const Player* p = c->CurrentRoom()->GetPlayer(3);
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->userId, "c");
            seenBy.push_back(c->LocalPlayer().userId);
        };
    };
    auto subA = a.EventReceived.Add(check(&a));
    auto subB = b.EventReceived.Add(check(&b));
    Client& c = Joined("c");
    EventLog own(c);
    ASSERT_TRUE(PumpUntil([&] { return seenBy.size() == 2; }));
    PumpFor(100);
    EXPECT_TRUE(own.Codes(EventCode::Join).empty());  // the joiner has its join answer instead
}

struct LeaveCase {
    const char* name;
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
    // Zero removes a dropped player at once; a positive value keeps the seat as inactive. It makes
    // no difference to a player who leaves.
    std::int32_t playerTtl;
    bool disconnect;  // else leave
    bool inactive;    // what the others are told
};

class LeaveEvent : public RoomTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveEvent, ReachesOthersWithTheActorNumber) {
    const auto& k = GetParam();
    RoomOptions options;
    options.playerTtl = k.playerTtl;
    Client& a = Joined("a", "room", options);
    Client& b = Joined("b", "room", options);
    ASSERT_TRUE(AllSee(2));
    EventLog got(a);
    if (k.disconnect)
        b.Disconnect();
    else
        b.LeaveRoom();
    ASSERT_TRUE(PumpUntil([&] { return !got.Codes(EventCode::Leave).empty(); }));
    const auto left = got.Codes(EventCode::Leave)[0];
    EXPECT_EQ(left.sender, 2);
    EXPECT_EQ(*left.Parameter(EventParam::ActorNumber), Value(2));
    EXPECT_EQ(*left.Parameter(EventParam::Inactive), Value(k.inactive));
    const Player* p = a.CurrentRoom()->GetPlayer(2);
    if (k.inactive) {
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->isInactive);
    } else {
        EXPECT_EQ(p, nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LeaveEvent,
                         ::testing::Values(LeaveCase{"Leave", 60000, false, false},
                                           LeaveCase{"DropWithoutLifetime", 0, true, false},
                                           LeaveCase{"DropWithLifetime", 60000, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CacheCase {
    const char* name;
    friend void PrintTo(const CacheCase& c, std::ostream* os) { *os << c.name; }
    bool cleanupOnLeave;
    bool senderLeaves;
    bool laterJoinerGetsIt;
};

class CachedEvents : public RoomTest, public ::testing::WithParamInterface<CacheCase> {};

TEST_P(CachedEvents, ReachLaterJoinersUnlessCleanedUpWithTheirSender) {
    const auto& k = GetParam();
    RoomOptions options;
    options.cleanupCacheOnLeave = k.cleanupOnLeave;
    Client& a = Joined("a", "room", options);
    Client& b = Joined("b", "room", options);
    ASSERT_TRUE(AllSee(2));
    RaiseOptions cached;
    cached.cache = true;
    // Code 7 is cached and 8 is not, so 8 is the control: a later joiner must never get it.
    ASSERT_TRUE(a.RaiseEvent(7, Value("kept"), cached));
    ASSERT_TRUE(a.RaiseEvent(8, Value("passing")));
    EventLog bLog(b);
    // Seeing both at b shows the server has handled them before a may leave.
    ASSERT_TRUE(PumpUntil([&] { return bLog.events.size() == 2; }));
    if (k.senderLeaves) {
        a.LeaveRoom();
        ASSERT_TRUE(AllSee(1));
    }
    // Made by hand instead of with Joined, so the log is listening before the join; cached events
    // that arrive along with it would otherwise be missed.
    Client& c = MakeClient("c");
    EventLog cLog(c);
    ASSERT_TRUE(Connect(c));
    c.JoinOrCreateRoom("room", options);
    ASSERT_TRUE(PumpUntil([&] { return c.InRoom(); }));
    // Marker from b after c's join: everything cached for c came before it.
    ASSERT_TRUE(b.RaiseEvent(9, Value("marker")));
    ASSERT_TRUE(PumpUntil([&] { return !cLog.Codes(9).empty(); }));
    EXPECT_TRUE(cLog.Codes(8).empty());
    const auto kept = cLog.Codes(7);
    if (!k.laterJoinerGetsIt) {
        EXPECT_TRUE(kept.empty());
        return;
    }
    ASSERT_EQ(kept.size(), 1u);
    // Still the original raiser, even in the case where a has left by now.
    EXPECT_EQ(kept[0].sender, 1);
    EXPECT_EQ(*kept[0].Content(), Value("kept"));
}

// With cleanup on, the event goes only if its sender does: {true, false} keeps it, {true, true}
// drops it, and {false, true} keeps it though the sender is gone.
INSTANTIATE_TEST_SUITE_P(Cases, CachedEvents,
                         ::testing::Values(CacheCase{"SenderStays", true, false, true},
                                           CacheCase{"SenderLeftWithCleanup", true, true, false},
                                           CacheCase{"SenderLeftWithoutCleanup", false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoomTest, ServerCodesCannotBeRaisedByClients) {
    Client& a = Joined("a");
    // RaiseEvent itself turns these down by returning false, and the attempt does not cost the
    // client its place in the room.
    EXPECT_FALSE(a.RaiseEvent(EventCode::Join, Value(1)));
    EXPECT_FALSE(a.RaiseEvent(EventCode::Leave, Value(1)));
    EXPECT_TRUE(a.InRoom());
}

}  // namespace
}  // namespace realtime
