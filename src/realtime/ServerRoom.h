#pragma once

#include "realtime/EventData.h"
#include "realtime/Protocol.h"
#include "realtime/Room.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace realtime {

// A connection as a room sees it.
class RoomPeer {
public:
    virtual ~RoomPeer() = default;
    // `frame` is one whole frame; an unreliable one may be dropped when the peer lags.
    virtual void SendFrame(std::span<const std::uint8_t> frame, bool reliable) = 0;
};

// One room of the server: its actors, master client, properties and event cache. No I/O of its
// own: it writes frames to the peers of its active actors. Times are the server's lifetime clock.
class ServerRoom {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    struct JoinResult {
        ErrorCode error = ErrorCode::None;
        std::int32_t actorNumber = 0;
    };

    ServerRoom(std::string name, RoomOptions options, TimePoint now);

    const std::string& Name() const { return _name; }
    const RoomOptions& Options() const { return _options; }
    RoomInfo Info() const;

    // Join-or-create's join: a user who is inactive here gets its actor back.
    JoinResult Join(RoomPeer& peer, const std::string& userId, const std::string& nickName, bool created, TimePoint now);
    JoinResult Rejoin(RoomPeer& peer, const std::string& userId, const std::string& nickName, TimePoint now);
    // The connection the user's actor is active on; null when none.
    const RoomPeer* ActivePeerOf(const std::string& userId) const;
    // Leaves for good.
    void Leave(std::int32_t actorNumber, TimePoint now);
    // The actor's connection is gone: inactive for the player lifetime, or gone when that is 0.
    void Drop(std::int32_t actorNumber, TimePoint now);

    ErrorCode Raise(std::int32_t sender, std::uint8_t code, Value content, const RaiseOptions& options);
    ErrorCode SetProperties(std::int32_t sender, std::int32_t target, const Table& changes);

    // Removes actors whose lifetime ran out.
    void Expire(TimePoint now);
    // No active actor, the empty-room lifetime over and nobody left who could still rejoin.
    bool CanBeRemoved(TimePoint now) const;

private:
    struct Actor {
        Player player;
        RoomPeer* peer = nullptr;  // set while active
        TimePoint inactiveSince{};
    };
    struct CachedEvent {
        std::int32_t sender;
        std::vector<std::uint8_t> frame;
    };

    Actor* FindByUser(const std::string& userId);
    JoinResult Activate(Actor& actor, RoomPeer& peer, const std::string& nickName, bool created, TimePoint now);
    void SendJoined(const Actor& actor, bool created);
    void Broadcast(std::span<const std::uint8_t> frame, bool reliable, std::int32_t except = 0);
    void BroadcastLeave(std::int32_t actorNumber, bool inactive);
    void Remove(std::int32_t actorNumber, TimePoint now);
    void AfterDeparture(std::int32_t actorNumber, TimePoint now);

    std::string _name;
    RoomOptions _options;
    Table _properties;
    std::map<std::int32_t, Actor> _actors;
    std::int32_t _nextActor = 1;
    std::int32_t _master = 0;
    std::vector<CachedEvent> _cache;
    TimePoint _emptySince;
};

}  // namespace realtime
