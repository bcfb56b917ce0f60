/*
 * Adds the weapon named at construction to the local player, at the level the reply gives. The
 * level is read first, so a malformed reply throws before the player is touched.
 */
#include "client/ravenshot/service/AddWeaponResponse.h"

#include <stdexcept>

#include "client/ravenshot/data/DataHolder.h"

void AddWeaponResponse::HandleData(const nlohmann::json& json) {
    const std::int32_t level = ReadInt(json, "level");
    PlayerData* player = DataHolder::Player();
    // Process logs this and runs OnComplete, but not OnCompleteNoError.
    if (player == nullptr) throw std::runtime_error("no local player to add weapon " + std::to_string(_weapon) + " to");
    player->AddWeapon(_weapon, level);
    const Weapon& asset = DataHolder::GetWeaponByID(_weapon);
    const int aim = static_cast<int>(asset.AimType);
    if (!player->HasWeaponOfType(aim) || player->GetActiveWeaponID(aim) == PlayerData::NoWeapon) {
        player->SetWeapon(aim, _weapon);
    }
}
