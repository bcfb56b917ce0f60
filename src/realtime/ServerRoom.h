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

struct RoomBudgets {
    std::size_t maxRoomPropertyBytes = 0;   // room and players' properties together; 0: no limit
    std::size_t maxActorPropertyBytes = 0;  // one player's
    std::size_t maxCachedBytes = 0;         // cached events
    std::size_t maxViews = 0;               // views handed to a member; 0: no limit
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

    ServerRoom(std::string name, RoomOptions options, TimePoint now, RoomBudgets budgets = {});

    const std::string& Name() const { return _name; }
    const RoomOptions& Options() const { return _options; }
    RoomInfo Info() const;

    // Join-or-create's join: a user who is inactive here gets its actor back.
    JoinResult Join(RoomPeer& peer, const std::string& userId, const std::string& nickName, bool created,
                    TimePoint now);
    JoinResult Rejoin(RoomPeer& peer, const std::string& userId, const std::string& nickName, TimePoint now);
    // The connection the user's actor is active on; null when none.
    const RoomPeer* ActivePeerOf(const std::string& userId) const;
    // Leaves for good.
    void Leave(std::int32_t actorNumber, TimePoint now);
    // The actor's connection is gone: inactive for the player lifetime, or gone when that is 0.
    void Drop(std::int32_t actorNumber, TimePoint now);

    // OverBudget: a cached event over the cache budget; it is neither sent nor cached.
    ErrorCode Raise(std::int32_t sender, std::uint8_t code, Value content, const RaiseOptions& options);
    // OverBudget: the changes would take the properties over a budget; nothing changes.
    ErrorCode SetProperties(std::int32_t sender, std::int32_t target, const Table& changes);

    // Networked views (see Protocol.h). NotAllowed: the sender is neither the view's owner nor
    // the master; PlayerNotFound: the new owner is no member; OverBudget: too many views handed
    // out. Every member, the sender included, hears of an accepted hand-over.
    ErrorCode TransferView(std::int32_t sender, std::int32_t viewId, std::int32_t newOwner);
    // False, sending nothing, when the sender does not own the view: a former owner's states
    // still on their way after a hand-over are dropped here, not delivered late.
    bool SyncView(std::int32_t sender, std::int32_t viewId, Value state, bool reliable);
    std::int32_t ViewOwner(std::int32_t viewId) const;
    std::int32_t Master() const { return _master; }

    std::size_t CachedBytes() const { return _cacheBytes; }
    // Encoded size of the room's properties and of its players'.
    std::size_t PropertyBytes() const { return _propertyBytes; }

    // Removes actors whose lifetime ran out.
    void Expire(TimePoint now);
    // No active actor, the empty-room lifetime over and nobody left who could still rejoin.
    bool CanBeRemoved(TimePoint now) const;

private:
    struct Actor {
        Player player;
        std::size_t propertyBytes = 0;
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
    static std::size_t CacheCost(const CachedEvent& e) { return sizeof(CachedEvent) + e.frame.size(); }

    std::string _name;
    RoomOptions _options;
    Table _properties;
    std::map<std::int32_t, Actor> _actors;
    std::int32_t _nextActor = 1;
    std::int32_t _master = 0;
    std::vector<CachedEvent> _cache;
    std::map<std::int32_t, std::int32_t> _viewOwners;  // views handed to an actor
    RoomBudgets _budgets;
    std::size_t _cacheBytes = 0;
    std::size_t _propertyBytes = 0;
    std::size_t _roomOwnBytes = 0;
    TimePoint _emptySince;
};

}  // namespace realtime
