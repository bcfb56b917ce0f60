#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "client/hosting/VelmoraDataManager.h"
#include "engine/Device.h"
#include "engine/Task.h"

namespace harness {

// One player's client in a match: a device with its own data folder and prefs on the manual
// clock, reading the platform's settings file, with the data manager that holds its game-start
// record. The account it plays as is filled in by MatchHarness.
class MatchDevice {
public:
    MatchDevice(std::string name, const std::filesystem::path& dataDir, const std::filesystem::path& settingsFile);
    ~MatchDevice();
    MatchDevice(const MatchDevice&) = delete;
    MatchDevice& operator=(const MatchDevice&) = delete;

    const std::string& Name() const { return _name; }
    engine::Device& Device() { return _device; }
    VelmoraDataManager& Data() { return *_data; }

    // One frame on the manual clock, then the sockets of its requests get their turn.
    void Step();

    // Starts an operation on this device and steps it until the callback came, at most `frames`
    // frames; none when no reply came (the operation is stopped then, and its reason logged).
    // start receives the callback and returns the operation's task.
    template <class T, class Start>
    std::optional<T> Call(Start start, int frames = 20000) {
        std::optional<std::optional<T>> received;
        engine::TaskHandle handle;
        {
            engine::Device::Scope scope(_device);
            handle = _device.StartTask(start([&received](std::optional<T> reply) { received = std::move(reply); }));
        }
        for (int i = 0; i < frames && !received && handle.Running(); ++i) Step();
        _device.StopTask(handle);  // no callback may outlive `received`
        if (!received) return std::nullopt;
        return std::move(*received);
    }

    // The account, once signed up; the password lives only here, never in the log.
    std::string userName;
    std::string password;
    std::string userId;
    std::string sessionId;

private:
    std::string _name;
    engine::Device _device;
    VelmoraDataManager* _data = nullptr;
};

}  // namespace harness
