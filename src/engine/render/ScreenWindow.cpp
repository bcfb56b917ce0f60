/*
 * Opens an SDL window for one device, passes window events to that device's input and shows its
 * rendered picture. PumpEvents empties SDL's queue through Handle, which turns window positions
 * into screen points and calls the device's EventSystem. Present goes the other way: it lets the
 * renderer draw, uploads the picture to an SDL texture and stretches that over the window. The
 * texture is kept between frames and replaced when the picture changes size.
 */
#include "engine/render/ScreenWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "engine/Device.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Screen.h"

namespace engine::render {

namespace {

using ui::KeyCode;

// Letters and digits are mapped by their offset from the first one, so KeyCode must keep A to Z
// and Alpha0 to Alpha9 consecutive: SDLK_c becomes A + 2. Keys not listed give None, which Handle
// drops.
KeyCode KeyOf(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
    }
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        default:
            return KeyCode::None;
    }
}

// SDL counts buttons 1 (left), 2 (middle), 3 (right); the engine 0 (pointer), 1 (right), 2 (middle).
int ButtonOf(std::uint8_t button) {
    // Extra buttons give -1, which matches neither branch in Handle and so does nothing.
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Reads SDL's current message, so it has to be built before any cleanup call that could replace
// that message.
std::runtime_error SdlError(const std::string& what) { return std::runtime_error(what + ": " + SDL_GetError()); }

}  // namespace

ScreenWindow::ScreenWindow(Device& device, WindowOptions options) : _device(device), _renderer(options.render) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw SdlError("no video");
    const Screen& screen = Screen::Of(device);
    double scale = options.scale;
    // The negated test also catches NaN. A screen 1920 high gets 960 / 1920 = 0.5, while one 640
    // high stays at 1 because the fit never enlarges.
    if (!(scale > 0.0) || !std::isfinite(scale)) scale = std::min(1.0, 960.0 / screen.Height());
    // A very small scale could round to 0, so each side is kept at one pixel or more.
    const int w = std::max(1, static_cast<int>(std::lround(screen.Width() * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(screen.Height() * scale)));
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                               SDL_WINDOW_RESIZABLE);
    if (!_window) {
        // A constructor that throws gets no destructor call, so each failure branch itself undoes
        // the steps that had succeeded.
        std::runtime_error error = SdlError("no window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw error;
    }
    _sdlRenderer = SDL_CreateRenderer(_window, -1, 0);
    // The first try leaves the choice of driver to SDL; software rendering is the fallback when
    // that fails.
    if (!_sdlRenderer) _sdlRenderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
    if (!_sdlRenderer) {
        std::runtime_error error = SdlError("no renderer");
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw error;
    }
    // SDL delivers SDL_TEXTINPUT events only while text input is on.
    SDL_StartTextInput();
}

// Frees in reverse order of creation, since the texture belongs to the renderer and the renderer
// to the window. SDL counts subsystem starts, so the last call gives back only the one this window
// took.
ScreenWindow::~ScreenWindow() {
    SDL_StopTextInput();
    if (_texture) SDL_DestroyTexture(_texture);
    SDL_DestroyRenderer(_sdlRenderer);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::uint32_t ScreenWindow::WindowId() const { return SDL_GetWindowID(_window); }

// Screen points count y from the bottom and window pixels from the top, hence the flip. With a
// 1080x1920 screen in a 540x960 window, point (540, 480) lands on pixel (270, 720).
Vec2 ScreenWindow::ToWindow(Vec2 screenPoint) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(_window, &w, &h);
    const Screen& screen = Screen::Of(_device);
    return {screenPoint.x * static_cast<float>(w) / static_cast<float>(screen.Width()),
            (static_cast<float>(screen.Height()) - screenPoint.y) * static_cast<float>(h) /
                static_cast<float>(screen.Height())};
}

// The inverse of ToWindow: pixel (270, 720) in the same example gives (540, 480) again. The result
// is not clamped, so a position outside the window gives a point outside the screen. The lower
// limit of 1 avoids dividing by zero.
Vec2 ScreenWindow::ToScreen(double windowX, double windowY) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(_window, &w, &h);
    const Screen& screen = Screen::Of(_device);
    const double x = windowX * screen.Width() / std::max(w, 1);
    const double y = screen.Height() - windowY * screen.Height() / std::max(h, 1);
    return {static_cast<float>(x), static_cast<float>(y)};
}

// A close event does not stop the loop, so events queued behind it are still handled before false
// is returned.
bool ScreenWindow::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event);
    return !_closed;
}

void ScreenWindow::Handle(const SDL_Event& event) {
    ui::EventSystem& input = ui::EventSystem::Of(_device);
    switch (event.type) {
        case SDL_QUIT:
            _closed = true;
            break;
        case SDL_WINDOWEVENT:
            // SDL_QUIT closes unconditionally, but a close request counts only when it names this
            // window.
            if (event.window.event == SDL_WINDOWEVENT_CLOSE && event.window.windowID == WindowId()) _closed = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.windowID != WindowId()) break;
            const int button = ButtonOf(event.button.button);
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (button == 0) {
                const Vec2 at = ToScreen(event.button.x, event.button.y);
                if (down) {
                    // A release is passed on only after a press that arrived here, so one whose
                    // press began elsewhere never becomes a PointerUp.
                    input.PointerDown(at);
                } else if (_pointerHeld) {
                    input.PointerUp(at);
                }
                // Set after the branches, because the release test above needs the value the press
                // left behind.
                _pointerHeld = down;
            } else if (button > 0) {
                // The right and middle buttons are sent without a position or a held check.
                if (down) {
                    input.MouseButtonDown(button);
                } else {
                    input.MouseButtonUp(button);
                }
            }
            break;
        }
        case SDL_MOUSEMOTION:
            // Moves are sent whether or not a button is down.
            if (event.motion.windowID == WindowId()) input.PointerMove(ToScreen(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.windowID == WindowId()) input.Scroll(static_cast<float>(event.wheel.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const KeyCode key = KeyOf(event.key.keysym.sym);
            // A comma, for example, has no KeyCode here and reaches the input only as typed text.
            if (key == KeyCode::None) break;
            if (event.type == SDL_KEYUP) {
                input.KeyUp(key);
            } else if (!event.key.repeat || key == KeyCode::Backspace) {
                // Held backspace keeps deleting; other held keys go down once.
                input.KeyDown(key);
            }
            break;
        }
        case SDL_TEXTINPUT: {
            // SDL ends the text with a zero inside its fixed buffer.
            const char* text = event.text.text;
            // The length is in bytes of UTF-8, so one accented letter can count as two. The view
            // points into the event, which the next poll overwrites, so it is valid only during
            // this call.
            input.TypeText(std::string_view(text, strnlen(text, sizeof event.text.text)));
            break;
        }
        default:
            break;
    }
}

void ScreenWindow::Present() {
    // Drawing comes first because the size, data and stride read below describe the picture it
    // produces.
    _renderer.Draw(_device);
    const int w = _renderer.Width();
    const int h = _renderer.Height();
    if (!_renderer.Data() || w < 1 || h < 1) return;
    // Only the picture's size matters here; resizing the window keeps the texture. If creation
    // fails, the null pointer makes the next call try again.
    if (!_texture || w != _textureWidth || h != _textureHeight) {
        if (_texture) SDL_DestroyTexture(_texture);
        // ARGB8888 has the same 32-bit word layout as the renderer's picture, so the upload needs
        // no conversion.
        _texture = SDL_CreateTexture(_sdlRenderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        _textureWidth = w;
        _textureHeight = h;
        if (!_texture) return;
    }
    // The stride is passed as the pitch because it need not equal four times the width.
    SDL_UpdateTexture(_texture, nullptr, _renderer.Data(), _renderer.Stride());
    SDL_RenderClear(_sdlRenderer);
    // Null rectangles stretch the whole picture over the whole window, each axis by its own
    // factor, which is the mapping ToWindow and ToScreen assume.
    SDL_RenderCopy(_sdlRenderer, _texture, nullptr, nullptr);
    SDL_RenderPresent(_sdlRenderer);
}

}  // namespace engine::render
