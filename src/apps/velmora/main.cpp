// The Velmora client as a program: `velmora demo` runs the client's main road.

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <thread>

#include "client/catalogue/NetworkManager.h"
#include "engine/Device.h"
#include "engine/RealClock.h"
#include "engine/Scenes.h"
#include "scenes/SceneRegistry.h"

namespace {

const char* LevelTag(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Debug: return "debug";
        case engine::LogLevel::Info: return "info";
        case engine::LogLevel::Warning: return "warning";
        case engine::LogLevel::Error: return "error";
    }
    return "?";
}

struct DemoOptions {
    std::filesystem::path dataDir;
    std::filesystem::path settingsFile;
    double seconds = 15.0;
};

int RunDemo(const DemoOptions& options) {
    engine::DeviceOptions deviceOptions;
    deviceOptions.name = "demo";
    deviceOptions.dataDir = options.dataDir;
    deviceOptions.settingsFile = options.settingsFile;
    deviceOptions.clock = std::make_unique<engine::RealClock>();
    engine::Device device(std::move(deviceOptions));
    engine::Device::Scope scope(device);

    auto printer = device.Log().Written().Add([](const engine::LogEntry& entry) {
        std::cout << "  [" << LevelTag(entry.level) << "] " << entry.text << "\n";
    });
    auto loaded = device.Scenes().SceneLoaded().Add(
        [](const engine::Scene& scene, engine::LoadSceneMode) { std::cout << "scene loaded: " << scene.name << "\n"; });

    scenes::RegisterAll(device);
    std::cout << "starting the client on the boot scene\n";
    device.Scenes().LoadScene(scenes::kBootScene);

    const auto frame = std::chrono::milliseconds(16);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(options.seconds);
    while (std::chrono::steady_clock::now() < deadline && !device.HasQuit()) {
        device.Step();
        if (device.Scenes().ActiveSceneName() == "Menu") {
            std::cout << "start-up reached the menu scene\n";
            return 0;
        }
        auto* network = device.FindObjectOfType<NetworkManager>();
        if (network && network->State() == NetworkManager::StartState::Stopped) {
            std::cout << "start-up stopped at the reachability probe: there is no platform to talk to\n";
            return 0;
        }
        std::this_thread::sleep_for(frame);
    }
    std::cout << "start-up did not finish within " << options.seconds << " s\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Velmora client"};
    app.require_subcommand(1);
    DemoOptions demo;
    auto* demoCommand = app.add_subcommand("demo", "run the client's main road against the local platform");
    demoCommand->add_option("--data", demo.dataDir, "folder of the client's stored preferences");
    demoCommand->add_option("--settings", demo.settingsFile, "client settings file");
    demoCommand->add_option("--seconds", demo.seconds, "give up after this many seconds");
    CLI11_PARSE(app, argc, argv);
    if (*demoCommand) return RunDemo(demo);
    return 0;
}
