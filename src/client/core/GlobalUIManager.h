#pragma once

#include <memory>
#include <string>

#include "engine/Ref.h"

class SessionData;
class UiManager;

// Where the platform windows and the hosted games find the menu's window manager, the session and
// the current game id. One set per device.
class GlobalUIManager {
public:
    // The window manager of the menu scene loaded last; empty once that scene has gone.
    static UiManager* GetUiManager();
    static void SetUiManager(UiManager* uiManager);
    // Set once, at the end of start-up.
    static const std::shared_ptr<::SessionData>& SessionData();
    static void SetSessionData(std::shared_ptr<::SessionData> sessionData);
    static const std::string& CurrentGameId();
    static void SetCurrentGameId(std::string gameId);
};
