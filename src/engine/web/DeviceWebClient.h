#pragma once

#include <memory>

#include "engine/Subscription.h"
#include "engine/web/WebClient.h"

namespace engine {
class Device;
}

namespace engine::web {

// The device's one web client, pumped in the pick-up phase of every frame (right after the
// clock advances), so finished requests are seen by the tasks of that same frame.
class DeviceWebClient {
public:
    explicit DeviceWebClient(Device& device);

    // The client of that device, made on first use.
    static WebClient& Of(Device& device);

    WebClient& Client() { return *_client; }

private:
    std::unique_ptr<WebClient> _client;
    Subscription _pump;
};

}  // namespace engine::web
