#pragma once

#include <memory>

namespace engine {
class Device;
class GameObject;
}  // namespace engine

class CountryDB;
class LoginWindow;
class MainWindow;
class RegistrationWindow;
class ResetPasswordWindow;

namespace scenes {

// The menu scene's account windows and main window, each an object named as its type with its
// widgets, under the window manager's object. Objects are named for what a player sees, so that
// tests and the demo reach them by path ("LoginWindow/LoginButton").
struct MenuWindows {
    LoginWindow* login = nullptr;
    RegistrationWindow* registration = nullptr;
    ResetPasswordWindow* resetPassword = nullptr;
    MainWindow* main = nullptr;
};

// Every window of the list above, plus the windows the main window opens (cashier, history,
// contact, about). The country picker lists the session's countries with their flags (the flag
// asset's when there is no session yet).
MenuWindows BuildMenuWindows(engine::Device& device, engine::GameObject& uiManager);

LoginWindow& BuildLoginWindow(engine::Device& device, engine::GameObject& parent);
RegistrationWindow& BuildRegistrationWindow(engine::Device& device, engine::GameObject& parent,
                                            const CountryDB* countries);
ResetPasswordWindow& BuildResetPasswordWindow(engine::Device& device, engine::GameObject& parent);
MainWindow& BuildMainWindow(engine::Device& device, engine::GameObject& parent);

}  // namespace scenes
