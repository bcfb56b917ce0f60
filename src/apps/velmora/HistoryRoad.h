#pragma once

#include <filesystem>

// The number of steps the history road adds to the demo.
inline constexpr int kHistoryRoadSteps = 2;

// After the first road, with the player still remembered: the player and an opponent of the
// road's own sit down at one table, each reports a score and the platform settles the game; then
// the player opens the game history and that game's result through the interface. Prints each step
// and counts those that held into steps; throws StepFailed (a std::runtime_error) with the reason on
// a failure.
void RunHistoryRoad(const std::filesystem::path& settingsFile, const std::filesystem::path& prefsDir, int& steps);
