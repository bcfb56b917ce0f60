#pragma once

#include <filesystem>
#include <string_view>

#include "apps/velmora/BrixelRoad.h"

// Two players on a match of their own (a peer and a room server under folder), each a whole
// client booted to its menu and driven through its windows: funded through the payment page, they
// log in, open the Brixel card, press Play on the same table for two, meet in the lobby, see its
// countdown and both load the match-3 start scene with records of one room that list both of them,
// each as its own current user. The scenes run for real: both play the group game to the end over
// the room server with scripted drags, see the same scores, the peer settles it and the winner's
// balance grows by the prize; the result's exit leads both back to the main window. Then one of
// them plays Practice of each of the four games and reaches that game's start scene, Brixel's
// played to its result and left to the main window. Prints each step and adds one to `steps` as
// each holds, the Brixel games' steps (BrixelRoad.h) among them; throws with the reason when one
// does not.
inline constexpr int kLobbyRoadSteps = 7 + kBrixelRoadSteps;
inline constexpr std::string_view kLobbyRoadSummary =
    "lobby sign-in, lobby countdown, group game start, a match-3 group game played out, its settlement, "
    "practice of the four games, a match-3 practice game played out";
void RunLobbyRoad(const std::filesystem::path& folder, int& steps);
