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

    // Memory budgets. Each, when hit, ends that one connection or refuses that one request,
    // and is logged; other connections and rooms go on.
    //
    // Above this many queued bytes a receiver is too slow and is disconnected: a few frames of
    // the largest size, far more than a reading client ever lags.
    std::size_t maxQueuedBytes = 4 * 1024 * 1024;
    // Queued bytes of all receivers together: many non-reading clients must not add up to
    // the machine's memory. Over it, the receiver furthest behind is disconnected.
    std::size_t maxTotalQueuedBytes = 24 * 1024 * 1024;
    // Values in one frame, and their decoded memory: a frame's wire size does not bound what it
    // decodes into (a 1 MiB frame of nulls is a million values).
    std::size_t maxValuesPerFrame = 65536;
    std::size_t maxDecodedBytesPerFrame = 4 * 1024 * 1024;
    // A user id, nickname and room name go into every room-joined frame and player list: past
    // these lengths a few players would make a room nobody can join within the frame cap.
    std::size_t maxNameBytes = 256;
    // Encoded size of a room's properties with its players' properties, and of one player's.
    std::size_t maxRoomPropertyBytes = 512 * 1024;
    std::size_t maxActorPropertyBytes = 64 * 1024;
    // Cached events of one room, as sent to every newcomer.
    std::size_t maxCachedBytesPerRoom = 2 * 1024 * 1024;
    // Networked views one room may have handed to members (the rest belong to the master).
    std::size_t maxViewsPerRoom = 1024;
    // A frame once begun must be complete within this (lifetime clock): a client that drips
    // bytes holds no buffer for ever. 0: no limit.
    std::chrono::milliseconds frameTimeLimit{10000};
    // How long accepting pauses when the process is out of file descriptors.
    std::chrono::milliseconds acceptBackoff{100};

    // Authentication: the base URL of the platform peer's room endpoints ("http://IP:port/room";
    // "/authenticate" and "/admit" are appended). Empty: the server is open, and any client
    // may claim any user id.
    std::string authUrl;
    // An ask the peer does not answer within this (lifetime clock) is a refusal.
    std::chrono::milliseconds authTimeout{3000};
    // Lifetimes run on a clock that only AdvanceTime moves (tests); else on real time.
    bool manualLifetimeClock = false;
    LogSink log = LogToStderr;
};

struct ServerCore;

// What the server holds, by its own accounting.
struct ServerStats {
    std::size_t connections = 0;
    std::size_t rooms = 0;
    std::size_t queuedBytes = 0;    // written to no socket yet, all receivers
    std::size_t bufferedBytes = 0;  // read but not yet a whole frame, all connections
    std::size_t cachedBytes = 0;    // cached events, all rooms
    std::size_t propertyBytes = 0;  // encoded room and player properties, all rooms
    std::size_t acceptFailures = 0;
    std::size_t authCached = 0;  // confirmed sessions remembered
    // View states dropped for not coming from the view's owner (a hand-over overtaking them,
    // or a member streaming a view it does not own).
    std::size_t droppedViewStates = 0;
};

// The room server: name server and master in one, on a single thread of its own.
class Server {
public:
    explicit Server(ServerOptions options = {});
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Binds the port without serving yet, so that the address can be handed out first (to a
    // platform that names the room server in what it writes); Start serves it. Throws
    // std::system_error when it cannot bind.
    void Bind();
    // Before Start: the platform's room endpoints, when they are known only after Bind.
    void SetAuthUrl(std::string url);
    // Binds (unless bound) and starts the server thread; throws std::system_error when it cannot
    // bind and std::invalid_argument for an authUrl it cannot use.
    void Start();
    // Closes every connection and joins the thread. Safe to call twice.
    void Stop();

    std::uint16_t Port() const;
    bool Authenticating() const;
    ServerStats Stats() const;
    // "host:port" as bound.
    std::string Address() const;

    // Moves the lifetime clock (player and empty-room lifetimes, frame and authentication time
    // limits, accept back-off) forward; returns once whatever expired by then is gone. The seam
    // that lets a test expire a lifetime at once.
    void AdvanceTime(std::chrono::milliseconds by);
    // Closes every connection of that user id, as a lost connection would; returns how many.
    int DropUser(const std::string& userId);

private:
    std::unique_ptr<ServerCore> _impl;
};

}  // namespace realtime
