#pragma once

#include "engine/Device.h"
#include "engine/web/DeviceWebClient.h"

namespace support {

// Steps the device frame by frame until done() holds or the frames run out, waiting on the
// sockets between frames while requests are in flight. True when done() held.
template <class Done>
bool StepUntil(engine::Device& device, Done done, int frames = 2000) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        device.Step();
        engine::web::DeviceWebClient::Of(device).Poll(10);
    }
    return done();
}

}  // namespace support
