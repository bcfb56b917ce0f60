/*
 * Hands out the fixed character and stage tables. Each is built on the first call and then shared
 * by const reference, so a caller that wants a changed name or picture has to alter its own copy.
 */
#include "kits/fight/Roster.h"

namespace kit::fight {

const std::vector<Character>& VersusModeSelectableCharacters() {
    // The numbers are walk speed, jump speed and power: 1024 is 1024 / 256 = 4 px per frame.
    static const std::vector<Character> characters{
        {"Rook", "Fight/Characters/rook_big", "Fight/Characters/rook_small", 1024, 3584, 100, {}},
        {"Vesna", "Fight/Characters/vesna_big", "Fight/Characters/vesna_small", 1280, 3840, 90, {}},
        {"Tamber", "Fight/Characters/tamber_big", "Fight/Characters/tamber_small", 896, 3328, 115, {}},
        {"Oka", "Fight/Characters/oka_big", "Fight/Characters/oka_small", 1152, 3712, 95, {}},
    };
    return characters;
}

const std::vector<Stage>& Stages() {
    static const std::vector<Stage> stages{
        {"Harbour", "Fight/Stages/harbour", "Fight/Stages/harbour_scenery"},
        {"Temple Steps", "Fight/Stages/temple", "Fight/Stages/temple_scenery"},
        {"Night Market", "Fight/Stages/market", "Fight/Stages/market_scenery"},
    };
    return stages;
}

}  // namespace kit::fight
