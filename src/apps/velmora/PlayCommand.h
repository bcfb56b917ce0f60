#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/ScreenWindow.h"

namespace engine {
class Device;
}

// One device of the client in a window a person plays in: the client boots as the application
// does, and the window's mouse, keys and typing drive its interface.
class PlaySession {
public:
    // Boots the client on the device (its scenes, the boot scene) and opens the window; throws
    // std::runtime_error when no window can be opened.
    explicit PlaySession(engine::Device& device, engine::render::WindowOptions options = {});

    // One frame: what the person did, the web replies, the device's step, the screen. False once
    // the window has been closed or the client has quit.
    bool Frame();
    // Ends the client the way its own quit does (preferences saved); once.
    void Close();

    engine::render::ScreenWindow& Window() { return *_window; }

private:
    engine::Device& _device;
    std::unique_ptr<engine::render::ScreenWindow> _window;
};

struct PlayOptions {
    std::filesystem::path settingsFile;
    std::filesystem::path prefsDir;
    std::string name = "play";
    // Window pixels per screen pixel; 0 fits the window to the desktop.
    double scale = 0.0;
};

// Plays on the real clock until the window is closed or the client quits; 0 when it ended cleanly.
int RunPlay(const PlayOptions& options);
