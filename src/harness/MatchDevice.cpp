/*
 * Sets up a device with the data manager on an object that outlives scene changes, and advances it
 * frame by frame, giving its web requests a short wait after each frame.
 */
#include "harness/MatchDevice.h"

#include "engine/GameObject.h"
#include "engine/web/DeviceWebClient.h"

namespace harness {

namespace {

engine::DeviceOptions Options(const std::string& name, const std::filesystem::path& dataDir,
                              const std::filesystem::path& settingsFile) {
    engine::DeviceOptions options;
    options.name = name;
    options.dataDir = dataDir;
    options.settingsFile = settingsFile;
    return options;
}

}  // namespace

// _name is declared before _device, so Options reads the member, already filled; the parameter has
// been moved from by then.
MatchDevice::MatchDevice(std::string name, const std::filesystem::path& dataDir,
                         const std::filesystem::path& settingsFile)
    : _name(std::move(name)), _device(Options(_name, dataDir, settingsFile)) {
    engine::Device::Scope scope(_device);
    engine::GameObject* platform = _device.CreateObject("Platform");
    // The games read the record after their start scene has loaded.
    platform->DontDestroyOnLoad();
    _data = &platform->AddComponent<VelmoraDataManager>();
}

MatchDevice::~MatchDevice() = default;

void MatchDevice::Step() {
    _device.Step();
    engine::web::DeviceWebClient::Of(_device).Poll(10);
}

}  // namespace harness
