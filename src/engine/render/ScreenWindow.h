#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Vec2.h"
#include "engine/render/ScreenRenderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace engine {
class Device;
}

namespace engine::render {

struct WindowOptions {
    std::string title = "Velmora";
    // Window pixels per screen pixel; 0 fits the screen into about 960 pixels of height.
    double scale = 0.0;
    RenderOptions render;
};

// A window (SDL2) that shows one device's screen and hands what a person does in it to the
// device's input: mouse presses, drags and releases as the pointer, the wheel as the scroll axis,
// keys as the engine's keys, typed text as text, Escape (and a phone's back button) as the back
// key. Closing the window is reported by PumpEvents; the caller ends the client.
//
// The window is sized from the screen once; pointer positions are mapped through the window's
// current size, so a window the desktop resized still hits the right widgets.
class ScreenWindow {
public:
    // Throws std::runtime_error with SDL's reason when no window can be opened.
    explicit ScreenWindow(Device& device, WindowOptions options = {});
    ~ScreenWindow();
    ScreenWindow(const ScreenWindow&) = delete;
    ScreenWindow& operator=(const ScreenWindow&) = delete;

    // Takes every waiting window event; false once the window has been closed.
    bool PumpEvents();
    bool Closed() const { return _closed; }
    // Draws the device's screen and shows it.
    void Present();

    // The window pixel over a screen point, and back.
    Vec2 ToWindow(Vec2 screenPoint) const;
    Vec2 ToScreen(double windowX, double windowY) const;
    std::uint32_t WindowId() const;
    ScreenRenderer& Renderer() { return _renderer; }

private:
    void Handle(const SDL_Event& event);

    Device& _device;
    ScreenRenderer _renderer;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
    SDL_Texture* _texture = nullptr;
    int _textureWidth = 0;
    int _textureHeight = 0;
    bool _closed = false;
    bool _pointerHeld = false;
};

}  // namespace engine::render
