#pragma once

#include <gtest/gtest.h>

#include "client/services/VelmoraServices.h"
#include "engine/Device.h"
#include "engine/Task.h"
#include "engine/web/DeviceWebClient.h"
#include "support/PlatformStub.h"

namespace support {

// A test of one device on the stub's settings, counting how often the progress bar was shown and
// hidden.
class PlatformStubTest : public ::testing::Test, public PlatformStub {
public:
    PlatformStubTest() {
        VelmoraServices::SetProgressBarHooks([this] { ++shown; }, [this] { ++hidden; });
    }

    // Runs the task to its end with the manual clock, waiting on the sockets between frames.
    void Run(engine::Task task) {
        engine::TaskHandle handle = device.StartTask(std::move(task));
        for (int i = 0; i < 20000 && handle.Running(); ++i) {
            device.Step();
            engine::web::DeviceWebClient::Of(device).Poll(10);
        }
        ASSERT_FALSE(handle.Running());
    }

    engine::Device device{DeviceOptions()};
    engine::Device::Scope current{device};
    int shown = 0;
    int hidden = 0;
};

}  // namespace support
