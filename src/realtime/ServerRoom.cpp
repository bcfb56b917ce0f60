/*
 * Keeps one room's players, properties, view owners and cached events, and turns each accepted
 * change into frames sent through the players' peers. A player holds a seat under an actor number,
 * and a seat without a peer is an inactive player who may return. Joins end in Activate and
 * departures end in AfterDeparture, which together keep _master at a connected actor, or at 0 when
 * nobody is connected. Time comes in as an argument, so the caller must call Expire and
 * CanBeRemoved for lifetimes to take effect.
 */
#include "realtime/ServerRoom.h"

#include <algorithm>

namespace realtime {

ServerRoom::ServerRoom(std::string name, RoomOptions options, TimePoint now, RoomBudgets budgets)
    : _name(std::move(name)), _options(options), _budgets(budgets), _emptySince(now) {
    // Both counters start at the encoded size of the empty table, not at 0, so that SetProperties
    // can subtract the old size without going below zero.
    _roomOwnBytes = _propertyBytes = EncodedSize(_properties);
}

RoomInfo ServerRoom::Info() const {
    RoomInfo info;
    info.name = _name;
    info.maxPlayers = _options.maxPlayers;
    info.isOpen = _options.isOpen;
    // Counts connected players, while Join counts seats. With maxPlayers 4, three connected and
    // one inactive, this reports 3 but a new user still gets RoomFull.
    for (const auto& [_, a] : _actors) info.playerCount += a.peer ? 1 : 0;
    return info;
}

ServerRoom::Actor* ServerRoom::FindByUser(const std::string& userId) {
    for (auto& [_, a] : _actors)
        if (a.player.userId == userId) return &a;
    return nullptr;
}

// Null means either that the user has no seat or that the seat is inactive.
const RoomPeer* ServerRoom::ActivePeerOf(const std::string& userId) const {
    for (const auto& [_, a] : _actors)
        if (a.player.userId == userId) return a.peer;
    return nullptr;
}

ServerRoom::JoinResult ServerRoom::Join(RoomPeer& peer, const std::string& userId, const std::string& nickName,
                                        bool created, TimePoint now) {
    // A user who already has a seat skips the closed and full checks below, and gets back the same
    // actor number and properties.
    if (Actor* known = FindByUser(userId)) {
        if (known->peer) return {ErrorCode::UserAlreadyInRoom, 0};
        return Activate(*known, peer, nickName, created, now);
    }
    // A room created closed still takes its creator.
    if (!_options.isOpen && !created) return {ErrorCode::RoomClosed, 0};
    // Inactive players keep their seats so that they can come back.
    if (_options.maxPlayers > 0 && _actors.size() >= _options.maxPlayers) return {ErrorCode::RoomFull, 0};
    // The counter moves on with every new seat, so a number freed by a leaver is not handed to
    // someone else. It must never yield 0, which stands for no master.
    const std::int32_t number = _nextActor++;
    Actor& actor = _actors[number];
    actor.player.actorNumber = number;
    actor.player.userId = userId;
    return Activate(actor, peer, nickName, created, now);
}

// Unlike Join, this never makes a seat: once the player has been removed, the answer is
// PlayerNotFound.
ServerRoom::JoinResult ServerRoom::Rejoin(RoomPeer& peer, const std::string& userId, const std::string& nickName,
                                          TimePoint now) {
    Actor* known = FindByUser(userId);
    if (!known) return {ErrorCode::PlayerNotFound, 0};
    if (known->peer) return {ErrorCode::UserAlreadyInRoom, 0};
    return Activate(*known, peer, nickName, false, now);
}

ServerRoom::JoinResult ServerRoom::Activate(Actor& actor, RoomPeer& peer, const std::string& nickName, bool created,
                                            TimePoint) {
    // The room borrows the peer. Leave or Drop must be called before the peer is destroyed, or
    // later broadcasts use a dangling pointer.
    actor.peer = &peer;
    actor.player.isInactive = false;
    actor.player.nickName = nickName;
    const std::int32_t number = actor.player.actorNumber;
    // The first to connect to a room without a master takes the role, whatever the number: if 1
    // and 2 are both inactive and 2 returns first, 2 is master and stays so when 1 returns.
    if (_master == 0) _master = number;
    // Needs the peer and master set above. It also goes before the join broadcast, which leaves
    // the newcomer out because this frame already lists them.
    SendJoined(actor, created);

    Message joined{Op::Event, {}};
    joined.params[Key::EventCode] = EventCode::Join;
    joined.params[Key::Sender] = number;
    joined.params[Key::Parameters] =
        ByteTable{{EventParam::ActorNumber, number}, {EventParam::Player, PlayerToValue(actor.player)}};
    Broadcast(EncodeFrame(joined), true, number);
    return {ErrorCode::None, number};
}

void ServerRoom::SendJoined(const Actor& actor, bool created) {
    Message m{Op::RoomJoined, {}};
    m.params[Key::RoomName] = _name;
    m.params[Key::ActorNumber] = actor.player.actorNumber;
    m.params[Key::MasterActor] = _master;
    m.params[Key::Created] = created;
    m.params[Key::Properties] = _properties;
    WriteOptions(_options, m.params);
    Array players;
    for (const auto& [_, a] : _actors) players.push_back(PlayerToValue(a.player));
    m.params[Key::Players] = std::move(players);
    if (!_viewOwners.empty()) {
        IntArray views;
        // Flat pairs of view and owner: view 7 owned by 2 and view 9 owned by 3 give 7, 2, 9, 3.
        // Views not listed belong to the master.
        for (const auto& [view, owner] : _viewOwners) {
            views.push_back(view);
            views.push_back(owner);
        }
        m.params[Key::Views] = std::move(views);
    }
    actor.peer->SendFrame(EncodeFrame(m), true);
    // Replayed after the room state, in the order raised, and reliably even if the event first
    // went out unreliably.
    for (const auto& cached : _cache) actor.peer->SendFrame(cached.frame, true);
}

// SendFrame must not remove an actor from within this loop, as erasing the current entry would
// invalidate the iterator.
void ServerRoom::Broadcast(std::span<const std::uint8_t> frame, bool reliable, std::int32_t except) {
    for (auto& [number, a] : _actors)
        if (a.peer && number != except) a.peer->SendFrame(frame, reliable);
}

void ServerRoom::BroadcastLeave(std::int32_t actorNumber, bool inactive) {
    Message left{Op::Event, {}};
    left.params[Key::EventCode] = EventCode::Leave;
    left.params[Key::Sender] = actorNumber;
    left.params[Key::Parameters] = ByteTable{{EventParam::ActorNumber, actorNumber}, {EventParam::Inactive, inactive}};
    Broadcast(EncodeFrame(left), true, actorNumber);
}

// Gives up the seat at once, whatever playerTtl says. The check matters because Remove announces a
// departure even for an unknown number.
void ServerRoom::Leave(std::int32_t actorNumber, TimePoint now) {
    if (_actors.count(actorNumber)) Remove(actorNumber, now);
}

// For a lost connection. With a playerTtl other than 0 the seat, properties and view ownership are
// kept; a second call finds no peer and does nothing.
void ServerRoom::Drop(std::int32_t actorNumber, TimePoint now) {
    auto it = _actors.find(actorNumber);
    if (it == _actors.end() || !it->second.peer) return;
    if (_options.playerTtl == 0) {
        Remove(actorNumber, now);
        return;
    }
    // Cleared before the calls below, so that AfterDeparture cannot choose this actor as master
    // again.
    it->second.peer = nullptr;
    it->second.player.isInactive = true;
    it->second.inactiveSince = now;
    BroadcastLeave(actorNumber, true);
    AfterDeparture(actorNumber, now);
}

void ServerRoom::Remove(std::int32_t actorNumber, TimePoint now) {
    if (auto it = _actors.find(actorNumber); it != _actors.end()) {
        _propertyBytes -= it->second.propertyBytes;
        _actors.erase(it);
    }
    // Its views go back to the master; every client does the same on the leave event.
    std::erase_if(_viewOwners, [&](const auto& entry) { return entry.second == actorNumber; });
    if (_options.cleanupCacheOnLeave)
        std::erase_if(_cache, [&](const CachedEvent& e) {
            if (e.sender != actorNumber) return false;
            // The amount must equal the cost Raise added for the event, or the cache budget
            // drifts.
            _cacheBytes -= CacheCost(e);
            return true;
        });
    BroadcastLeave(actorNumber, false);
    AfterDeparture(actorNumber, now);
}

// Expects the actor to be erased or without a peer already. If master 1 goes while 2 is inactive
// and 3 and 5 are connected, 3 takes over.
void ServerRoom::AfterDeparture(std::int32_t actorNumber, TimePoint now) {
    // Also returns when an inactive player expires in an empty room, so _emptySince keeps the time
    // the last connected player went.
    if (_master != actorNumber) return;
    _master = 0;
    for (const auto& [number, a] : _actors) {
        if (a.peer) {
            _master = number;  // the map is ordered: the lowest active actor
            break;
        }
    }
    if (_master == 0) {
        _emptySince = now;
        return;
    }
    Message m{Op::MasterChanged, {}};
    m.params[Key::MasterActor] = _master;
    Broadcast(EncodeFrame(m), true);
}

ErrorCode ServerRoom::Raise(std::int32_t sender, std::uint8_t code, Value content, const RaiseOptions& options) {
    if (code == EventCode::Join || code == EventCode::Leave) return ErrorCode::ReservedEventCode;
    Message m{Op::Event, {}};
    m.params[Key::EventCode] = code;
    m.params[Key::Sender] = sender;
    m.params[Key::Parameters] = ByteTable{{EventParam::Content, std::move(content)}};
    auto frame = EncodeFrame(m);
    const std::size_t cost = sizeof(CachedEvent) + frame.size();
    // Checked before anything is sent, so a refused event reaches nobody. A budget of 0 means no
    // limit.
    if (options.cache && _budgets.maxCachedBytes > 0 && _cacheBytes + cost > _budgets.maxCachedBytes)
        return ErrorCode::OverBudget;
    switch (options.receivers) {
        case Receivers::Others:
            Broadcast(frame, options.reliable, sender);
            break;
        case Receivers::All:
            Broadcast(frame, options.reliable);
            break;
        case Receivers::MasterClient: {
            auto it = _actors.find(_master);
            // A master who raises such an event receives it too.
            if (it != _actors.end() && it->second.peer) it->second.peer->SendFrame(frame, options.reliable);
            break;
        }
    }
    if (options.cache) {
        _cacheBytes += cost;
        // Moves the frame away, so this has to follow the sends.
        _cache.push_back({sender, std::move(frame)});
    }
    return ErrorCode::None;
}

ErrorCode ServerRoom::SetProperties(std::int32_t sender, std::int32_t target, const Table& changes) {
    Actor* actor = nullptr;
    if (target != RoomTarget) {
        // Only one's own player record: nobody rewrites another player's state.
        if (target != sender) return ErrorCode::NotAllowed;
        auto it = _actors.find(target);
        if (it == _actors.end()) return ErrorCode::PlayerNotFound;
        actor = &it->second;
    }
    Table& properties = actor ? actor->player.properties : _properties;
    const std::size_t before = actor ? actor->propertyBytes : _roomOwnBytes;
    // Merged into a copy first: a change over budget leaves nothing half applied.
    Table merged = properties;
    MergeProperties(merged, changes);
    const std::size_t after = EncodedSize(merged);
    // The total already contains the old size, so the subtraction cannot wrap: 1000 in total with
    // a record growing from 200 to 260 gives 1060.
    const std::size_t total = _propertyBytes - before + after;
    // A change that does not grow the record skips the limits, so properties can still be reduced
    // when the budget is used up.
    if (after > before) {
        if (actor && _budgets.maxActorPropertyBytes > 0 && after > _budgets.maxActorPropertyBytes)
            return ErrorCode::OverBudget;
        if (_budgets.maxRoomPropertyBytes > 0 && total > _budgets.maxRoomPropertyBytes) return ErrorCode::OverBudget;
    }
    properties = std::move(merged);
    (actor ? actor->propertyBytes : _roomOwnBytes) = after;
    _propertyBytes = total;
    // Back to the sender too: every copy then applies the updates in the server's order.
    Message m{Op::PropertiesChanged, {}};
    m.params[Key::Target] = target;
    m.params[Key::Sender] = sender;
    m.params[Key::Properties] = changes;
    Broadcast(EncodeFrame(m), true);
    return ErrorCode::None;
}

// A view without an entry follows the master role, so a change of master needs no update here.
std::int32_t ServerRoom::ViewOwner(std::int32_t viewId) const {
    auto it = _viewOwners.find(viewId);
    return it == _viewOwners.end() ? _master : it->second;
}

ErrorCode ServerRoom::TransferView(std::int32_t sender, std::int32_t viewId, std::int32_t newOwner) {
    if (sender != ViewOwner(viewId) && sender != _master) return ErrorCode::NotAllowed;
    if (!_actors.count(newOwner)) return ErrorCode::PlayerNotFound;
    // The limit applies to new entries: with 1024 of 1024 used, a view already listed can still
    // change hands.
    if (_budgets.maxViews > 0 && !_viewOwners.count(viewId) && _viewOwners.size() >= _budgets.maxViews)
        return ErrorCode::OverBudget;
    _viewOwners[viewId] = newOwner;
    Message m{Op::ViewOwnerChanged, {}};
    m.params[Key::ViewId] = viewId;
    m.params[Key::Owner] = newOwner;
    m.params[Key::Sender] = sender;
    Broadcast(EncodeFrame(m), true);
    return ErrorCode::None;
}

// False means the sender does not own the view and nothing was sent. States are not cached, so
// newcomers do not get earlier ones.
bool ServerRoom::SyncView(std::int32_t sender, std::int32_t viewId, Value state, bool reliable) {
    if (sender != ViewOwner(viewId)) return false;
    Message m{Op::ViewSynced, {}};
    m.params[Key::ViewId] = viewId;
    m.params[Key::Sender] = sender;
    m.params[Key::Content] = std::move(state);
    Broadcast(EncodeFrame(m), reliable, sender);
    return true;
}

void ServerRoom::Expire(TimePoint now) {
    if (_options.playerTtl < 0) return;
    const auto ttl = std::chrono::milliseconds(_options.playerTtl);
    // Collected first because Remove erases from the map being walked.
    std::vector<std::int32_t> expired;
    for (const auto& [number, a] : _actors)
        if (!a.peer && now - a.inactiveSince >= ttl) expired.push_back(number);
    for (auto number : expired) Remove(number, now);
}

// With emptyRoomTtl 0 a new room qualifies until its first join, so the creator must join before
// this is asked. With playerTtl 60000 and emptyRoomTtl 10000, a room whose last player dropped is
// held until Expire removes that player at 60 seconds.
bool ServerRoom::CanBeRemoved(TimePoint now) const {
    if (_master != 0) return false;
    if (now - _emptySince < std::chrono::milliseconds(std::max(0, _options.emptyRoomTtl))) return false;
    // Players kept for the room's whole life do not hold it open.
    return _actors.empty() || _options.playerTtl < 0;
}

}  // namespace realtime
