#pragma once

#include "scenes/LoginWindowBuilder.h"
#include "scenes/MainWindowBuilder.h"
#include "scenes/RegistrationWindowBuilder.h"
#include "scenes/ResetPasswordWindowBuilder.h"

class LoginWindow;
class MainWindow;
class RegistrationWindow;
class ResetPasswordWindow;

namespace scenes {

// The menu scene's account windows and main window.
struct MenuWindows {
    LoginWindow* login = nullptr;
    RegistrationWindow* registration = nullptr;
    ResetPasswordWindow* resetPassword = nullptr;
    MainWindow* main = nullptr;
};

// Every window of the list above, plus the lobby and the windows the main window opens (cashier,
// history, contact, about, account), under the window manager's object in that order. The country picker lists the
// session's countries with their flags (the flag asset's when there is no session yet).
MenuWindows BuildMenuWindows(engine::Device& device, engine::GameObject& uiManager);

}  // namespace scenes
