#pragma once

#include <filesystem>
#include <string_view>

// One player (a peer and a room server under folder) booted to the platform's menu, logged in,
// opens the rifle game's menu scene: it loads the player, quest and tournament from the peer's
// score service in its loading window, opens the modes window, the profile box and an
// information box, the weapon list, the rating window and the career map, spins the free wheel
// once and takes its prize on the reward screen, and the back key on the modes window returns to
// the platform's menu. Prints the windows shown and adds one to `steps` as each step holds;
// throws with the reason when one does not.
inline constexpr int kRifleMenuRoadSteps = 7;
inline constexpr std::string_view kRifleMenuRoadSummary =
    "rifle menu loading from the score service, rifle modes window with the profile and a box, rifle weapon list, "
    "rifle rating window, rifle career map, rifle free wheel spin, rifle menu back to the platform";
void RunRifleMenuRoad(const std::filesystem::path& folder, int& steps);
