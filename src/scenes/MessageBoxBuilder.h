#pragma once

namespace engine {
class Device;
class GameObject;
}  // namespace engine

class ErrorMessage;

namespace scenes {

// The run's one message box: a shade over the screen, a panel with the title, the message (its
// links live) and the OK button. Its canvas sorts above the scenes' canvases when the box is a
// root object (parent null); under a parent it takes that parent's place among the roots. The box
// keeps its root across scene loads and starts hidden.
ErrorMessage& BuildMessageBox(engine::Device& device, engine::GameObject* parent);

}  // namespace scenes
