/*
 * Carries match events between handlers on one device and, when online, between the devices in a
 * room. Handlers register under an id for an event type; a dispatch either runs them at once or
 * raises a room event whose code is the enum value. Events arriving from the room are checked for
 * kind, sender and content before the same handlers run. The functions share one bus per device,
 * and CreateInstance has to come first, because without it subscribing and dispatching do nothing.
 */
#include "client/ravenshot/events/Observer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "client/ravenshot/app/ApplicationManager.h"
#include "client/ravenshot/app/MainSceneManager.h"
#include "client/ravenshot/data/Globals.h"
#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/Subscription.h"
#include "realtime/Client.h"

namespace {

struct Entry {
    Observer::HandlerId id;
    Observer::EventHandler handler;
};

struct Bus {
    bool exists = false;
    realtime::Client* client = nullptr;
    engine::Subscription received;
    std::map<GameEvent, std::vector<Entry>> events;
};

Bus& TheBus() { return engine::DeviceLocal<Bus>::Get(); }

// Angles in degrees and world positions, as a sane shot or view may carry them.
constexpr float MaxAngle = 360.0f;
constexpr float MaxCoordinate = 100000.0f;

// Accepts exactly three finite floats whose size is at most the limit, inclusive and in either
// direction: with 360, -360 passes and 360.5 fails. A null pointer, another type or another length
// gives false.
bool FiniteTriple(const realtime::Value* value, float limit) {
    const auto* floats = value ? value->TryGet<realtime::FloatArray>() : nullptr;
    if (floats == nullptr || floats->size() != 3) return false;
    return std::all_of(floats->begin(), floats->end(),
                       [&](float f) { return std::isfinite(f) && std::fabs(f) <= limit; });
}

// Outside a room nobody counts as master, so master-only events can't be sent then.
bool IsMaster(const realtime::Client* client) {
    if (client == nullptr || client->CurrentRoom() == nullptr) return false;
    return client->CurrentRoom()->masterClientId == client->LocalPlayer().actorNumber;
}

}  // namespace

// Replaces the whole bus, so handlers registered earlier are gone and have to subscribe again. A
// null client is allowed: the bus then serves local events only.
void Observer::CreateInstance(realtime::Client* client) {
    Bus& bus = TheBus();
    bus = Bus{};
    bus.exists = true;
    bus.client = client;
    if (client != nullptr) {
        bus.received = client->EventReceived.Add([](const realtime::EventData& event) {
            // An event without content reaches the handlers as a null Value, which is the form
            // HideWeapon requires.
            const realtime::Value* content = event.Content();
            OnRoomEvent(event.code, content ? *content : realtime::Value(), event.sender);
        });
    }
}

void Observer::Dispose() {
    Bus& bus = TheBus();
    bus.received = engine::Subscription();
    bus = Bus{};
}

bool Observer::CheckInit() { return TheBus().exists; }

void Observer::Subscribe(GameEvent eventType, HandlerId id, EventHandler handler) {
    Bus& bus = TheBus();
    if (!bus.exists) return;
    bus.events[eventType].push_back(Entry{id, std::move(handler)});
}

// Removes at most one entry per event, the earliest with this id; an id registered twice for one
// event keeps the later one.
void Observer::Unsubscribe(HandlerId id) {
    Bus& bus = TheBus();
    if (!bus.exists) return;
    for (auto& [event, list] : bus.events) {
        const auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.id == id; });
        if (it != list.end()) list.erase(it);
    }
}

void Observer::DispatchGameEvent(GameEvent eventType, bool localEvent, const realtime::Value& args,
                                 realtime::Receivers receiverGroup) {
    Bus& bus = TheBus();
    if (!bus.exists) return;
    // Offline, or with localEvent set, everything below is skipped and the handlers run directly.
    if (MainSceneManager::Online() && !localEvent) {
        if (!ThisPlayerCanSend(eventType)) return;
        realtime::RaiseOptions options;
        options.receivers = receiverGroup;
        options.reliable = true;
        const bool sent =
            bus.client != nullptr && bus.client->RaiseEvent(static_cast<std::uint8_t>(eventType), args, options);
        // A sent event doesn't run the handlers here; they run on this device only if the room
        // delivers the event back, which depends on the receiver group.
        if (sent) return;
        if (!CanSendThisEventWhileDisconnected(eventType)) return;
        // A failed send falls back to local handling only while the application counts as
        // disconnected. In any other state the event is dropped, so this device doesn't move ahead
        // of the room.
        if (!Ravenshot::ApplicationManager::Disconnected()) return;
    }
    LocalEventHandler(eventType, args, 0);
}

void Observer::LocalEventHandler(GameEvent eventType, const realtime::Value& args, int) {
    Bus& bus = TheBus();
    const auto it = bus.events.find(eventType);
    if (it == bus.events.end()) return;
    // Iterates over a copy because a handler may subscribe or unsubscribe while it runs, which
    // would invalidate iterators into the live list. A handler removed midway is therefore still
    // called in this round.
    const std::vector<Entry> handlers = it->second;
    for (const Entry& entry : handlers) entry.handler(args);
}

void Observer::OnRoomEvent(std::uint8_t eventCode, const realtime::Value& content, int senderId) {
    Bus& bus = TheBus();
    // Codes past the game's are not rifle events at all.
    if (!bus.exists || eventCode > LastGameEvent) return;
    const auto eventType = static_cast<GameEvent>(eventCode);
    const std::string refusal = CheckReceived(eventType, content, senderId);
    if (!refusal.empty()) {
        engine::Device::Current().Log().Warning("room event " + std::to_string(eventCode) + " from actor " +
                                                std::to_string(senderId) + " dropped: " + refusal);
        return;
    }
    if (bus.events.find(eventType) == bus.events.end()) return;
    LocalEventHandler(eventType, content, senderId);
}

// Returns the reason for refusing an event, or an empty string to accept it. The kind is tested
// first, then the sender, then the content.
std::string Observer::CheckReceived(GameEvent eventType, const realtime::Value& content, int senderId) {
    const realtime::Client* client = TheBus().client;
    const realtime::Room* room = client ? client->CurrentRoom() : nullptr;
    // The other events are raised on the device alone: one from the room is forged.
    if (!IsRoomEvent(eventType)) return "it is never sent over the room";
    if (IsMasterOnly(eventType)) {
        if (room == nullptr || room->masterClientId != senderId) return "only the master client sends it";
    }
    // These three belong to the player on move. With ActivePlayer at 2, a Shoot from actor 1 is
    // refused; so is one from anybody when the property is missing or isn't a 32-bit integer.
    if (eventType == GameEvent::Shoot || eventType == GameEvent::SyncViewRotation ||
        eventType == GameEvent::HideWeapon) {
        const realtime::Value* active = nullptr;
        if (room != nullptr) {
            const auto it = room->properties.find(std::string(Misc::Globals::RoomKeys::ActivePlayer));
            if (it != room->properties.end()) active = &it->second;
        }
        const auto* turn = active ? active->TryGet<std::int32_t>() : nullptr;
        if (turn == nullptr || *turn != senderId) return "the sender is not the player whose turn it is";
    }
    switch (eventType) {
        case GameEvent::Shoot: {
            // The order is fixed: element 0 holds the angles, element 1 the target position, each
            // with its own limit.
            const auto* parts = content.TryGet<realtime::Array>();
            if (parts == nullptr || parts->size() != 2 || !FiniteTriple(&(*parts)[0], MaxAngle) ||
                !FiniteTriple(&(*parts)[1], MaxCoordinate)) {
                return "a shot needs three finite angles and a finite target position";
            }
            break;
        }
        case GameEvent::SyncViewRotation:
            if (!FiniteTriple(&content, MaxAngle)) return "a view rotation needs three finite angles";
            break;
        case GameEvent::HideWeapon:
            if (!content.IsNull()) return "hiding the weapon carries nothing";
            break;
        default:
            break;
    }
    return {};
}

// Used on both sides: the sender checks it before raising, the receiver compares the sender with
// the room's master.
bool Observer::IsMasterOnly(GameEvent eventType) {
    switch (eventType) {
        case GameEvent::OnShot:
        case GameEvent::MoveEnded:
        case GameEvent::PlayerInitiating:
        case GameEvent::MatchFinished:
        case GameEvent::SynchClientState:
        case GameEvent::ResetAndProceed:
            return true;
        default:
            return false;
    }
}

// An event not accepted here must be dispatched with localEvent set when online; otherwise it goes
// to the room and each receiver drops it.
bool Observer::IsRoomEvent(GameEvent eventType) {
    switch (eventType) {
        case GameEvent::Shoot:
        case GameEvent::HideWeapon:
        case GameEvent::SyncViewRotation:
        case GameEvent::PlayerReconnected:
            return true;
        default:
            // OnShot travels too: online the master's shot controller gives every device its verdict.
            return IsMasterOnly(eventType);
    }
}

bool Observer::ThisPlayerCanSend(GameEvent eventType) { return IsMaster(TheBus().client) || !IsMasterOnly(eventType); }

// A shot that couldn't be sent is never played out locally.
bool Observer::CanSendThisEventWhileDisconnected(GameEvent eventType) { return eventType != GameEvent::Shoot; }
