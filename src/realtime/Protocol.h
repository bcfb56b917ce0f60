#pragma once

// The room protocol, spoken over one TCP connection per client.
//
// Frames: a 4-byte little-endian payload length, then the payload. A length of 0 or above the
// receiver's cap (default 1 MiB) ends the connection; the cap is read before any allocation.
// Payload: one operation byte (`Op`) followed by the body, a byte-keyed table of parameters
// (the `Key` constants) without its type tag.
//
// Values: a type tag byte (`ValueType`), then
//   null -; bool 1 byte (0 or 1); byte 1; int 4; long 8; float 4; double 8 (little-endian, IEEE);
//   text, bytes: u32 length + bytes; int and float arrays: u32 count + 4 bytes each;
//   array: u32 count + values; table: u32 count + (u32 key length + key + value) each;
//   byte table: u32 count + (key byte + value) each.
// Containers nest at most `MaxDepth` deep; duplicate table keys and trailing bytes are errors.
// Every count is checked against the bytes left before anything is reserved, so decoding any
// byte string either succeeds or fails with a reason, in bounded memory.
//
// Session: the client's first frame is `Hello` (protocol version, application id and version,
// user id, nickname, and the platform session id); the server answers `Welcome` or `Refused` and
// closes. A server that authenticates its users welcomes a user id only with a session the
// platform confirms is that user's, and seats a user in a room the platform named only when the
// platform admits it there (`NotAuthenticated`, `NotAdmitted`); an open server takes any user
// id, and makes an unguessable one for a hello without.
// Frames also fail for their decoded cost (`OverBudget`: too many values, too much memory) and
// for taking too long to arrive (`FrameTooSlow`). The same server is
// name server and master: `RegionMaster` answers with the master address for any region.
// A join or rejoin by a user whose actor is still active over another connection ends that one
// as a lost connection and goes on as a rejoin: clients give up on a silent server sooner than
// the server's idle time-out, and must not find themselves shut out of their room.
// Ordering: the server handles one connection's frames in the order they arrive and writes
// what they cause to every receiver's one queue in that order, so one sender's property updates,
// events and view states reach every member in the order sent (an unreliable one may be left
// out for a lagging receiver, never reordered).
// Requests that fail but leave the connection usable get `Refused` with the request's `Op` in
// `Key::Request`; a frame that breaks the protocol gets `Error` and the connection is closed.

#include "realtime/Value.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace realtime {

inline constexpr std::int32_t ProtocolVersion = 1;
inline constexpr std::size_t DefaultMaxFrameSize = 1u << 20;
inline constexpr int MaxDepth = 32;
inline constexpr std::size_t FrameHeaderSize = 4;

enum class Op : std::uint8_t {
    // client to server
    Hello = 1,
    RegionMaster = 2,
    JoinLobby = 3,
    JoinOrCreate = 4,
    Rejoin = 5,
    Leave = 6,
    RaiseEvent = 7,
    SetProperties = 8,
    Ping = 9,
    TransferView = 10,  // Key::ViewId, Key::Owner: hand a networked view to a member
    SyncView = 11,      // Key::ViewId, Key::Content (+ Key::Reliable): the owner's state of a view
    // server to client
    Welcome = 64,
    Refused = 65,
    RegionMasterAddress = 66,
    LobbyJoined = 67,
    RoomJoined = 68,
    Event = 69,
    PropertiesChanged = 70,
    MasterChanged = 71,
    RoomLeft = 72,
    Pong = 73,
    Error = 74,
    ViewOwnerChanged = 75,  // Key::ViewId, Key::Owner, Key::Sender (who asked)
    ViewSynced = 76,        // Key::ViewId, Key::Sender, Key::Content
};

const char* ToString(Op op);

enum class ErrorCode : std::int32_t {
    None = 0,
    ProtocolVersion = 1,
    BadFrame = 2,
    FrameTooLarge = 3,
    BadRequest = 4,
    UnknownApplication = 5,
    NotAllowed = 6,
    ReservedEventCode = 7,
    SlowConsumer = 8,
    Kicked = 9,
    NotAuthenticated = 10,
    OverBudget = 11,
    FrameTooSlow = 12,
    RoomFull = 20,
    RoomClosed = 21,
    RoomNotFound = 22,
    UserAlreadyInRoom = 23,
    NotInRoom = 24,
    PlayerNotFound = 25,
    AlreadyInRoom = 26,
    NotAdmitted = 27,
};

const char* ToString(ErrorCode code);

// Event codes the server raises itself; clients may not raise them.
namespace EventCode {
inline constexpr std::uint8_t Join = 255;
inline constexpr std::uint8_t Leave = 254;
}  // namespace EventCode

// Parameters of a delivered event.
namespace EventParam {
inline constexpr std::uint8_t Content = 245;
inline constexpr std::uint8_t Player = 249;       // join: the player record (see Key::Actor...)
inline constexpr std::uint8_t Inactive = 250;     // leave: true when the player may still rejoin
inline constexpr std::uint8_t ActorNumber = 254;  // join and leave: the actor concerned
}  // namespace EventParam

// Parameter keys of the operations.
namespace Key {
inline constexpr std::uint8_t Version = 1;
inline constexpr std::uint8_t AppId = 2;
inline constexpr std::uint8_t AppVersion = 3;
inline constexpr std::uint8_t UserId = 4;
inline constexpr std::uint8_t NickName = 5;
inline constexpr std::uint8_t SessionId = 6;  // hello: the platform session that vouches for the user id
inline constexpr std::uint8_t Code = 10;
inline constexpr std::uint8_t Message = 11;
inline constexpr std::uint8_t Request = 12;
inline constexpr std::uint8_t Region = 13;
inline constexpr std::uint8_t Address = 14;
inline constexpr std::uint8_t Lobby = 15;
inline constexpr std::uint8_t Rooms = 16;
inline constexpr std::uint8_t RoomName = 20;
inline constexpr std::uint8_t MaxPlayers = 21;
inline constexpr std::uint8_t PlayerTtl = 22;
inline constexpr std::uint8_t EmptyRoomTtl = 23;
inline constexpr std::uint8_t IsVisible = 24;
inline constexpr std::uint8_t IsOpen = 25;
inline constexpr std::uint8_t CleanupCache = 26;
inline constexpr std::uint8_t PlayerCount = 27;
inline constexpr std::uint8_t Created = 28;
inline constexpr std::uint8_t Properties = 30;
inline constexpr std::uint8_t ActorNumber = 31;
inline constexpr std::uint8_t MasterActor = 32;
inline constexpr std::uint8_t Players = 33;
inline constexpr std::uint8_t Inactive = 34;
inline constexpr std::uint8_t EventCode = 40;
inline constexpr std::uint8_t Content = 41;
inline constexpr std::uint8_t Receivers = 42;
inline constexpr std::uint8_t Reliable = 43;
inline constexpr std::uint8_t Cache = 44;
inline constexpr std::uint8_t Sender = 45;
inline constexpr std::uint8_t Parameters = 46;
inline constexpr std::uint8_t Target = 47;
inline constexpr std::uint8_t ClientTime = 50;
inline constexpr std::uint8_t ServerTime = 51;
inline constexpr std::uint8_t ViewId = 52;
inline constexpr std::uint8_t Owner = 53;
inline constexpr std::uint8_t Views = 54;  // room joined: int array of (view id, owner) pairs
}  // namespace Key

// Target of `SetProperties`: the room, or an actor number.
inline constexpr std::int32_t RoomTarget = 0;

// Networked views: objects every member holds under the same id (1..MaxViewId), each owned by
// one member, whose state stream the others follow. A view nobody was handed belongs to the
// master client, and follows the master when it changes; a view handed to a member stays with
// that actor (through a dropped connection too) until handed on or until the actor leaves for
// good, when it falls back to the master. Only the current owner or the master may hand a view
// on, and only to a member of the room; the server tells every member, the asker included, and
// only then does the owner change anywhere. The server drops a view's state from anyone but its
// owner.
inline constexpr std::int32_t MaxViewId = 1'000'000;
inline bool IsViewId(std::int32_t id) { return id > 0 && id <= MaxViewId; }

struct Message {
    Op op{};
    ByteTable params;

    const Value* Find(std::uint8_t key) const;
    template <class T>
    const T* Get(std::uint8_t key) const {
        const Value* v = Find(key);
        return v ? v->TryGet<T>() : nullptr;
    }
    // Absent or of another type: the fallback.
    std::string Text(std::uint8_t key, std::string_view fallback = {}) const;
    std::int32_t Int(std::uint8_t key, std::int32_t fallback = 0) const;
    bool Flag(std::uint8_t key, bool fallback = false) const;
};

void EncodeValue(const Value& value, std::vector<std::uint8_t>& out);
// Appends one whole frame (header and payload).
void AppendFrame(const Message& message, std::vector<std::uint8_t>& out);
std::vector<std::uint8_t> EncodeFrame(const Message& message);

// The bytes `value` takes on the wire.
std::size_t EncodedSize(const Value& value);
std::size_t EncodedSize(const Table& table);

// What one decoded frame may cost. A frame's wire size says little about its memory: a
// 1 MiB frame of nulls decodes into a million values.
struct DecodeLimits {
    std::size_t maxValues = 0;        // 0: no limit
    std::size_t maxDecodedBytes = 0;  // estimated memory of the decoded values; 0: no limit
};

// False with a reason when the bytes are not exactly one value.
bool DecodeValue(std::span<const std::uint8_t> bytes, Value& value, std::string& error);
// Decodes a frame's payload (without its header). `overBudget`, when given, is set when the
// frame failed for going over `limits` rather than for being malformed.
bool DecodeMessage(std::span<const std::uint8_t> payload, Message& message, std::string& error,
                   const DecodeLimits& limits = {}, bool* overBudget = nullptr);

struct HostPort {
    std::string host;
    std::uint16_t port = 0;
};
// "host:port" with a port in 1..65535; "[v6]:port" for IPv6 literals.
std::optional<HostPort> ParseAddress(std::string_view address);

}  // namespace realtime
