#pragma once

#include <filesystem>

// Two players at a Plopwood table on a match of their own (a peer and a room server under folder):
// signed up, funded and seated, both devices run the bubble-shooter scenes and play scripted shots
// over the room server until the clock ends, both show the same boards and scores, the peer
// settles the game and the winner's balance grows by the prize. Prints each step and adds one to
// `steps` as each holds; throws with the reason when one does not.
inline constexpr int kBubbleRoadSteps = 3;
inline constexpr const char* kBubbleRoadSummary = "bubble seating, a bubble match played out, its settlement";
void RunBubbleRoad(const std::filesystem::path& folder, int& steps);
