#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Task.h"
#include "engine/TaskHandle.h"

namespace engine {
class Device;
}
class VelmoraDataManager;

// One robot's client: it logs in with a robot account, sits down at the fighting game's free
// table, plays its match in the fighting scene under the kit's computer control (nothing drawn,
// no sound) and is done once the game has asked the application to quit.
class RobotPlayer {
public:
    struct Options {
        std::filesystem::path settingsFile;
        std::filesystem::path dataDir;
        std::string userName;
        // Never logged or printed.
        std::string password;
        std::string gameName = "Kordax";
        // The real clock for a robot facing a person; the manual one in the demo.
        bool realClock = false;
        // Seconds between two session polls while waiting for an opponent.
        double pollSeconds = 1.0;
    };

    explicit RobotPlayer(Options options);
    ~RobotPlayer();
    RobotPlayer(const RobotPlayer&) = delete;
    RobotPlayer& operator=(const RobotPlayer&) = delete;

    // One frame of the robot's device, then its sockets.
    void Step();
    engine::Device& Device() { return *_device; }

    // Searched and holding a seat at the free table.
    bool Seated() const { return _seated; }
    // In the fighting scene.
    bool Playing() const { return _playing; }
    // Quit after the platform's confirmation.
    bool Done() const;
    // Why the robot gave up; empty while all is well.
    const std::string& Error() const { return _error; }

private:
    engine::Task Play();

    Options _options;
    std::unique_ptr<engine::Device> _device;
    VelmoraDataManager* _data = nullptr;
    engine::TaskHandle _task;
    bool _seated = false;
    bool _playing = false;
    std::string _error;
};

// `velmora robot`: plays one match as the robot account `userName`, whose password comes from
// the environment variable VELMORA_ROBOT_PASSWORD. 0 once the platform has taken the result.
int RunRobotCommand(const std::filesystem::path& settingsFile, const std::filesystem::path& dataDir,
                    const std::string& userName, double maxSeconds);
