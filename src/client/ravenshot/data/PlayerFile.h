#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "client/ravenshot/data/PlayerData.h"

// The byte format of the cached player record, ours. Little-endian throughout:
//   "RSPD"                 magic
//   u16 version            1
//   u32 n, n bytes         Name (UTF-8)
//   i32                    ID
//   u32 n, n x i32         Weapons
//   u32 n, n x i32         WeaponLevels
//   i32                    Country
//   i32                    Experience
//   u32 n, n bytes         Avatar as PNG; 0 for none
//   u8 flag [, 3 x i32]    active weapons, when flag is 1
// A reader checks every length and count against the bytes left and refuses trailing bytes.
class PlayerFile {
public:
    static constexpr std::uint16_t Version = 1;
    static constexpr std::size_t MaxAvatarBytes = 64 * 1024;

    static std::vector<std::uint8_t> Encode(const PlayerData& player);
    // None, with the reason in *error, when the bytes are not a whole record.
    static std::optional<PlayerData> Decode(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

    // Creates the folder; writes a temporary file and renames it over. Throws std::runtime_error.
    static void Write(const std::filesystem::path& file, const PlayerData& player);
    // Throws std::runtime_error when the file cannot be opened; none when it does not decode.
    static std::optional<PlayerData> Read(const std::filesystem::path& file, std::string* error = nullptr);
};
