#pragma once

#include <functional>
#include <string>

#include "client/ravenshot/events/GameEvent.h"
#include "realtime/EventData.h"
#include "realtime/Value.h"

namespace realtime {
class Client;
}

// The rifle match's event bus, once per device, from CreateInstance to Dispose. An event is
// handled locally at once, or raised over the room and handled when the room delivers it.
// Only the master client may send the events that drive the turn protocol; what arrives from the
// room is checked against its server-stamped sender before any handler sees it.
class Observer {
public:
    using EventHandler = std::function<void(const realtime::Value& args)>;
    struct HandlerId {
        const void* owner = nullptr;
        int tag = 0;
        bool operator==(const HandlerId&) const = default;
    };

    // A new bus (replacing an earlier one) that hears the events the client receives; the client
    // may be null (a match against the computer) and must outlive the bus or be detached by Dispose.
    static void CreateInstance(realtime::Client* client);
    static void Dispose();
    static bool CheckInit();

    static void Subscribe(GameEvent eventType, HandlerId id, EventHandler handler);
    static void Unsubscribe(HandlerId id);
    static void DispatchGameEvent(GameEvent eventType, bool localEvent, const realtime::Value& args = {},
                                  realtime::Receivers receiverGroup = realtime::Receivers::All);
    static void LocalEventHandler(GameEvent eventType, const realtime::Value& args, int senderID);
    // A room event as delivered: dropped (and logged) unless its sender may send it and its
    // content has the event's shape.
    static void OnRoomEvent(std::uint8_t eventCode, const realtime::Value& content, int senderId);

    static bool ThisPlayerCanSend(GameEvent eventType);
    static bool CanSendThisEventWhileDisconnected(GameEvent eventType);
    static bool IsMasterOnly(GameEvent eventType);
    // The events that travel over the room; every other one is raised on its device only.
    static bool IsRoomEvent(GameEvent eventType);
    // Why a received event is refused; empty when it may be handled.
    static std::string CheckReceived(GameEvent eventType, const realtime::Value& content, int senderId);
};
