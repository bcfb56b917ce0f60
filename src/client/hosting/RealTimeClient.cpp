/*
 * Brings a client from a connect request into the room named by the game-start record, then hands
 * room events to listeners together with their sender. Connecting starts a chain driven by state
 * changes: the master server leads to the lobby, the lobby to creating, joining or rejoining the
 * room, and entering the room to the joined signal. A frame hook services the connection on the
 * device's frames. A refused lobby or room request halts the chain until the client has
 * disconnected.
 */
#include "client/hosting/RealTimeClient.h"

#include <stdexcept>
#include <string_view>

#include "client/hosting/VelmoraDataManager.h"
#include "client/services/VelmoraServices.h"
#include "engine/Device.h"
#include "engine/Settings.h"

using realtime::ClientState;

namespace {

// The reference points into the data manager's own record, so use it at once and do not store it.
const InitGameRequest& RecordOf(engine::Device& device) {
    VelmoraDataManager* data = VelmoraDataManager::instance(device);
    if (!data || !data->InitGame) throw std::runtime_error("There is no game-start record to connect with");
    return *data->InitGame;
}

}  // namespace

RealTimeClient::RealTimeClient() : RealTimeClient(engine::Device::Current()) {}

RealTimeClient::RealTimeClient(engine::Device& device)
    : realtime::Client(realtime::TransportProtocol::Udp), _device(device) {
    SetLogSink([log = &device.Log()](engine::LogLevel level, std::string_view text) {
        log->Write(level, "[room] " + std::string(text));
    });
    // The hook tests its own copy of _alive before touching the client. The destructor sets the
    // flag to false, so a hook that still runs afterwards does nothing.
    _serviceHook = device.AddFrameHook(engine::FramePhase::AfterClock, [this, alive = _alive] {
        if (*alive) Service();
    });
    _refused = RequestRefused.Add([this](realtime::Op request, realtime::ErrorCode code, const std::string& text) {
        OnRequestRefused(request, code, text);
    });
}

RealTimeClient::~RealTimeClient() { *_alive = false; }

void RealTimeClient::Log(engine::LogLevel level, const std::string& text) const { _device.Log().Write(level, text); }

template <class Step>
auto RealTimeClient::Guarded(const char* step, Step&& body) -> decltype(body()) {
    // Logs the failing step and rethrows, so nested steps each add a line: a failed rejoin is
    // logged under RejoinRoom, ConntectToRoom and OnStateChanged.
    try {
        return body();
    } catch (const std::exception& e) {
        Log(engine::LogLevel::Error, std::string(step) + ": " + e.what());
        throw;
    }
}

bool RealTimeClient::ConnectToRealtimeServer(bool useUserId) {
    return Guarded("ConnectToRealtimeServer", [&] {
        // Replaces the UDP chosen at construction, and has to come before the connect calls below.
        SetTransport(realtime::TransportProtocol::Tcp);
        // Connecting again must not add a second handler, or each state change would send its join
        // request twice.
        if (!_stateChanged.Active())
            _stateChanged = StateChanged.Add(
                [this](ClientState oldState, ClientState newState) { OnStateChanged(oldState, newState); });

        const InitGameRequest& game = RecordOf(_device);
        // Needs no null test, because RecordOf has already thrown if the manager is missing.
        const VelmoraDataManager* data = VelmoraDataManager::instance(_device);
        if (!data->CurrentUser) throw std::runtime_error("The game-start record has no current user");
        const UserSession& user = *data->CurrentUser;
        const std::string& nickName = useUserId ? user.UserId : user.PlayerName;
        SetNickName(nickName);
        // The room tells players apart by user id, and a display name need not be unique.
        SetUserId(user.UserId.empty() ? nickName : user.UserId);
        {
            // The room server asks the platform whether this session is the user's.
            engine::Device::Scope scope(_device);
            // The call takes no device, so the scope above makes this client's device the current
            // one while it runs.
            SetSessionId(VelmoraServices::GetUserSessionId());
        }
        SetMasterServerAddress(game.ServerAddress);
        SetAppId(game.CloudAppId);
        SetDisconnectTimeout(DisconnectTimeoutMs);

        if (game.ServerAddress.empty()) {
            SetAppVersion("1.0");
            SetNameServerAddress(ClientConfig(_device).RoomServer());
            return ConnectToRegionMaster(game.Region);
        }
        return ConnectToMasterServer();
    });
}

bool RealTimeClient::SendEvent(std::uint8_t eventCode, realtime::Value customEventContent) {
    return Guarded("SendEvent", [&] {
        realtime::RaiseOptions options;
        options.receivers = realtime::Receivers::Others;
        options.reliable = true;
        options.cache = false;
        return RaiseEvent(eventCode, std::move(customEventContent), options);
    });
}

void RealTimeClient::OnEvent(const realtime::EventData& event) {
    Guarded("OnEvent", [&] {
        // The base class handles the event first, so listeners see the client as it stands
        // afterwards.
        realtime::Client::OnEvent(event);
        if (OnEventRecieved.HasListeners()) OnEventRecieved.Raise(event, SenderOf(event));
    });
}

EventSender RealTimeClient::SenderOf(const realtime::EventData& event) {
    EventSender sender;
    sender.actorNumber = event.sender;
    if (const realtime::Room* room = CurrentRoom())
        if (const realtime::Player* player = room->GetPlayer(event.sender)) _userIds[event.sender] = player->userId;
    // An actor the room no longer lists is still identified by the id remembered earlier; one
    // never seen keeps an empty userId.
    if (auto it = _userIds.find(event.sender); it != _userIds.end()) sender.userId = it->second;
    return sender;
}

void RealTimeClient::OnStateChanged(ClientState oldState, ClientState newState) {
    if (oldState == newState) return;
    Guarded("OnStateChanged", [&] {
        Log(engine::LogLevel::Info, std::string("Old state: ") + realtime::ToString(oldState) + " :: New state: " +
                                        realtime::ToString(newState) + " :: this.State " + realtime::ToString(State()));
        // Listeners hear of the state before the switch sends the next request.
        if (StateChangedAction.HasListeners()) StateChangedAction.Raise(newState);

        switch (newState) {
            case ClientState::ConnectedToMasterServer:
                if (!_joinRefused) JoinLobby();
                break;
            case ClientState::JoinedLobby:
                if (!_joinRefused) ConntectToRoom();
                break;
            case ClientState::Joined:
                // The Disconnected case leaves this set, so a client that has once been in the
                // room rejoins it after a reconnect instead of creating it.
                wasConnected = true;
                // Actor numbers belong to one room visit, so old entries are dropped before the
                // present players are recorded.
                _userIds.clear();
                if (const realtime::Room* room = CurrentRoom())
                    for (const auto& [actor, player] : room->players) _userIds[actor] = player.userId;
                if (OnJoinedRoom.HasListeners()) OnJoinedRoom.Raise();
                break;
            case ClientState::Disconnected:
                // A disconnect ends the refusal, which lets the next connection ask for the lobby
                // and room again.
                _joinRefused = false;
                break;
            default:
                break;
        }
    });
}

void RealTimeClient::ConntectToRoom() {
    Guarded("ConntectToRoom", [&] {
        const InitGameRequest& game = RecordOf(_device);
        if (wasConnected) {
            RejoinRoom(game.RoomName);
            return;
        }
        const std::size_t players = game.UsersSessions.size();
        // The room size is passed as eight bits; without this check 256 players would become 0.
        if (players > 255)
            throw std::overflow_error("A room holds at most 255 players; the game-start record has " +
                                      std::to_string(players));
        JoinOrCreateRoom(game.RoomName, static_cast<std::uint8_t>(players), game.PlayerTtl, game.EmptyRoomTtl);
    });
}

bool RealTimeClient::RejoinRoom(const std::string& roomName) {
    return Guarded("RejoinRoom", [&] {
        // Throws before anything is sent when the client is outside the lobby, naming the present
        // state in the message.
        if (!InLobby()) throw std::logic_error(std::string("Not in lobby. ") + realtime::ToString(State()));
        Log(engine::LogLevel::Info, "Try to rejoin " + roomName);
        return realtime::Client::RejoinRoom(roomName);
    });
}

bool RealTimeClient::JoinOrCreateRoom(const std::string& roomName, std::uint8_t maxPlayers, int playerTtl,
                                      int emptyRoomTtl) {
    return Guarded("JoinOrCreateRoom", [&] {
        if (!InLobby()) throw std::logic_error("Not in lobby.");
        realtime::RoomOptions options;
        options.maxPlayers = maxPlayers;
        options.playerTtl = playerTtl;
        options.emptyRoomTtl = emptyRoomTtl;
        options.isVisible = true;
        options.isOpen = true;
        options.cleanupCacheOnLeave = false;
        return realtime::Client::JoinOrCreateRoom(roomName, options);
    });
}

void RealTimeClient::OnRequestRefused(realtime::Op request, realtime::ErrorCode code, const std::string& text) {
    // Refusals of other requests do not affect entering the room and leave the flag alone.
    if (request != realtime::Op::JoinLobby && request != realtime::Op::JoinOrCreate && request != realtime::Op::Rejoin)
        return;
    // Without this flag, coming back to the master server or lobby state would repeat the refused
    // request.
    _joinRefused = true;
    Log(engine::LogLevel::Error, std::string("The room service refused ") + realtime::ToString(request) + " (" +
                                     realtime::ToString(code) + "): " + text +
                                     "; not asking again until the client connects anew");
}
