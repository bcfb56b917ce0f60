#pragma once

namespace engine {
class Device;
class GameObject;
}  // namespace engine

class GameEndWindow;
class GameStatisticWindow;

namespace scenes {

// The game history: the balance, home, a column of ten rows a page ("Viewport/RootItem/Row<n>"),
// the down arrow and the pager.
GameStatisticWindow& BuildGameStatisticWindow(engine::Device& device, engine::GameObject& parent);

// The result table of one game: logo, title, the user's result, one row per player
// ("TableRoot/Row<n>") and the exit button.
GameEndWindow& BuildGameEndWindow(engine::Device& device, engine::GameObject& parent);

}  // namespace scenes
