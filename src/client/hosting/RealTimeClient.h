#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "client/core/ClientConfig.h"
#include "client/hosting/EventSender.h"
#include "engine/Event.h"
#include "engine/Subscription.h"
#include "realtime/Client.h"

namespace engine {
class Device;
}

// The room client of the match-3, bubble-shooter and fighting games. It connects with the
// settings of the device's game-start record and then walks on its own from connected to in the
// room: the lobby, then join-or-create of the record's room, or a rejoin once it has been in it.
//
// The device services it every frame (when it picks up network input), so the games need not
// call Service(). Never destroy the client from inside one of its own callbacks.
class RealTimeClient : public realtime::Client {
public:
    // The setting that names the room service's name server ("host:port"), for a record
    // without a server address.
    static constexpr std::string_view NameServerSetting = ClientConfig::Keys::RoomServer;
    static constexpr int DisconnectTimeoutMs = 10000;

    // Services on that device's frames and logs to its log; the device must outlive the client.
    explicit RealTimeClient(engine::Device& device);
    RealTimeClient();
    ~RealTimeClient() override;

    // Every room event after the base client has handled it, with the server-stamped sender.
    engine::Event<const realtime::EventData&, const EventSender&> OnEventRecieved;
    // Each time the client has joined the room, a rejoin included.
    engine::Event<> OnJoinedRoom;
    // Every state change, before the client's own step for it.
    engine::Event<realtime::ClientState> StateChangedAction;
    // Set on the first join of the room and never cleared: from then on the client rejoins.
    bool wasConnected = false;

    // Connects with the device's game-start record: by region when its ServerAddress is empty,
    // else to that address. The nickname is the current user's UserId when useUserId, else its
    // PlayerName; the room user id is always the UserId. False when the connection could not
    // start (logged); throws (logged) when there is no record or no current user.
    bool ConnectToRealtimeServer(bool useUserId);

    // To the other players only, reliably, not cached; the content arrives in parameter 245.
    bool SendEvent(std::uint8_t eventCode, realtime::Value customEventContent);

    // The automatic steps; the client calls them itself.
    void OnStateChanged(realtime::ClientState oldState, realtime::ClientState newState);
    void ConntectToRoom();
    // Throw std::logic_error("Not in lobby. ...") outside the lobby.
    bool RejoinRoom(const std::string& roomName);
    bool JoinOrCreateRoom(const std::string& roomName, std::uint8_t maxPlayers, int playerTtl, int emptyRoomTtl);

    engine::Device& GetDevice() const { return _device; }

protected:
    void OnEvent(const realtime::EventData& event) override;

private:
    void Log(engine::LogLevel level, const std::string& text) const;
    // Runs one of the client's own steps: a failure is logged with the step's name and thrown on.
    template <class Step>
    auto Guarded(const char* step, Step&& body) -> decltype(body());
    void OnRequestRefused(realtime::Op request, realtime::ErrorCode code, const std::string& text);
    EventSender SenderOf(const realtime::EventData& event);

    engine::Device& _device;
    // A frame hook removed while the device runs its hooks is still called in that round, so the
    // hook asks this flag (which it co-owns) before it touches the client.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    engine::Subscription _serviceHook;
    engine::Subscription _stateChanged;
    engine::Subscription _refused;
    // Set when the server turns a join down, so that falling back into the lobby does not ask
    // again at once (a full room would be asked forever); cleared by a new connection.
    bool _joinRefused = false;
    // Actor to room user id, kept after a player left so that its leave event still names it.
    std::map<std::int32_t, std::string> _userIds;
};
