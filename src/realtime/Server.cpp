/*
 * Runs the realtime server: it accepts TCP connections, decodes their frames and applies them to
 * rooms grouped by application id. One thread runs the io_context, and the sessions, rooms and
 * byte totals are worked on there without locks; public calls that touch them go through OnThread.
 * Bytes flow from Session::Read through the frame reader to ServerCore::Handle, which calls the
 * room, and rooms send back through SendFrame, whose queue is written in batches. A 100 ms tick
 * drives expiry, time limits and the restart of a paused accept. Start must have the listening
 * socket and first handlers ready before the thread runs, and Stop must close sessions before it
 * clears the rooms they point into.
 */
#include "realtime/Server.h"

#include "realtime/FrameReader.h"
#include "realtime/RoomAuthority.h"
#include "realtime/ServerRoom.h"

#include <asio.hpp>

#include <algorithm>
#include <array>
#include <future>
#include <map>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>

namespace realtime {

using asio::ip::tcp;
using SteadyClock = std::chrono::steady_clock;

namespace {

std::string Quoted(const std::string& s) { return '"' + s + '"'; }

std::string ByteCount(std::size_t n) { return std::to_string(n) + " bytes"; }

// Out of descriptors or kernel memory: accepting again at once would only fail again.
bool IsResourceShortage(const asio::error_code& ec) {
    return ec == asio::error::no_descriptors || ec == std::errc::too_many_files_open_in_system ||
           ec == asio::error::no_buffer_space || ec == asio::error::no_memory;
}

// Unguessable, so that nobody can claim an anonymous client's id by counting connections.
std::string MakeAnonymousId() {
    // Four 32-bit words, written four bits at a time from the top, give 32 hex digits after the
    // "~". A word of 0x1A2B3C4D yields '1' at shift 28, 'a' at 24, and so on down to 'd' at 0.
    std::random_device random;
    static constexpr char Digits[] = "0123456789abcdef";
    std::string id = "~";
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t word = random();
        for (int shift = 28; shift >= 0; shift -= 4) id += Digits[(word >> shift) & 0xF];
    }
    return id;
}

}  // namespace

class Session;

// The state and request handling behind Server. It owns the rooms and shares ownership of the
// sessions with their pending handlers; a session points back at its room with a raw pointer, so a
// room must not be erased while a session is still seated in it.
struct ServerCore {
    explicit ServerCore(ServerOptions o) : options(std::move(o)) {
        // An unset log becomes a function that does nothing, so Log can call it without a test.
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
    // Added to the lifetime clock; AdvanceTime is what moves it.
    SteadyClock::duration offset{};
    std::uint64_t nextSession = 1;
    std::map<std::uint64_t, std::shared_ptr<Session>> sessions;
    // application id, then room name
    std::map<std::string, std::map<std::string, std::unique_ptr<ServerRoom>>> apps;
    std::unique_ptr<RoomAuthority> authority;
    // Every connection reads through this one buffer: an idle connection holds none.
    std::array<std::uint8_t, 64 * 1024> readBuffer{};
    // The sum of the sessions' own queued counts. Session changes both together in SendFrame and
    // Unqueue; changing one alone would make MakeRoom shed receivers too early or too late.
    std::size_t queuedBytes = 0;
    std::size_t bufferedBytes = 0;
    std::size_t acceptFailures = 0;
    std::size_t droppedViewStates = 0;
    bool acceptPaused = false;
    ServerRoom::TimePoint acceptPausedUntil{};

    // The clock for room lifetimes, frame time limits, confirmations and the accept pause. With
    // the manual clock it starts at zero and stands still between AdvanceTime calls: after
    // advances of 2000 and 3000 ms it reads 5 s. Otherwise the offset is added to the steady
    // clock.
    ServerRoom::TimePoint Now() const {
        return (options.manualLifetimeClock ? ServerRoom::TimePoint{} : SteadyClock::now()) + offset;
    }
    void Log(LogLevel level, const std::string& text) const { options.log(level, text); }
    std::string AddressText() const {
        // A colon in the host means an IPv6 literal, which needs brackets to keep its own colons
        // apart from the port's: "::1" with port 5000 becomes "[::1]:5000".
        const bool v6 = options.host.find(':') != std::string::npos;
        return (v6 ? '[' + options.host + ']' : options.host) + ':' + std::to_string(port);
    }
    RoomBudgets Budgets() const {
        return {options.maxRoomPropertyBytes, options.maxActorPropertyBytes, options.maxCachedBytesPerRoom,
                options.maxViewsPerRoom};
    }

    void Accept();
    void ScheduleTick();
    // Everything that runs on the lifetime clock.
    void OnClock();
    void ExpireRooms();
    void CheckSessions();
    void CheckRoom(const std::string& appId, const std::string& name);
    void CloseAll(const std::string& reason);
    // Frees queue space for `bytes` more towards `receiver` by shedding the receivers furthest
    // behind; false when `receiver` is itself the one to shed.
    bool MakeRoom(const Session& receiver, std::size_t bytes);

    // The message is not const because OnRaise and OnSyncView move the content out of it instead
    // of copying it.
    void Handle(Session& s, Message& m);
    void OnHello(Session& s, const Message& m);
    void Welcome(Session& s, const std::string& appId, const std::string& userId, const std::string& nickName);
    void RefuseHello(Session& s, ErrorCode code, const std::string& text);
    void OnJoinLobby(Session& s, const Message& m);
    void OnJoin(Session& s, const Message& m, bool rejoin);
    void JoinAdmitted(Session& s, const std::string& name, const RoomOptions& options, bool rejoin);
    void EndStaleSeat(const Session& s, ServerRoom& room);
    void OnLeave(Session& s);
    void OnRaise(Session& s, Message& m);
    void OnSetProperties(Session& s, const Message& m);
    void OnTransferView(Session& s, const Message& m);
    void OnSyncView(Session& s, Message& m);

    // Runs f on the server thread and waits for it; directly when the thread is not running.
    template <class F>
    auto OnThread(F f) -> decltype(f()) {
        // On the server thread the call has to be direct: posting the task and then waiting for it
        // would block the very thread that should run it. From elsewhere, an exception thrown by f
        // comes out of result.get().
        if (!running || std::this_thread::get_id() == threadId) return f();
        std::packaged_task<decltype(f())()> task(std::move(f));
        auto result = task.get_future();
        asio::post(io, [&task] { task(); });
        return result.get();
    }
};

// One client connection and its seat in at most one room. It is open at first, then _closing
// (nothing more is queued or handled), then _closed (socket shut, seat given up, gone from the
// session map). Pending handlers hold a shared_ptr, so the object may outlive its map entry; they
// check the flags before going on.
class Session : public RoomPeer, public std::enable_shared_from_this<Session> {
public:
    Session(ServerCore& server, std::uint64_t id, tcp::socket socket)
        : id(id), _server(server), _socket(std::move(socket)), _reader(server.options.maxFrameSize) {
        asio::error_code ec;
        // The error overload is used because the peer may already be gone; the name then goes
        // without an address.
        const auto remote = _socket.remote_endpoint(ec);
        _name = "connection #" + std::to_string(id) +
                (ec ? std::string() : " (" + remote.address().to_string() + ':' + std::to_string(remote.port()) + ')');
        _socket.set_option(tcp::no_delay(true), ec);
        // Reads wait for readiness and then read into the server's one buffer.
        _socket.non_blocking(true, ec);
        _reader.SetDecodeLimits({server.options.maxValuesPerFrame, server.options.maxDecodedBytesPerFrame});
        // Taken from the steady clock, not from Now(): advancing the lifetime clock must not make
        // a connection look idle.
        lastHeard = SteadyClock::now();
    }

    // Separate from the constructor because Read uses shared_from_this, which needs a shared_ptr
    // to own the session already.
    void Start() { Read(); }

    // Queues a frame, or decides that this receiver may not have it. The tests go from cheapest
    // outcome to dearest: an ended session ignores it, a backed-up one loses an unreliable frame,
    // then its own limit applies, and last the server-wide one, which may cost another session its
    // connection.
    void SendFrame(std::span<const std::uint8_t> frame, bool reliable) override {
        if (_closed || _closing) return;
        // The new frame is not counted here: with a limit of 1000, an unreliable frame still goes
        // out at 1000 queued bytes and is dropped at 1001.
        if (!reliable && _queued > _server.options.unreliableDropBytes) return;
        // Reaching the limit exactly is allowed: with a limit of 1000 and 900 queued, a frame of
        // 100 fits and one of 101 sheds the receiver.
        if (_queued + frame.size() > _server.options.maxQueuedBytes) {
            Shed("too slow: over " + ByteCount(_server.options.maxQueuedBytes) + " queued for it");
            return;
        }
        if (_server.queuedBytes + frame.size() > _server.options.maxTotalQueuedBytes &&
            !_server.MakeRoom(*this, frame.size())) {
            Shed("furthest behind when the server's queues reached " + ByteCount(_server.options.maxTotalQueuedBytes));
            return;
        }
        _pending.insert(_pending.end(), frame.begin(), frame.end());
        _queued += frame.size();
        _server.queuedBytes += frame.size();
        ScheduleFlush();
    }

    // Drops what is queued for this receiver now and closes it on the next turn (this is called
    // from inside room loops).
    void Shed(const std::string& reason) {
        if (_closed || _closing) return;
        _server.Log(LogLevel::Warning, _name + ": " + reason + "; closing");
        // Set before the post, so that sends made between now and the close are ignored and frame
        // handling stops.
        _closing = true;
        _closeReason = reason;
        // Given back at once, not at the close: MakeRoom measures the server's total again right
        // after shedding.
        Unqueue(_queued);
        // Swapping with an empty vector releases the memory; clear() would keep the capacity.
        std::vector<std::uint8_t>().swap(_pending);
        asio::post(_server.io, [self = shared_from_this()] { self->Close(self->_closeReason); });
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

    // The peer broke the protocol or a limit: tell it why, then close once that is written.
    void Fail(ErrorCode code, const std::string& text) {
        _server.Log(LogLevel::Warning, _name + ": " + text + "; closing");
        Message m{Op::Error, {}};
        m.params[Key::Code] = static_cast<std::int32_t>(code);
        m.params[Key::Message] = text;
        // Has to come before EndAfterWrite, since SendFrame ignores frames once _closing is set.
        // If this send sheds the session, EndAfterWrite finds it closing and does nothing.
        Send(m);
        EndAfterWrite(text);
    }

    // A gentle end: unlike Shed it keeps what is queued. Flush goes on writing and closes the
    // connection with this reason when nothing is left, which also covers an empty queue.
    void EndAfterWrite(const std::string& reason) {
        if (_closed || _closing) return;
        _closing = true;
        _closeReason = reason;
        // Nothing more is read: what it holds is let go now.
        _reader.Clear();
        UpdateBuffered();
        ScheduleFlush();
    }

    // Ends the connection at once and may be called again without effect. The caller must hold a
    // shared_ptr to the session, because erasing it from the map can release the last other
    // reference.
    void Close(const std::string& reason) {
        if (_closed) return;
        // Set first, so that frames the room sends while this seat is given up are ignored here,
        // and a nested Close returns early.
        _closed = true;
        _server.Log(LogLevel::Info, _name + " closed: " + reason);
        // Counts as a drop, not a leave, so the room may keep the seat for a rejoin.
        LeaveRoom(false);
        asio::error_code ec;
        _socket.shutdown(tcp::socket::shutdown_both, ec);
        _socket.close(ec);
        Unqueue(_queued);
        std::vector<std::uint8_t>().swap(_pending);
        _reader.Clear();
        UpdateBuffered();
        _server.sessions.erase(id);
    }

    // Leaving for good, or dropping (inactive for the player lifetime).
    void LeaveRoom(bool forGood) {
        // The room is checked at once, so one that may already go does not wait for the next tick.
        if (ServerRoom* r = DetachFromRoom(forGood)) _server.CheckRoom(appId, r->Name());
    }

    // Out of the room, which stays even when now empty: for a caller that seats someone next.
    ServerRoom* DetachFromRoom(bool forGood) {
        if (!room) return nullptr;
        ServerRoom* r = room;
        // Cleared before the room is called, so the session no longer counts as seated during that
        // call; the actor number is still needed as an argument and is reset afterwards.
        room = nullptr;
        if (forGood)
            r->Leave(actor, _server.Now());
        else
            r->Drop(actor, _server.Now());
        actor = 0;
        return r;
    }

    // Stops handling frames (and reading) until Resume: for a request that waits on the
    // platform. Only from inside Handle.
    void Pause() { _paused = true; }
    // Goes on with the frames read meanwhile, then reads again. Never from inside Handle.
    void Resume() {
        if (!_paused) return;
        _paused = false;
        if (Ended()) return;
        // Time spent waiting for the platform is not held against a half-received frame: if one is
        // still there, Drain starts its clock afresh.
        _frameSince.reset();
        // Frames already buffered go before new reads to keep their order. One of them may pause
        // the session again, or end it, hence the test before reading on.
        Drain();
        if (!Ended() && !_paused) Read();
    }

    // A frame begun longer ago than the limit ends the connection.
    void CheckFrameTime(ServerRoom::TimePoint now) {
        const auto limit = _server.options.frameTimeLimit;
        // A limit of zero or less turns the check off. A paused session is spared because it is
        // the server that is not reading.
        if (Ended() || _paused || !_frameSince || limit.count() <= 0 || now - *_frameSince < limit) return;
        Fail(ErrorCode::FrameTooSlow, "a frame was not complete within " + std::to_string(limit.count()) + " ms");
    }

    const std::string& Name() const { return _name; }
    // True from the moment an end is decided, not just once the socket is closed.
    bool Ended() const { return _closed || _closing; }
    std::size_t Queued() const { return _queued; }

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
    // Reads what is there at once (under load it usually is, and waiting first would cost a
    // poll round); waits for more only when there is none.
    void Read() {
        asio::error_code ec;
        auto& buffer = _server.readBuffer;
        const std::size_t n = _socket.read_some(asio::buffer(buffer), ec);
        if (ec == asio::error::would_block || ec == asio::error::try_again) {
            // The handler's shared_ptr keeps the session alive while it waits; Close shuts the
            // socket, which makes the wait complete.
            _socket.async_wait(tcp::socket::wait_read, [self = shared_from_this()](asio::error_code ec) {
                if (self->_closed) return;
                if (ec) {
                    self->Close("read failed: " + ec.message());
                    return;
                }
                self->Read();
            });
            return;
        }
        if (ec) {
            Close(ec == asio::error::eof ? "closed by the peer" : "read failed: " + ec.message());
            return;
        }
        // Any bytes count as a sign of life, not just whole frames; a stalled frame is left to
        // CheckFrameTime.
        lastHeard = SteadyClock::now();
        _reader.Append(buffer.data(), n);
        Drain();
        // Posted: the other connections get their turn before this one reads again.
        if (!Ended() && !_paused)
            asio::post(_server.io, [self = shared_from_this()] {
                if (!self->Ended() && !self->_paused) self->Read();
            });
    }

    // Handles buffered frames one after another. The condition is tested again after each, because
    // Handle may pause, fail or close the session, and the frames behind must then stay untouched.
    void Drain() {
        Message m;
        std::string error;
        while (!Ended() && !_paused) {
            switch (_reader.Next(m, error)) {
                case FrameReader::Result::NeedMore:
                    // The clock starts with the first byte of a frame, not with its last read.
                    if (_reader.Buffered() == 0)
                        _frameSince.reset();
                    else if (!_frameSince)
                        _frameSince = _server.Now();
                    UpdateBuffered();
                    return;
                case FrameReader::Result::TooLarge:
                    Fail(ErrorCode::FrameTooLarge, error);
                    return;
                case FrameReader::Result::OverBudget:
                    Fail(ErrorCode::OverBudget, error);
                    return;
                case FrameReader::Result::Malformed:
                    Fail(ErrorCode::BadFrame, "bad frame: " + error);
                    return;
                case FrameReader::Result::Frame:
                    // This frame is complete, so the clock must not run on into the next one.
                    _frameSince.reset();
                    _server.Handle(*this, m);
                    break;
            }
        }
        // Reached when a frame paused or ended the session: what is still buffered has to be
        // counted while it waits.
        UpdateBuffered();
    }

    // Replaces this session's share of the server's total instead of adding to it: with a total of
    // 1000, a share of 200 and 50 bytes left, the total becomes 850. Needed after each change to
    // the reader's contents.
    void UpdateBuffered() {
        const std::size_t now = _reader.Buffered();
        _server.bufferedBytes = _server.bufferedBytes - _buffered + now;
        _buffered = now;
    }

    void Unqueue(std::size_t n) {
        // Clamped because Shed and Close give back the whole count while a write may be in flight.
        // With 300 bytes being written and 200 pending, they return 500; the write's completion
        // then asks for 300 more and gets 0, so neither unsigned count wraps around.
        n = std::min(n, _queued);
        _queued -= n;
        _server.queuedBytes -= n;
    }

    void ScheduleFlush() {
        // With a write in flight no post is needed, since its completion calls Flush; with one
        // already posted, that one will take this frame along.
        if (_closed || _flushPosted || _writeInFlight) return;
        // Posted, so that everything one read produces goes out in one write.
        _flushPosted = true;
        asio::post(_server.io, [self = shared_from_this()] {
            self->_flushPosted = false;
            self->Flush();
        });
    }

    // Keeps one write going at a time. async_write needs its buffer unchanged until it completes,
    // so frames that arrive meanwhile gather in _pending and leave together in the next round.
    void Flush() {
        if (_closed || _writeInFlight) return;
        if (_pending.empty()) {
            // Everything queued has been written, so an end asked for by EndAfterWrite can take
            // place.
            if (_closing) Close(_closeReason);
            return;
        }
        // _writing is empty here, cleared by the last completion, so the swap also hands its
        // capacity to _pending for reuse.
        _writing.swap(_pending);
        _pending.clear();
        _writeInFlight = true;
        asio::async_write(_socket, asio::buffer(_writing),
                          [self = shared_from_this()](asio::error_code ec, std::size_t) {
                              // The bookkeeping comes before the _closed test so that it is done
                              // however the write ended.
                              self->_writeInFlight = false;
                              self->Unqueue(self->_writing.size());
                              self->_writing.clear();
                              // A buffer that grew past 256 KiB in a burst is released; smaller
                              // ones are kept for the next write.
                              if (self->_writing.capacity() > 256 * 1024)
                                  std::vector<std::uint8_t>().swap(self->_writing);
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
    FrameReader _reader;
    std::vector<std::uint8_t> _pending;
    std::vector<std::uint8_t> _writing;
    std::size_t _queued = 0;    // _pending and _writing, as counted in the server's total
    std::size_t _buffered = 0;  // as counted in the server's total
    std::optional<ServerRoom::TimePoint> _frameSince;
    bool _paused = false;
    bool _writeInFlight = false;
    bool _flushPosted = false;
    bool _closing = false;
    bool _closed = false;
    std::string _closeReason;
};

// Sheds one receiver per pass and measures again. With a cap of 100, queues of 60, 30 and 5 and 10
// more bytes for the last, 105 is too much; shedding the 60 leaves 45, which fits. The loop ends
// because a shed session counts as ended and is not picked twice.
bool ServerCore::MakeRoom(const Session& receiver, std::size_t bytes) {
    while (queuedBytes + bytes > options.maxTotalQueuedBytes) {
        std::shared_ptr<Session> furthest;
        for (auto& [_, s] : sessions)
            if (!s->Ended() && (!furthest || s->Queued() > furthest->Queued())) furthest = s;
        // A tie goes against the receiver: no other session is sacrificed unless it is strictly
        // further behind.
        if (!furthest || furthest.get() == &receiver || furthest->Queued() <= receiver.Queued()) return false;
        furthest->Shed("furthest behind when the server's queues reached " + ByteCount(options.maxTotalQueuedBytes));
    }
    return true;
}

void ServerCore::Accept() {
    acceptor.async_accept([this](asio::error_code ec, tcp::socket socket) {
        // Closing the acceptor in Stop completes the wait this way; returning without a new Accept
        // ends the chain.
        if (ec == asio::error::operation_aborted || !acceptor.is_open()) return;
        if (ec) {
            ++acceptFailures;
            if (IsResourceShortage(ec)) {
                // Waiting connections stay in the backlog until descriptors are free again.
                Log(LogLevel::Warning, "accept failed: " + ec.message() + "; accepting again in " +
                                           std::to_string(options.acceptBackoff.count()) + " ms");
                acceptPaused = true;
                acceptPausedUntil = Now() + options.acceptBackoff;
                // No new Accept here: OnClock starts it again after the pause.
                return;
            }
            Log(LogLevel::Warning, "accept failed: " + ec.message());
        } else {
            auto s = std::make_shared<Session>(*this, nextSession++, std::move(socket));
            // Stored before Start, because the first read may already close the session, and Close
            // erases it from the map. The local pointer keeps it alive through that.
            sessions[s->id] = s;
            s->Start();
        }
        Accept();
    });
}

void ServerCore::ScheduleTick() {
    ticker.expires_after(std::chrono::milliseconds(100));
    ticker.async_wait([this](asio::error_code ec) {
        // Cancelling the timer in Stop lands here and ends the ticking.
        if (ec) return;
        OnClock();
        if (options.idleTimeout.count() > 0) {
            // Silence is measured in real time, like lastHeard, and so lies outside OnClock, which
            // AdvanceTime also runs.
            const auto now = SteadyClock::now();
            // Gathered first: Close erases from the session map, which would invalidate the loop's
            // iterator.
            std::vector<std::shared_ptr<Session>> idle;
            for (auto& [_, s] : sessions)
                if (now - s->lastHeard > options.idleTimeout) idle.push_back(s);
            for (auto& s : idle) s->Close("silent for over " + std::to_string(options.idleTimeout.count()) + " ms");
        }
        ScheduleTick();
    });
}

// Runs from the tick and from AdvanceTime, so tests of elapsed time belong here when they should
// follow the lifetime clock.
void ServerCore::OnClock() {
    ExpireRooms();
    CheckSessions();
    if (authority) authority->Expire(Now());
    if (acceptPaused && Now() >= acceptPausedUntil && acceptor.is_open()) {
        acceptPaused = false;
        Accept();
    }
}

void ServerCore::CheckSessions() {
    const auto now = Now();
    // Works on a copy, so that ending a session cannot disturb the walk and each one stays alive
    // during its check.
    std::vector<std::shared_ptr<Session>> all;
    for (auto& [_, s] : sessions) all.push_back(s);
    for (auto& s : all) s->CheckFrameTime(now);
}

void ServerCore::ExpireRooms() {
    const auto now = Now();
    for (auto& [appId, rooms] : apps) {
        for (auto it = rooms.begin(); it != rooms.end();) {
            // Expiry comes before the removal test, so that the test sees the room as it stands at
            // this moment. Erasing returns the next iterator, which replaces the increment.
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

// Removes one room if its time is up; an unknown application or name is ignored. The name may
// belong to the room itself, so it must not be used after the erase.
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

// Routes one frame. Until the session is welcomed, anything but a hello ends the connection. Later
// on, a request that cannot be met is refused and the connection stays, while an operation a
// client has no business sending ends it.
void ServerCore::Handle(Session& s, Message& m) {
    if (!s.welcomed) {
        if (m.op == Op::Hello)
            OnHello(s, m);
        else
            s.Fail(ErrorCode::BadRequest, "the first frame must be Hello, not " + std::string(ToString(m.op)));
        return;
    }
    switch (m.op) {
        case Op::Hello:
            s.Refuse(Op::Hello, ErrorCode::BadRequest, "already welcomed");
            return;
        case Op::RegionMaster: {
            Message reply{Op::RegionMasterAddress, {}};
            reply.params[Key::Region] = m.Text(Key::Region);
            // The server names itself as the region's address; the configured public address wins,
            // for when clients reach it by another address than the one it listens on.
            reply.params[Key::Address] = options.publicAddress.empty() ? AddressText() : options.publicAddress;
            s.Send(reply);
            return;
        }
        case Op::JoinLobby:
            OnJoinLobby(s, m);
            return;
        case Op::JoinOrCreate:
            OnJoin(s, m, false);
            return;
        case Op::Rejoin:
            OnJoin(s, m, true);
            return;
        case Op::Leave:
            OnLeave(s);
            return;
        case Op::RaiseEvent:
            OnRaise(s, m);
            return;
        case Op::SetProperties:
            OnSetProperties(s, m);
            return;
        case Op::TransferView:
            OnTransferView(s, m);
            return;
        case Op::SyncView:
            OnSyncView(s, m);
            return;
        case Op::Ping: {
            Message reply{Op::Pong, {}};
            // The client's own time goes back unchanged, so that it can work out the round trip.
            // The server time is the real steady clock in milliseconds, without the lifetime
            // offset.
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

// The version is tested first, since the remaining fields mean something only if both sides speak
// the same protocol. The later checks go from the application to the user, and the platform is
// asked last, once the hello is otherwise in order.
void ServerCore::OnHello(Session& s, const Message& m) {
    const auto* version = m.Get<std::int32_t>(Key::Version);
    if (!version || *version != ProtocolVersion) {
        const std::string theirs = version ? std::to_string(*version) : std::string("(none)");
        RefuseHello(s, ErrorCode::ProtocolVersion,
                    "protocol version " + theirs + " is not supported; this server speaks version " +
                        std::to_string(ProtocolVersion));
        return;
    }
    const std::string appId = m.Text(Key::AppId);
    const auto& allowed = options.applications;
    // An empty list of applications admits any id that is not empty.
    if (appId.empty() || (!allowed.empty() && std::find(allowed.begin(), allowed.end(), appId) == allowed.end())) {
        RefuseHello(s, ErrorCode::UnknownApplication,
                    appId.empty() ? "an application id is required" : "unknown application id " + Quoted(appId));
        return;
    }
    const std::string userId = m.Text(Key::UserId);
    const std::string nickName = m.Text(Key::NickName);
    if (userId.size() > options.maxNameBytes || nickName.size() > options.maxNameBytes) {
        RefuseHello(s, ErrorCode::BadRequest,
                    "a user id or nickname may be " + std::to_string(options.maxNameBytes) + " bytes at most");
        return;
    }
    // Without an authority the user id is taken as given, and an empty one is replaced by a
    // generated id, which the client learns from the Welcome reply.
    if (!authority) {
        Welcome(s, appId, userId.empty() ? MakeAnonymousId() : userId, nickName);
        return;
    }
    const std::string sessionId = m.Text(Key::SessionId);
    if (userId.empty() || sessionId.empty()) {
        RefuseHello(s, ErrorCode::NotAuthenticated,
                    "this server authenticates its users: the hello needs a user id and the platform session id");
        return;
    }
    // Frames the client sent right behind its hello must wait: handled now, they would meet a
    // session not yet welcomed and fail it. The answer comes after this call has returned, so
    // Resume does not run inside Handle.
    s.Pause();
    authority->Authenticate(
        userId, sessionId, Now(),
        [this, weak = s.weak_from_this(), appId, userId, nickName](RoomAuthority::AuthAnswer answer) {
            // Held weakly, so that a waiting question does not keep a dead connection alive; an
            // answer that comes too late is dropped.
            const auto session = weak.lock();
            if (!session || session->Ended()) return;
            if (!answer.valid) {
                RefuseHello(*session, ErrorCode::NotAuthenticated,
                            "user " + Quoted(userId) + " is not authenticated: " + answer.why);
                return;
            }
            Welcome(*session, appId, userId, nickName);
            // After Welcome, so that the frames held back find the session welcomed. A refused
            // session is not resumed, as it is about to end.
            session->Resume();
        });
}

void ServerCore::Welcome(Session& s, const std::string& appId, const std::string& userId, const std::string& nickName) {
    s.welcomed = true;
    s.appId = appId;
    s.userId = userId;
    s.nickName = nickName;
    Message reply{Op::Welcome, {}};
    reply.params[Key::UserId] = s.userId;
    s.Send(reply);
}

// Unlike a plain Refuse this also ends the connection, but after the refusal is written, so the
// client can learn the reason.
void ServerCore::RefuseHello(Session& s, ErrorCode code, const std::string& text) {
    Log(LogLevel::Warning, s.Name() + ": " + text);
    s.Refuse(Op::Hello, code, text);
    s.EndAfterWrite(text);
}

void ServerCore::OnJoinLobby(Session& s, const Message& m) {
    if (s.room) {
        s.Refuse(Op::JoinLobby, ErrorCode::AlreadyInRoom, "already in room " + Quoted(s.room->Name()));
        return;
    }
    s.inLobby = true;
    Array rooms;
    // Indexing creates an empty entry when the application has no rooms yet, and the list comes
    // out empty. Hidden rooms are left out; full or closed ones are listed with their state.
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

// Checks what can be judged without the room, then asks the authority, if there is one, before the
// room is looked up or created. That way a refused user leaves no room behind.
void ServerCore::OnJoin(Session& s, const Message& m, bool rejoin) {
    const Op request = rejoin ? Op::Rejoin : Op::JoinOrCreate;
    if (s.room) {
        s.Refuse(request, ErrorCode::AlreadyInRoom, "already in room " + Quoted(s.room->Name()));
        return;
    }
    const std::string name = m.Text(Key::RoomName);
    if (name.empty() || name.size() > options.maxNameBytes) {
        s.Refuse(request, ErrorCode::BadRequest,
                 "a room name is required, of " + std::to_string(options.maxNameBytes) + " bytes at most");
        return;
    }
    // Used just when the join creates the room; an existing room keeps its own options, and a
    // rejoin does not create one.
    const RoomOptions roomOptions = ReadOptions(m);
    if (!authority) {
        JoinAdmitted(s, name, roomOptions, rejoin);
        return;
    }
    // A room name the platform made for a group seats that group's users only: nobody else can
    // take the name first, closed or not.
    s.Pause();
    authority->Admit(
        name, s.userId, Now(),
        [this, weak = s.weak_from_this(), name, roomOptions, rejoin, request](RoomAuthority::AdmitAnswer answer) {
            // The session handled no frames while paused, so the earlier test that it is in no
            // room still holds here.
            const auto session = weak.lock();
            if (!session || session->Ended()) return;
            if (answer.admit) {
                JoinAdmitted(*session, name, roomOptions, rejoin);
            } else {
                const std::string text =
                    "room " + Quoted(name) + " does not admit user " + Quoted(session->userId) + ": " + answer.why;
                Log(LogLevel::Warning, session->Name() + ": " + text);
                session->Refuse(request, ErrorCode::NotAdmitted, text);
            }
            // Resumed after a refusal too: the user may go on and try another room.
            session->Resume();
        });
}

// Seats the session, creating the room first if this is a join and there is none. The steps depend
// on each other: the old seat of the same user goes before the new one is requested, and the
// session records its room once the room has accepted it.
void ServerCore::JoinAdmitted(Session& s, const std::string& name, const RoomOptions& roomOptions, bool rejoin) {
    const Op request = rejoin ? Op::Rejoin : Op::JoinOrCreate;
    auto& rooms = apps[s.appId];
    auto it = rooms.find(name);
    bool created = false;
    if (it == rooms.end()) {
        if (rejoin) {
            s.Refuse(request, ErrorCode::RoomNotFound, "room " + Quoted(name) + " does not exist");
            return;
        }
        // Tested for a new room alone. -1 is valid for the player lifetime, where it means the
        // room's life; the empty-room lifetime has no such value, so -1 is refused there.
        if (roomOptions.playerTtl < -1 || roomOptions.emptyRoomTtl < 0) {
            s.Refuse(request, ErrorCode::BadRequest,
                     "lifetimes must be -1 or more (player) and 0 or more (empty room)");
            return;
        }
        it = rooms.emplace(name, std::make_unique<ServerRoom>(name, roomOptions, Now(), Budgets())).first;
        created = true;
        Log(LogLevel::Info, "room " + Quoted(name) + " of " + Quoted(s.appId) + " created");
    }
    ServerRoom& room = *it->second;
    // A room made just now cannot hold an old seat.
    if (!created) EndStaleSeat(s, room);
    const auto result =
        rejoin ? room.Rejoin(s, s.userId, s.nickName, Now()) : room.Join(s, s.userId, s.nickName, created, Now());
    if (result.error != ErrorCode::None) {
        std::string text;
        switch (result.error) {
            case ErrorCode::RoomFull:
                text = "room " + Quoted(name) + " is full (" + std::to_string(room.Options().maxPlayers) + " players)";
                break;
            case ErrorCode::RoomClosed:
                text = "room " + Quoted(name) + " is closed";
                break;
            case ErrorCode::UserAlreadyInRoom:
                text = "user " + Quoted(s.userId) + " is already active in room " + Quoted(name);
                break;
            case ErrorCode::PlayerNotFound:
                text = "user " + Quoted(s.userId) + " has no place to rejoin in room " + Quoted(name);
                break;
            default:
                text = ToString(result.error);
                break;
        }
        s.Refuse(request, result.error, text);
        // A refused join may leave a room without anyone active, either because it was just
        // created or because the old seat was ended above; it is removed here if its lifetime
        // allows.
        CheckRoom(s.appId, name);
        return;
    }
    // Both are needed later: requests pass the actor number to the room, and Close uses the pair
    // to give up the seat.
    s.room = &room;
    s.actor = result.actorNumber;
}

// The user is back over a new connection while the room still seats it over an old one: the
// client gave that one up before our idle time-out did. It ends as a lost connection would, so
// that the join goes on as a rejoin of the same actor.
void ServerCore::EndStaleSeat(const Session& s, ServerRoom& room) {
    const RoomPeer* holder = room.ActivePeerOf(s.userId);
    // Nobody active under this user id, or the session itself: nothing to end.
    if (!holder || holder == &s) return;
    std::shared_ptr<Session> stale;  // held: Close erases it from the map
    // The room knows its peers as RoomPeer pointers, so the owning session is found by comparing
    // addresses.
    for (const auto& [_, other] : sessions)
        if (other.get() == holder) stale = other;
    if (!stale) return;
    // Not LeaveRoom: with nobody active left the room could go before the new seat is made.
    stale->DetachFromRoom(false);
    // The session has no room any more, so Close does not drop the seat a second time and does not
    // check the room for removal.
    stale->Close("replaced by " + s.Name() + " of the same user");
}

void ServerCore::OnLeave(Session& s) {
    if (!s.room) {
        s.Refuse(Op::Leave, ErrorCode::NotInRoom, "not in a room");
        return;
    }
    // For good: the seat is not kept for a rejoin, unlike when a connection is lost. The
    // confirmation is sent after the room has let the actor go.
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
    // The range is tested before the cast below, so that no value outside the enumeration reaches
    // the room. Absent receivers are fine and leave the default of RaiseOptions.
    if (!code || (receivers && *receivers > static_cast<std::uint8_t>(Receivers::MasterClient))) {
        s.Refuse(Op::RaiseEvent, ErrorCode::BadRequest, "an event needs a code byte and valid receivers");
        return;
    }
    // Hides the server's options of the same name, which is why the budget text below goes through
    // `this`.
    RaiseOptions options;
    if (receivers) options.receivers = static_cast<Receivers>(*receivers);
    options.reliable = m.Flag(Key::Reliable, true);
    options.cache = m.Flag(Key::Cache, false);
    Value content;
    // Moved, not copied: the content can be large and the message is not asked for it again.
    // Without the key, the event carries a default Value.
    if (auto it = m.params.find(Key::Content); it != m.params.end()) content = std::move(it->second);
    switch (s.room->Raise(s.actor, *code, std::move(content), options)) {
        case ErrorCode::ReservedEventCode:
            s.Refuse(Op::RaiseEvent, ErrorCode::ReservedEventCode,
                     "event code " + std::to_string(*code) + " is reserved for the server");
            break;
        case ErrorCode::OverBudget: {
            const std::string text = "room " + Quoted(s.room->Name()) + " caches no more events (budget " +
                                     ByteCount(this->options.maxCachedBytesPerRoom) + ")";
            Log(LogLevel::Warning, s.Name() + ": " + text);
            s.Refuse(Op::RaiseEvent, ErrorCode::OverBudget, text);
            break;
        }
        // Success lands here as well and gets no reply of its own from this function.
        default:
            break;
    }
}

void ServerCore::OnSetProperties(Session& s, const Message& m) {
    if (!s.room) {
        s.Refuse(Op::SetProperties, ErrorCode::NotInRoom, "not in a room");
        return;
    }
    const auto* target = m.Get<std::int32_t>(Key::Target);
    const auto* changes = m.Get<Table>(Key::Properties);
    // Get returns null for a missing key and for a value of another type alike, so both are
    // refused here.
    if (!target || !changes) {
        s.Refuse(Op::SetProperties, ErrorCode::BadRequest, "properties need a target and a table");
        return;
    }
    switch (s.room->SetProperties(s.actor, *target, *changes)) {
        case ErrorCode::None:
            break;
        case ErrorCode::OverBudget: {
            const std::string text = "the properties would go over their budget (" +
                                     ByteCount(options.maxActorPropertyBytes) + " a player, " +
                                     ByteCount(options.maxRoomPropertyBytes) + " a room with its players)";
            Log(LogLevel::Warning, s.Name() + ": " + text);
            s.Refuse(Op::SetProperties, ErrorCode::OverBudget, text);
            break;
        }
        // Any other error is reported to the client as NotAllowed, whatever code the room gave.
        default:
            s.Refuse(Op::SetProperties, ErrorCode::NotAllowed,
                     "a player may change only the room's properties and its own");
            break;
    }
}

// Checks the form of the request here and leaves the rights to the room, which decides from the
// actor number the session was seated with, not from anything in the message.
void ServerCore::OnTransferView(Session& s, const Message& m) {
    if (!s.room) {
        s.Refuse(Op::TransferView, ErrorCode::NotInRoom, "not in a room");
        return;
    }
    const auto* view = m.Get<std::int32_t>(Key::ViewId);
    const auto* owner = m.Get<std::int32_t>(Key::Owner);
    if (!view || !IsViewId(*view) || !owner) {
        s.Refuse(Op::TransferView, ErrorCode::BadRequest,
                 "a view hand-over needs a view id of 1 to " + std::to_string(MaxViewId) + " and an actor number");
        return;
    }
    const std::string what = "view " + std::to_string(*view);
    switch (s.room->TransferView(s.actor, *view, *owner)) {
        case ErrorCode::None:
            break;
        case ErrorCode::NotAllowed:
            s.Refuse(Op::TransferView, ErrorCode::NotAllowed,
                     what + " belongs to actor " + std::to_string(s.room->ViewOwner(*view)) +
                         ": only its owner or the master client may hand it on");
            break;
        case ErrorCode::PlayerNotFound:
            s.Refuse(Op::TransferView, ErrorCode::PlayerNotFound,
                     "actor " + std::to_string(*owner) + " is no member of room " + Quoted(s.room->Name()));
            break;
        // Remaining errors are taken to mean that the room's limit on views is reached, so a new
        // error from TransferView needs a case of its own.
        default: {
            const std::string text = "room " + Quoted(s.room->Name()) + " has handed out " +
                                     std::to_string(options.maxViewsPerRoom) + " views already";
            Log(LogLevel::Warning, s.Name() + ": " + text);
            s.Refuse(Op::TransferView, ErrorCode::OverBudget, text);
            break;
        }
    }
}

// The frequent path for view states. A malformed request is refused, but a state the room does not
// take is just counted, and the total shows up in Stats. States are unreliable unless marked
// otherwise, so SendFrame may drop them for slow receivers.
void ServerCore::OnSyncView(Session& s, Message& m) {
    if (!s.room) {
        s.Refuse(Op::SyncView, ErrorCode::NotInRoom, "not in a room");
        return;
    }
    const auto* view = m.Get<std::int32_t>(Key::ViewId);
    if (!view || !IsViewId(*view)) {
        s.Refuse(Op::SyncView, ErrorCode::BadRequest,
                 "a view state needs a view id of 1 to " + std::to_string(MaxViewId));
        return;
    }
    Value state;
    if (auto it = m.params.find(Key::Content); it != m.params.end()) state = std::move(it->second);
    // Not refused: states a former owner sent before it heard of a hand-over are expected, and
    // a stream would draw one refusal per tick. Counted instead.
    if (!s.room->SyncView(s.actor, *view, std::move(state), m.Flag(Key::Reliable, false))) ++droppedViewStates;
}

Server::Server(ServerOptions options) : _impl(std::make_unique<ServerCore>(std::move(options))) {}

Server::~Server() { Stop(); }

// May be called before Start to learn the port early; Start calls it again, and an open acceptor
// makes that a no-op. Failures throw, as the asio calls are used without an error code.
void Server::Bind() {
    ServerCore& impl = *_impl;
    if (impl.acceptor.is_open()) return;
    const tcp::endpoint endpoint(asio::ip::make_address(impl.options.host), impl.options.port);
    impl.acceptor.open(endpoint.protocol());
    // Has to be set before bind to have an effect; it lets a restarted server take its port while
    // old connections still linger.
    impl.acceptor.set_option(tcp::acceptor::reuse_address(true));
    impl.acceptor.bind(endpoint);
    impl.acceptor.listen();
    // Read back from the socket, because a configured port of 0 lets the system choose one.
    impl.port = impl.acceptor.local_endpoint().port();
}

// Ignored while running: the authority is built from this URL in Start and would not notice a
// change.
void Server::SetAuthUrl(std::string url) {
    if (!_impl->running) _impl->options.authUrl = std::move(url);
}

// The URL is parsed first, so that a bad one throws before a port is taken or a thread exists.
// Calling it on a running server does nothing.
void Server::Start() {
    ServerCore& impl = *_impl;
    if (impl.running) return;
    if (!impl.options.authUrl.empty()) {
        std::string error;
        auto target = ParseHttpUrl(impl.options.authUrl, error);
        if (!target) throw std::invalid_argument("authentication URL " + Quoted(impl.options.authUrl) + ": " + error);
        RoomAuthority::Options authOptions;
        authOptions.timeout = impl.options.authTimeout;
        impl.authority = std::make_unique<RoomAuthority>(impl.io, std::move(*target), authOptions);
    }
    Bind();
    // The accept and the tick are set up before the thread starts: io.run() returns as soon as it
    // has no work, and the thread would end at once.
    impl.Accept();
    impl.ScheduleTick();
    impl.running = true;
    impl.thread = std::thread([&impl] { impl.io.run(); });
    impl.threadId = impl.thread.get_id();
    impl.Log(LogLevel::Info, "listening on " + impl.AddressText() +
                                 (impl.authority ? " (authenticating users at " + impl.options.authUrl + ")"
                                                 : std::string(" (open: users are not authenticated)")));
}

// Must be called from a thread other than the server's, since a thread cannot join itself. Does
// nothing when the server is not running, so the destructor can call it after an explicit Stop.
void Server::Stop() {
    ServerCore& impl = *_impl;
    if (!impl.running) return;
    impl.OnThread([&impl] {
        asio::error_code ec;
        // The order matters: no new connections, no more ticks, no late platform answers, then the
        // sessions, and last the rooms. Closing a session still calls into its room, so clearing
        // the rooms first would leave it with a dangling pointer.
        impl.acceptor.close(ec);
        impl.ticker.cancel();
        if (impl.authority) impl.authority->Abandon();
        impl.CloseAll("server stopping");
        impl.apps.clear();
    });
    // Sessions are closed, but some of their handlers may still be queued; stopping the context
    // lets run() return without waiting for them.
    impl.io.stop();
    impl.thread.join();
    impl.running = false;
}

std::uint16_t Server::Port() const { return _impl->port; }

std::string Server::Address() const { return _impl->AddressText(); }

// Goes by the configured URL, so it answers before Start too.
bool Server::Authenticating() const { return !_impl->options.authUrl.empty(); }

// Collected in one go on the server thread, so the numbers belong to the same moment; the caller
// waits for it. When the server is not running, it is read directly.
ServerStats Server::Stats() const {
    return _impl->OnThread([this] {
        const ServerCore& impl = *_impl;
        ServerStats stats;
        stats.connections = impl.sessions.size();
        stats.queuedBytes = impl.queuedBytes;
        stats.bufferedBytes = impl.bufferedBytes;
        stats.acceptFailures = impl.acceptFailures;
        stats.droppedViewStates = impl.droppedViewStates;
        stats.authCached = impl.authority ? impl.authority->CachedCount() : 0;
        for (const auto& [_, rooms] : impl.apps) {
            stats.rooms += rooms.size();
            for (const auto& [__, room] : rooms) {
                stats.cachedBytes += room->CachedBytes();
                stats.propertyBytes += room->PropertyBytes();
            }
        }
        return stats;
    });
}

// Applies what has become due before it returns, so a caller can look at the result straight away.
// The idle time-out is not affected, as it follows real time.
void Server::AdvanceTime(std::chrono::milliseconds by) {
    _impl->OnThread([this, by] {
        _impl->offset += by;
        _impl->OnClock();
    });
}

// Closes the user's connections in all applications and returns how many there were. They end as
// lost connections do, so seats may be kept for a rejoin. Sessions not yet welcomed are passed
// over, as their user id is not set.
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
