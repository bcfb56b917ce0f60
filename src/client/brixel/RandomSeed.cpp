/*
 * Turns one game seed into tables of reseed values and hands them out tile by tile. Initialize
 * must run first, because it fills both the tables and the counters that SetSeed reads. SetSeed
 * then picks a value by column, row and counter and puts the device's shared generator into that
 * state, so the caller's draws must follow at once.
 */
#include "client/brixel/RandomSeed.h"

#include <string>

#include "client/hosting/VelmoraDataManager.h"
#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/Ref.h"
#include "engine/random/Random.h"

namespace Brixel {

namespace {
struct Instance {
    engine::Ref<RandomSeed> seed;
};
}  // namespace

RandomSeed* RandomSeed::instance() {
    engine::Device* device = engine::Device::CurrentOrNull();
    return device ? instance(*device) : nullptr;
}

RandomSeed* RandomSeed::instance(engine::Device& device) {
    const Instance* slot = engine::DeviceLocal<Instance>::Find(device);
    return slot ? slot->seed.Get() : nullptr;
}

// The device's slot holds one object, so the last one to wake is the one instance() returns.
void RandomSeed::Awake() { engine::DeviceLocal<Instance>::Get(GetDevice()).seed = this; }

void RandomSeed::Initialize() {
    int gameSeed = 0;
    if (VelmoraDataManager* data = VelmoraDataManager::instance(GetDevice())) {
        if (data->InitGame && data->InitGame->GameInstructions.size() > 1)
            gameSeed = data->InitGame->GameInstructions[1];
    }
    engine::Random& random = engine::Random::Of(GetDevice());
    random.InitState(gameSeed);
    // All tables come from one run of draws, 13 times 2048 values. Changing their order or number,
    // or drawing in between, changes the later values, and devices would no longer agree.
    for (int t = 0; t < kTables; ++t) {
        std::vector<int> table(kTableLength);
        for (int& v : table) v = random.Range(0, 256);
        seeds.push_back(std::move(table));
    }
    for (int p = 0; p < kPlayers; ++p) players.emplace_back(kColumns, 0);
}

bool RandomSeed::SetSeed(int player, int x, int y) {
    auto refuse = [&](const char* why) {
        GetDevice().Log().Error("Refill seed refused for player " + std::to_string(player) + " column " +
                                std::to_string(x) + " row " + std::to_string(y) + ": " + why);
        return false;
    };
    if (player < 0 || player >= kPlayers || player >= static_cast<int>(players.size())) return refuse("no such player");
    if (x < 0 || x >= kColumns || x >= static_cast<int>(seeds.size())) return refuse("no such column");
    auto& counters = players[static_cast<std::size_t>(player)];
    if (static_cast<int>(counters.size()) <= x) return refuse("no counter for the column");
    // Row 3 with a counter of 5 reads entry 8, and the next tile in that column counts from 6. The
    // sum is taken in long long so that a huge row cannot overflow before the range check.
    const long long index = static_cast<long long>(y) + counters[static_cast<std::size_t>(x)];
    if (y < 0 || index < 0 || index >= kTableLength) return refuse("past the end of the seed table");
    engine::Random::Of(GetDevice()).InitState(seeds[static_cast<std::size_t>(x)][static_cast<std::size_t>(index)]);
    ++counters[static_cast<std::size_t>(x)];
    return true;
}

}  // namespace Brixel
