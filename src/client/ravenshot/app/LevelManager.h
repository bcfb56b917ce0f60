#pragma once

#include <cstdint>
#include <vector>

#include "client/ravenshot/app/MultiplayerLevel.h"

namespace engine {
class Device;
class Resources;
}

// The level registry, once per device: the two-player levels and the career tasks. The match's
// own registry fills these lists; tests fill them directly.
class LevelManager {
public:
    static LevelManager& Of(engine::Device& device);
    static LevelManager& Instance();

    std::vector<MultiplayerLevel> MultiplayerLevels;
    std::vector<MultiplayerLevel> CareerTasks;

    // The authored levels ("RavenshotLevels/levels"); a level that cannot be played is left out
    // and logged. False when the list is missing or does not read.
    bool LoadFrom(const engine::Resources& resources);

    // Throw std::runtime_error "Multiplayer level ID <id> not found." / "Singleplayer level ...".
    const MultiplayerLevel& GetMultiplayerLevel(std::int32_t id) const;
    const MultiplayerLevel& GetSingleplayerlevel(std::int32_t id) const;
};
