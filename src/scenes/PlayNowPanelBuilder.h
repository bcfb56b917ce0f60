#pragma once

namespace engine {
class Device;
class GameObject;
}  // namespace engine

class PlayNowController;

namespace scenes {

// The lobby's play-now panel: a list of suggested games with their count and an arrowed tab that
// slides it out from the parent's right edge and back; rows come from its row template.
PlayNowController& BuildPlayNowPanel(engine::Device& device, engine::GameObject& parent);

}  // namespace scenes
