#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/ravenshot/data/PlayerData.h"
#include "client/ravenshot/data/RatingTable.h"
#include "client/ravenshot/data/Weapon.h"

// What the client knows about players, once per device: the local player, the four rating
// tables the score service fills and the weapons the game offers.
class DataHolder {
public:
    struct Friend {
        std::string name;
        std::string id;
    };

    // Null until set.
    static PlayerData* Player();
    static void SetPlayer(std::shared_ptr<PlayerData> player);
    static void UpdatePlayer(std::shared_ptr<PlayerData> player);
    static void UpdatePlayerExp(std::int32_t value);

    static RatingTable& GlobalRating();
    static RatingTable& CountryRating();
    static RatingTable& Tournament();
    static RatingTable& FriendsRating();

    // None until the menu fills it.
    static std::optional<std::vector<Weapon>>& GameWeapons();
    // Throws std::invalid_argument "Wrong ID provided: no weapon with such ID: <id>".
    static const Weapon& GetWeaponByID(std::int32_t id);
    static const Weapon* FindWeapon(std::int32_t id);

    static void UpdateTournament(std::string description, std::int32_t playerCount, std::int64_t dateStart,
                                 std::int64_t dateEnd, std::vector<TableUnit> contents,
                                 std::optional<TableUnit> localPlayer);
    static void UpdateGlobalRating(std::vector<TableUnit> contents, std::int64_t dateStart, std::int64_t dateEnd,
                                   std::optional<TableUnit> localPlayer);
    static void UpdateCountryRating(std::vector<TableUnit> contents, std::int32_t country, std::int64_t dateStart,
                                    std::int64_t dateEnd, std::optional<TableUnit> localPlayer);
    static void UpdateFriendsRating(const std::vector<Friend>& friends);
    static void OnFriendScoreReceived(const std::string& id, std::int32_t value, std::int32_t countryId);

    // "player.bin" in the device's cache folder.
    static std::filesystem::path CacheFile();
    // False (logged) when the file cannot be written.
    static bool CachePlayer(const PlayerData& player);
    // Throws std::runtime_error when the file cannot be opened; none when it does not decode.
    static std::optional<PlayerData> LoadPlayerFromCache();
};
