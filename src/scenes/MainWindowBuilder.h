#pragma once

namespace engine {
class Device;
class GameObject;
}  // namespace engine

class MainWindow;

namespace scenes {

// The main window: the header (avatar, name, flag, country, balance, cashier, bonus badge, menu
// button), the account menu, the catalogue grid and the start-game card. The gift menu it opens is
// built with the money windows (scenes/GiftMenuBuilder.h).
MainWindow& BuildMainWindow(engine::Device& device, engine::GameObject& parent);

}  // namespace scenes
