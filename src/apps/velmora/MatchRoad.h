#pragma once

#include <filesystem>

// Two players on a match of their own (a peer and a room server under folder): signed up and
// funded through the payment page, then seated at one table and met in the room their game-start
// records name. Prints each step and adds one to `steps` as each holds; throws with the reason
// when one does not.
inline constexpr int kMatchRoadSteps = 2;
void RunMatchRoad(const std::filesystem::path& folder, int& steps);
