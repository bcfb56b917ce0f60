/*
 * Keeps the handlers of the bus in one map per device and calls them in the order they subscribed.
 * Both Dispatch forms go through Run, which works on a copy of the event's list. Handlers run
 * directly inside the Dispatch call, so a handler may dispatch again and that inner event finishes
 * first.
 */
#include "client/ravenshot/service/NetworkingObserver.h"

#include <algorithm>
#include <string>

#include "engine/Device.h"
#include "engine/DeviceLocal.h"

namespace {

struct Entry {
    NetworkingObserver::HandlerId id;
    NetworkingObserver::NetworkEventHandler handler;
};

struct Bus {
    std::map<NetworkingEvent, std::vector<Entry>> events;
};

Bus& TheBus() { return engine::DeviceLocal<Bus>::Get(); }

// A copy of the list: a handler that subscribes or unsubscribes while it runs changes the next
// dispatch, and never invalidates the one that runs.
void Run(NetworkingEvent eventType, RequestType requestType, const NetArg& args) {
    auto& events = TheBus().events;
    const auto it = events.find(eventType);
    if (it == events.end()) return;
    // A handler removed by an earlier one in this pass is still called from the copy, so what it
    // uses must live until the pass ends.
    const std::vector<Entry> handlers = it->second;
    for (const Entry& entry : handlers) entry.handler(requestType, args);
}

}  // namespace

void NetworkingObserver::Subscribe(NetworkingEvent eventType, HandlerId id, NetworkEventHandler handler) {
    // Duplicates are not filtered: the same id subscribed twice to one event is called twice.
    TheBus().events[eventType].push_back(Entry{id, std::move(handler)});
}

void NetworkingObserver::Unsubscribe(HandlerId id) {
    for (auto& [event, list] : TheBus().events) {
        // One entry per event goes at most, so a double subscription needs two calls.
        const auto it = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.id == id; });
        if (it != list.end()) list.erase(it);
    }
}

void NetworkingObserver::Dispatch(NetworkingEvent eventType, RequestType requestType, const NetArg& args) {
    engine::Device::Current().Log().Info("networking event " + std::string(ToString(eventType)));
    Run(eventType, requestType, args);
}

void NetworkingObserver::Dispatch(NetworkingEvent eventType,
                                  const std::vector<std::pair<RequestType, NetArg>>& requests) {
    // A request reaches all handlers before the next one starts.
    for (const auto& [type, arg] : requests) Run(eventType, type, arg);
}

int NetworkingObserver::HandlerCount(NetworkingEvent eventType) {
    const auto& events = TheBus().events;
    // Looked up with find, since operator[] would add an empty list.
    const auto it = events.find(eventType);
    return it == events.end() ? 0 : static_cast<int>(it->second.size());
}
