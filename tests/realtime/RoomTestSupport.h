#pragma once

#include "realtime/Client.h"
#include "realtime/FrameReader.h"
#include "realtime/Protocol.h"
#include "realtime/Server.h"
#include "realtime/Value.h"

#include <asio.hpp>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace realtime {

inline void PrintTo(const Value& value, std::ostream* os) { *os << Describe(value); }

namespace testing_support {

// One of every type, with the edges that break naive codecs.
inline std::vector<Value> SampleValues() {
    Array nested{Value(1), Value(Array{Value("deep"), Value(Table{{"k", Value(false)}})})};
    return {
        Value(),
        Value(true),
        Value(false),
        Value(std::uint8_t{255}),
        Value(std::numeric_limits<std::int32_t>::min()),
        Value(std::numeric_limits<std::int64_t>::max()),
        Value(-0.0f),
        Value(std::numeric_limits<float>::infinity()),
        Value(1e-300),
        Value(""),
        Value("h\xC3\xA9llo \"board\" {\"x\":1}"),
        Value(std::string("a\0b", 3)),
        Value(Bytes{0, 1, 0, 255}),
        Value(Bytes(70000, 0xAB)),
        Value(Array{}),
        Value(nested),
        Value(IntArray{}),
        Value(IntArray{-1, 0, std::numeric_limits<std::int32_t>::max()}),
        Value(FloatArray{0.5f, -2.25f, 3.0e38f}),
        Value(Table{}),
        Value(Table{{"", Value()}, {"seed", Value(42)}, {"nested", Value(Table{{"x", Value(1.5)}})}}),
        Value(ByteTable{{0, Value("zero")}, {245, Value(IntArray{1, 2})}}),
    };
}

// Log lines from any thread, readable by the test.
class LogCapture {
public:
    LogSink Sink() {
        return [this](LogLevel, std::string_view text) {
            std::lock_guard lock(_mutex);
            _lines.emplace_back(text);
        };
    }
    bool Contains(std::string_view text) const {
        std::lock_guard lock(_mutex);
        for (const auto& line : _lines)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    std::string All() const {
        std::lock_guard lock(_mutex);
        std::string out;
        for (const auto& line : _lines) out += line + '\n';
        return out;
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
};

// A hand-driven socket for speaking bad protocol at the server. Reads give up after a few
// seconds so that a broken server fails the test instead of hanging it.
class RawConnection {
public:
    // A small receive buffer makes the server's queue for this connection fill up sooner.
    explicit RawConnection(std::uint16_t port, int receiveBuffer = 0) : _socket(_io) {
        _socket.open(asio::ip::tcp::v4());
        if (receiveBuffer > 0) _socket.set_option(asio::socket_base::receive_buffer_size(receiveBuffer));
        _socket.connect({asio::ip::make_address("127.0.0.1"), port});
        timeval timeout{5, 0};
        ::setsockopt(_socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    }

    void SendBytes(const std::vector<std::uint8_t>& bytes) {
        asio::error_code ec;
        asio::write(_socket, asio::buffer(bytes), ec);
    }
    void SendMessage(const Message& m) {
        std::vector<std::uint8_t> frame;
        AppendFrame(m, frame);
        SendBytes(frame);
    }
    void Hello(const std::string& userId, std::int32_t version = ProtocolVersion,
               const std::string& appId = "velmora-test") {
        Message m{Op::Hello, {}};
        m.params[Key::Version] = version;
        m.params[Key::AppId] = appId;
        m.params[Key::AppVersion] = std::string("1");
        m.params[Key::UserId] = userId;
        m.params[Key::NickName] = userId;
        if (!sessionId.empty()) m.params[Key::SessionId] = sessionId;
        SendMessage(m);
    }
    // The next message, or none once the server closed (or went silent).
    std::optional<Message> Read() {
        for (;;) {
            Message m;
            std::string error;
            const auto r = _reader.Next(m, error);
            if (r == FrameReader::Result::Frame) return m;
            if (r != FrameReader::Result::NeedMore) return std::nullopt;
            std::uint8_t buffer[64 * 1024];
            asio::error_code ec;
            const std::size_t n = _socket.read_some(asio::buffer(buffer), ec);
            if (ec) {
                closed = true;
                return std::nullopt;
            }
            _reader.Append(buffer, n);
        }
    }
    // Hello, then join-or-create; the actor number, or 0.
    std::int32_t Join(const std::string& userId, const std::string& room = "room") {
        Hello(userId);
        SendMessage(Message{Op::JoinOrCreate, {{Key::RoomName, Value(room)}}});
        auto joined = ReadUntil(Op::RoomJoined);
        return joined ? joined->Int(Key::ActorNumber) : 0;
    }
    // The next message with that operation, skipping others.
    std::optional<Message> ReadUntil(Op op) {
        while (auto m = Read())
            if (m->op == op) return m;
        return std::nullopt;
    }
    void Close() {
        asio::error_code ec;
        _socket.close(ec);
    }

    bool closed = false;
    // Sent with the hello when set.
    std::string sessionId;

private:
    asio::io_context _io;
    asio::ip::tcp::socket _socket;
    FrameReader _reader{64 * 1024 * 1024};
};

// A server on a free loopback port and the clients of one test, pumped together.
class RoomTest : public ::testing::Test {
protected:
    static constexpr const char* AppId = "velmora-test";
    static constexpr std::uint8_t MarkerCode = 9;

    virtual ServerOptions Options() {
        ServerOptions o;
        o.log = serverLog.Sink();
        o.manualLifetimeClock = true;
        return o;
    }

    void SetUp() override {
        server = std::make_unique<Server>(Options());
        server->Start();
    }

    void TearDown() override {
        clients.clear();
        server->Stop();
    }

    Client& MakeClient(const std::string& userId) {
        auto c = std::make_unique<Client>();
        c->SetAppId(AppId);
        c->SetUserId(userId);
        c->SetNickName(userId + " nick");
        c->SetMasterServerAddress(server->Address());
        c->SetLogSink(clientLog.Sink());
        clients.push_back(std::move(c));
        return *clients.back();
    }

    // Services every client until the condition holds; false when it never does.
    bool PumpUntil(const std::function<bool()>& done, int iterations = 40000) {
        for (int i = 0; i < iterations; ++i) {
            for (auto& c : clients) c->Service();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        return false;
    }
    // Services for a while with no condition: for checking that something does NOT arrive,
    // after a later marker has.
    void PumpFor(int iterations) {
        PumpUntil([] { return false; }, iterations);
    }

    bool Connect(Client& c) {
        return c.ConnectToMasterServer() &&
               PumpUntil([&] { return c.State() == ClientState::ConnectedToMasterServer; });
    }

    Client& Joined(const std::string& userId, const std::string& room = "room", RoomOptions options = {}) {
        Client& c = MakeClient(userId);
        EXPECT_TRUE(Connect(c)) << userId;
        EXPECT_TRUE(c.JoinOrCreateRoom(room, options));
        EXPECT_TRUE(PumpUntil([&] { return c.State() == ClientState::Joined; })) << userId << "\n" << clientLog.All();
        return c;
    }

    // Until every client agrees on the players of its room.
    bool AllSee(int activePlayers) {
        return PumpUntil([&] {
            for (auto& c : clients)
                if (c->InRoom() && c->CurrentRoom()->ActivePlayerCount() != activePlayers) return false;
            return true;
        });
    }

    // The room plays on: an event from a reaches b.
    void ExpectRoomStillPlays(Client& a, Client& b);
    // Raises a marker to all and services until the sender hears it back: by then the server has
    // handled everything the sender sent before. Only the sender is serviced unless asked.
    bool ServerHandledAllFrom(Client& sender, bool serviceOthers = true);

    LogCapture serverLog;
    LogCapture clientLog;
    std::unique_ptr<Server> server;
    std::vector<std::unique_ptr<Client>> clients;
};

// Every event a client receives, in order.
struct EventLog {
    explicit EventLog(Client& c) : sub(c.EventReceived.Add([this](const EventData& e) { events.push_back(e); })) {}
    std::vector<EventData> Codes(std::uint8_t code) const {
        std::vector<EventData> out;
        for (const auto& e : events)
            if (e.code == code) out.push_back(e);
        return out;
    }
    std::vector<EventData> events;
    decltype(std::declval<Client&>().EventReceived.Add({})) sub;
};

inline bool RoomTest::ServerHandledAllFrom(Client& sender, bool serviceOthers) {
    EventLog own(sender);
    RaiseOptions all;
    all.receivers = Receivers::All;
    if (!sender.RaiseEvent(MarkerCode, Value("marker"), all)) return false;
    if (serviceOthers) return PumpUntil([&] { return !own.Codes(MarkerCode).empty(); });
    for (int i = 0; i < 400000 && own.Codes(MarkerCode).empty(); ++i) sender.Service();
    return !own.Codes(MarkerCode).empty();
}

inline void RoomTest::ExpectRoomStillPlays(Client& a, Client& b) {
    EventLog got(b);
    ASSERT_TRUE(a.RaiseEvent(5, Value("still here")));
    ASSERT_TRUE(PumpUntil([&] { return !got.Codes(5).empty(); }));
    EXPECT_TRUE(a.InRoom());
    EXPECT_TRUE(b.InRoom());
}

}  // namespace testing_support
}  // namespace realtime
