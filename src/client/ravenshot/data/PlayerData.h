#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/image/Texture.h"

// The local player's profile: name, ids, owned weapons with their levels, country, experience,
// avatar and the active weapon of each aim type (stored as "weapon0".."weapon2").
class PlayerData {
public:
    static constexpr std::int32_t NoWeapon = -1;
    static constexpr std::array<std::int32_t, 3> DefaultWeapons{101, 201, 301};

    std::string Name;
    std::int32_t ID = 0;
    std::vector<std::int32_t> Weapons;
    std::vector<std::int32_t> WeaponLevels;
    std::int32_t Country = 0;
    std::int32_t Experience = 0;
    std::shared_ptr<engine::Texture> Avatar;

    int Level() const;
    std::int32_t GetActiveWeaponID(int aimType);
    void SetWeapon(int aimType, std::int32_t id);
    void SetWeapons(const std::vector<std::int32_t>& ids);
    void LoadActiveWeapons();
    bool HasWeaponOfType(int type) const;
    bool HasWeapon(std::int32_t id) const;
    std::int32_t GetWeaponLevel(std::int32_t weaponID) const;
    void AddWeapon(std::int32_t id, std::int32_t level);

    // None until first needed.
    const std::optional<std::array<std::int32_t, 3>>& ActiveWeapons() const { return _activeWeapons; }
    void SetActiveWeapons(std::optional<std::array<std::int32_t, 3>> active) { _activeWeapons = active; }

private:
    std::optional<std::array<std::int32_t, 3>> _activeWeapons;
};
