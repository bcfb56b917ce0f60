#pragma once

// Matches of several client devices against one local platform peer and one room server, both
// in-process on free loopback ports under one root folder: the ground of the games' end-to-end
// tests and of the demo. Each device has its own data folder, prefs and manual clock; accounts are
// made and logged in, funded and seated through the platform's operations, as the clients'
// windows would; the peer's clock may be real. Every step that the platform refuses throws
// MatchError saying which step and why.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/services/GameInfoMessage.h"
#include "client/services/GameOptionsMetadata.h"
#include "client/services/GroupGameSessionMessage.h"
#include "engine/Decimal.h"
#include "harness/MatchDevice.h"
#include "realtime/Server.h"
#include "sandbox/PlatformServer.h"

namespace harness {

class MatchError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct MatchOptions {
    // Everything goes under it (the peer's data, the settings file, one folder per device); it is
    // emptied first.
    std::filesystem::path folder;
    // The peer's clock; empty: the real one.
    std::function<std::chrono::system_clock::time_point()> peerClock;
    // Frames a device may take for one operation's reply.
    int replyFrames = 20000;
    // Session polls a seated player makes before its group must be playing.
    int seatPolls = 50;
};

// One table of a game: what every player of a group searches with.
struct MatchTable {
    std::string gameId;
    engine::Decimal buyIn;
    std::int32_t roomSize = 0;
};

class MatchHarness {
public:
    // Starts the room server and the peer (which authenticate each other's users); throws
    // MatchError when either cannot start.
    explicit MatchHarness(MatchOptions options);
    ~MatchHarness();
    MatchHarness(const MatchHarness&) = delete;
    MatchHarness& operator=(const MatchHarness&) = delete;

    sandbox::PlatformServer& Peer() { return *_peer; }
    realtime::Server& Rooms() { return *_rooms; }
    std::filesystem::path SettingsFile() const { return _options.folder / "settings.json"; }

    // A new device of that name (unique within the match), with its own folder.
    MatchDevice& AddDevice(const std::string& name);
    const std::vector<std::unique_ptr<MatchDevice>>& Devices() const { return _devices; }

    // Registers an account of that name with a password of its own, then logs in by name and
    // password; the device then acts for it.
    void SignUp(MatchDevice& device, const std::string& userName);

    // The player's available real money, by a session poll.
    engine::Decimal Balance(MatchDevice& device);
    // Deposits through the peer's payment page, loaded as the player's browser would, until the
    // available money is at least `amount`.
    void Fund(MatchDevice& device, const engine::Decimal& amount);

    // The cheapest table of the game for that room size, by the game's options.
    MatchTable CheapestTable(MatchDevice& device, const std::string& gameId, std::int32_t roomSize);

    // Every player searches for the table, then polls until its group is playing; all must be in
    // one group. Each device's data manager then holds its game-start record, built as the
    // lobby builds it (VelmoraDataManager::InitGameRequest). The group as the first player's last
    // poll delivered it.
    GroupGameSessionMessage Seat(const std::vector<MatchDevice*>& players, const MatchTable& table);

    // The catalogue entry of a game, as the platform's catalogue lists it.
    const GameInfoMessage& GameInfo(MatchDevice& device, const std::string& gameId);

    // Steps every device one frame in turn until done() holds or the rounds run out; true when
    // it held. Rounds are cheap: a room's answer may take many.
    bool StepUntil(const std::function<bool()>& done, int rounds = 2'000'000);

private:
    template <class T, class Start>
    T Ask(MatchDevice& device, const char* what, Start start);
    GroupGameSessionMessage PollUntilPlaying(MatchDevice& device, const std::string& groupId);

    MatchOptions _options;
    std::unique_ptr<realtime::Server> _rooms;
    std::unique_ptr<sandbox::PlatformServer> _peer;
    std::vector<std::unique_ptr<MatchDevice>> _devices;
    std::map<std::string, GameInfoMessage> _catalogue;  // by game id, once loaded
};

}  // namespace harness
