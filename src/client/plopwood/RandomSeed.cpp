/*
 * Gives the devices of a game the same random draws by deriving one list of seeds from the game
 * seed. Players share that list but each has a position in it, and SetSeed restarts the device's
 * shared generator from the player's next entry. Initialize must come before the first SetSeed
 * when a session manager exists; without one, the stream fills itself.
 */
#include "client/plopwood/RandomSeed.h"

#include <stdexcept>
#include <string>

#include "client/hosting/VelmoraDataManager.h"
#include "client/plopwood/PlopwoodMultiplayerManager.h"
#include "engine/Device.h"
#include "engine/DeviceInstance.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/random/Random.h"

namespace Plopwood {

RandomSeed* RandomSeed::instance() { return engine::DeviceInstance<RandomSeed>::Find(); }

RandomSeed* RandomSeed::instance(engine::Device& device) { return engine::DeviceInstance<RandomSeed>::Find(device); }

void RandomSeed::Awake() {
    RandomSeed* current = instance(GetDevice());
    if (current && current != this) {
        // A duplicate removes its whole object, so the first stream keeps its list and positions.
        GetDevice().Destroy(&GetGameObject());
        return;
    }
    engine::DeviceInstance<RandomSeed>::Set(GetDevice(), this);
}

void RandomSeed::Start() {
    if (instance(GetDevice()) == this && !PlopwoodMultiplayerManager::instance(GetDevice())) Initialize();
}

// A generator of its own keeps these draws from moving the shared one; equal game seeds give equal
// lists.
std::vector<int> RandomSeed::SeedsFor(std::int32_t gameSeed) {
    engine::Random generator(static_cast<std::uint32_t>(gameSeed));
    std::vector<int> seeds(kSeedCount);
    for (int& seed : seeds) seed = generator.Range(0, 1024);
    return seeds;
}

void RandomSeed::Initialize() {
    std::int32_t gameSeed = 0;
    // Without a data manager the game seed stays 0; with one, an incomplete record throws before
    // any state changes.
    if (VelmoraDataManager* data = VelmoraDataManager::instance(GetDevice())) {
        if (!data->InitGame || data->InitGame->GameInstructions.size() < 2) {
            throw std::runtime_error("the game-start record has fewer than two game instructions");
        }
        gameSeed = data->InitGame->GameInstructions[1];
    }
    Initialize(gameSeed);
}

void RandomSeed::Initialize(std::int32_t gameSeed) {
    // The shared generator is seeded as the stream's own draws begin, as every device does.
    engine::Random::Of(GetDevice()).InitState(gameSeed);
    singleSeeds = SeedsFor(gameSeed);
    players.fill(0);
}

void RandomSeed::SetSeed(int player) {
    if (player < 0 || player >= kMaxPlayers) {
        throw std::out_of_range("no seed stream for player " + std::to_string(player));
    }
    if (singleSeeds.empty() && !PlopwoodMultiplayerManager::instance(GetDevice())) Initialize();
    // With the position at 0, the generator is seeded from entry 0 and the position becomes 1.
    const int at = players[static_cast<std::size_t>(player)];
    if (at < 0 || at >= static_cast<int>(singleSeeds.size())) {
        throw std::out_of_range("player " + std::to_string(player) + " has used all " +
                                std::to_string(singleSeeds.size()) + " seeds");
    }
    engine::Random::Of(GetDevice()).InitState(singleSeeds[static_cast<std::size_t>(at)]);
    players[static_cast<std::size_t>(player)] = at + 1;
}

bool RandomSeed::SetCounter(int player, int counter) {
    // A counter equal to kSeedCount is accepted and means all seeds are used: the next SetSeed
    // throws.
    if (player < 0 || player >= kMaxPlayers || counter < 0 || counter > kSeedCount) return false;
    players[static_cast<std::size_t>(player)] = counter;
    return true;
}

int RandomSeed::Counter(int player) const {
    return player >= 0 && player < kMaxPlayers ? players[static_cast<std::size_t>(player)] : 0;
}

}  // namespace Plopwood
