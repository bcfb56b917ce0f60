/*
 * Runs one client in a window at a steady pace. RunPlay builds the device, hands it to a
 * PlaySession that opens the window and loads the boot scene, then calls Frame until it returns
 * false, and closes the session. The device is declared before the session and so outlives it.
 */
#include "apps/velmora/PlayCommand.h"

#include <chrono>
#include <iostream>
#include <stdexcept>
#include <thread>

#include "engine/Device.h"
#include "engine/RealClock.h"
#include "engine/Scenes.h"
#include "engine/web/DeviceWebClient.h"
#include "scenes/SceneRegistry.h"

PlaySession::PlaySession(engine::Device& device, engine::render::WindowOptions options) : _device(device) {
    // The window comes first, so when it cannot be opened the constructor throws before any scene
    // is registered or loaded.
    _window = std::make_unique<engine::render::ScreenWindow>(device, std::move(options));
    scenes::RegisterAll(device);
    device.Scenes().LoadScene(scenes::kBootScene);
}

bool PlaySession::Frame() {
    if (!_window->PumpEvents()) return false;
    // Replies are polled before the step, so the client can act on them in the same frame and
    // Present shows the outcome.
    engine::web::DeviceWebClient::Of(_device).Poll(0);
    _device.Step();
    _window->Present();
    return !_device.HasQuit();
}

void PlaySession::Close() {
    if (!_device.HasQuit()) _device.Quit();
}

int RunPlay(const PlayOptions& options) {
    engine::DeviceOptions deviceOptions;
    deviceOptions.name = options.name;
    deviceOptions.dataDir = options.prefsDir;
    deviceOptions.settingsFile = options.settingsFile;
    deviceOptions.clock = std::make_unique<engine::RealClock>();
    engine::Device device(std::move(deviceOptions));
    engine::Device::Scope scope(device);
    // The person watches the window; the terminal shows what went wrong.
    auto printer = device.Log().Written().Add([](const engine::LogEntry& entry) {
        if (entry.level >= engine::LogLevel::Warning) std::cerr << "  [log] " << entry.text << "\n";
    });
    engine::render::WindowOptions window;
    window.title = "Velmora (" + options.name + ")";
    window.scale = options.scale;
    std::unique_ptr<PlaySession> session;
    try {
        session = std::make_unique<PlaySession>(device, std::move(window));
    } catch (const std::exception& e) {
        std::cout << "play: " << e.what() << "\n";
        return 1;
    }
    std::cout << "play: the window is open; close it to quit\n";
    const auto frame = std::chrono::microseconds(16667);
    auto next = std::chrono::steady_clock::now();
    while (session->Frame()) {
        next += frame;
        const auto now = std::chrono::steady_clock::now();
        // After a slow frame the schedule restarts from now. If a frame was due at 100 ms and it
        // is already 180 ms, next becomes 180 and the missed frames are dropped instead of being
        // run in a burst.
        if (next < now) next = now;
        std::this_thread::sleep_until(next);
    }
    // Read before Close, so the message tells a closed window from a client that quit by itself.
    const bool closed = session->Window().Closed();
    session->Close();
    std::cout << (closed ? "play: the window was closed; the client quits\n" : "play: the client quit\n");
    return 0;
}
