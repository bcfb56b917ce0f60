// Each memory budget of the room server, hit: the one client is cut off or refused, the
// server's own accounting stays under the budget, and another room plays on meanwhile.
#include "RoomTestSupport.h"

#include <sys/resource.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace realtime::testing_support {
namespace {

// The server's defaults, but for the lifetime clock that only AdvanceTime moves.
class Budgets : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        calmA = &Joined("calm-a", "calm");
        calmB = &Joined("calm-b", "calm");
        ASSERT_TRUE(AllSee(2));
    }
    // The other room's round trip, both ways.
    void ExpectCalmRoomPlays() {
        ExpectRoomStillPlays(*calmA, *calmB);
        ExpectRoomStillPlays(*calmB, *calmA);
    }
    const ServerOptions defaults;
    Client* calmA = nullptr;
    Client* calmB = nullptr;
};

TEST_F(Budgets, FramesOfNullsEndTheirConnectionBeforeTheyDecode) {
    for (int i = 0; i < 5; ++i) {
        RawConnection raw(server->Port());
        ASSERT_GT(raw.Join("nulls-" + std::to_string(i), "nulls"), 0);
        // A raise whose content is an array of one null per remaining byte of a 1 MiB frame.
        const std::uint32_t count = (1u << 20) - 16;
        std::vector<std::uint8_t> frame;
        AppendFrame(Message{Op::RaiseEvent, {{Key::EventCode, Value(std::uint8_t{1})}}}, frame);
        frame[5] = 2;  // the table now holds two entries: the code, then the content
        frame.push_back(Key::Content);
        frame.push_back(static_cast<std::uint8_t>(ValueType::Array));
        for (int b = 0; b < 4; ++b) frame.push_back(static_cast<std::uint8_t>(count >> (8 * b)));
        frame.resize(frame.size() + count, static_cast<std::uint8_t>(ValueType::Null));
        const auto length = static_cast<std::uint32_t>(frame.size() - FrameHeaderSize);
        std::memcpy(frame.data(), &length, sizeof length);
        ASSERT_LE(length, DefaultMaxFrameSize);
        raw.SendBytes(frame);
        auto error = raw.ReadUntil(Op::Error);
        ASSERT_TRUE(error);
        EXPECT_EQ(static_cast<ErrorCode>(error->Int(Key::Code)), ErrorCode::OverBudget);
        EXPECT_NE(error->Text(Key::Message).find("values"), std::string::npos) << error->Text(Key::Message);
        EXPECT_FALSE(raw.Read());
    }
    ExpectCalmRoomPlays();
}

// Names travel in every room-joined frame: a few long ones would make a room nobody can join.
TEST_F(Budgets, LongNamesAreRefused) {
    const std::string longName(defaults.maxNameBytes + 1, 'n');
    for (const bool asUser : {true, false}) {
        SCOPED_TRACE(asUser ? "user id" : "nickname");
        RawConnection raw(server->Port());
        Message hello{Op::Hello,
                      {{Key::Version, Value(ProtocolVersion)},
                       {Key::AppId, Value(AppId)},
                       {Key::UserId, Value(asUser ? longName : "u")},
                       {Key::NickName, Value(asUser ? "n" : longName)}}};
        raw.SendMessage(hello);
        auto answer = raw.Read();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->op, Op::Refused);
        EXPECT_EQ(static_cast<ErrorCode>(answer->Int(Key::Code)), ErrorCode::BadRequest);
    }
    RawConnection raw(server->Port());
    raw.Hello("room-namer");
    raw.SendMessage(Message{Op::JoinOrCreate, {{Key::RoomName, Value(longName)}}});
    auto answer = raw.ReadUntil(Op::Refused);
    ASSERT_TRUE(answer);
    EXPECT_EQ(static_cast<ErrorCode>(answer->Int(Key::Code)), ErrorCode::BadRequest);
    EXPECT_EQ(server->Stats().rooms, 1u);
    ExpectCalmRoomPlays();
}

TEST_F(Budgets, CachedEventsStopAtTheRoomsBudget) {
    Client& hoarder = Joined("hoarder", "hoard");
    int refusals = 0;
    auto sub = hoarder.RequestRefused.Add([&](Op op, ErrorCode code, const std::string&) {
        refusals += op == Op::RaiseEvent && code == ErrorCode::OverBudget;
    });
    RaiseOptions cached;
    cached.cache = true;
    constexpr int count = 1280;  // 80 MiB of 64 KiB events
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(hoarder.RaiseEvent(1, Value(Bytes(64 * 1024, 7)), cached));
        if (i % 64 == 0) hoarder.Service();
    }
    ASSERT_TRUE(ServerHandledAllFrom(hoarder));
    const auto stats = server->Stats();
    EXPECT_LE(stats.cachedBytes, defaults.maxCachedBytesPerRoom);
    EXPECT_GT(stats.cachedBytes, defaults.maxCachedBytesPerRoom / 2);
    EXPECT_GT(refusals, count - static_cast<int>(defaults.maxCachedBytesPerRoom / (64 * 1024)) - 1);
    EXPECT_TRUE(hoarder.InRoom());
    EXPECT_TRUE(serverLog.Contains("caches no more events"));
    // A newcomer gets what was cached, whole.
    Client& late = MakeClient("late");
    EventLog lateLog(late);
    ASSERT_TRUE(Connect(late));
    ASSERT_TRUE(late.JoinOrCreateRoom("hoard", {}));
    ASSERT_TRUE(PumpUntil([&] { return late.InRoom(); }));
    ASSERT_TRUE(ServerHandledAllFrom(late));
    EXPECT_EQ(lateLog.Codes(1).size(), static_cast<std::size_t>(count - refusals));
    ExpectCalmRoomPlays();
}

TEST_F(Budgets, PropertiesStopAtTheirBudgetsAndNothingIsHalfApplied) {
    Client& a = Joined("a", "props");
    std::vector<Op> refused;
    auto sub = a.RequestRefused.Add([&](Op op, ErrorCode code, const std::string&) {
        if (code == ErrorCode::OverBudget) refused.push_back(op);
    });
    const std::string big(defaults.maxActorPropertyBytes, 'x');
    // Over the player's budget in one write; then within it.
    ASSERT_TRUE(a.SetLocalPlayerProperties({{"small", Value(1)}, {"big", Value(big)}}));
    ASSERT_TRUE(PumpUntil([&] { return refused.size() == 1; }));
    ASSERT_TRUE(a.SetLocalPlayerProperties({{"small", Value(2)}}));
    // The room's budget, in steps of 64 KiB, counting its players' properties too.
    const std::string chunk(64 * 1024, 'r');
    const int steps = static_cast<int>(defaults.maxRoomPropertyBytes / chunk.size()) + 2;
    for (int i = 0; i < steps; ++i) ASSERT_TRUE(a.SetRoomProperties({{"k" + std::to_string(i), Value(chunk)}}));
    ASSERT_TRUE(PumpUntil([&] { return refused.size() >= 2; }));
    ASSERT_TRUE(ServerHandledAllFrom(a));
    // The calm room's few bytes count too.
    EXPECT_LE(server->Stats().propertyBytes, defaults.maxRoomPropertyBytes + 64);
    EXPECT_EQ(refused.front(), Op::SetProperties);

    // What the server holds is what a newcomer sees: no half-applied write.
    Client& b = Joined("b", "props");
    ASSERT_TRUE(AllSee(2));
    const Player* aSeen = b.CurrentRoom()->GetPlayer(a.LocalPlayer().actorNumber);
    ASSERT_TRUE(aSeen);
    EXPECT_EQ(aSeen->properties.count("big"), 0u);
    EXPECT_EQ(aSeen->properties.at("small"), Value(2));
    EXPECT_LT(b.CurrentRoom()->properties.size(), static_cast<std::size_t>(steps));
    ExpectCalmRoomPlays();
}

TEST_F(Budgets, NonReadingReceiversCannotQueueTheServersMemoryAway) {
    Client& flooder = Joined("flooder", "flood");
    std::vector<std::unique_ptr<RawConnection>> sleepers;
    for (int i = 0; i < 8; ++i) {
        sleepers.push_back(std::make_unique<RawConnection>(server->Port(), 4096));
        ASSERT_GT(sleepers.back()->Join("sleeper-" + std::to_string(i), "flood"), 0);
    }
    ASSERT_TRUE(PumpUntil([&] { return flooder.CurrentRoom()->ActivePlayerCount() == 9; }));
    EventLog floodLog(flooder);
    std::size_t peak = 0;
    for (int i = 0; i < 512; ++i) {  // 32 MiB for each receiver
        ASSERT_TRUE(flooder.RaiseEvent(1, Value(Bytes(64 * 1024, 3))));
        flooder.Service();
        if (i % 32 == 0) peak = std::max(peak, server->Stats().queuedBytes);
    }
    ASSERT_TRUE(ServerHandledAllFrom(flooder));
    ASSERT_TRUE(PumpUntil([&] { return floodLog.Codes(EventCode::Leave).size() == 8; }));
    EXPECT_LE(peak, defaults.maxTotalQueuedBytes);
    EXPECT_TRUE(serverLog.Contains("furthest behind")) << serverLog.All();
    EXPECT_TRUE(flooder.InRoom());
    // Nothing stays counted for the receivers that are gone.
    EXPECT_TRUE(PumpUntil([&] { return server->Stats().queuedBytes == 0; })) << server->Stats().queuedBytes;
    ExpectCalmRoomPlays();
}

TEST_F(Budgets, DrippedFramesEndAtTheFrameTimeLimit) {
    std::vector<std::unique_ptr<RawConnection>> drippers;
    for (int i = 0; i < 100; ++i) {
        drippers.push_back(std::make_unique<RawConnection>(server->Port()));
        // A header announcing a whole 1 MiB frame, then one byte of it.
        drippers.back()->SendBytes({0x00, 0x00, 0x10, 0x00, static_cast<std::uint8_t>(Op::Hello)});
    }
    ASSERT_TRUE(PumpUntil([&] { return server->Stats().bufferedBytes == 100 * 5; }));
    EXPECT_EQ(server->Stats().connections, 102u);
    ExpectCalmRoomPlays();

    server->AdvanceTime(defaults.frameTimeLimit - std::chrono::milliseconds(1));
    EXPECT_EQ(server->Stats().connections, 102u);
    server->AdvanceTime(std::chrono::milliseconds(1));
    for (auto& d : drippers) {
        auto error = d->ReadUntil(Op::Error);
        ASSERT_TRUE(error);
        EXPECT_EQ(static_cast<ErrorCode>(error->Int(Key::Code)), ErrorCode::FrameTooSlow);
    }
    ASSERT_TRUE(PumpUntil([&] { return server->Stats().connections == 2; }));
    EXPECT_EQ(server->Stats().bufferedBytes, 0u);
    ExpectCalmRoomPlays();
}

// Restores the descriptor limit, whatever the test does.
struct DescriptorLimit {
    DescriptorLimit() { ::getrlimit(RLIMIT_NOFILE, &saved); }
    ~DescriptorLimit() { Restore(); }
    // Room for `spare` more descriptors, and no more.
    void Tighten(int spare) {
        const int lowest = ::open("/dev/null", O_RDONLY);
        ::close(lowest);
        rlimit tight = saved;
        tight.rlim_cur = static_cast<rlim_t>(lowest + spare);
        ::setrlimit(RLIMIT_NOFILE, &tight);
    }
    void Restore() { ::setrlimit(RLIMIT_NOFILE, &saved); }
    rlimit saved{};
};

TEST_F(Budgets, AcceptBacksOffWhileOutOfDescriptors) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers open files of their own while they check (the type check reads the memory
    // map): with the process out of descriptors they report faults that are not there.
    GTEST_SKIP() << "needs a process that may run out of descriptors";
#endif
    DescriptorLimit limit;
    // The one descriptor left goes to this end of the connection: the server's accept finds none.
    limit.Tighten(1);
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(server->Port());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to), 0);
    std::vector<std::uint8_t> hello;
    AppendFrame(
        Message{Op::Hello,
                {{Key::Version, Value(ProtocolVersion)}, {Key::AppId, Value(AppId)}, {Key::UserId, Value("waiting")}}},
        hello);
    ASSERT_EQ(::send(fd, hello.data(), hello.size(), 0), static_cast<ssize_t>(hello.size()));
    ASSERT_TRUE(PumpUntil([&] { return server->Stats().acceptFailures >= 1; }));
    // A server that retried at once would fail thousands of times while these round trips run.
    ExpectCalmRoomPlays();
    ExpectCalmRoomPlays();
    EXPECT_EQ(server->Stats().acceptFailures, 1u);
    EXPECT_TRUE(serverLog.Contains("accepting again in"));

    limit.Restore();
    server->AdvanceTime(defaults.acceptBackoff);
    timeval timeout{5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    FrameReader reader;
    Message m;
    std::string error;
    bool welcomed = false;
    while (!welcomed) {
        const auto r = reader.Next(m, error);
        if (r == FrameReader::Result::Frame) {
            welcomed = m.op == Op::Welcome;
            continue;
        }
        ASSERT_EQ(r, FrameReader::Result::NeedMore) << error;
        std::uint8_t buffer[4096];
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        ASSERT_GT(n, 0) << "the waiting connection was never accepted";
        reader.Append(buffer, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(m.Text(Key::UserId), "waiting");
    ::close(fd);
}

}  // namespace
}  // namespace realtime::testing_support
