#pragma once

namespace engine {
class Device;
class GameObject;
}  // namespace engine

class MainWindow;

namespace scenes {

// The main window: the header (avatar, name, flag, country, balance, cashier, bonus badge, menu
// button), the account menu, the catalogue grid, the start-game card and the gift menu with its
// registration-bonus offer.
MainWindow& BuildMainWindow(engine::Device& device, engine::GameObject& parent);

}  // namespace scenes
