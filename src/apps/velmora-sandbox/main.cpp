// velmora-sandbox: the local platform peer for the demo and end-to-end runs.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <exception>
#include <iostream>
#include <pthread.h>
#include <sstream>
#include <string>
#include <vector>

#include "sandbox/PlatformServer.h"
#include "sandbox/rules/PlatformRules.h"
#include "sandbox/rules/Robots.h"

namespace {

// "a,b,c,d,echo": accounts, games metadata, games, money, then the plain-HTTP endpoints.
sandbox::ServicePorts ParsePorts(const std::string& text) {
    std::vector<int> values;
    std::stringstream stream(text);
    std::string item;
    while (std::getline(stream, item, ',')) {
        std::size_t used = 0;
        int value = -1;
        try {
            value = std::stoi(item, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used == 0 || used != item.size() || value < 0 || value > 65535) {
            throw CLI::ValidationError("--ports", "not a port number: \"" + item + "\"");
        }
        values.push_back(value);
    }
    if (values.size() != 5) {
        throw CLI::ValidationError("--ports", "expects five ports: accounts,gamesMetadata,games,money,echo");
    }
    return {values[0], values[1], values[2], values[3], values[4]};
}

// "name=level": an account the platform plays with its own client at that level.
struct RobotSeat {
    std::string name;
    int level = 0;
};

RobotSeat ParseRobot(const std::string& text) {
    const auto equals = text.rfind('=');
    std::size_t used = 0;
    int level = -1;
    if (equals != std::string::npos && equals > 0) {
        try {
            level = std::stoi(text.substr(equals + 1), &used);
        } catch (const std::exception&) {
            used = 0;
        }
    }
    if (equals == std::string::npos || equals == 0 || used == 0 || used != text.size() - equals - 1 || level < 0 ||
        level > sandbox::Robots::MaxLevel) {
        throw CLI::ValidationError("--robot", "expects name=level with a level of 0 to 5: \"" + text + "\"");
    }
    return {text.substr(0, equals), level};
}

// Marks each robot account, making the ones that do not exist yet with the robots' password.
void SeatRobots(sandbox::PlatformServer& server, const std::vector<RobotSeat>& robots) {
    if (robots.empty()) return;
    const char* password = std::getenv("VELMORA_ROBOT_PASSWORD");
    for (const RobotSeat& robot : robots) {
        auto userId = server.Rules().Users().FindByName(robot.name);
        if (!userId) {
            if (!password || !*password) {
                throw std::runtime_error("no account named \"" + robot.name +
                                         "\"; set VELMORA_ROBOT_PASSWORD to have it made");
            }
            userId = server.Rules().Users().AddUser(robot.name, password);
        }
        server.Rules().Groups().RobotAccounts().Mark(*userId, robot.level);
        std::cout << "robot: " << robot.name << " at level " << robot.level << '\n';
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Local platform peer: the four web services over HTTPS on 127.0.0.1"};
    sandbox::PlatformOptions options;
    std::string dataDir;
    std::string settingsFile;
    std::string ports;
    std::string assetsDir = options.assetsDir.string();
    app.add_option("--data", dataDir,
                   "folder of the database (platform.sqlite), the certificate and its key; one peer at a time")
        ->required();
    app.add_option("--settings", settingsFile, "client settings file to write")->required();
    app.add_option("--ports", ports, "accounts,gamesMetadata,games,money,echo ports (0: any free port)");
    app.add_option("--room-server", options.roomServerAddress, "host:port of the room server the games use")
        ->capture_default_str();
    app.add_option("--mobile-version", options.mobileVersion, "latest client version the catalogue announces")
        ->capture_default_str();
    app.add_option("--assets", assetsDir, "folder of catalogue.json and images/")->capture_default_str();
    std::vector<std::string> robotTexts;
    app.add_option("--robot", robotTexts,
                   "name=level: an account `velmora robot` plays at that level (0 to 5), seated only at free "
                   "tables; made with the password in VELMORA_ROBOT_PASSWORD when it does not exist");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }

    // Block the stop signals before any server thread exists, so that only sigwait sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        options.assetsDir = assetsDir;
        options.dataDir = dataDir;
        options.settingsFile = settingsFile;
        if (!ports.empty()) {
            options.ports = ParsePorts(ports);
        }
        std::vector<RobotSeat> robots;
        for (const std::string& text : robotTexts) robots.push_back(ParseRobot(text));
        sandbox::PlatformServer server(std::move(options));
        server.Start();
        SeatRobots(server, robots);
        for (const auto& line : server.ReadyLines()) {
            std::cout << line << '\n';
        }
        std::cout.flush();

        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    } catch (const CLI::ValidationError& e) {
        std::cerr << "velmora-sandbox: " << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "velmora-sandbox: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
