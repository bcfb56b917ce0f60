#pragma once

#include <filesystem>

// The client's first whole road, driven through the interface as a person would, against the
// platform named by the settings file: sign-up, main window, logout, login, quit, and a second run
// that logs in with the remembered session id. Prints each step; returns 0 when every step held.
int RunDemoRoad(const std::filesystem::path& settingsFile, const std::filesystem::path& prefsDir);
