/*
 * Looks up members and view owners in a room copy, and turns room options and players into
 * byte-keyed tables and back for the wire. The writing and reading halves share the same keys, so
 * a field added to one needs its counterpart in the other. Property updates are merged into an
 * existing table rather than replacing it.
 */
#include "realtime/Room.h"

namespace realtime {

const Player* Room::GetPlayer(std::int32_t actorNumber) const {
    auto it = players.find(actorNumber);
    return it == players.end() ? nullptr : &it->second;
}

std::int32_t Room::ViewOwner(std::int32_t viewId) const {
    auto it = viewOwners.find(viewId);
    // With master 1 and the single entry 7 to 3, view 7 belongs to actor 3 and view 8 to actor 1.
    return it == viewOwners.end() ? masterClientId : it->second;
}

int Room::ActivePlayerCount() const {
    int n = 0;
    for (const auto& [_, p] : players) n += p.isInactive ? 0 : 1;
    return n;
}

void WriteOptions(const RoomOptions& options, ByteTable& out) {
    out[Key::MaxPlayers] = options.maxPlayers;
    out[Key::PlayerTtl] = options.playerTtl;
    out[Key::EmptyRoomTtl] = options.emptyRoomTtl;
    out[Key::IsVisible] = options.isVisible;
    out[Key::IsOpen] = options.isOpen;
    out[Key::CleanupCache] = options.cleanupCacheOnLeave;
}

// A key the message lacks leaves the default of RoomOptions in place, because the present value is
// passed as the fallback.
RoomOptions ReadOptions(const Message& message) {
    RoomOptions o;
    if (const auto* v = message.Get<std::uint8_t>(Key::MaxPlayers)) o.maxPlayers = *v;
    o.playerTtl = message.Int(Key::PlayerTtl, o.playerTtl);
    o.emptyRoomTtl = message.Int(Key::EmptyRoomTtl, o.emptyRoomTtl);
    o.isVisible = message.Flag(Key::IsVisible, o.isVisible);
    o.isOpen = message.Flag(Key::IsOpen, o.isOpen);
    o.cleanupCacheOnLeave = message.Flag(Key::CleanupCache, o.cleanupCacheOnLeave);
    return o;
}

Value PlayerToValue(const Player& player) {
    ByteTable t;
    t[Key::ActorNumber] = player.actorNumber;
    t[Key::UserId] = player.userId;
    t[Key::NickName] = player.nickName;
    t[Key::Inactive] = player.isInactive;
    t[Key::Properties] = player.properties;
    return t;
}

std::optional<Player> PlayerFromValue(const Value& value) {
    const auto* t = value.TryGet<ByteTable>();
    if (!t) return std::nullopt;
    // The table is wrapped in a Message to use its typed getters; the op is not looked at here.
    Message m{Op::RoomJoined, *t};
    const auto* actor = m.Get<std::int32_t>(Key::ActorNumber);
    // Zero and below are refused, which includes the -1 of a default Player.
    if (!actor || *actor <= 0) return std::nullopt;
    // isLocal stays false: PlayerToValue does not write it.
    Player p;
    p.actorNumber = *actor;
    p.userId = m.Text(Key::UserId);
    p.nickName = m.Text(Key::NickName);
    p.isInactive = m.Flag(Key::Inactive);
    if (const auto* props = m.Get<Table>(Key::Properties)) p.properties = *props;
    return p;
}

void MergeProperties(Table& into, const Table& changes) {
    for (const auto& [key, value] : changes) {
        if (value.IsNull())
            into.erase(key);
        else
            into[key] = value;
    }
}

}  // namespace realtime
