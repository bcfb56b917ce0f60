/*
 * Builds a fresh local player from the profile reply and replaces the held one. User id and
 * country come from RequestManager, so they must be stored before this reply arrives.
 */
#include "client/ravenshot/service/GetPlayerInfoResponse.h"

#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/service/RequestManager.h"

void GetPlayerInfoResponse::HandleData(const nlohmann::json& json) {
    const std::string name = ReadText(json, "name");
    (void)ReadInt(json, "currency");
    (void)ReadInt(json, "superCurrency");
    const std::int32_t exp = ReadInt(json, "exp");
    // Parallel lists: the level at an index belongs to the weapon id at the same index.
    std::vector<std::int32_t> ids;
    std::vector<std::int32_t> levels;
    for (const auto& weapon : ReadArray(json, "weapons")) {
        ids.push_back(ReadInt(weapon, "id"));
        levels.push_back(ReadInt(weapon, "level"));
    }
    auto player = std::make_shared<PlayerData>();
    player->Name = name;
    player->ID = RequestManager::UserID();
    player->Weapons = std::move(ids);
    player->WeaponLevels = std::move(levels);
    player->Country = RequestManager::Country();
    player->Experience = exp;
    // Swapped in only when complete, so a failed read leaves the old player.
    DataHolder::UpdatePlayer(std::move(player));
}
