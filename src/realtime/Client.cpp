/*
 * Runs a polled TCP client that can ask a name server for a region's master server, move there,
 * and enter a lobby and a room. Requests check the state, append a frame to _out and return;
 * nothing reaches the network until Service() is called, which writes, polls asio, decodes what
 * came in, dispatches it and checks the timers. Server answers move the state on and update the
 * local copy of the room before listeners are told. Listeners run inside these calls and may
 * disconnect or reconnect, so the order of steps around each notification matters. Failures of a
 * running connection end in Drop(), which clears the session and records the cause.
 */
#include "realtime/Client.h"

#include "engine/Device.h"

#include <asio.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace realtime {

using asio::ip::tcp;

namespace {

std::string Quoted(const std::string& s) { return '"' + s + '"'; }

// A monotonic clock, so that setting the system time neither causes nor hides a timeout.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// The context does its work just while Service() polls it, so handlers run on the thread that
// calls Service().
struct Client::Io {
    asio::io_context context;
};

// One TCP connection. Its handlers only record what happened; Service() acts on it, so nothing
// of the client runs inside asio.
struct Client::Connection : std::enable_shared_from_this<Connection> {
    explicit Connection(asio::io_context& io) : socket(io), resolver(io) {}

    tcp::socket socket;
    tcp::resolver resolver;
    // Shared by successive reads. That works because one read is outstanding at a time: the next
    // starts after the handler has copied the bytes to received.
    std::array<std::uint8_t, 64 * 1024> readBuffer{};
    std::vector<std::uint8_t> received;
    // The bytes of the write in progress. asio reads them until the write completes, so they must
    // not change or move before then; new frames gather in the client's _out meanwhile.
    std::vector<std::uint8_t> writing;
    // Stays true after a later failure, which is how Pump() tells a lost connection from one that
    // was never made.
    bool connected = false;
    // Set once by the connect handler and cleared by Pump(), which restarts the silence clock on
    // it.
    bool justConnected = false;
    bool readPaused = false;
    bool writeInFlight = false;
    bool failed = false;
    std::string failure;

    // A literal IP address goes straight to Connect(); other hosts are resolved first. Handlers
    // hold a shared pointer to this object, so those still pending after the client has let go of
    // it find it alive, and they touch nothing but it.
    void Start(const HostPort& address) {
        asio::error_code ec;
        const auto ip = asio::ip::make_address(address.host, ec);
        if (!ec) {
            Connect(tcp::endpoint(ip, address.port));
            return;
        }
        resolver.async_resolve(address.host, std::to_string(address.port),
                               [self = shared_from_this()](asio::error_code ec, tcp::resolver::results_type results) {
                                   if (ec) return self->Fail("cannot resolve the server: " + ec.message());
                                   // A successful resolve yields at least one endpoint, so begin()
                                   // can be read here.
                                   self->Connect(results.begin()->endpoint());
                               });
    }

    void Connect(const tcp::endpoint& endpoint) {
        socket.async_connect(endpoint, [self = shared_from_this()](asio::error_code ec) {
            if (ec) return self->Fail("cannot connect: " + ec.message());
            asio::error_code ignored;
            // Sends small frames at once instead of holding them back to be merged. A failure
            // costs just latency, so it is ignored.
            self->socket.set_option(tcp::no_delay(true), ignored);
            self->connected = true;
            self->justConnected = true;
            self->Read();
        });
    }

    // Must not be called while a read is pending, since both would fill readBuffer. The callers
    // are the connect handler, the read handler after its copy, and Pump() when readPaused is set.
    void Read() {
        readPaused = false;
        socket.async_read_some(
            asio::buffer(readBuffer), [self = shared_from_this()](asio::error_code ec, std::size_t n) {
                if (ec)
                    return self->Fail(ec == asio::error::eof ? "closed by the server" : "read failed: " + ec.message());
                self->received.insert(self->received.end(), self->readBuffer.data(), self->readBuffer.data() + n);
                // A server that never stops sending must not keep one Service() call reading forever.
                if (self->received.size() < MaxReadPerService)
                    self->Read();
                else
                    self->readPaused = true;
            });
    }

    // With full 64 KiB reads the limit is met after 64 of them. It is tested after a read is
    // added, so received can pass it by less than one read buffer. Pump() resumes reading once it
    // has taken the bytes.
    static constexpr std::size_t MaxReadPerService = 4 * 1024 * 1024;

    // The first reason is kept: a write that fails because the read side already broke does not
    // replace the real cause.
    void Fail(std::string why) {
        if (failed) return;
        failed = true;
        failure = std::move(why);
    }

    // Errors are ignored because the socket may not be connected or even open yet. Closing cancels
    // pending operations, whose handlers then run with an error on a later poll.
    void Close() {
        asio::error_code ec;
        resolver.cancel();
        socket.shutdown(tcp::socket::shutdown_both, ec);
        socket.close(ec);
    }
};

Client::Client(TransportProtocol protocol) : _transport(protocol), _io(std::make_unique<Io>()) {}

// Closes without Drop(), so listeners get no state change from a client being destroyed.
Client::~Client() { CloseConnection(); }

// One cap serves both directions: SendChecked() tests outgoing frames against it and the reader
// gets it for incoming ones.
void Client::SetMaxFrameSize(std::size_t bytes) {
    _maxFrameSize = bytes;
    _reader.SetMaxFrameSize(bytes);
}

void Client::SetTimeSource(TimeSource now) { _now = std::move(now); }

void Client::SetLogSink(LogSink sink) { _log = std::move(sink); }

// In seconds; just differences between readings matter. _lastHeard and _lastPing hold earlier
// readings, so a source with another origin put in during a connection would upset the timers.
double Client::Now() const { return _now ? _now() : SteadySeconds(); }

// A sink set by the user gets every level and replaces the other outputs. Without it the current
// device's log is used, and without a device stderr shows warnings and above.
void Client::Log(LogLevel level, const std::string& text) const {
    if (_log)
        _log(level, text);
    else if (engine::Device* device = engine::Device::CurrentOrNull())
        device->Log().Write(level, "[room] " + text);
    else if (level >= LogLevel::Warning)
        LogToStderr(level, text);
}

// Needs the server's Welcome; an open TCP connection alone does not count.
bool Client::IsConnected() const { return _connection && _welcomed; }

// In a room the member entry is the current one, since property changes are merged there and not
// into _local. The reference lasts until that entry or the room is removed.
const Player& Client::LocalPlayer() const {
    if (_room) {
        auto it = _room->players.find(_local.actorNumber);
        if (it != _room->players.end()) return it->second;
    }
    return _local;
}

// Stores the new state before raising, so a listener sees it and may call back into the client.
// Such a call can change the state again before this returns, so callers finish their own
// bookkeeping first.
void Client::SetState(ClientState state) {
    if (state == _state) return;
    const ClientState old = _state;
    _state = state;
    Log(LogLevel::Debug, std::string("state ") + ToString(old) + " -> " + ToString(state));
    StateChanged.Raise(old, state);
}

bool Client::ConnectToMasterServer() {
    if (_state != ClientState::Disconnected) {
        Log(LogLevel::Warning, std::string("connect ignored: the client is ") + ToString(_state));
        return false;
    }
    return Open(_masterAddress, Target::MasterServer);
}

bool Client::ConnectToRegionMaster(const std::string& region) {
    if (_state != ClientState::Disconnected) {
        Log(LogLevel::Warning, std::string("connect ignored: the client is ") + ToString(_state));
        return false;
    }
    if (_nameServerAddress.empty()) {
        _cause = DisconnectCause::InvalidAddress;
        _causeMessage = "no name server address is set";
        Log(LogLevel::Error, "cannot connect to region " + Quoted(region) + ": " + _causeMessage);
        return false;
    }
    // Kept for OnWelcome(), which asks for this region once the name server has greeted the
    // client.
    _region = region;
    return Open(_nameServerAddress, Target::NameServer);
}

// Used for a first connection and for the move from name server to master server. The checks come
// before anything is closed, so on false an existing connection is still in place and the caller
// decides what becomes of it.
bool Client::Open(const std::string& address, Target target) {
    if (_transport != TransportProtocol::Tcp) {
        Log(LogLevel::Error, "cannot connect: this client speaks TCP only; set the transport to TCP");
        return false;
    }
    const auto hostPort = ParseAddress(address);
    if (!hostPort) {
        _cause = DisconnectCause::InvalidAddress;
        _causeMessage = "invalid server address " + Quoted(address) + " (expected host:port)";
        Log(LogLevel::Error, "cannot connect: " + _causeMessage);
        return false;
    }
    // Must precede Send(hello): it empties _out, which would otherwise lose the hello or carry
    // frames meant for the previous server.
    CloseConnection();
    _connection = std::make_shared<Connection>(_io->context);
    _target = target;
    _reader.Clear();
    _reader.SetMaxFrameSize(_maxFrameSize);
    // Starts the silence clock now, so an address that does not resolve or answer runs into the
    // same timeout.
    _lastHeard = Now();

    Message hello{Op::Hello, {}};
    hello.params[Key::Version] = ProtocolVersion;
    hello.params[Key::AppId] = _appId;
    hello.params[Key::AppVersion] = _appVersion;
    hello.params[Key::UserId] = _local.userId;
    hello.params[Key::NickName] = _local.nickName;
    if (!_sessionId.empty()) hello.params[Key::SessionId] = _sessionId;
    Send(hello);  // goes out once the connection stands

    Log(LogLevel::Info,
        std::string("connecting to ") + (target == Target::NameServer ? "name server " : "master server ") + address);
    // asio does not run a handler inside the call that starts the operation, so no result can
    // arrive before the state is set below.
    _connection->Start(*hostPort);
    SetState(target == Target::NameServer ? ClientState::ConnectingToNameServer
                                          : ClientState::ConnectingToMasterServer);
    return true;
}

// Discards frames not yet handed to the socket as well as partly received ones. Pending handlers
// keep the old Connection alive through their own pointers, but the client no longer looks at it.
void Client::CloseConnection() {
    if (_connection) {
        _connection->Close();
        _connection.reset();
    }
    _out.clear();
    _reader.Clear();
    _welcomed = false;
}

// The cause is stored first so that a listener can read it, and the state changes last because a
// listener may connect again at once: any clearing after that would wipe the new connection.
void Client::Drop(DisconnectCause cause, const std::string& message) {
    _cause = cause;
    _causeMessage = message;
    Log(cause == DisconnectCause::ClientDisconnect ? LogLevel::Info : LogLevel::Warning,
        std::string("disconnected (") + ToString(cause) + "): " + message);
    CloseConnection();
    _room.reset();
    _local.actorNumber = -1;
    _lobbyJoined = false;
    _lobbyRooms.clear();
    _pendingWrites.clear();
    SetState(ClientState::Disconnected);
}

// Listeners see two changes, to Disconnecting and then to Disconnected, both before this returns.
// It does not wait for the server, and frames still queued are dropped.
void Client::Disconnect() {
    if (_state == ClientState::Disconnected) return;
    SetState(ClientState::Disconnecting);
    Drop(DisconnectCause::ClientDisconnect, "disconnected by the client");
}

// Queues without testing the size. Messages carrying content from the caller, such as events, view
// states and properties, go through SendChecked() instead.
void Client::Send(const Message& message) { AppendFrame(message, _out); }

// The cap covers the body without the frame header: with a cap of 1000, a body of 1000 bytes is
// queued and one of 1001 is refused. A refused frame leaves _out as it was.
bool Client::SendChecked(const Message& message, const char* what) {
    const auto frame = EncodeFrame(message);
    if (frame.size() - FrameHeaderSize > _maxFrameSize) {
        Log(LogLevel::Error, std::string(what) + " of " + std::to_string(frame.size() - FrameHeaderSize) +
                                 " bytes exceeds the frame cap of " + std::to_string(_maxFrameSize) +
                                 " bytes; not sent");
        return false;
    }
    _out.insert(_out.end(), frame.begin(), frame.end());
    return true;
}

void Client::StartWrite() {
    const auto& c = _connection;
    // One write at a time: two overlapping async_write calls on a socket could mix their bytes.
    // Frames queued before the connection stands, like the hello, simply wait here.
    if (!c || !c->connected || c->failed || c->writeInFlight || _out.empty()) return;
    // Takes all queued frames in one write without copying; _out receives the emptied buffer and
    // goes on collecting.
    c->writing.swap(_out);
    _out.clear();
    c->writeInFlight = true;
    // Counted when handed to asio, so bytes of a write that later fails are included.
    _bytesOut += c->writing.size();
    asio::async_write(c->socket, asio::buffer(c->writing), [self = c](asio::error_code ec, std::size_t) {
        self->writeInFlight = false;
        self->writing.clear();
        if (ec) self->Fail("write failed: " + ec.message());
    });
}

// Has to be called regularly. The first StartWrite() sends what was queued since the last call;
// the second sends what Pump() and CheckTimers() added, such as a region lookup or a ping, without
// waiting for the next call.
void Client::Service() {
    if (!_connection) return;
    StartWrite();
    // A context that ran out of work counts as stopped, and poll() would then return at once
    // without running anything.
    _io->context.restart();
    _io->context.poll();
    Pump();
    // Pump() may have dropped the connection, which leaves nothing to time.
    if (_connection) CheckTimers();
    StartWrite();
}

void Client::Pump() {
    // This copy keeps the connection alive while its messages are dispatched, and comparing it
    // with _connection shows whether a handler replaced or closed it. Either way the reader was
    // cleared too, so leftover bytes of the old server are not read as the new one's.
    const auto c = _connection;
    if (c->justConnected) {
        // Gives the server the full timeout to answer, whatever resolving and connecting took.
        c->justConnected = false;
        _lastHeard = Now();
    }
    if (!c->received.empty()) {
        _bytesIn += c->received.size();
        // Any received bytes count as a sign of life, even an incomplete frame.
        _lastHeard = Now();
        _reader.Append(c->received.data(), c->received.size());
        c->received.clear();
    }
    Message message;
    std::string error;
    // A handler may disconnect or move to another server: stop reading this one then.
    while (_connection == c) {
        const auto result = _reader.Next(message, error);
        if (result == FrameReader::Result::NeedMore) break;
        // After a frame that cannot be read, the start of the next is unknown, so the connection
        // ends.
        if (result != FrameReader::Result::Frame) {
            Drop(DisconnectCause::ProtocolError, "unreadable frame from the server: " + error);
            return;
        }
        Dispatch(message);
    }
    // What arrived before the failure was dispatched first: a server's last word is not lost.
    if (_connection == c && c->failed)
        Drop(c->connected ? DisconnectCause::ConnectionLost : DisconnectCause::ConnectFailed, c->failure);
    else if (_connection == c && c->readPaused)
        c->Read();
}

void Client::CheckTimers() {
    const double now = Now();
    if ((now - _lastHeard) * 1000.0 > _disconnectTimeoutMs) {
        Drop(DisconnectCause::Timeout,
             "the server was silent for over " + std::to_string(_disconnectTimeoutMs) + " ms");
        return;
    }
    // A quarter of the timeout, kept between 50 and 1000 ms, so pongs refresh _lastHeard on a
    // quiet link. A timeout of 10000 ms gives 2500, cut to 1000; 2000 ms gives 500; 100 ms gives
    // 25, raised to 50.
    const double pingInterval = std::clamp(_disconnectTimeoutMs / 4, 50, 1000) / 1000.0;
    if (_welcomed && now - _lastPing >= pingInterval) {
        _lastPing = now;
        Message ping{Op::Ping, {}};
        ping.params[Key::ClientTime] = now;
        Send(ping);
    }
}

// Takes the message by non-const reference because the event and view handlers move their content
// out. Answers to requests count just in the state that waits for them, so a late or repeated one
// is ignored.
void Client::Dispatch(Message& m) {
    switch (m.op) {
        case Op::Welcome:
            OnWelcome(m);
            return;
        case Op::Refused:
            OnRefused(m);
            return;
        case Op::RegionMasterAddress: {
            if (_state != ClientState::ConnectedToNameServer) return;
            const std::string address = m.Text(Key::Address);
            // Remembered, so a later ConnectToMasterServer() goes there without asking the name
            // server.
            _masterAddress = address;
            // Success has already closed the name server connection. A refusal leaves it open with
            // no further use, hence the drop.
            if (!Open(address, Target::MasterServer))
                Drop(DisconnectCause::InvalidAddress, "the name server named no usable master: " + Quoted(address));
            return;
        }
        case Op::LobbyJoined: {
            if (_state != ClientState::JoiningLobby) return;
            _lobbyRooms.clear();
            if (const auto* rooms = m.Get<Array>(Key::Rooms)) {
                for (const Value& v : *rooms) {
                    const auto* t = v.TryGet<ByteTable>();
                    if (!t) continue;
                    // Wrapped in a Message just to use its typed readers on the table; the
                    // operation given plays no part.
                    const Message entry{Op::LobbyJoined, *t};
                    RoomInfo info;
                    info.name = entry.Text(Key::RoomName);
                    info.playerCount = entry.Int(Key::PlayerCount);
                    if (const auto* max = entry.Get<std::uint8_t>(Key::MaxPlayers)) info.maxPlayers = *max;
                    info.isOpen = entry.Flag(Key::IsOpen, true);
                    _lobbyRooms.push_back(std::move(info));
                }
            }
            // Outlives the stay in a room, so that RoomLeft can return to JoinedLobby and not to
            // the plain master state.
            _lobbyJoined = true;
            SetState(ClientState::JoinedLobby);
            return;
        }
        case Op::RoomJoined:
            if (_state == ClientState::Joining) OnRoomJoined(m);
            return;
        case Op::Event:
            OnRoomEvent(m);
            return;
        case Op::PropertiesChanged:
            OnPropertiesChanged(m);
            return;
        case Op::MasterChanged:
            OnMasterChanged(m);
            return;
        case Op::ViewOwnerChanged:
            OnViewOwnerChanged(m);
            return;
        case Op::ViewSynced:
            OnViewSynced(m);
            return;
        case Op::RoomLeft:
            if (_state != ClientState::Leaving) return;
            _room.reset();
            _local.actorNumber = -1;
            _pendingWrites.clear();
            SetState(_lobbyJoined ? ClientState::JoinedLobby : ClientState::ConnectedToMasterServer);
            return;
        case Op::Pong:
            // The server returns the time put in the ping. Sent at 12.000 and back at 12.0456
            // gives 45.6 ms, rounded to 46. The max() keeps the result from going negative if the
            // time source runs backwards.
            if (const auto* sent = m.Get<double>(Key::ClientTime))
                _roundTripMs = static_cast<int>(std::lround(std::max(0.0, Now() - *sent) * 1000.0));
            return;
        case Op::Error: {
            const auto code = static_cast<ErrorCode>(m.Int(Key::Code));
            Drop(DisconnectCause::ServerError,
                 std::string("the server ended the connection (") + ToString(code) + "): " + m.Text(Key::Message));
            return;
        }
        default:
            Drop(DisconnectCause::ProtocolError,
                 "unexpected operation " + std::to_string(static_cast<int>(m.op)) + " from the server");
            return;
    }
}

// A repeated greeting is ignored; CloseConnection() resets the flag, so each new server greets
// once more.
void Client::OnWelcome(const Message& m) {
    if (_welcomed) return;
    _welcomed = true;
    // Makes the first ping due at once: CheckTimers() sends it later in this same Service() call.
    _lastPing = -std::numeric_limits<double>::infinity();
    // An id given by the name server is kept and goes into the hello to the master server, so both
    // see the same user.
    if (_local.userId.empty()) _local.userId = m.Text(Key::UserId);
    if (_target == Target::NameServer && _state == ClientState::ConnectingToNameServer) {
        Message lookup{Op::RegionMaster, {}};
        lookup.params[Key::Region] = _region;
        Send(lookup);
        SetState(ClientState::ConnectedToNameServer);
    } else if (_state == ClientState::ConnectingToMasterServer) {
        SetState(ClientState::ConnectedToMasterServer);
    }
}

// A refused hello ends the connection. Other refusals leave it standing, tell the listener, and
// undo the waiting state the request had set.
void Client::OnRefused(const Message& m) {
    const auto* requestByte = m.Get<std::uint8_t>(Key::Request);
    const Op request = requestByte ? static_cast<Op>(*requestByte) : Op{};
    const auto code = static_cast<ErrorCode>(m.Int(Key::Code));
    const std::string text = m.Text(Key::Message);
    if (request == Op::Hello) {
        Drop(DisconnectCause::Refused, "the server refused the connection: " + text);
        return;
    }
    Log(LogLevel::Warning, std::string(ToString(request)) + " refused (" + ToString(code) + "): " + text);
    // Told before the state moves back, so that a listener reacting to the state knows why.
    RequestRefused.Raise(request, code, text);
    // The state is tested after the listener ran: if it disconnected, the state is no longer
    // Joining and must not be set back.
    if ((request == Op::JoinOrCreate || request == Op::Rejoin) && _state == ClientState::Joining)
        SetState(_stateBeforeJoin);
    else if (request == Op::JoinLobby && _state == ClientState::JoiningLobby)
        SetState(ClientState::ConnectedToMasterServer);
}

// Builds the room in a local variable and stores it after the checks, so a bad answer leaves no
// half-filled room. A missing local player or master ends the connection, while a bad view entry
// is just logged and skipped.
void Client::OnRoomJoined(const Message& m) {
    Room room;
    room.name = m.Text(Key::RoomName);
    room.options = ReadOptions(m);
    room.masterClientId = m.Int(Key::MasterActor);
    if (const auto* props = m.Get<Table>(Key::Properties)) room.properties = *props;
    const std::int32_t actor = m.Int(Key::ActorNumber);
    if (const auto* players = m.Get<Array>(Key::Players)) {
        for (const Value& v : *players) {
            if (auto player = PlayerFromValue(v)) {
                player->isLocal = player->actorNumber == actor;
                room.players[player->actorNumber] = std::move(*player);
            }
        }
    }
    if (actor <= 0 || !room.players.count(actor)) {
        Drop(DisconnectCause::ProtocolError, "the room answer lacks the local player");
        return;
    }
    if (!room.players.count(room.masterClientId)) {
        Drop(DisconnectCause::ProtocolError,
             "the room answer names actor " + std::to_string(room.masterClientId) + ", no member, as master");
        return;
    }
    if (const auto* views = m.Get<IntArray>(Key::Views)) {
        // The list alternates view id and owner. Stopping at i + 1 < size ignores an unpaired last
        // number: of five numbers, the first four make two pairs.
        for (std::size_t i = 0; i + 1 < views->size(); i += 2) {
            const std::int32_t view = (*views)[i], owner = (*views)[i + 1];
            if (IsViewId(view) && room.players.count(owner))
                room.viewOwners[view] = owner;
            else
                Log(LogLevel::Warning, "room answer: view " + std::to_string(view) + " of actor " +
                                           std::to_string(owner) + " ignored (no such view id or member)");
        }
    }
    _local.actorNumber = actor;
    _room = std::move(room);
    // Counts left from an earlier room would make OnPropertiesChanged() hold back other players'
    // changes in this one.
    _pendingWrites.clear();
    Log(LogLevel::Info, "joined room " + Quoted(_room->name) + " as actor " + std::to_string(actor));
    SetState(ClientState::Joined);
}

// Join and Leave first update the local member list, and then every event goes on to OnEvent(). A
// listener told of a join therefore finds the player in the room, and one told of a final leave no
// longer does.
void Client::OnRoomEvent(Message& m) {
    if (!_room || _state != ClientState::Joined) return;
    EventData event;
    if (const auto* code = m.Get<std::uint8_t>(Key::EventCode)) event.code = *code;
    event.sender = m.Int(Key::Sender);
    if (auto it = m.params.find(Key::Parameters); it != m.params.end())
        if (auto* params = it->second.TryGet<ByteTable>()) event.parameters = std::move(*params);

    if (event.code == EventCode::Join) {
        if (const Value* v = event.Parameter(EventParam::Player))
            if (auto player = PlayerFromValue(*v)) _room->players[player->actorNumber] = std::move(*player);
    } else if (event.code == EventCode::Leave) {
        const Value* inactive = event.Parameter(EventParam::Inactive);
        // A missing or non-bool flag counts as a final leave. An inactive player stays in the list
        // and keeps its views.
        const bool keep = inactive && inactive->TryGet<bool>() && *inactive->TryGet<bool>();
        auto it = _room->players.find(event.sender);
        if (it != _room->players.end()) {
            if (keep)
                it->second.isInactive = true;
            else
                _room->players.erase(it);
        }
        // As on the server: a leaver's views go back to the master.
        if (!keep) std::erase_if(_room->viewOwners, [&](const auto& entry) { return entry.second == event.sender; });
    }
    OnEvent(event);
}

void Client::OnEvent(const EventData& event) { EventReceived.Raise(event); }

// Inactive members count too, since they stay in the player list.
bool Client::KnownActor(std::int32_t actorNumber) const {
    return _room && actorNumber > 0 && _room->players.count(actorNumber) > 0;
}

// Needs no Joined state, unlike the other room messages: the room is held until RoomLeft, so a
// change arriving while leaving is still followed.
void Client::OnMasterChanged(const Message& m) {
    if (!_room) return;
    const std::int32_t master = m.Int(Key::MasterActor);
    if (!KnownActor(master)) {
        Log(LogLevel::Warning, "master change to actor " + std::to_string(master) + ", no member, ignored");
        return;
    }
    _room->masterClientId = master;
    MasterClientSwitched.Raise(master);
}

void Client::OnViewOwnerChanged(const Message& m) {
    if (!_room || _state != ClientState::Joined) return;
    const std::int32_t view = m.Int(Key::ViewId);
    const std::int32_t owner = m.Int(Key::Owner);
    const std::int32_t asker = m.Int(Key::Sender);
    // Read before the map changes, for the check and for the listener. If actor 3 owns the view
    // and actor 1 is master, a hand-over asked by 3 or 1 is taken and one asked by 2 is ignored.
    const std::int32_t old = _room->ViewOwner(view);
    // The server hands a view on only at its owner's or the master's word, to a member: anything
    // else is no hand-over this room's copy can follow.
    if (!IsViewId(view) || !KnownActor(owner) || (asker != old && asker != _room->masterClientId)) {
        Log(LogLevel::Warning, "view hand-over ignored: view " + std::to_string(view) + " to actor " +
                                   std::to_string(owner) + " asked by actor " + std::to_string(asker));
        return;
    }
    _room->viewOwners[view] = owner;
    ViewOwnerChanged.Raise(view, old, owner);
}

void Client::OnViewSynced(Message& m) {
    if (!_room || _state != ClientState::Joined) return;
    const std::int32_t view = m.Int(Key::ViewId);
    const std::int32_t sender = m.Int(Key::Sender);
    // Just the owner's state counts, so one sent before a hand-over but arriving after it is
    // dropped, as is our own coming back.
    if (!IsViewId(view) || sender != _room->ViewOwner(view) || sender == _local.actorNumber) {
        ++_droppedViewStates;
        Log(LogLevel::Debug, "state of view " + std::to_string(view) + " from actor " + std::to_string(sender) +
                                 ", not its owner, dropped");
        return;
    }
    Value state;
    // Without content, listeners get a default Value.
    if (auto it = m.params.find(Key::Content); it != m.params.end()) state = std::move(it->second);
    ViewStateReceived.Raise(view, sender, state);
}

bool Client::IsViewMine(std::int32_t viewId) const {
    return _room && _local.actorNumber > 0 && _room->ViewOwner(viewId) == _local.actorNumber;
}

// Sends a request and changes nothing here: the local owner map follows when the server answers
// with ViewOwnerChanged, and until then IsViewMine() gives the old answer.
bool Client::TransferViewOwnership(std::int32_t viewId, std::int32_t actorNumber) {
    const std::string what = "cannot hand view " + std::to_string(viewId) + " to actor " + std::to_string(actorNumber);
    if (_state != ClientState::Joined || !_room) {
        Log(LogLevel::Warning, what + " while " + ToString(_state));
        return false;
    }
    if (!IsViewId(viewId) || !KnownActor(actorNumber)) {
        Log(LogLevel::Error, what + ": no such view id or member");
        return false;
    }
    if (!IsViewMine(viewId) && !IsMasterClient()) {
        Log(LogLevel::Error,
            what + ": only its owner (actor " + std::to_string(ViewOwner(viewId)) + ") or the master client may");
        return false;
    }
    Message m{Op::TransferView, {}};
    m.params[Key::ViewId] = viewId;
    m.params[Key::Owner] = actorNumber;
    Send(m);
    return true;
}

bool Client::SendViewState(std::int32_t viewId, Value state, bool reliable) {
    if (_state != ClientState::Joined || !_room) return false;
    if (!IsViewId(viewId) || !IsViewMine(viewId)) {
        Log(LogLevel::Debug, "state of view " + std::to_string(viewId) + " not sent: not its owner");
        return false;
    }
    Message m{Op::SyncView, {}};
    m.params[Key::ViewId] = viewId;
    m.params[Key::Content] = std::move(state);
    // The key is sent just when true, the reverse of RaiseEvent(), which sends it just when false.
    if (reliable) m.params[Key::Reliable] = true;
    return SendChecked(m, "view state");
}

// The pointer leads into _room, so it must not be kept past a player's removal or the end of the
// room.
Table* Client::PropertiesOf(std::int32_t target) {
    if (!_room) return nullptr;
    if (target == RoomTarget) return &_room->properties;
    auto it = _room->players.find(target);
    return it == _room->players.end() ? nullptr : &it->second.properties;
}

// SetProperties() applies our writes at once and counts them per target and key until the server
// returns them. Suppose we write a key twice: the count is 2, and another player's change to it
// arriving now is skipped. Our two echoes bring the count to 0, and later changes by others apply
// again.
void Client::OnPropertiesChanged(const Message& m) {
    if (!_room || _state != ClientState::Joined) return;
    const std::int32_t target = m.Int(Key::Target, -1);
    const bool own = m.Int(Key::Sender) == _local.actorNumber;
    const auto* changes = m.Get<Table>(Key::Properties);
    Table* into = PropertiesOf(target);
    if (!changes || !into) return;
    Table applied;
    for (const auto& [key, value] : *changes) {
        auto pending = _pendingWrites.find({target, key});
        if (own) {
            // Our own write coming back: we hold it already.
            if (pending != _pendingWrites.end() && --pending->second == 0) _pendingWrites.erase(pending);
        } else if (pending == _pendingWrites.end()) {
            applied.emplace(key, value);
        }
        // else: the server ordered this before our write still on its way, which overrides it
    }
    // An echo of our own write ends here, so the client that set a property gets no change
    // notification for it.
    if (applied.empty()) return;
    MergeProperties(*into, applied);
    if (target == RoomTarget)
        RoomPropertiesChanged.Raise(applied);
    else
        PlayerPropertiesChanged.Raise(target, applied);
}

bool Client::JoinLobby() {
    if (_state != ClientState::ConnectedToMasterServer) {
        Log(LogLevel::Warning, std::string("cannot join the lobby while ") + ToString(_state));
        return false;
    }
    Message m{Op::JoinLobby, {}};
    m.params[Key::Lobby] = std::string();
    Send(m);
    SetState(ClientState::JoiningLobby);
    return true;
}

// The options are null for a rejoin, which sends the name alone.
bool Client::RequestJoin(Op op, const std::string& roomName, const RoomOptions* options) {
    const char* what = op == Op::Rejoin ? "rejoin a room" : "join a room";
    if (_state != ClientState::ConnectedToMasterServer && _state != ClientState::JoinedLobby) {
        Log(LogLevel::Warning, std::string("cannot ") + what + " while " + ToString(_state));
        return false;
    }
    if (roomName.empty()) {
        Log(LogLevel::Error, std::string("cannot ") + what + " without a name");
        return false;
    }
    Message m{op, {}};
    m.params[Key::RoomName] = roomName;
    if (options) WriteOptions(*options, m.params);
    Send(m);
    // Must be stored before SetState() overwrites it: OnRefused() returns to this state, lobby or
    // plain master, when the server declines.
    _stateBeforeJoin = _state;
    SetState(ClientState::Joining);
    return true;
}

bool Client::JoinOrCreateRoom(const std::string& roomName, const RoomOptions& options) {
    return RequestJoin(Op::JoinOrCreate, roomName, &options);
}

bool Client::RejoinRoom(const std::string& roomName) { return RequestJoin(Op::Rejoin, roomName, nullptr); }

// The room stays readable until RoomLeft arrives, but events, property changes and view messages
// are ignored from here on because the state is no longer Joined.
bool Client::LeaveRoom() {
    if (_state != ClientState::Joined) {
        Log(LogLevel::Warning, std::string("cannot leave a room while ") + ToString(_state));
        return false;
    }
    Send(Message{Op::Leave, {}});
    SetState(ClientState::Leaving);
    return true;
}

bool Client::RaiseEvent(std::uint8_t code, Value content, const RaiseOptions& options) {
    if (_state != ClientState::Joined) {
        Log(LogLevel::Warning, "cannot raise event " + std::to_string(code) + " while " + ToString(_state));
        return false;
    }
    // OnRoomEvent() adds and removes players on these two codes, so a user event under them would
    // corrupt the member lists.
    if (code == EventCode::Join || code == EventCode::Leave) {
        Log(LogLevel::Error, "event code " + std::to_string(code) + " is reserved for the server");
        return false;
    }
    Message m{Op::RaiseEvent, {}};
    m.params[Key::EventCode] = code;
    m.params[Key::Content] = std::move(content);
    // Options are written just where they differ from the defaults: receivers other than Others,
    // unreliable, cached.
    if (options.receivers != Receivers::Others) m.params[Key::Receivers] = static_cast<std::uint8_t>(options.receivers);
    if (!options.reliable) m.params[Key::Reliable] = false;
    if (options.cache) m.params[Key::Cache] = true;
    return SendChecked(m, "event");
}

// Applies the change locally without waiting for the server. Queuing comes first, so an update
// over the frame cap returns false and leaves both the properties and the pending counts
// untouched.
bool Client::SetProperties(std::int32_t target, const Table& changes) {
    Table* into = _state == ClientState::Joined ? PropertiesOf(target) : nullptr;
    if (!into) {
        Log(LogLevel::Warning, std::string("cannot set properties while ") + ToString(_state));
        return false;
    }
    if (changes.empty()) return true;
    Message m{Op::SetProperties, {}};
    m.params[Key::Target] = target;
    m.params[Key::Properties] = changes;
    if (!SendChecked(m, "property update")) return false;
    MergeProperties(*into, changes);
    // One count for each key, to be taken back by the echo in OnPropertiesChanged().
    for (const auto& [key, _] : changes) ++_pendingWrites[{target, key}];
    return true;
}

bool Client::SetRoomProperties(const Table& changes) { return SetProperties(RoomTarget, changes); }

bool Client::SetLocalPlayerProperties(const Table& changes) { return SetProperties(_local.actorNumber, changes); }

}  // namespace realtime
