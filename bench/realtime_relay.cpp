// Room relay on loopback: events per second from one client to another through the server, and
// the round trip of one event (A to B, B answers, back at A); each without and with users
// authenticated by the local platform (argument 0 / 1); a networked view's state stream and one
// hand-over of a view with its first state back. Then the room server's resident memory
// through abuse of each of its budgets, measured in a process of its own.
#include "realtime/Client.h"
#include "realtime/FrameReader.h"
#include "realtime/Server.h"
#include "sandbox/PlatformServer.h"

#include <asio.hpp>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace realtime;

// The local platform in a fresh folder, with players registered (and so logged in) on it.
struct Platform {
    struct Login {
        std::string userId;
        std::string sessionId;
    };

    Platform() {
        folder = std::filesystem::temp_directory_path() / ("velmora-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        sandbox::PlatformOptions options;
        options.dataDir = folder / "peer";
        options.ports = {0, 0, 0, 0, 0};
        server = std::make_unique<sandbox::PlatformServer>(std::move(options));
        server->Start();
    }
    ~Platform() {
        server.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    Login Register(const std::string& name) {
        const auto settings = server->Settings();
        const nlohmann::json user = {{"CountryOfResidence", "DE"},
                                     {"Email", name + "@example.test"},
                                     {"Id", nullptr},
                                     {"Name", name},
                                     {"Picture", {137, 80, 78, 71}}};
        nlohmann::json envelope = {
            {"IsIPhone", false}, {"IsNativeMobile", true}, {"IsWeb", false}, {"IsWebMobile", false}};
        envelope["Data"] = {{"BTag", nullptr},
                            {"ClientIp", "127.0.0.1"},
                            {"ClientVersion", "1.0.0"},
                            {"EmailAddress", name + "@example.test"},
                            {"GamesVersions", nullptr},
                            {"HWID", nullptr},
                            {"HowDidYouHeardAboutUs", nullptr},
                            {"Password", "bench-secret"},
                            {"UserData", user}};
        const auto handler = server->Routes().Find(sandbox::kAccountsService, "RegisterUser");
        const auto reply = handler({sandbox::kAccountsService, "RegisterUser", envelope.dump(),
                                    settings.defaultSessionId, settings.defaultUserId});
        const auto data = nlohmann::json::parse(reply.body).at("Data");
        return {data.at("UserData").at("Id").get<std::string>(), data.at("SessionId").get<std::string>()};
    }

    std::filesystem::path folder;
    std::unique_ptr<sandbox::PlatformServer> server;
};

struct Pair {
    explicit Pair(bool authenticate) {
        ServerOptions options;
        options.log = [](LogLevel, std::string_view) {};
        if (authenticate) {
            platform = std::make_unique<Platform>();
            options.authUrl = platform->server->Settings().roomAuthUrl;
        }
        server = std::make_unique<Server>(options);
        server->Start();
        for (auto* c : {&a, &b}) {
            c->SetLogSink([](LogLevel level, std::string_view text) {
                if (level >= LogLevel::Warning) LogToStderr(level, text);
            });
            c->SetAppId("bench");
            c->SetMasterServerAddress(server->Address());
        }
        a.SetUserId("a");
        b.SetUserId("b");
        if (platform) {
            for (auto [c, name] : {std::pair{&a, "bench-a"}, std::pair{&b, "bench-b"}}) {
                const auto login = platform->Register(name);
                c->SetUserId(login.userId);
                c->SetSessionId(login.sessionId);
                if (c == &a) sessionA = login.sessionId;
            }
        }
        Join(a);
        Join(b);
        PumpUntil([&] { return a.CurrentRoom()->ActivePlayerCount() == 2; });
    }
    ~Pair() { server->Stop(); }

    template <class F>
    void PumpUntil(F done) {
        for (long i = 0; !done(); ++i) {
            a.Service();
            b.Service();
            if (i > 200'000'000) throw std::runtime_error("relay stalled");
        }
    }
    void Join(Client& c) {
        c.ConnectToMasterServer();
        PumpUntil([&] { return c.State() == ClientState::ConnectedToMasterServer; });
        c.JoinOrCreateRoom("bench", {});
        PumpUntil([&] { return c.InRoom(); });
    }

    std::unique_ptr<Platform> platform;
    std::string sessionA;
    std::unique_ptr<Server> server;
    Client a;
    Client b;
};

void RelayThroughput(benchmark::State& state) {
    Pair pair(state.range(1) != 0);
    const int batch = static_cast<int>(state.range(0));
    long received = 0;
    auto sub = pair.b.EventReceived.Add([&](const EventData&) { ++received; });
    long expected = 0;
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) pair.a.RaiseEvent(1, Value(i));
        expected += batch;
        pair.PumpUntil([&] { return received >= expected; });
    }
    state.SetItemsProcessed(expected);
}
BENCHMARK(RelayThroughput)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMillisecond)->UseRealTime();

void RoundTrip(benchmark::State& state) {
    Pair pair(state.range(0) != 0);
    long back = 0;
    auto echo = pair.b.EventReceived.Add([&](const EventData& e) { pair.b.RaiseEvent(2, *e.Content()); });
    auto home = pair.a.EventReceived.Add([&](const EventData&) { ++back; });
    std::vector<double> samples;
    samples.reserve(100000);
    for (auto _ : state) {
        const long want = back + 1;
        const auto start = std::chrono::steady_clock::now();
        pair.a.RaiseEvent(1, Value(std::int32_t{7}));
        pair.PumpUntil([&] { return back >= want; });
        samples.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(samples.begin(), samples.end());
    if (!samples.empty()) {
        state.counters["median_us"] = samples[samples.size() / 2];
        state.counters["p99_us"] = samples[samples.size() * 99 / 100];
    }
}
BENCHMARK(RoundTrip)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A networked view's state stream, owner to the other member (reliable, so none is left out).
void ViewStream(benchmark::State& state) {
    Pair pair(false);
    const int batch = static_cast<int>(state.range(0));
    long received = 0;
    auto sub = pair.b.ViewStateReceived.Add([&](std::int32_t, std::int32_t, const Value&) { ++received; });
    long expected = 0;
    const FloatArray rotation{0.1f, 0.2f, 0.3f, 0.9f};
    for (auto _ : state) {
        for (int i = 0; i < batch; ++i) pair.a.SendViewState(1, rotation, true);
        expected += batch;
        pair.PumpUntil([&] { return received >= expected; });
    }
    state.SetItemsProcessed(expected);
}
BENCHMARK(ViewStream)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// One move's hand-over: the master hands the view to the other member, which streams its first
// state back once it hears it owns the view; then the view goes back to the master.
void ViewHandOver(benchmark::State& state) {
    Pair pair(false);
    long back = 0;
    auto stream = pair.b.ViewOwnerChanged.Add([&](std::int32_t view, std::int32_t, std::int32_t) {
        if (pair.b.IsViewMine(view)) pair.b.SendViewState(view, Value(1));
    });
    auto home = pair.a.ViewStateReceived.Add([&](std::int32_t, std::int32_t, const Value&) { ++back; });
    for (auto _ : state) {
        const long want = back + 1;
        pair.a.TransferViewOwnership(1, 2);
        pair.PumpUntil([&] { return back >= want; });
        pair.b.TransferViewOwnership(1, 1);
        pair.PumpUntil([&] { return pair.a.IsViewMine(1); });
    }
}
BENCHMARK(ViewHandOver)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Connect, join and leave of one more client into a room: where authentication costs (the
// platform's answer is remembered, so this is the cost of a returning player).
void JoinAndLeave(benchmark::State& state) {
    Pair pair(state.range(0) != 0);
    for (auto _ : state) {
        Client c;
        c.SetLogSink([](LogLevel, std::string_view) {});
        c.SetAppId("bench");
        c.SetMasterServerAddress(pair.server->Address());
        c.SetUserId(pair.a.UserId());
        if (pair.platform) c.SetSessionId(pair.sessionA);
        c.ConnectToMasterServer();
        pair.PumpUntil([&] {
            c.Service();
            return c.State() == ClientState::ConnectedToMasterServer || c.State() == ClientState::Disconnected;
        });
        if (c.State() == ClientState::Disconnected) throw std::runtime_error("join refused");
        c.JoinOrCreateRoom("bench-join", {});
        pair.PumpUntil([&] {
            c.Service();
            return c.InRoom();
        });
        c.Disconnect();
    }
}
BENCHMARK(JoinAndLeave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A bare connection for the abuse: it says hello, joins, and then reads only when asked.
class Raw {
public:
    Raw(std::uint16_t port, int receiveBuffer = 0) : _socket(_io) {
        _socket.open(asio::ip::tcp::v4());
        if (receiveBuffer > 0) _socket.set_option(asio::socket_base::receive_buffer_size(receiveBuffer));
        _socket.connect({asio::ip::make_address("127.0.0.1"), port});
    }
    void Send(const std::vector<std::uint8_t>& bytes) {
        asio::error_code ec;
        asio::write(_socket, asio::buffer(bytes), ec);
    }
    void Join(const std::string& user, const std::string& room) {
        Send(EncodeFrame(Message{
            Op::Hello,
            {{Key::Version, Value(ProtocolVersion)}, {Key::AppId, Value("bench")}, {Key::UserId, Value(user)}}}));
        Send(EncodeFrame(Message{Op::JoinOrCreate, {{Key::RoomName, Value(room)}}}));
        Message m;
        std::string error;
        while (true) {
            const auto r = _reader.Next(m, error);
            if (r == FrameReader::Result::Frame && m.op == Op::RoomJoined) return;
            if (r == FrameReader::Result::Frame) continue;
            std::uint8_t buffer[4096];
            asio::error_code ec;
            const std::size_t n = _socket.read_some(asio::buffer(buffer), ec);
            if (ec) throw std::runtime_error("join failed");
            _reader.Append(buffer, n);
        }
    }
    // Until the server closes it.
    void Drain() {
        std::uint8_t buffer[65536];
        asio::error_code ec;
        while (!ec) _socket.read_some(asio::buffer(buffer), ec);
    }

private:
    asio::io_context _io;
    asio::ip::tcp::socket _socket;
    FrameReader _reader{64 * 1024 * 1024};
};

double StatusMiB(pid_t pid, const char* key) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stod(line.substr(std::strlen(key))) / 1024.0;
    return -1;
}

// The room server alone in a forked process with its default budgets; the abuse comes from
// here: five frames of 1 MiB of nulls, 80 MiB of cached events, eight non-reading receivers
// under a flood, a hundred drippers. Counters: the server's resident size (peak and now, MiB)
// after each, and a calm room's round-trip median (us) before and after all of it.
void ServerMemoryUnderAbuse(benchmark::State& state) {
    for (auto _ : state) {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0) throw std::runtime_error("pipe");
        const pid_t child = ::fork();
        if (child == 0) {
            ServerOptions options;
            options.log = [](LogLevel, std::string_view) {};
            Server server(options);
            server.Start();
            const std::uint16_t port = server.Port();
            if (::write(pipeFds[1], &port, sizeof port) != sizeof port) ::_exit(1);
            for (;;) ::pause();
        }
        std::uint16_t port = 0;
        if (::read(pipeFds[0], &port, sizeof port) != sizeof port) throw std::runtime_error("no port");
        const std::string address = "127.0.0.1:" + std::to_string(port);

        std::vector<std::unique_ptr<Client>> clients;
        auto pumpUntil = [&](auto done) {
            for (long i = 0; !done(); ++i) {
                for (auto& c : clients) c->Service();
                if (i > 100'000'000) throw std::runtime_error("stalled");
            }
        };
        auto joined = [&](const std::string& user, const std::string& room) -> Client& {
            auto c = std::make_unique<Client>();
            c->SetLogSink([](LogLevel, std::string_view) {});
            c->SetAppId("bench");
            c->SetUserId(user);
            c->SetMasterServerAddress(address);
            c->ConnectToMasterServer();
            Client& ref = *c;
            clients.push_back(std::move(c));
            pumpUntil([&] { return ref.State() == ClientState::ConnectedToMasterServer; });
            ref.JoinOrCreateRoom(room, {});
            pumpUntil([&] { return ref.InRoom(); });
            return ref;
        };
        Client& calmA = joined("calm-a", "calm");
        Client& calmB = joined("calm-b", "calm");
        pumpUntil([&] { return calmA.CurrentRoom()->ActivePlayerCount() == 2; });
        long back = 0;
        auto echo = calmB.EventReceived.Add([&](const EventData& e) {
            if (e.code == 1) calmB.RaiseEvent(2, Value(0));
        });
        auto home = calmA.EventReceived.Add([&](const EventData& e) { back += e.code == 2; });
        auto rttMedian = [&] {
            std::vector<double> samples;
            for (int i = 0; i < 300; ++i) {
                const long want = back + 1;
                const auto start = std::chrono::steady_clock::now();
                calmA.RaiseEvent(1, Value(0));
                pumpUntil([&] { return back >= want; });
                samples.push_back(
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
            }
            std::sort(samples.begin(), samples.end());
            return samples[samples.size() / 2];
        };
        auto marker = [&](Client& c) {
            long seen = 0;
            auto sub = c.EventReceived.Add([&](const EventData& e) { seen += e.code == 99; });
            RaiseOptions all;
            all.receivers = Receivers::All;
            c.RaiseEvent(99, Value(0), all);
            pumpUntil([&] { return seen > 0; });
        };
        auto record = [&](const char* stage) {
            state.counters[std::string(stage) + "_peak_MiB"] = StatusMiB(child, "VmHWM:");
            state.counters[std::string(stage) + "_rss_MiB"] = StatusMiB(child, "VmRSS:");
        };
        state.counters["calm_rtt_before_us"] = rttMedian();
        record("start");

        for (int i = 0; i < 5; ++i) {
            Raw raw(port);
            raw.Join("nulls-" + std::to_string(i), "nulls");
            const std::uint32_t count = (1u << 20) - 16;
            std::vector<std::uint8_t> frame;
            AppendFrame(Message{Op::RaiseEvent, {{Key::EventCode, Value(std::uint8_t{1})}}}, frame);
            frame[5] = 2;
            frame.push_back(Key::Content);
            frame.push_back(static_cast<std::uint8_t>(ValueType::Array));
            for (int b = 0; b < 4; ++b) frame.push_back(static_cast<std::uint8_t>(count >> (8 * b)));
            frame.resize(frame.size() + count, 0);
            const auto length = static_cast<std::uint32_t>(frame.size() - FrameHeaderSize);
            std::memcpy(frame.data(), &length, sizeof length);
            raw.Send(frame);
            raw.Drain();
        }
        record("nulls");

        Client& hoarder = joined("hoarder", "hoard");
        RaiseOptions cached;
        cached.cache = true;
        for (int i = 0; i < 1280; ++i) {
            hoarder.RaiseEvent(1, Value(Bytes(64 * 1024, 7)), cached);
            if (i % 16 == 0) hoarder.Service();
        }
        marker(hoarder);
        record("cache80MiB");

        Client& flooder = joined("flooder", "flood");
        std::vector<std::unique_ptr<Raw>> sleepers;
        for (int i = 0; i < 8; ++i) {
            sleepers.push_back(std::make_unique<Raw>(port, 4096));
            sleepers.back()->Join("sleeper-" + std::to_string(i), "flood");
        }
        for (int i = 0; i < 512; ++i) {
            flooder.RaiseEvent(1, Value(Bytes(64 * 1024, 3)));
            flooder.Service();
        }
        marker(flooder);
        record("flood");
        sleepers.clear();

        std::vector<std::unique_ptr<Raw>> drippers;
        for (int i = 0; i < 100; ++i) {
            drippers.push_back(std::make_unique<Raw>(port));
            drippers.back()->Send({0x00, 0x00, 0x10, 0x00, static_cast<std::uint8_t>(Op::Hello)});
        }
        marker(calmA);
        record("drip100");
        state.counters["calm_rtt_after_us"] = rttMedian();
        drippers.clear();
        clients.clear();
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
    }
}
BENCHMARK(ServerMemoryUnderAbuse)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
