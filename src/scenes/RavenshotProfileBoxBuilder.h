#pragma once

namespace engine {
class Device;
class GameObject;
}  // namespace engine

class UserInfoMessageBox;

namespace scenes {

// The rifle menu's profile box: the profile and statistics pages, the nickname editor and the
// country chooser with one row per country.
UserInfoMessageBox& BuildProfileBox(engine::Device& device, engine::GameObject& parent);

}  // namespace scenes
