#pragma once

#include "engine/Event.h"
#include "realtime/ClientState.h"
#include "realtime/EventData.h"
#include "realtime/FrameReader.h"
#include "realtime/LogSink.h"
#include "realtime/Protocol.h"
#include "realtime/Room.h"
#include "realtime/Value.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace realtime {

enum class TransportProtocol { Udp, Tcp };

inline constexpr const char* DefaultAppVersion = "1";
inline constexpr int DefaultDisconnectTimeoutMs = 10000;

// A client of the room service. Single-threaded: every call and every notification happens on
// the caller's thread, and notifications only inside Service() or inside the call that changes
// the state (connect, Disconnect). Socket work runs on a private io_context polled by Service().
class Client {
public:
    // Seconds on a monotonic clock; the default is the steady clock.
    using TimeSource = std::function<double()>;

    explicit Client(TransportProtocol protocol = TransportProtocol::Tcp);
    virtual ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Settings, read when connecting.
    TransportProtocol Transport() const { return _transport; }
    void SetTransport(TransportProtocol protocol) { _transport = protocol; }
    const std::string& NickName() const { return _local.nickName; }
    void SetNickName(std::string nickName) { _local.nickName = std::move(nickName); }
    // Empty: the server makes one up.
    const std::string& UserId() const { return _local.userId; }
    void SetUserId(std::string userId) { _local.userId = std::move(userId); }
    // The platform session that vouches for the user id, sent with every hello; a server that
    // authenticates its users refuses a hello without a session that belongs to the user id.
    void SetSessionId(std::string sessionId) { _sessionId = std::move(sessionId); }
    bool HasSessionId() const { return !_sessionId.empty(); }
    const std::string& MasterServerAddress() const { return _masterAddress; }
    void SetMasterServerAddress(std::string address) { _masterAddress = std::move(address); }
    // Where region look-ups go ("host:port").
    const std::string& NameServerAddress() const { return _nameServerAddress; }
    void SetNameServerAddress(std::string address) { _nameServerAddress = std::move(address); }
    const std::string& AppId() const { return _appId; }
    void SetAppId(std::string appId) { _appId = std::move(appId); }
    const std::string& AppVersion() const { return _appVersion; }
    void SetAppVersion(std::string version) { _appVersion = std::move(version); }
    // A server silent this long (connecting or connected) ends the connection.
    int DisconnectTimeout() const { return _disconnectTimeoutMs; }
    void SetDisconnectTimeout(int milliseconds) { _disconnectTimeoutMs = milliseconds > 0 ? milliseconds : 1; }
    std::size_t MaxFrameSize() const { return _maxFrameSize; }
    void SetMaxFrameSize(std::size_t bytes);
    void SetTimeSource(TimeSource now);
    // Where the client's messages go; by default the log of the current device (warnings also
    // to stderr when there is no device).
    void SetLogSink(LogSink sink);

    ClientState State() const { return _state; }
    bool IsConnected() const;
    bool InLobby() const { return _state == ClientState::JoinedLobby; }
    bool InRoom() const { return _state == ClientState::Joined; }
    DisconnectCause LastDisconnectCause() const { return _cause; }
    const std::string& LastDisconnectMessage() const { return _causeMessage; }

    // Each returns false, logs why and changes nothing when the request cannot be made now.
    bool ConnectToMasterServer();
    // Resolves the region's master through the name server, then connects to it.
    bool ConnectToRegionMaster(const std::string& region);
    bool JoinLobby();
    bool JoinOrCreateRoom(const std::string& roomName, const RoomOptions& options);
    bool RejoinRoom(const std::string& roomName);
    bool LeaveRoom();
    bool RaiseEvent(std::uint8_t code, Value content, const RaiseOptions& options = {});
    // Seen here at once; the others see them once delivered. A null value removes its key.
    // Every member applies one sender's updates and events in the order that sender made them:
    // an update made before an event is in place when the event arrives.
    bool SetRoomProperties(const Table& changes);
    bool SetLocalPlayerProperties(const Table& changes);

    // The master client: chosen by the server (see Room::masterClientId). 0 outside a room.
    std::int32_t MasterClientActor() const { return _room ? _room->masterClientId : 0; }
    bool IsMasterClient() const { return _room && _room->masterClientId == _local.actorNumber; }

    // Networked views (the rules are in Protocol.h; NetworkView wraps one view). The owner's
    // actor number, 0 outside a room.
    std::int32_t ViewOwner(std::int32_t viewId) const { return _room ? _room->ViewOwner(viewId) : 0; }
    bool IsViewMine(std::int32_t viewId) const;
    // Asks the server to hand the view to that member. Only the view's owner or the master may;
    // the owner changes here, as everywhere, when the server's answer arrives (ViewOwnerChanged).
    // False, logged and nothing sent when this client may not ask or the actor is no member.
    bool TransferViewOwnership(std::int32_t viewId, std::int32_t actorNumber);
    // The owner's state of the view, to the other members. Unreliable by default: a stream's next
    // state replaces the last, and a lagging receiver may miss some. False when not the owner.
    bool SendViewState(std::int32_t viewId, Value state, bool reliable = false);
    // View states from the network that were not from the view's owner (or were malformed).
    std::uint64_t DroppedViewStates() const { return _droppedViewStates; }

    // Once per frame: sends queued output, reads input and dispatches it, checks the time-out.
    void Service();
    void Disconnect();

    // Null outside a room.
    const Room* CurrentRoom() const { return _room ? &*_room : nullptr; }
    const Player& LocalPlayer() const;
    // The rooms the lobby listed when it was joined.
    const std::vector<RoomInfo>& LobbyRooms() const { return _lobbyRooms; }
    // Milliseconds of the last ping; -1 before the first answer.
    int RoundTripTime() const { return _roundTripMs; }
    std::uint64_t BytesIn() const { return _bytesIn; }
    std::uint64_t BytesOut() const { return _bytesOut; }

    engine::Event<ClientState, ClientState> StateChanged;  // old, new
    engine::Event<const EventData&> EventReceived;
    engine::Event<std::int32_t> MasterClientSwitched;
    engine::Event<const Table&> RoomPropertiesChanged;
    engine::Event<std::int32_t, const Table&> PlayerPropertiesChanged;  // actor, changed keys
    // The server accepted a hand-over: view id, old owner, new owner (the same when the view was
    // handed to its owner). A view that follows the master or falls back to it does so without
    // this event; NetworkView::OwnerChanged tells every change.
    engine::Event<std::int32_t, std::int32_t, std::int32_t> ViewOwnerChanged;
    // A view state from its owner: view id, sender, state.
    engine::Event<std::int32_t, std::int32_t, const Value&> ViewStateReceived;
    // A request the server turned down (a failed join among them); the connection stays.
    engine::Event<Op, ErrorCode, const std::string&> RequestRefused;

protected:
    // Every room event after the room's player list is updated for it. An override calls this
    // first; it raises EventReceived.
    virtual void OnEvent(const EventData& event);

private:
    struct Connection;
    enum class Target { NameServer, MasterServer };

    double Now() const;
    void Log(LogLevel level, const std::string& text) const;
    void SetState(ClientState state);
    bool Open(const std::string& address, Target target);
    void CloseConnection();
    void Drop(DisconnectCause cause, const std::string& message);
    void Send(const Message& message);
    bool SendChecked(const Message& message, const char* what);
    void StartWrite();
    void Pump();
    void CheckTimers();
    void Dispatch(Message& message);
    void OnWelcome(const Message& message);
    void OnRoomJoined(const Message& message);
    void OnRoomEvent(Message& message);
    void OnPropertiesChanged(const Message& message);
    void OnRefused(const Message& message);
    void OnMasterChanged(const Message& message);
    void OnViewOwnerChanged(const Message& message);
    void OnViewSynced(Message& message);
    bool KnownActor(std::int32_t actorNumber) const;
    bool RequestJoin(Op op, const std::string& roomName, const RoomOptions* options);
    bool SetProperties(std::int32_t target, const Table& changes);
    Table* PropertiesOf(std::int32_t target);

    TransportProtocol _transport;
    std::string _masterAddress;
    std::string _nameServerAddress;
    std::string _appId;
    std::string _appVersion = DefaultAppVersion;
    std::string _sessionId;  // a secret: never logged
    std::string _region;
    int _disconnectTimeoutMs = DefaultDisconnectTimeoutMs;
    std::size_t _maxFrameSize = DefaultMaxFrameSize;
    TimeSource _now;
    LogSink _log;

    ClientState _state = ClientState::Disconnected;
    ClientState _stateBeforeJoin = ClientState::ConnectedToMasterServer;
    bool _lobbyJoined = false;
    DisconnectCause _cause = DisconnectCause::None;
    std::string _causeMessage;

    struct Io;
    std::unique_ptr<Io> _io;
    std::shared_ptr<Connection> _connection;
    Target _target = Target::MasterServer;
    std::vector<std::uint8_t> _out;
    FrameReader _reader;
    double _lastHeard = 0;
    double _lastPing = 0;
    bool _welcomed = false;

    Player _local;
    std::optional<Room> _room;
    std::vector<RoomInfo> _lobbyRooms;
    // Own property writes the server has not echoed yet, by (target, key): updates from others
    // that the server ordered before them must not overwrite them here.
    std::map<std::pair<std::int32_t, std::string>, int> _pendingWrites;
    std::uint64_t _droppedViewStates = 0;
    int _roundTripMs = -1;
    std::uint64_t _bytesIn = 0;
    std::uint64_t _bytesOut = 0;
};

}  // namespace realtime
