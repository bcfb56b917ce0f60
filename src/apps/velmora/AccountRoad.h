#pragma once

#include <filesystem>
#include <string>

// The account road, after the first road: a run that logs in with the remembered session, changes
// the avatar and the password through the account window (each confirmed with the current
// password), logs out and logs in with the new password. Prints each step.
inline constexpr int kAccountRoadSteps = 3;
inline constexpr const char* kAccountRoadSummary = "avatar change, password change, login with the new password";

// The number of steps that held; on a failure *failure says why.
int RunAccountRoad(const std::filesystem::path& settingsFile, const std::filesystem::path& prefsDir,
                   const std::string& name, const std::string& password, std::string* failure);
