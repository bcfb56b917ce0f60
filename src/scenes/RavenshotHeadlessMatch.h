#pragma once

#include <cstdint>
#include <vector>

#include "client/ravenshot/match/ScriptedShooter.h"

namespace engine {
class Device;
}
namespace realtime {
class Client;
}

namespace scenes {

// A rifle match without the platform, for tests and benchmarks: on one device, against the
// computer (no client) or over the room the client is in (two members), the local player played
// by a script on the stick. The caller then steps the device(s) on the manual clock.
struct RavenshotMatchSetup {
    std::int32_t levelId = 1;
    std::int32_t weaponId = 101;
    std::int32_t computerWeaponId = 101;
    // The local player's experience: its level sets the computer's difficulty and precision.
    std::int32_t experience = 1000;
    std::vector<ScriptedShooter::Move> script{ScriptedShooter::Move{}};
    // How long a room match waits for both players to be ready; 0: for ever.
    int maxStartTimeSeconds = 0;
};

// Throws std::runtime_error when the level is unknown or the room does not hold two players.
void StartRavenshotMatch(engine::Device& device, realtime::Client* client, const RavenshotMatchSetup& setup);

}  // namespace scenes
