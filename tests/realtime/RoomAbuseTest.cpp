/*
 * Runs a room server against peers that send garbage, leave out fields, exceed size limits or read
 * too slowly, and checks that the damage stays with the peer at fault. Ordinary clients share the
 * room with a RawConnection, which can send arbitrary bytes and is read step by step. Fixtures
 * override the server options to set the limits a test needs. Seat numbers follow the order of
 * joining, so the order of the joins matters to the expected senders.
 */
#include "realtime/RoomTestSupport.h"

namespace realtime {
namespace {

using testing_support::EventLog;
using testing_support::RawConnection;
using testing_support::RoomTest;

// Puts the payload's length in front as four bytes, low byte first: a payload of 5 bytes is
// preceded by 5, 0, 0, 0. The payload is not checked, so undecodable or empty ones can be framed
// too.
std::vector<std::uint8_t> FrameOf(const std::vector<std::uint8_t>& payload) {
    const auto length = static_cast<std::uint32_t>(payload.size());
    std::vector<std::uint8_t> out;
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(length >> shift));
    for (auto b : payload) out.push_back(b);
    return out;
}

class Abuse : public RoomTest {
protected:
    static constexpr std::size_t Cap = 64 * 1024;
    ServerOptions Options() override {
        // Starts from the base fixture's options so that just the frame cap differs.
        auto o = RoomTest::Options();
        o.maxFrameSize = Cap;
        return o;
    }
    // Expects the server's Error with that code, then the end of the connection.
    static void ExpectCutOff(RawConnection& raw, ErrorCode code, const std::string& text) {
        auto error = raw.ReadUntil(Op::Error);
        // This leaves the helper but not the calling test, which goes on with its remaining
        // checks.
        ASSERT_TRUE(error) << "no error frame";
        EXPECT_EQ(static_cast<ErrorCode>(error->Int(Key::Code)), code);
        EXPECT_NE(error->Text(Key::Message).find(text), std::string::npos) << error->Text(Key::Message);
        // The error must be the last frame, and closed must confirm that the connection really
        // ended.
        EXPECT_FALSE(raw.Read());
        EXPECT_TRUE(raw.closed);
    }
};

struct GarbageCase {
    const char* name;
    // GoogleTest finds this function through the argument's type and prints the case name instead
    // of the raw bytes of the struct.
    friend void PrintTo(const GarbageCase& c, std::ostream* os) { *os << c.name; }
    bool joinFirst;
    std::vector<std::uint8_t> bytes;
    ErrorCode code;
    const char* text;
};

class Garbage : public Abuse, public ::testing::WithParamInterface<GarbageCase> {};

TEST_P(Garbage, CutsOffTheSenderOnlyAndIsLogged) {
    const auto& k = GetParam();
    Client& a = Joined("a");
    Client& b = Joined("b");
    ASSERT_TRUE(AllSee(2));
    // Must be listening before the raw peer is cut off, or the Leave event could be missed.
    EventLog aLog(a);
    RawConnection raw(server->Port());
    if (k.joinFirst) {
        // Seats 1 and 2 belong to a and b, so this peer gets 3, the number that the Leave event
        // must carry.
        ASSERT_EQ(raw.Join("mallory"), 3);
        ASSERT_TRUE(AllSee(3));
    }
    raw.SendBytes(k.bytes);
    ExpectCutOff(raw, k.code, k.text);
    EXPECT_TRUE(serverLog.Contains(k.text)) << serverLog.All();
    // A peer that sent garbage before joining had no seat, so there is no Leave event to wait for.
    if (k.joinFirst) {
        ASSERT_TRUE(PumpUntil([&] { return !aLog.Codes(EventCode::Leave).empty(); }));
        EXPECT_EQ(aLog.Codes(EventCode::Leave)[0].sender, 3);
    }
    ExpectRoomStillPlays(a, b);
}

// The four zero bytes are the entry count of an empty table. The message decodes, so the refusal
// is about the operation itself.
std::vector<std::uint8_t> OpOnly(Op op) { return FrameOf({static_cast<std::uint8_t>(op), 0, 0, 0, 0}); }

// The undecodable body claims 0x7fffffff entries with one byte behind the count. The bytes 1, 0,
// 1, 0 read as a length of 1 + 65536 = 65537, one over the cap, and no body follows. The last
// argument turns the case names into test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, Garbage,
                         ::testing::Values(GarbageCase{"BeforeHello", false, OpOnly(Op::JoinLobby),
                                                       ErrorCode::BadRequest, "the first frame must be Hello"},
                                           GarbageCase{"UndecodableBody", true, FrameOf({7, 0xff, 0xff, 0xff, 0x7f, 1}),
                                                       ErrorCode::BadFrame, "bad frame"},
                                           GarbageCase{"UnknownOperation", true, OpOnly(static_cast<Op>(200)),
                                                       ErrorCode::BadRequest, "unexpected operation 200"},
                                           GarbageCase{"ServerOperation", true, OpOnly(Op::RoomJoined),
                                                       ErrorCode::BadRequest, "unexpected operation 68"},
                                           GarbageCase{"EmptyFrame", true, FrameOf({}), ErrorCode::BadFrame,
                                                       "empty frame"},
                                           GarbageCase{"OverTheCap",
                                                       true,
                                                       {0x01, 0x00, 0x01, 0x00},
                                                       ErrorCode::FrameTooLarge,
                                                       "frame of 65537 bytes exceeds the cap of 65536"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Abuse, RequestsWithMissingFieldsAreRefusedAndTheConnectionStays) {
    RawConnection raw(server->Port());
    ASSERT_EQ(raw.Join("u"), 1);
    // These messages decode properly and fail on their content, which costs the sender a refusal
    // but not the connection. The second one has a valid event code and is refused for its
    // Receivers value of 9.
    const Message bad[] = {
        Message{Op::RaiseEvent, {}},  // no code
        Message{Op::RaiseEvent, {{Key::EventCode, Value(std::uint8_t{1})}, {Key::Receivers, Value(std::uint8_t{9})}}},
        Message{Op::RaiseEvent, {{Key::EventCode, Value(std::int32_t{1})}}},    // code of the wrong type
        Message{Op::RaiseEvent, {{Key::EventCode, Value(std::uint8_t{255})}}},  // the server's own code
        Message{Op::SetProperties, {{Key::Target, Value(std::int32_t{0})}}},    // no table
        Message{Op::JoinOrCreate, {{Key::RoomName, Value("other")}}},           // already in a room
        Message{Op::Rejoin, {{Key::RoomName, Value("room")}}},                  // its own seat is no stale one
        Message{Op::SyncView, {{Key::Content, Value(1)}}},                      // no view id
        Message{Op::SyncView, {{Key::ViewId, Value(MaxViewId + 1)}}},           // past the view ids
        Message{Op::TransferView, {{Key::ViewId, Value(1)}}},                   // to nobody
    };
    for (const auto& m : bad) {
        raw.SendMessage(m);
        auto reply = raw.ReadUntil(Op::Refused);
        ASSERT_TRUE(reply);
        // The refusal repeats the operation it answers, which ties each reply to the request just
        // sent.
        EXPECT_EQ(static_cast<Op>(*reply->Get<std::uint8_t>(Key::Request)), m.op);
    }
    // An answered ping proves that the connection outlived the whole list of refusals.
    raw.SendMessage(Message{Op::Ping, {{Key::ClientTime, Value(1.0)}}});
    EXPECT_TRUE(raw.ReadUntil(Op::Pong));
}

TEST_F(Abuse, ClientWillNotSendAFrameOverTheCap) {
    Client& a = Joined("a");
    Client& b = Joined("b");
    ASSERT_TRUE(AllSee(2));
    a.SetMaxFrameSize(Cap);
    // The content alone is as large as the cap, so the operation, keys and counts around it push
    // the frame over. The call fails locally, and the connection is still usable afterwards.
    EXPECT_FALSE(a.RaiseEvent(1, Value(Bytes(Cap, 0))));
    EXPECT_FALSE(a.SetRoomProperties({{"big", Value(Bytes(Cap, 0))}}));
    EXPECT_FALSE(a.CurrentRoom()->properties.count("big"));  // nothing half-applied
    EXPECT_TRUE(clientLog.Contains("exceeds the frame cap of 65536 bytes; not sent"));
    ExpectRoomStillPlays(a, b);
}

TEST_F(Abuse, ClientDropsAServerFrameOverItsCap) {
    Client& a = Joined("a");
    Client& b = Joined("b");
    ASSERT_TRUE(AllSee(2));
    // The event of 2048 bytes fits the server's cap of 65536 and is relayed, but it exceeds the
    // 1024 that b accepts. So b drops its own connection while a stays in the room.
    b.SetMaxFrameSize(1024);
    ASSERT_TRUE(a.RaiseEvent(1, Value(Bytes(2048, 7))));
    ASSERT_TRUE(PumpUntil([&] { return b.State() == ClientState::Disconnected; }));
    EXPECT_EQ(b.LastDisconnectCause(), DisconnectCause::ProtocolError);
    EXPECT_NE(b.LastDisconnectMessage().find("exceeds the cap of 1024"), std::string::npos)
        << b.LastDisconnectMessage();
    EXPECT_TRUE(a.InRoom());
}

// Room for the whole flood below to wait for its receiver: this is about the client's reads.
class LongQueues : public RoomTest {
protected:
    ServerOptions Options() override {
        auto o = RoomTest::Options();
        // The flood is 4000 * 4096 = 16384000 bytes of content, well below 64 MiB, so the server
        // does not cut off b for lagging.
        o.maxQueuedBytes = o.maxTotalQueuedBytes = 64 * 1024 * 1024;
        return o;
    }
};

TEST_F(LongQueues, OneServiceCallReadsABoundedAmountAndLosesNothing) {
    Client& a = Joined("a");
    Client& b = Joined("b");
    ASSERT_TRUE(AllSee(2));
    EventLog bLog(b);
    constexpr int count = 4000;
    for (int i = 0; i < count; ++i) ASSERT_TRUE(a.RaiseEvent(1, Value(Bytes(4096, 1))));
    // b does not service meanwhile: the whole flood waits for it.
    ASSERT_TRUE(ServerHandledAllFrom(a, false));
    // Measured as a difference, because b already received bytes while joining.
    const auto before = b.BytesIn();
    b.Service();
    // The bound is 4 MiB plus 64 KiB, 4259840 bytes or about a quarter of the flood, so one call
    // cannot take everything in.
    EXPECT_LE(b.BytesIn() - before, 4u * 1024 * 1024 + 64 * 1024);
    // The marker arrives behind the flood, so once it is logged the number of events before it is
    // final.
    ASSERT_TRUE(PumpUntil([&] { return !bLog.Codes(MarkerCode).empty(); }));
    EXPECT_EQ(bLog.Codes(1).size(), static_cast<std::size_t>(count));
}

class BackPressure : public RoomTest {
protected:
    ServerOptions Options() override {
        auto o = RoomTest::Options();
        // Dropping begins far below the limit for disconnecting, 64 KiB against 1 MiB. A flood of
        // Count * Size, 16384000 bytes, is large enough to pass both.
        o.unreliableDropBytes = 64 * 1024;
        o.maxQueuedBytes = 1024 * 1024;
        return o;
    }
    static constexpr int Count = 4000;
    static constexpr std::size_t Size = 4096;
};

TEST_F(BackPressure, LaggingReceiverLosesUnreliableEventsOnly) {
    Client& a = Joined("a");
    RawConnection lagging(server->Port(), 4096);
    ASSERT_EQ(lagging.Join("slow"), 2);
    ASSERT_TRUE(AllSee(2));
    RaiseOptions unreliable;
    unreliable.reliable = false;
    // Every hundredth event is small, reliable and numbered, which makes 40 of them among 3960
    // large unreliable ones. The raw peer reads nothing meanwhile, so the data piles up.
    for (int i = 0; i < Count; ++i) {
        if (i % 100 == 0)
            ASSERT_TRUE(a.RaiseEvent(2, Value(i)));
        else
            ASSERT_TRUE(a.RaiseEvent(3, Value(Bytes(Size, 1)), unreliable));
    }
    ASSERT_TRUE(ServerHandledAllFrom(a));

    std::vector<std::int32_t> reliable;
    int unreliableSeen = 0;
    for (;;) {
        auto m = lagging.Read();
        ASSERT_TRUE(m) << "lost the final marker";
        // Other operations can arrive between the events and are skipped.
        if (m->op != Op::Event) continue;
        const auto code = *m->Get<std::uint8_t>(Key::EventCode);
        if (code == MarkerCode) break;
        if (code == 2)
            reliable.push_back(*m->Get<ByteTable>(Key::Parameters)->at(EventParam::Content).TryGet<std::int32_t>());
        unreliableSeen += code == 3;
    }
    std::vector<std::int32_t> expected;
    // The numbers 0, 100 and so on up to 3900 must arrive complete and in order. Of the unreliable
    // events some must arrive and some must be missing, so dropping is shown to be partial.
    for (int i = 0; i < Count; i += 100) expected.push_back(i);
    EXPECT_EQ(reliable, expected);
    EXPECT_GT(unreliableSeen, 0);
    EXPECT_LT(unreliableSeen, Count - static_cast<int>(expected.size()));
}

TEST_F(BackPressure, ReceiverTooSlowForReliableEventsIsDisconnected) {
    Client& a = Joined("a");
    RawConnection lagging(server->Port(), 4096);
    ASSERT_EQ(lagging.Join("slow"), 2);
    ASSERT_TRUE(AllSee(2));
    EventLog aLog(a);
    // These events are reliable by default and may not be dropped, so the queue for the silent
    // peer grows past 1 MiB and the server disconnects it.
    for (int i = 0; i < Count; ++i) ASSERT_TRUE(a.RaiseEvent(1, Value(Bytes(Size, 0))));
    ASSERT_TRUE(PumpUntil([&] { return !aLog.Codes(EventCode::Leave).empty(); }));
    EXPECT_EQ(aLog.Codes(EventCode::Leave)[0].sender, 2);
    EXPECT_TRUE(serverLog.Contains("too slow"));
    // Frames sent before the cut may still be waiting, so they are read off first; after them the
    // connection must prove closed.
    while (lagging.Read()) {}
    EXPECT_TRUE(lagging.closed);
    // Let the flood pass before b comes, or b gets it too.
    ASSERT_TRUE(ServerHandledAllFrom(a));
    Client& b = Joined("b");
    ExpectRoomStillPlays(a, b);
}

}  // namespace
}  // namespace realtime
