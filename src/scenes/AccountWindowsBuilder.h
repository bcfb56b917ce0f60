#pragma once

namespace engine {
class Device;
class GameObject;
}  // namespace engine

class AboutUsWindow;
class AccountScreen;
class ContactWindow;

namespace scenes {

// The account window: the header (avatar, name, country, the address twice), the avatar control
// with its preset grid and the gallery control, the new address and new password rows with their
// save controls, the way back, and over them the current-password prompt.
AccountScreen& BuildAccountScreen(engine::Device& device, engine::GameObject& parent);

// The support form (name, address, subject, message, send), the map picture, the way back, and
// the sliding chat panel with its control.
ContactWindow& BuildContactWindow(engine::Device& device, engine::GameObject& parent);

// The about page.
AboutUsWindow& BuildAboutUsWindow(engine::Device& device, engine::GameObject& parent);

}  // namespace scenes
