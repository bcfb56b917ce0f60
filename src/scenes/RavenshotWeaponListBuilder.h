#pragma once

#include <string>

#include "engine/Vec2.h"

namespace engine {
class Device;
class GameObject;
}  // namespace engine

class MenuManager;
class MessageBoxManager;
class WeaponItem;

namespace scenes {

class Widgets;

// A weapon card: picture, name, class and four class stars under the class image.
WeaponItem& BuildWeaponCard(Widgets& ui, engine::GameObject& parent, const std::string& name, engine::Vec2 position);

// The weapon list window (reached as WeaponList) with its card template, and the weapon-request
// and received-weapon boxes.
void BuildRavenshotWeaponList(engine::Device& device, MenuManager& manager, MessageBoxManager& boxes);

}  // namespace scenes
