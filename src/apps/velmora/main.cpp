// The Velmora client as a program: `velmora demo` runs the client's main road, `velmora play` shows
// the client in a window a person plays in.

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "apps/velmora/CashierRoad.h"
#include "apps/velmora/DemoRoad.h"
#include "apps/velmora/RobotCommand.h"
#include "apps/velmora/PlayCommand.h"
#include "apps/velmora/Snapshots.h"
#include "client/catalogue/NetworkManager.h"
#include "engine/Device.h"
#include "engine/RealClock.h"
#include "engine/Scenes.h"
#include "realtime/Server.h"
#include "sandbox/PlatformServer.h"
#include "sandbox/rules/Accounts.h"
#include "scenes/SceneRegistry.h"

namespace {

// The switch has no default, so a compiler can warn when a level is added without a tag; a value
// outside the four falls through to "?".
const char* LevelTag(engine::LogLevel level) {
    switch (level) {
        case engine::LogLevel::Debug:
            return "debug";
        case engine::LogLevel::Info:
            return "info";
        case engine::LogLevel::Warning:
            return "warning";
        case engine::LogLevel::Error:
            return "error";
    }
    return "?";
}

// An empty path means the option was not given. RunDemo then picks a temporary data folder, starts
// the embedded platform for the settings, or takes no snapshots.
struct DemoOptions {
    std::filesystem::path dataDir;
    std::filesystem::path settingsFile;
    // Limits only the start-up loop in RunDemo; the full demo road is not passed this value.
    double seconds = 15.0;
    bool noPlatform = false;
    bool startOnly = false;
    std::filesystem::path snapshots;
};

struct PlayCommandOptions {
    std::filesystem::path dataDir;
    std::filesystem::path settingsFile;
    // 0.0 stands for "not given". The 0.05 to 4.0 check in main applies to a value typed by the
    // user, so this default reaches RunPlay untouched.
    double scale = 0.0;
};

// The embedded local platform, on free loopback ports, with its data and the client settings file
// in a fresh folder of this run, and beside it the room server, which authenticates its users
// through the platform.
struct EmbeddedPlatform {
    std::filesystem::path folder;
    // Declared before `server`, so it is destroyed after it: the platform goes down first, then
    // the room server.
    std::unique_ptr<realtime::Server> rooms;
    std::unique_ptr<sandbox::PlatformServer> server;

    // The two servers need each other's address, which fixes the order: bind the rooms, start the
    // platform with the rooms' address, give the rooms the platform's authentication URL, then
    // start the rooms.
    explicit EmbeddedPlatform(const std::filesystem::path& base) {
        folder = base / "platform";
        // With a data folder that is used again, this erases the platform data of the previous
        // run. The client's preferences lie in the sibling folder "device" and are kept.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        realtime::ServerOptions roomOptions;
        // Drops the room server's debug and info lines, which would otherwise mix with the demo's
        // own output.
        roomOptions.log = [](realtime::LogLevel level, std::string_view text) {
            if (level >= realtime::LogLevel::Warning) realtime::LogToStderr(level, text);
        };
        rooms = std::make_unique<realtime::Server>(std::move(roomOptions));
        // Its address goes into the platform's settings, and the platform's endpoints into it.
        rooms->Bind();
        sandbox::PlatformOptions options;
        options.dataDir = folder;
        options.settingsFile = folder / "client-settings.json";
        options.ports = {0, 0, 0, 0, 0};
        options.roomServerAddress = rooms->Address();
        server = std::make_unique<sandbox::PlatformServer>(std::move(options));
        server->Start();
        for (const auto& line : server->ReadyLines()) std::cout << "platform: " << line << "\n";
        // Lets the cashier road read the messages the platform has sent to a recipient. The lambda
        // holds a plain pointer to the server, so it must be unset before the server is destroyed;
        // the destructor does that.
        SetCashierRoadOutbox([platform = server.get()](const std::string& recipient) {
            std::vector<std::string> texts;
            for (const auto& message : platform->Outbox(recipient)) texts.push_back(message.body);
            return texts;
        });
        // Has to wait for the platform's Start: it was asked for port 0, so its real ports are
        // unknown until the system has assigned them.
        rooms->SetAuthUrl(server->Settings().roomAuthUrl);
        rooms->Start();
        std::cout << "rooms: listening on " << rooms->Address() << " (authenticating users at "
                  << server->Settings().roomAuthUrl << ")\n";
    }
    // A destructor's body runs before the members are destroyed, so the outbox hook is gone while
    // the server it points to still exists.
    ~EmbeddedPlatform() { SetCashierRoadOutbox(nullptr); }
    std::filesystem::path SettingsFile() const { return folder / "client-settings.json"; }
};

// A folder of this run alone, removed when the run ends: two demos at once never share one.
struct RunFolder {
    std::filesystem::path path;
    RunFolder() {
        // mkdtemp needs a writable, null-terminated buffer ending in six X characters. It replaces
        // them in place and creates the folder, so `pattern` holds the real name only after the
        // call.
        std::string pattern = (std::filesystem::temp_directory_path() / "velmora-demo-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a folder for the demo");
        path = pattern;
    }
    ~RunFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor; the
        // folder is then left behind.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// Returns the process exit code. Takes the options by value because it fills in the paths that
// were not given, then runs either the full demo road or the start-up loop below.
int RunDemo(DemoOptions options) {
    // Declared first so that it is destroyed last, after the platform and the device that keep
    // their files in it.
    std::optional<RunFolder> runFolder;
    // A folder is made only when none was given, so a folder named with --data is not removed at
    // the end.
    if (options.dataDir.empty()) options.dataDir = runFolder.emplace().path;
    std::unique_ptr<EmbeddedPlatform> platform;
    // A given settings file already names the servers to use, so the embedded platform is skipped
    // for it as well as for --no-platform.
    if (!options.noPlatform && options.settingsFile.empty()) {
        try {
            platform = std::make_unique<EmbeddedPlatform>(options.dataDir);
        } catch (const std::exception& e) {
            std::cout << "the local platform did not start: " << e.what() << "\n";
            return 1;
        }
        options.settingsFile = platform->SettingsFile();
    }
    // The optional lives to the end of the function, which keeps snapshots active through the
    // whole road that starts below.
    std::optional<Snapshots::Scope> snapshots;
    try {
        if (!options.snapshots.empty()) snapshots.emplace(options.snapshots);
    } catch (const std::exception& e) {
        std::cout << e.what() << "\n";
        return 1;
    }
    // The full road needs a platform, so --no-platform leads to the start-up loop even without
    // --start-only.
    if (!options.startOnly && !options.noPlatform) return RunDemoRoad(options.settingsFile, options.dataDir / "device");
    engine::DeviceOptions deviceOptions;
    deviceOptions.name = "demo";
    deviceOptions.dataDir = options.dataDir / "device";
    deviceOptions.settingsFile = options.settingsFile;
    deviceOptions.clock = std::make_unique<engine::RealClock>();
    engine::Device device(std::move(deviceOptions));
    engine::Device::Scope scope(device);

    // This handler and the next are attached before the first scene loads, so the boot scene's
    // lines and its load are printed too.
    auto printer = device.Log().Written().Add([](const engine::LogEntry& entry) {
        std::cout << "  [" << LevelTag(entry.level) << "] " << entry.text << "\n";
    });
    auto loaded = device.Scenes().SceneLoaded().Add(
        [](const engine::Scene& scene, engine::LoadSceneMode) { std::cout << "scene loaded: " << scene.name << "\n"; });

    // The scenes must be registered before LoadScene can find the boot scene by its name.
    scenes::RegisterAll(device);
    std::cout << "starting the client on the boot scene\n";
    device.Scenes().LoadScene(scenes::kBootScene);

    const auto frame = std::chrono::milliseconds(16);
    // steady_clock does not jump when the system time is changed. With the default 15 seconds and
    // at least 16 ms of sleep after each step, the loop makes at most about 938 steps.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(options.seconds);
    while (std::chrono::steady_clock::now() < deadline && !device.HasQuit()) {
        device.Step();
        if (device.Scenes().ActiveSceneName() == "Menu") {
            std::cout << "start-up reached the menu scene\n";
            return 0;
        }
        // Looked up again on each pass, and null is accepted, because the manager need not exist
        // in the first frames.
        auto* network = device.FindObjectOfType<NetworkManager>();
        if (network && network->State() == NetworkManager::StartState::Stopped) {
            std::cout << "start-up stopped (the log above says why)\n";
            // Without a platform there is nothing to connect to, so a stopped start-up counts as
            // success there; with one it is a failure.
            return options.noPlatform ? 0 : 1;
        }
        std::this_thread::sleep_for(frame);
    }
    // Reached at the deadline, and also when the device has quit before it; both end with exit
    // code 1.
    std::cout << "start-up did not finish within " << options.seconds << " s\n";
    return 1;
}

// The same start as the demo: the embedded platform unless a settings file names peers already
// running.
int RunPlayCommand(PlayCommandOptions options) {
    // Outlives the platform and the whole RunPlay call, since both use files below this folder.
    std::optional<RunFolder> runFolder;
    if (options.dataDir.empty()) options.dataDir = runFolder.emplace().path;
    std::unique_ptr<EmbeddedPlatform> platform;
    if (options.settingsFile.empty()) {
        try {
            platform = std::make_unique<EmbeddedPlatform>(options.dataDir);
        } catch (const std::exception& e) {
            std::cout << "the local platform did not start: " << e.what() << "\n";
            return 1;
        }
        options.settingsFile = platform->SettingsFile();
    }
    PlayOptions play;
    play.settingsFile = options.settingsFile;
    // The same "device" subfolder as in the demo, so with one --data folder both commands share
    // the stored preferences.
    play.prefsDir = options.dataDir / "device";
    play.scale = options.scale;
    return RunPlay(play);
}

}  // namespace

// Each option is bound to a local variable that parsing fills in, so those variables are declared
// here, ahead of CLI11_PARSE, and keep their defaults when an option is absent.
int main(int argc, char** argv) {
    CLI::App app{"Velmora client"};
    // Exactly one subcommand must be given; none at all is a parse error.
    app.require_subcommand(1);
    DemoOptions demo;
    auto* demoCommand = app.add_subcommand("demo", "run the client's main road against the local platform");
    demoCommand->add_option("--data", demo.dataDir,
                            "folder of the platform's data and the client's stored preferences (default: a fresh "
                            "folder of the run, removed at its end)");
    demoCommand->add_option("--settings", demo.settingsFile, "client settings file");
    demoCommand->add_option("--seconds", demo.seconds, "give up after this many seconds");
    demoCommand->add_flag("--no-platform", demo.noPlatform, "run the start-up without the embedded local platform");
    demoCommand->add_flag("--start-only", demo.startOnly, "run the start-up road only");
    demoCommand->add_option("--snapshots", demo.snapshots,
                            "write a PNG of the screen into this folder whenever a window shows");
    PlayCommandOptions play;
    auto* playCommand = app.add_subcommand("play", "show the client in a window and play it");
    playCommand->add_option("--data", play.dataDir,
                            "folder of the platform's data and the client's stored preferences (default: a fresh "
                            "folder of the run, removed at its end)");
    // The file is checked while parsing, so a wrong path ends the program before any folder or
    // server is made.
    playCommand
        ->add_option("--settings", play.settingsFile,
                     "client settings file of peers already running (default: the embedded platform)")
        ->check(CLI::ExistingFile);
    playCommand->add_option("--scale", play.scale, "window pixels per screen pixel (default: fit the desktop)")
        ->check(CLI::Range(0.05, 4.0));
    std::filesystem::path robotSettings;
    // Unlike the other commands, the robot defaults to a fixed folder relative to the working
    // directory, so its preferences outlast the run.
    std::filesystem::path robotData = "velmora-robot";
    std::string robotUser;
    double robotSeconds = 900;
    auto* robotCommand =
        app.add_subcommand("robot", "play one fighting match as a robot account (password in VELMORA_ROBOT_PASSWORD)");
    robotCommand->add_option("--settings", robotSettings, "client settings file")->required();
    robotCommand->add_option("--user", robotUser, "the robot account's name")->required();
    robotCommand->add_option("--data", robotData, "folder of the robot's stored preferences");
    robotCommand->add_option("--seconds", robotSeconds, "give up after this many seconds");
    // The macro returns from main by itself on a parse error or a help request, with the matching
    // exit code.
    CLI11_PARSE(app, argc, argv);
    // A subcommand converts to true when it was the one on the command line.
    if (*demoCommand) return RunDemo(std::move(demo));
    if (*playCommand) return RunPlayCommand(std::move(play));
    if (*robotCommand) return RunRobotCommand(robotSettings, robotData, robotUser, robotSeconds);
    return 0;
}
