#include "engine/web/DeviceWebClient.h"

#include "engine/Device.h"
#include "engine/DeviceLocal.h"

namespace engine::web {

DeviceWebClient::DeviceWebClient(Device& device)
    : _client(std::make_unique<WebClient>()),
      _pump(device.AddFrameHook(FramePhase::AfterClock, [client = _client.get()] { client->Pump(); })) {}

WebClient& DeviceWebClient::Of(Device& device) { return DeviceLocal<DeviceWebClient>::Get(device).Client(); }

}  // namespace engine::web
