#pragma once

namespace engine {
class Device;
class GameObject;
}  // namespace engine

class ResetPasswordWindow;

namespace scenes {

// The password-reset form (the address row and the send button) with the panel that replaces it
// once the server has taken the request, and the way back to the login form.
ResetPasswordWindow& BuildResetPasswordWindow(engine::Device& device, engine::GameObject& parent);

}  // namespace scenes
