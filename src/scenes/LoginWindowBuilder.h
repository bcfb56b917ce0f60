#pragma once

namespace engine {
class Device;
class GameObject;
}  // namespace engine

class LoginWindow;

namespace scenes {

// The login form: the user-name and password rows, remember-me (on until a show reads the stored
// choice), the login button (off until both fields pass), forgot-password and sign-up.
LoginWindow& BuildLoginWindow(engine::Device& device, engine::GameObject& parent);

}  // namespace scenes
