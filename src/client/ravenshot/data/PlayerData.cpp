/*
 * Keeps the weapon chosen for each of three aim types and answers questions about the weapons
 * owned. The choice is read from the device's preferences when first needed, and SetWeapon and
 * SetWeapons write changes back at once. Weapons and WeaponLevels are parallel lists: an index in
 * one refers to the same weapon in the other.
 */
#include "client/ravenshot/data/PlayerData.h"

#include <algorithm>

#include "client/ravenshot/common/CommonUtils.h"
#include "client/ravenshot/data/DataHolder.h"
#include "engine/Device.h"
#include "engine/Prefs.h"

namespace {

// Aim type 1 gives "weapon1". The key holds no player id, so the saved choice belongs to the
// device.
std::string WeaponKey(int aimType) { return "weapon" + std::to_string(aimType); }

bool ValidAimType(int aimType) { return aimType >= 0 && aimType < 3; }

}  // namespace

int PlayerData::Level() const { return CommonUtils::ExpToLevel(Experience); }

std::int32_t PlayerData::GetActiveWeaponID(int aimType) {
    if (!_activeWeapons) LoadActiveWeapons();
    if (!ValidAimType(aimType)) return NoWeapon;
    return (*_activeWeapons)[static_cast<std::size_t>(aimType)];
}

void PlayerData::SetWeapon(int aimType, std::int32_t id) {
    if (!ValidAimType(aimType)) return;
    if (!_activeWeapons) _activeWeapons = std::array<std::int32_t, 3>{NoWeapon, NoWeapon, NoWeapon};
    (*_activeWeapons)[static_cast<std::size_t>(aimType)] = id;
    engine::Device::Current().Prefs().SetInt(WeaponKey(aimType), id);
}

void PlayerData::SetWeapons(const std::vector<std::int32_t>& ids) {
    // Any other count is ignored as a whole, leaving both the choice and the preferences
    // unchanged.
    if (ids.size() != 3) return;
    _activeWeapons = std::array<std::int32_t, 3>{ids[0], ids[1], ids[2]};
    auto& prefs = engine::Device::Current().Prefs();
    for (int i = 0; i < 3; ++i) prefs.SetInt(WeaponKey(i), ids[static_cast<std::size_t>(i)]);
}

void PlayerData::LoadActiveWeapons() {
    auto& prefs = engine::Device::Current().Prefs();
    // Filled before the loop so that SetWeapon, called inside it, finds the array in place and
    // does not replace it while entry refers into it.
    _activeWeapons = std::array<std::int32_t, 3>{NoWeapon, NoWeapon, NoWeapon};
    for (int i = 0; i < 3; ++i) {
        auto& entry = (*_activeWeapons)[static_cast<std::size_t>(i)];
        entry = prefs.GetInt(WeaponKey(i), NoWeapon);
        if (entry != NoWeapon || !HasWeaponOfType(i)) continue;
        // The search does not stop at a match, so the last one wins: with 200 and 205 owned, both
        // of aim type 1, 205 is chosen.
        for (const std::int32_t id : Weapons) {
            const Weapon* asset = DataHolder::FindWeapon(id);
            if (asset != nullptr && static_cast<int>(asset->AimType) == i) SetWeapon(i, id);
        }
    }
    for (int i = 0; i < 3; ++i) {
        if ((*_activeWeapons)[static_cast<std::size_t>(i)] == NoWeapon) {
            // This saves the default as well, and the next load then takes it as the player's
            // choice. DataHolder's weapon list should therefore be filled before the first load,
            // or owned weapons are not found above.
            SetWeapon(i, DefaultWeapons[static_cast<std::size_t>(i)]);
        }
    }
}

// Judges by id range alone, without the weapon list: 250 counts for type 1 and 300 for type 2.
// Type 0 is true even with no weapons.
bool PlayerData::HasWeaponOfType(int type) const {
    const auto owns = [&](int low, int high) {
        return std::any_of(Weapons.begin(), Weapons.end(), [&](std::int32_t id) { return id >= low && id <= high; });
    };
    switch (type) {
        case 0:
            return true;
        case 1:
            return owns(200, 299);
        case 2:
            return owns(300, 399);
        default:
            return false;
    }
}

bool PlayerData::HasWeapon(std::int32_t id) const {
    return std::find(Weapons.begin(), Weapons.end(), id) != Weapons.end();
}

std::int32_t PlayerData::GetWeaponLevel(std::int32_t weaponID) const {
    const auto it = std::find(Weapons.begin(), Weapons.end(), weaponID);
    const auto index = static_cast<std::size_t>(it - Weapons.begin());
    // Zero also covers an owned weapon without a level entry: with Weapons {200, 300} and
    // WeaponLevels {4}, weapon 300 gives 0.
    return it == Weapons.end() || index >= WeaponLevels.size() ? 0 : WeaponLevels[index];
}

// An owned weapon gets the new level, even a lower one, and no second entry. The resize also cuts
// surplus levels, so the two push_back calls land on the same index.
void PlayerData::AddWeapon(std::int32_t id, std::int32_t level) {
    // The two lists share positions; a list that came short is filled up first.
    WeaponLevels.resize(Weapons.size(), 0);
    const auto it = std::find(Weapons.begin(), Weapons.end(), id);
    if (it != Weapons.end()) {
        WeaponLevels[static_cast<std::size_t>(it - Weapons.begin())] = level;
        return;
    }
    Weapons.push_back(id);
    WeaponLevels.push_back(level);
}
