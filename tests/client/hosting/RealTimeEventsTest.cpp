/*
 * Checks what players of one room hear about each other over real sockets: game events arrive in
 * order with the sender's identity attached, joins and departures name the player concerned, and
 * malformed bytes cost only their sender its connection. The fixture's Joined puts each peer into
 * the room, PumpUntil steps the devices until an expected event has come in, and the assertions
 * then read the events that each Peer recorded. Because arrival is asynchronous, anything read
 * from another peer is waited for first.
 */
#include "client/hosting/RoomPlayers.h"

#include <algorithm>
#include <string>
#include <vector>

namespace hosting_test {
namespace {

namespace EventCode = realtime::EventCode;
namespace EventParam = realtime::EventParam;
using realtime::Value;

// Differs from the fixture's MarkerCode, so markers sent by ServerHandledAllFrom are not counted
// as moves.
constexpr std::uint8_t MoveCode = 1;

TEST_F(RoomPlayers, SentEventsReachTheOthersInOrderAndNeverTheSender) {
    const MatchSetup setup{.players = 3};
    Peer& a = Joined(0, setup);
    Peer& b = Joined(1, setup);
    Peer& c = Joined(2, setup);
    // Joined waits only for the joining peer's own entry; a learns of b and c through later
    // messages.
    ASSERT_TRUE(PumpUntil([&] { return a.client->CurrentRoom()->ActivePlayerCount() == 3; }));

    std::vector<Value> sent;
    for (int i = 0; i < 20; ++i) sent.emplace_back(i);
    // A nested value after the plain integers 0 to 19, so the comparison below also covers tables,
    // arrays and strings.
    sent.emplace_back(realtime::Table{{"board", Value(realtime::IntArray{3, 1, 4})}, {"hash", Value("a1")}});
    for (const Value& v : sent) ASSERT_TRUE(a.client->SendEvent(MoveCode, v));

    for (Peer* other : {&b, &c}) {
        ASSERT_TRUE(PumpUntil([&] { return other->Events(MoveCode).size() == sent.size(); }));
        const auto got = other->Events(MoveCode);
        for (std::size_t i = 0; i < sent.size(); ++i) {
            const Value* content = got[i].event.Parameter(245);
            ASSERT_NE(content, nullptr);
            EXPECT_EQ(*content, sent[i]) << "event " << i;
            EXPECT_EQ(got[i].sender.actorNumber, a.Actor());
            EXPECT_EQ(got[i].sender.userId, UserIdOf(0));
        }
    }
    // An event that must not arrive cannot be waited for. The marker is raised after the moves, so
    // once a hears it back, the server has dealt with all of them and the empty list means
    // something.
    ASSERT_TRUE(ServerHandledAllFrom(a));
    EXPECT_TRUE(a.Events(MoveCode).empty());
}

TEST_F(RoomPlayers, AGameCanTellWhetherAnEventComesFromThePlayerItNames) {
    Peer& a = Joined(0, {});
    Peer& b = Joined(1, {});
    // b claims to move player 0's board.
    ASSERT_TRUE(b.client->SendEvent(MoveCode, realtime::Table{{"player", Value(0)}}));
    ASSERT_TRUE(PumpUntil([&] { return !a.Events(MoveCode).empty(); }));

    // The sender is kept apart from the content: the table names player 0, but the event came over
    // b's connection and so matches session 1.
    const EventSender sender = a.Events(MoveCode)[0].sender;
    const auto& players = a.data->InitGame->UsersSessions;
    EXPECT_FALSE(sender.Is(*players[0]));
    EXPECT_TRUE(sender.Is(*players[1]));
    // Two default objects must not count as a match, although neither names a player.
    EXPECT_FALSE(EventSender{}.Is(UserSession{}));
}

struct DepartureCase {
    const char* name;
    // In milliseconds. The fixture's server runs lifetimes on a manual clock, so 60000 cannot run
    // out during the test.
    std::int32_t playerTtl;
    bool inactive;
    friend void PrintTo(const DepartureCase& c, std::ostream* os) { *os << c.name; }
};

class JoinAndLeave : public RoomPlayers, public ::testing::WithParamInterface<DepartureCase> {};

TEST_P(JoinAndLeave, ReachTheOthersWithThePlayerConcerned) {
    const MatchSetup setup{.players = 3, .playerTtl = GetParam().playerTtl};
    Peer& a = Joined(0, setup);
    Peer& b = Joined(1, setup);
    Peer& c = Joined(2, setup);
    const std::int32_t actor = c.Actor();

    for (Peer* other : {&a, &b}) {
        // Looks for c's actor number instead of any join, since a may already hold the join event
        // of b.
        ASSERT_TRUE(PumpUntil([&] {
            for (const auto& r : other->Events(EventCode::Join))
                if (r.sender.actorNumber == actor) return true;
            return false;
        }));
        EXPECT_EQ(other->Events(EventCode::Join).back().sender.userId, UserIdOf(2));
    }
    for (const auto& r : c.Events(EventCode::Join)) EXPECT_NE(r.sender.actorNumber, actor);

    c.client->Disconnect();
    for (Peer* other : {&a, &b}) {
        ASSERT_TRUE(PumpUntil([&] { return !other->Events(EventCode::Leave).empty(); }));
        // Events returns a temporary vector, so the element is copied; the parameter pointer taken
        // below points into this copy.
        const Received left = other->Events(EventCode::Leave)[0];
        EXPECT_EQ(left.sender.actorNumber, actor);
        // Still named once the room has let the player go for good.
        EXPECT_EQ(left.sender.userId, UserIdOf(2));
        const Value* inactive = left.event.Parameter(EventParam::Inactive);
        ASSERT_NE(inactive, nullptr);
        EXPECT_EQ(*inactive, Value(GetParam().inactive));
        // With a lifetime of 60000 the player stays listed as inactive; with 0 the lookup gives
        // null.
        EXPECT_EQ(other->client->CurrentRoom()->GetPlayer(actor) != nullptr, GetParam().inactive);
    }
}

INSTANTIATE_TEST_SUITE_P(Lifetimes, JoinAndLeave,
                         ::testing::Values(DepartureCase{"KeptForItsLifetime", 60000, true},
                                           DepartureCase{"GoneAtOnce", 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Puts a four-byte length, lowest byte first, before the payload. The length leaves out its own
// four bytes: a payload of 6 gives 06 00 00 00, an empty one four zero bytes.
std::vector<std::uint8_t> FrameOf(const std::vector<std::uint8_t>& payload) {
    const auto length = static_cast<std::uint32_t>(payload.size());
    std::vector<std::uint8_t> out(4 + payload.size());
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(length >> (8 * i));
    std::copy(payload.begin(), payload.end(), out.begin() + 4);
    return out;
}

struct GarbageCase {
    const char* name;
    std::vector<std::uint8_t> bytes;
    realtime::ErrorCode code;
    friend void PrintTo(const GarbageCase& c, std::ostream* os) { *os << c.name; }
};

class Garbage : public RoomPlayers, public ::testing::WithParamInterface<GarbageCase> {};

TEST_P(Garbage, CutsOffItsSenderWhileTheOthersPlayOn) {
    const MatchSetup setup{.players = 3};
    Peer& a = Joined(0, setup);
    Peer& b = Joined(1, setup);
    // Writes bytes directly, which the room client of a Peer offers no way to do.
    realtime::testing_support::RawConnection mallory(server->Port());
    mallory.sessionId = SessionOf("mallory");  // a logged-in player who then sends garbage
    const std::int32_t malloryActor = mallory.Join("mallory", setup.room);
    ASSERT_EQ(malloryActor, 3);

    mallory.SendBytes(GetParam().bytes);
    const auto error = mallory.ReadUntil(realtime::Op::Error);
    ASSERT_TRUE(error);
    EXPECT_EQ(static_cast<realtime::ErrorCode>(error->Int(realtime::Key::Code)), GetParam().code);
    // The error is the last thing this connection yields.
    EXPECT_FALSE(mallory.Read());

    for (Peer* other : {&a, &b}) {
        ASSERT_TRUE(PumpUntil([&] { return !other->Events(EventCode::Leave).empty(); }));
        EXPECT_EQ(other->Events(EventCode::Leave)[0].sender.actorNumber, malloryActor);
        EXPECT_EQ(other->Events(EventCode::Leave)[0].sender.userId, "mallory");
    }
    ASSERT_TRUE(a.client->SendEvent(MoveCode, Value("still playing")));
    ASSERT_TRUE(PumpUntil([&] { return !b.Events(MoveCode).empty(); }));
    EXPECT_EQ(*b.Events(MoveCode)[0].event.Content(), Value("still playing"));
    EXPECT_TRUE(a.client->InRoom());
    EXPECT_TRUE(b.client->InRoom());
}

// The last case bypasses FrameOf: its prefix announces 0x10000001 bytes and no body follows, so
// the refusal has to come from the length alone.
INSTANTIATE_TEST_SUITE_P(
    Frames, Garbage,
    ::testing::Values(GarbageCase{"UndecodableBody", FrameOf({7, 0xff, 0xff, 0xff, 0x7f, 1}),
                                  realtime::ErrorCode::BadFrame},
                      GarbageCase{"EmptyFrame", FrameOf({}), realtime::ErrorCode::BadFrame},
                      GarbageCase{"OverTheCap", {0x01, 0x00, 0x00, 0x10}, realtime::ErrorCode::FrameTooLarge}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hosting_test
