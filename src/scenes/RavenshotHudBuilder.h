#pragma once

namespace engine {
class Device;
class GameObject;
}  // namespace engine

class UIController;

namespace scenes {

// The rifle match's display: its controller under the match's controllers (where it must come
// before the score controller), and its screen "MatchHud" with the banners, the move timer, the
// shoot control, the countdown panel, the finish panels and the result window.
UIController& BuildRavenshotHud(engine::Device& device, engine::GameObject& controllers);

}  // namespace scenes
