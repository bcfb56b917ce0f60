#pragma once

#include "realtime/LogSink.h"
#include "realtime/Protocol.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace realtime {

struct ServerOptions {
    std::string host = "127.0.0.1";
    std::uint16_t port = 0;  // 0: any free port
    std::size_t maxFrameSize = DefaultMaxFrameSize;
    // Accepted application ids; empty accepts any non-empty id.
    std::vector<std::string> applications;
    // What the name-server step answers for every region; empty: host:port as bound.
    std::string publicAddress;
    // A connection silent this long (real time) is closed; 0 never.
    std::chrono::milliseconds idleTimeout{30000};
    // Above this many queued bytes a receiver gets no unreliable events.
    std::size_t unreliableDropBytes = 256 * 1024;
    // Above this many queued bytes a receiver is too slow and is disconnected.
    std::size_t maxQueuedBytes = 64 * 1024 * 1024;
    // Lifetimes run on a clock that only AdvanceTime moves (tests); else on real time.
    bool manualLifetimeClock = false;
    LogSink log = LogToStderr;
};

struct ServerCore;

// The room server: name server and master in one, on a single thread of its own.
class Server {
public:
    explicit Server(ServerOptions options = {});
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds and starts the server thread; throws std::system_error when it cannot bind.
    void Start();
    // Closes every connection and joins the thread. Safe to call twice.
    void Stop();

    std::uint16_t Port() const;
    // "host:port" as bound.
    std::string Address() const;

    // Moves the lifetime clock (player and empty-room lifetimes) forward; returns once whatever
    // expired by then is gone. The seam that lets a test expire a lifetime at once.
    void AdvanceTime(std::chrono::milliseconds by);
    // Closes every connection of that user id, as a lost connection would; returns how many.
    int DropUser(const std::string& userId);

private:
    std::unique_ptr<ServerCore> _impl;
};

}  // namespace realtime
