/*
 * Declares two builders that create a window for the given manager object and return its component
 * by reference.
 */
#pragma once

namespace engine {
class Device;
class GameObject;
}  // namespace engine

class ModesWindow;
class PreparationWindow;

namespace scenes {

PreparationWindow& BuildPreparationWindow(engine::Device& device, engine::GameObject& manager);
ModesWindow& BuildModesWindow(engine::Device& device, engine::GameObject& manager);

}  // namespace scenes
