// The platform peer's HTTP servers under load: keep-alive latency of one client, the latency of 64
// concurrent keep-alive clients, slow clients next to a polling one, and the memory left behind by
// large request bodies.
#include "sandbox/PlatformServer.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// One peer for the whole run, on port 0 in a folder of its own.
sandbox::PlatformServer& Peer() {
    static std::unique_ptr<sandbox::PlatformServer> peer = [] {
        const auto folder = std::filesystem::temp_directory_path() / ("velmora-bench-peer-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        sandbox::PlatformOptions options;
        options.dataDir = folder;
        options.ports = {0, 0, 0, 0, 0};
        if (const char* workers = getenv("PEER_WORKERS")) {
            options.http.maxWorkers = std::stoul(workers);  // to compare with a fixed pool of a few
        }
        auto server = std::make_unique<sandbox::PlatformServer>(std::move(options));
        server->Start();
        server->Route(sandbox::kGamesService, "Echo", [](const sandbox::Call& call) {
            return sandbox::Reply{200, call.body};
        });
        return server;
    }();
    return *peer;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void Report(benchmark::State& state, std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    if (!samples.empty()) {
        state.counters["median_ms"] = samples[samples.size() / 2];
        state.counters["p99_ms"] = samples[std::min(samples.size() - 1, samples.size() * 99 / 100)];
        state.counters["max_ms"] = samples.back();
    }
}

std::unique_ptr<httplib::SSLClient> GamesClient() {
    auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", Peer().Ports().games);
    client->enable_server_certificate_verification(false);
    client->set_keep_alive(true);
    // As the client's transfer library does by default: its header and body go out as two writes.
    client->set_tcp_nodelay(true);
    return client;
}

const std::string kPoll = R"({"IsIPhone":false,"IsNativeMobile":true,"IsWeb":false,"IsWebMobile":false,"Data":{}})";

// One client, one kept-alive TLS connection, small requests one after another.
void KeepAliveRequest(benchmark::State& state) {
    auto client = GamesClient();
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto result = client->Post("/GamesServices.svc/Echo", kPoll, "application/json");
        samples.push_back(Ms(Clock::now() - start));
        if (!result || result->status != 200) {
            state.SkipWithError("request failed");
            break;
        }
    }
    Report(state, std::move(samples));
}
BENCHMARK(KeepAliveRequest)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Many clients at once, each on its own kept-alive connection, pausing between requests as a
// polling client does (so each connection stays open, idle in between).
void ConcurrentKeepAliveClients(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    constexpr int kRequests = 30;
    std::vector<double> samples;
    std::vector<double> firsts;  // with the connection's TLS handshake
    std::vector<double> kept;    // on the open connection
    std::mutex mutex;
    for (auto _ : state) {
        std::vector<std::thread> threads;
        for (int c = 0; c < clients; ++c) {
            threads.emplace_back([&] {
                auto client = GamesClient();
                std::vector<double> mine;
                for (int i = 0; i < kRequests; ++i) {
                    const auto start = Clock::now();
                    auto result = client->Post("/GamesServices.svc/Echo", kPoll, "application/json");
                    mine.push_back(result && result->status == 200 ? Ms(Clock::now() - start) : 1e9);
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                std::lock_guard lock(mutex);
                samples.insert(samples.end(), mine.begin(), mine.end());
                firsts.push_back(mine.front());
                kept.insert(kept.end(), mine.begin() + 1, mine.end());
            });
        }
        for (auto& thread : threads) {
            thread.join();
        }
    }
    std::sort(firsts.begin(), firsts.end());
    state.counters["first_median_ms"] = firsts[firsts.size() / 2];
    state.counters["first_max_ms"] = firsts.back();
    std::sort(kept.begin(), kept.end());
    state.counters["kept_p99_ms"] = kept[kept.size() * 99 / 100];
    Report(state, std::move(samples));
}
BENCHMARK(ConcurrentKeepAliveClients)->Arg(64)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

int Connect(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    timeval patience{30, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof patience);
    connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    return fd;
}

// Four connections that send a byte of their request now and then, and a client polling beside them.
void PollBesideSlowClients(benchmark::State& state) {
    std::vector<int> slow;
    for (int i = 0; i < 4; ++i) {
        slow.push_back(Connect(Peer().Ports().games));
        send(slow.back(), "\x16", 1, MSG_NOSIGNAL);  // the start of a TLS handshake, and no more
    }
    auto client = GamesClient();
    std::vector<double> samples;
    for (auto _ : state) {
        const auto start = Clock::now();
        auto result = client->Post("/GamesServices.svc/Echo", kPoll, "application/json");
        samples.push_back(Ms(Clock::now() - start));
        if (!result) {
            state.SkipWithError("poll failed");
            break;
        }
    }
    for (int fd : slow) {
        close(fd);
    }
    Report(state, std::move(samples));
}
BENCHMARK(PollBesideSlowClients)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// Sends a request from one shared buffer and reads the answer into a small one, so that the client
// side adds next to nothing to the process's memory.
void RawPost(int port, const std::string& head, const std::string& body) {
    const int fd = Connect(port);
    send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    for (std::size_t sent = 0; sent < body.size();) {
        const ssize_t n = send(fd, body.data() + sent, body.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            break;  // refused: the server closed
        }
        sent += static_cast<std::size_t>(n);
    }
    char buffer[4096];
    while (recv(fd, buffer, sizeof buffer, 0) > 0) {}
    close(fd);
}

// Resident memory after waves of bodies just under the cap and of 50 MB ones, from many connections
// at once (each worker thread has heap of its own), against the memory before.
void LargeBodiesMemory(benchmark::State& state) {
    const int port = Peer().Ports().endpoints;
    const std::string nearCap(2 * 1024 * 1024 - 4096, 'x');
    const std::string huge(50 * 1024 * 1024, 'y');
    const auto head = [](std::size_t length) {
        return "POST /upload HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/octet-stream\r\n"
               "Connection: close\r\nContent-Length: " +
               std::to_string(length) + "\r\n\r\n";
    };
    RawPost(port, head(10), "0123456789");
    const long before = ResidentKiB();
    for (auto _ : state) {
        std::vector<std::thread> threads;
        for (int c = 0; c < 32; ++c) {
            threads.emplace_back([&] {
                for (int i = 0; i < 4; ++i) {
                    RawPost(port, head(nearCap.size()), nearCap);
                }
                RawPost(port, head(huge.size()), huge);
            });
        }
        for (auto& thread : threads) {
            thread.join();
        }
    }
    state.counters["before_MiB"] = static_cast<double>(before) / 1024;
    state.counters["after_MiB"] = static_cast<double>(ResidentKiB()) / 1024;
}
BENCHMARK(LargeBodiesMemory)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
