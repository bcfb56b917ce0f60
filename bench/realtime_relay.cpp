// Room relay on loopback: events per second from one client to another through the server, and
// the round trip of one event (A to B, B answers, back at A).
#include "realtime/Client.h"
#include "realtime/Server.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using namespace realtime;

struct Pair {
    Pair() {
        ServerOptions options;
        options.log = [](LogLevel, std::string_view) {};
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

    std::unique_ptr<Server> server;
    Client a;
    Client b;
};

void RelayThroughput(benchmark::State& state) {
    Pair pair;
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
BENCHMARK(RelayThroughput)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

void RoundTrip(benchmark::State& state) {
    Pair pair;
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
BENCHMARK(RoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
