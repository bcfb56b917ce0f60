#pragma once

namespace engine {
class Device;
class GameObject;
}  // namespace engine

class YesNoCancelMessageBox;

namespace scenes {

// The rifle menu's information box: header, text and one group of answers per format.
YesNoCancelMessageBox& BuildInfoMessageBox(engine::Device& device, engine::GameObject& parent);

}  // namespace scenes
