#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kit::fight {

// One playable character. Speeds are in sub-pixels (1/256 px) per frame, power is a percentage
// of every move's damage. The pictures are resource paths; a game may replace them (and the name)
// with a player's own.
struct Character {
    std::string name;
    std::string profilePictureBig;
    std::string profilePictureSmall;
    std::int32_t walkSpeed = 0;
    std::int32_t jumpSpeed = 0;
    std::int32_t power = 100;
    // A player's picture given by the game instead of the profile pictures: encoded bytes.
    std::vector<std::uint8_t> customPicture;
};

struct Stage {
    std::string name;
    std::string picture;
    // Where the stage's scenery object is found; empty for a stage without one.
    std::string sceneryPrefab;
};

// The characters the versus mode lets a player pick, in order.
const std::vector<Character>& VersusModeSelectableCharacters();
const std::vector<Stage>& Stages();

}  // namespace kit::fight
