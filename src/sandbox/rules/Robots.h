#pragma once

#include <optional>
#include <string>

#include "sandbox/rules/Catalogue.h"
#include "sandbox/rules/RulesContext.h"

namespace sandbox {

// Robot accounts: accounts the platform plays with its own client, at a computer-control level
// of 0 to 5. A robot's session in a group carries the mark and the level. A robot sits only at a
// table without money at stake, so that no player's money ever rides on a machine.
class Robots {
public:
    static constexpr int MaxLevel = 5;

    explicit Robots(const RulesContext& context);

    // Marks an existing account as a robot playing at that level (again: a new level). Throws
    // std::invalid_argument for a level outside 0 to 5 or a user that does not exist.
    void Mark(const std::string& userId, int aiDifficulty) const;
    // The robot's level; none for a person.
    std::optional<int> LevelOf(const std::string& userId) const;
    bool IsRobot(const std::string& userId) const { return LevelOf(userId).has_value(); }

    static bool MaySit(const GameTable& table) { return table.buyIn == 0 && table.prize == 0; }

private:
    const RulesContext& _context;
};

}  // namespace sandbox
