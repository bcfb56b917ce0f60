#pragma once

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "client/ravenshot/service/NetworkingEvent.h"

// The service event bus, once per device: game and menu code raise an event with the score
// request to run; the score-service client listens to every event and starts that request.
// A handler is known by its owner and a tag naming which of the owner's handlers it is.
class NetworkingObserver {
public:
    using NetworkEventHandler = std::function<void(RequestType, const NetArg&)>;
    struct HandlerId {
        const void* owner = nullptr;
        int tag = 0;
        bool operator==(const HandlerId&) const = default;
    };

    static void Subscribe(NetworkingEvent eventType, HandlerId id, NetworkEventHandler handler);
    // Removes the first occurrence of the handler from every event's list.
    static void Unsubscribe(HandlerId id);
    // Logs "networking event <name>", then calls every handler of the event in order.
    static void Dispatch(NetworkingEvent eventType, RequestType requestType, const NetArg& args);
    // Every handler once per entry, in the given order; nothing is logged.
    static void Dispatch(NetworkingEvent eventType, const std::vector<std::pair<RequestType, NetArg>>& requests);
    static bool CheckInit() { return true; }
    static int HandlerCount(NetworkingEvent eventType);
};
