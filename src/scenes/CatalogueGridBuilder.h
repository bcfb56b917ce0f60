#pragma once

namespace engine {
class Device;
class GameObject;
}  // namespace engine

class GameInfoWindow;
class HowToPlayWindow;
class OtherGameSubwindow;

namespace scenes {

// The main window's catalogue grid: the panel below the window's bottom edge with its open/close
// tab, the paged scroll view with the page, row, tile and page-indicator templates, and the
// loading note shown until the grid is built.
OtherGameSubwindow& BuildCatalogueGrid(engine::Device& device, engine::GameObject& mainWindow);

// A game's information and instruction picture: popups over the whole main window, built after
// everything they must lie over. The grid gets the information window.
struct GamePopups {
    GameInfoWindow* info = nullptr;
    HowToPlayWindow* howToPlay = nullptr;
};
GamePopups BuildGamePopups(engine::Device& device, engine::GameObject& mainWindow, OtherGameSubwindow& grid);

}  // namespace scenes
