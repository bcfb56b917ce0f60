#pragma once

#include <filesystem>

// The rifle game on a match of its own (a peer and a room server under folder): two funded players
// meet at a Ravenshot table, both devices run the rifle scenes from the start scene and play a
// whole match over the room server by scripted stick input, both show the same scores and opposite
// verdicts, and the peer pays the winner the prize; then another player plays a practice match against
// the computer to its result and is back at the platform's menu. Prints each step and adds one to
// `steps` as each holds; throws with the reason when one does not.
inline constexpr int kRifleRoadSteps = 4;
inline constexpr const char* kRifleRoadSummary =
    "rifle seating, a rifle match played out, its settlement, a rifle practice match";
void RunRifleRoad(const std::filesystem::path& folder, int& steps);
