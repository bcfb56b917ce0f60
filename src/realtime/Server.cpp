#include "realtime/Server.h"

#include "realtime/FrameReader.h"
#include "realtime/ServerRoom.h"

#include <asio.hpp>

#include <algorithm>
#include <array>
#include <future>
#include <map>
#include <thread>

namespace realtime {

using asio::ip::tcp;
using SteadyClock = std::chrono::steady_clock;

namespace {

std::string Quoted(const std::string& s) { return '"' + s + '"'; }

}  // namespace

class Session;

struct ServerCore {
    explicit ServerCore(ServerOptions o) : options(std::move(o)) {
        if (!options.log) options.log = [](LogLevel, std::string_view) {};
    }

    ServerOptions options;
    asio::io_context io;
    tcp::acceptor acceptor{io};
    asio::steady_timer ticker{io};
    std::thread thread;
    std::thread::id threadId;
    bool running = false;
    std::uint16_t port = 0;
    SteadyClock::duration offset{};
    std::uint64_t nextSession = 1;
    std::map<std::uint64_t, std::shared_ptr<Session>> sessions;
    // application id, then room name
    std::map<std::string, std::map<std::string, std::unique_ptr<ServerRoom>>> apps;

    ServerRoom::TimePoint Now() const {
        return (options.manualLifetimeClock ? ServerRoom::TimePoint{} : SteadyClock::now()) + offset;
    }
    void Log(LogLevel level, const std::string& text) const { options.log(level, text); }
    std::string AddressText() const {
        const bool v6 = options.host.find(':') != std::string::npos;
        return (v6 ? '[' + options.host + ']' : options.host) + ':' + std::to_string(port);
    }

    void Accept();
    void ScheduleTick();
    void ExpireRooms();
    void CheckRoom(const std::string& appId, const std::string& name);
    void CloseAll(const std::string& reason);

    void Handle(Session& s, Message& m);
    void OnHello(Session& s, const Message& m);
    void OnJoinLobby(Session& s, const Message& m);
    void OnJoin(Session& s, const Message& m, bool rejoin);
    void EndStaleSeat(const Session& s, ServerRoom& room);
    void OnLeave(Session& s);
    void OnRaise(Session& s, Message& m);
    void OnSetProperties(Session& s, const Message& m);

    // Runs f on the server thread and waits for it; directly when the thread is not running.
    template <class F>
    auto OnThread(F f) -> decltype(f()) {
        if (!running || std::this_thread::get_id() == threadId) return f();
        std::packaged_task<decltype(f())()> task(std::move(f));
        auto result = task.get_future();
        asio::post(io, [&task] { task(); });
        return result.get();
    }
};

class Session : public RoomPeer, public std::enable_shared_from_this<Session> {
public:
    Session(ServerCore& server, std::uint64_t id, tcp::socket socket)
        : id(id), _server(server), _socket(std::move(socket)), _reader(server.options.maxFrameSize) {
        asio::error_code ec;
        const auto remote = _socket.remote_endpoint(ec);
        _name = "connection #" + std::to_string(id) + (ec ? std::string() : " (" + remote.address().to_string() + ':' + std::to_string(remote.port()) + ')');
        _socket.set_option(tcp::no_delay(true), ec);
        lastHeard = SteadyClock::now();
    }

    void Start() { Read(); }

    void SendFrame(std::span<const std::uint8_t> frame, bool reliable) override {
        if (_closed || _closing) return;
        const std::size_t queued = _pending.size() + _writing.size();
        if (!reliable && queued > _server.options.unreliableDropBytes) return;
        if (queued + frame.size() > _server.options.maxQueuedBytes) {
            // Called from inside room loops: close on the next turn, not here.
            _closing = true;
            _closeReason = "too slow: over " + std::to_string(_server.options.maxQueuedBytes) + " bytes queued";
            asio::post(_server.io, [self = shared_from_this()] { self->Close(self->_closeReason); });
            return;
        }
        _pending.insert(_pending.end(), frame.begin(), frame.end());
        ScheduleFlush();
    }

    void Send(const Message& m) { SendFrame(EncodeFrame(m), true); }

    // The request failed; the connection stays usable.
    void Refuse(Op request, ErrorCode code, const std::string& text) {
        Message m{Op::Refused, {}};
        m.params[Key::Request] = static_cast<std::uint8_t>(request);
        m.params[Key::Code] = static_cast<std::int32_t>(code);
        m.params[Key::Message] = text;
        Send(m);
    }

    // The peer broke the protocol: tell it why, then close once that is written.
    void Fail(ErrorCode code, const std::string& text) {
        _server.Log(LogLevel::Warning, _name + ": " + text + "; closing");
        Message m{Op::Error, {}};
        m.params[Key::Code] = static_cast<std::int32_t>(code);
        m.params[Key::Message] = text;
        Send(m);
        EndAfterWrite(text);
    }

    void EndAfterWrite(const std::string& reason) {
        if (_closed || _closing) return;
        _closing = true;
        _closeReason = reason;
        ScheduleFlush();
    }

    void Close(const std::string& reason) {
        if (_closed) return;
        _closed = true;
        _server.Log(LogLevel::Info, _name + " closed: " + reason);
        LeaveRoom(false);
        asio::error_code ec;
        _socket.shutdown(tcp::socket::shutdown_both, ec);
        _socket.close(ec);
        _server.sessions.erase(id);
    }

    // Leaving for good, or dropping (inactive for the player lifetime).
    void LeaveRoom(bool forGood) {
        if (ServerRoom* r = DetachFromRoom(forGood)) _server.CheckRoom(appId, r->Name());
    }

    // Out of the room, which stays even when now empty: for a caller that seats someone next.
    ServerRoom* DetachFromRoom(bool forGood) {
        if (!room) return nullptr;
        ServerRoom* r = room;
        room = nullptr;
        if (forGood)
            r->Leave(actor, _server.Now());
        else
            r->Drop(actor, _server.Now());
        actor = 0;
        return r;
    }

    const std::string& Name() const { return _name; }
    bool Ended() const { return _closed || _closing; }

    const std::uint64_t id;
    bool welcomed = false;
    bool inLobby = false;
    std::string appId;
    std::string userId;
    std::string nickName;
    ServerRoom* room = nullptr;  // cleared before the room can go away
    std::int32_t actor = 0;
    SteadyClock::time_point lastHeard;

private:
    void Read() {
        _socket.async_read_some(asio::buffer(_readBuffer), [self = shared_from_this()](asio::error_code ec, std::size_t n) {
            if (self->_closed) return;
            if (ec) {
                self->Close(ec == asio::error::eof ? "closed by the peer" : "read failed: " + ec.message());
                return;
            }
            self->lastHeard = SteadyClock::now();
            self->_reader.Append(self->_readBuffer.data(), n);
            self->Drain();
            if (!self->Ended()) self->Read();
        });
    }

    void Drain() {
        Message m;
        std::string error;
        while (!Ended()) {
            switch (_reader.Next(m, error)) {
                case FrameReader::Result::NeedMore: return;
                case FrameReader::Result::TooLarge: Fail(ErrorCode::FrameTooLarge, error); return;
                case FrameReader::Result::Malformed: Fail(ErrorCode::BadFrame, "bad frame: " + error); return;
                case FrameReader::Result::Frame: _server.Handle(*this, m); break;
            }
        }
    }

    void ScheduleFlush() {
        if (_closed || _flushPosted || _writeInFlight) return;
        // Posted, so that everything one read produces goes out in one write.
        _flushPosted = true;
        asio::post(_server.io, [self = shared_from_this()] {
            self->_flushPosted = false;
            self->Flush();
        });
    }

    void Flush() {
        if (_closed || _writeInFlight) return;
        if (_pending.empty()) {
            if (_closing) Close(_closeReason);
            return;
        }
        _writing.swap(_pending);
        _pending.clear();
        _writeInFlight = true;
        asio::async_write(_socket, asio::buffer(_writing), [self = shared_from_this()](asio::error_code ec, std::size_t) {
            self->_writeInFlight = false;
            self->_writing.clear();
            if (self->_closed) return;
            if (ec) {
                self->Close("write failed: " + ec.message());
                return;
            }
            self->Flush();
        });
    }

    ServerCore& _server;
    tcp::socket _socket;
    std::string _name;
    std::array<std::uint8_t, 64 * 1024> _readBuffer{};
    FrameReader _reader;
    std::vector<std::uint8_t> _pending;
    std::vector<std::uint8_t> _writing;
    bool _writeInFlight = false;
    bool _flushPosted = false;
    bool _closing = false;
    bool _closed = false;
    std::string _closeReason;
};

void ServerCore::Accept() {
    acceptor.async_accept([this](asio::error_code ec, tcp::socket socket) {
        if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
        if (ec) {
            Log(LogLevel::Warning, "accept failed: " + ec.message());
        } else {
            auto s = std::make_shared<Session>(*this, nextSession++, std::move(socket));
            sessions[s->id] = s;
            s->Start();
        }
        Accept();
    });
}

void ServerCore::ScheduleTick() {
    ticker.expires_after(std::chrono::milliseconds(100));
    ticker.async_wait([this](asio::error_code ec) {
        if (ec) return;
        ExpireRooms();
        if (options.idleTimeout.count() > 0) {
            const auto now = SteadyClock::now();
            std::vector<std::shared_ptr<Session>> idle;
            for (auto& [_, s] : sessions)
                if (now - s->lastHeard > options.idleTimeout) idle.push_back(s);
            for (auto& s : idle) s->Close("silent for over " + std::to_string(options.idleTimeout.count()) + " ms");
        }
        ScheduleTick();
    });
}

void ServerCore::ExpireRooms() {
    const auto now = Now();
    for (auto& [appId, rooms] : apps) {
        for (auto it = rooms.begin(); it != rooms.end();) {
            it->second->Expire(now);
            if (it->second->CanBeRemoved(now)) {
                Log(LogLevel::Info, "room " + Quoted(it->first) + " of " + Quoted(appId) + " removed");
                it = rooms.erase(it);
            } else {
                ++it;
            }
        }
    }
}

void ServerCore::CheckRoom(const std::string& appId, const std::string& name) {
    auto app = apps.find(appId);
    if (app == apps.end()) return;
    auto it = app->second.find(name);
    if (it != app->second.end() && it->second->CanBeRemoved(Now())) {
        Log(LogLevel::Info, "room " + Quoted(name) + " of " + Quoted(appId) + " removed");
        app->second.erase(it);
    }
}

void ServerCore::CloseAll(const std::string& reason) {
    std::vector<std::shared_ptr<Session>> all;
    for (auto& [_, s] : sessions) all.push_back(s);
    for (auto& s : all) s->Close(reason);
}

void ServerCore::Handle(Session& s, Message& m) {
    if (!s.welcomed) {
        if (m.op == Op::Hello)
            OnHello(s, m);
        else
            s.Fail(ErrorCode::BadRequest, "the first frame must be Hello, not " + std::string(ToString(m.op)));
        return;
    }
    switch (m.op) {
        case Op::Hello: s.Refuse(Op::Hello, ErrorCode::BadRequest, "already welcomed"); return;
        case Op::RegionMaster: {
            Message reply{Op::RegionMasterAddress, {}};
            reply.params[Key::Region] = m.Text(Key::Region);
            reply.params[Key::Address] = options.publicAddress.empty() ? AddressText() : options.publicAddress;
            s.Send(reply);
            return;
        }
        case Op::JoinLobby: OnJoinLobby(s, m); return;
        case Op::JoinOrCreate: OnJoin(s, m, false); return;
        case Op::Rejoin: OnJoin(s, m, true); return;
        case Op::Leave: OnLeave(s); return;
        case Op::RaiseEvent: OnRaise(s, m); return;
        case Op::SetProperties: OnSetProperties(s, m); return;
        case Op::Ping: {
            Message reply{Op::Pong, {}};
            if (const Value* t = m.Find(Key::ClientTime)) reply.params[Key::ClientTime] = *t;
            reply.params[Key::ServerTime] = static_cast<std::int64_t>(
                std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now().time_since_epoch()).count());
            s.Send(reply);
            return;
        }
        default:
            s.Fail(ErrorCode::BadRequest, "unexpected operation " + std::to_string(static_cast<int>(m.op)));
            return;
    }
}

void ServerCore::OnHello(Session& s, const Message& m) {
    const auto* version = m.Get<std::int32_t>(Key::Version);
    if (!version || *version != ProtocolVersion) {
        const std::string theirs = version ? std::to_string(*version) : std::string("(none)");
        const std::string text = "protocol version " + theirs + " is not supported; this server speaks version " +
                                 std::to_string(ProtocolVersion);
        Log(LogLevel::Warning, s.Name() + ": " + text);
        s.Refuse(Op::Hello, ErrorCode::ProtocolVersion, text);
        s.EndAfterWrite(text);
        return;
    }
    const std::string appId = m.Text(Key::AppId);
    const auto& allowed = options.applications;
    if (appId.empty() || (!allowed.empty() && std::find(allowed.begin(), allowed.end(), appId) == allowed.end())) {
        const std::string text = appId.empty() ? "an application id is required" : "unknown application id " + Quoted(appId);
        Log(LogLevel::Warning, s.Name() + ": " + text);
        s.Refuse(Op::Hello, ErrorCode::UnknownApplication, text);
        s.EndAfterWrite(text);
        return;
    }
    s.welcomed = true;
    s.appId = appId;
    s.userId = m.Text(Key::UserId);
    if (s.userId.empty()) s.userId = "user-" + std::to_string(s.id);
    s.nickName = m.Text(Key::NickName);
    Message reply{Op::Welcome, {}};
    reply.params[Key::UserId] = s.userId;
    s.Send(reply);
}

void ServerCore::OnJoinLobby(Session& s, const Message& m) {
    if (s.room) {
        s.Refuse(Op::JoinLobby, ErrorCode::AlreadyInRoom, "already in room " + Quoted(s.room->Name()));
        return;
    }
    s.inLobby = true;
    Array rooms;
    for (const auto& [name, room] : apps[s.appId]) {
        if (!room->Options().isVisible) continue;
        const RoomInfo info = room->Info();
        rooms.push_back(ByteTable{{Key::RoomName, info.name},
                                  {Key::PlayerCount, static_cast<std::int32_t>(info.playerCount)},
                                  {Key::MaxPlayers, info.maxPlayers},
                                  {Key::IsOpen, info.isOpen}});
    }
    Message reply{Op::LobbyJoined, {}};
    reply.params[Key::Lobby] = m.Text(Key::Lobby);
    reply.params[Key::Rooms] = std::move(rooms);
    s.Send(reply);
}

void ServerCore::OnJoin(Session& s, const Message& m, bool rejoin) {
    const Op request = rejoin ? Op::Rejoin : Op::JoinOrCreate;
    if (s.room) {
        s.Refuse(request, ErrorCode::AlreadyInRoom, "already in room " + Quoted(s.room->Name()));
        return;
    }
    const std::string name = m.Text(Key::RoomName);
    if (name.empty()) {
        s.Refuse(request, ErrorCode::BadRequest, "a room name is required");
        return;
    }
    auto& rooms = apps[s.appId];
    auto it = rooms.find(name);
    bool created = false;
    if (it == rooms.end()) {
        if (rejoin) {
            s.Refuse(request, ErrorCode::RoomNotFound, "room " + Quoted(name) + " does not exist");
            return;
        }
        const RoomOptions options = ReadOptions(m);
        if (options.playerTtl < -1 || options.emptyRoomTtl < 0) {
            s.Refuse(request, ErrorCode::BadRequest, "lifetimes must be -1 or more (player) and 0 or more (empty room)");
            return;
        }
        it = rooms.emplace(name, std::make_unique<ServerRoom>(name, options, Now())).first;
        created = true;
        Log(LogLevel::Info, "room " + Quoted(name) + " of " + Quoted(s.appId) + " created");
    }
    ServerRoom& room = *it->second;
    if (!created) EndStaleSeat(s, room);
    const auto result = rejoin ? room.Rejoin(s, s.userId, s.nickName, Now())
                               : room.Join(s, s.userId, s.nickName, created, Now());
    if (result.error != ErrorCode::None) {
        std::string text;
        switch (result.error) {
            case ErrorCode::RoomFull:
                text = "room " + Quoted(name) + " is full (" + std::to_string(room.Options().maxPlayers) + " players)";
                break;
            case ErrorCode::RoomClosed: text = "room " + Quoted(name) + " is closed"; break;
            case ErrorCode::UserAlreadyInRoom:
                text = "user " + Quoted(s.userId) + " is already active in room " + Quoted(name);
                break;
            case ErrorCode::PlayerNotFound:
                text = "user " + Quoted(s.userId) + " has no place to rejoin in room " + Quoted(name);
                break;
            default: text = ToString(result.error); break;
        }
        s.Refuse(request, result.error, text);
        CheckRoom(s.appId, name);
        return;
    }
    s.room = &room;
    s.actor = result.actorNumber;
}

// The user is back over a new connection while the room still seats it over an old one: the
// client gave that one up before our idle time-out did. It ends as a lost connection would, so
// that the join goes on as a rejoin of the same actor.
void ServerCore::EndStaleSeat(const Session& s, ServerRoom& room) {
    const RoomPeer* holder = room.ActivePeerOf(s.userId);
    if (!holder || holder == &s) return;
    std::shared_ptr<Session> stale;  // held: Close erases it from the map
    for (const auto& [_, other] : sessions)
        if (other.get() == holder) stale = other;
    if (!stale) return;
    // Not LeaveRoom: with nobody active left the room could go before the new seat is made.
    stale->DetachFromRoom(false);
    stale->Close("replaced by " + s.Name() + " of the same user");
}

void ServerCore::OnLeave(Session& s) {
    if (!s.room) {
        s.Refuse(Op::Leave, ErrorCode::NotInRoom, "not in a room");
        return;
    }
    s.LeaveRoom(true);
    s.Send(Message{Op::RoomLeft, {}});
}

void ServerCore::OnRaise(Session& s, Message& m) {
    if (!s.room) {
        s.Refuse(Op::RaiseEvent, ErrorCode::NotInRoom, "not in a room");
        return;
    }
    const auto* code = m.Get<std::uint8_t>(Key::EventCode);
    const auto* receivers = m.Get<std::uint8_t>(Key::Receivers);
    if (!code || (receivers && *receivers > static_cast<std::uint8_t>(Receivers::MasterClient))) {
        s.Refuse(Op::RaiseEvent, ErrorCode::BadRequest, "an event needs a code byte and valid receivers");
        return;
    }
    RaiseOptions options;
    if (receivers) options.receivers = static_cast<Receivers>(*receivers);
    options.reliable = m.Flag(Key::Reliable, true);
    options.cache = m.Flag(Key::Cache, false);
    Value content;
    if (auto it = m.params.find(Key::Content); it != m.params.end()) content = std::move(it->second);
    if (s.room->Raise(s.actor, *code, std::move(content), options) == ErrorCode::ReservedEventCode)
        s.Refuse(Op::RaiseEvent, ErrorCode::ReservedEventCode,
                 "event code " + std::to_string(*code) + " is reserved for the server");
}

void ServerCore::OnSetProperties(Session& s, const Message& m) {
    if (!s.room) {
        s.Refuse(Op::SetProperties, ErrorCode::NotInRoom, "not in a room");
        return;
    }
    const auto* target = m.Get<std::int32_t>(Key::Target);
    const auto* changes = m.Get<Table>(Key::Properties);
    if (!target || !changes) {
        s.Refuse(Op::SetProperties, ErrorCode::BadRequest, "properties need a target and a table");
        return;
    }
    if (s.room->SetProperties(s.actor, *target, *changes) != ErrorCode::None)
        s.Refuse(Op::SetProperties, ErrorCode::NotAllowed,
                 "a player may change only the room's properties and its own");
}

Server::Server(ServerOptions options) : _impl(std::make_unique<ServerCore>(std::move(options))) {}

Server::~Server() { Stop(); }

void Server::Start() {
    ServerCore& impl = *_impl;
    if (impl.running) return;
    const tcp::endpoint endpoint(asio::ip::make_address(impl.options.host), impl.options.port);
    impl.acceptor.open(endpoint.protocol());
    impl.acceptor.set_option(tcp::acceptor::reuse_address(true));
    impl.acceptor.bind(endpoint);
    impl.acceptor.listen();
    impl.port = impl.acceptor.local_endpoint().port();
    impl.Accept();
    impl.ScheduleTick();
    impl.running = true;
    impl.thread = std::thread([&impl] { impl.io.run(); });
    impl.threadId = impl.thread.get_id();
    impl.Log(LogLevel::Info, "listening on " + impl.AddressText());
}

void Server::Stop() {
    ServerCore& impl = *_impl;
    if (!impl.running) return;
    impl.OnThread([&impl] {
        asio::error_code ec;
        impl.acceptor.close(ec);
        impl.ticker.cancel();
        impl.CloseAll("server stopping");
        impl.apps.clear();
    });
    impl.io.stop();
    impl.thread.join();
    impl.running = false;
}

std::uint16_t Server::Port() const { return _impl->port; }

std::string Server::Address() const { return _impl->AddressText(); }

void Server::AdvanceTime(std::chrono::milliseconds by) {
    _impl->OnThread([this, by] {
        _impl->offset += by;
        _impl->ExpireRooms();
    });
}

int Server::DropUser(const std::string& userId) {
    return _impl->OnThread([this, &userId] {
        std::vector<std::shared_ptr<Session>> hit;
        for (auto& [_, s] : _impl->sessions)
            if (s->welcomed && s->userId == userId) hit.push_back(s);
        for (auto& s : hit) s->Close("dropped by the server");
        return static_cast<int>(hit.size());
    });
}

}  // namespace realtime
