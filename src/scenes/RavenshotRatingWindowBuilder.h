#pragma once

namespace engine {
class Device;
class GameObject;
}  // namespace engine

class RatingWindow;

namespace scenes {

// The rating window of the rifle menu, and its button on the modes window.
RatingWindow& BuildRatingWindow(engine::Device& device, engine::GameObject& manager, engine::GameObject& modesWindow);

}  // namespace scenes
