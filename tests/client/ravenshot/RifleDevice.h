#pragma once

// A device of the rifle tests: its own data folder, the game's assets, the manual clock, current
// for the test's lifetime.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/data/Weapon.h"
#include "engine/Device.h"
#include "support/TempFolder.h"

namespace rifle_test {

inline engine::DeviceOptions Options(const support::TempFolder& folder) {
    engine::DeviceOptions options;
    options.name = "rifle";
    options.dataDir = folder.Path();
    return options;
}

class RifleDevice : public ::testing::Test {
protected:
    RifleDevice() : device(Options(folder)), scope(device) {}

    // A weapon asset for the game's list.
    static Weapon MakeWeapon(std::int32_t id, AimType aim) {
        Weapon w;
        w.ID = id;
        w.AimType = aim;
        w.IsInGame = true;
        return w;
    }

    support::TempFolder folder{"velmora-rifle"};
    engine::Device device;
    engine::Device::Scope scope;
};

}  // namespace rifle_test
