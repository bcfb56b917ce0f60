#pragma once

#include <filesystem>

// The fighting game on a match of its own (a peer and a room server under folder): two funded
// players fight a Kordax match for money over the room server with scripted inputs, both agree
// on the winner and the peer pays the winner; then a player fights a robot device, run in the
// same process, at the free table, and the robot quits after the result. Prints each step and
// adds one to `steps` as each holds; throws with the reason when one does not.
inline constexpr int kFightRoadSteps = 2;
inline constexpr const char* kFightRoadSummary = "a fight for money, a fight against a robot";
void RunFightRoad(const std::filesystem::path& folder, int& steps);
