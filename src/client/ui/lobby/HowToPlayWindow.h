#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/TaskHandle.h"

namespace engine {
class GameObject;
}

namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

class OtherGameSubwindow;

// A game's instruction picture, over the main window. It waits for the catalogue grid, which holds
// the pictures, to be built.
class HowToPlayWindow : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::ui::Image> MainImage;
    engine::Ref<engine::GameObject> Loader;
    engine::Ref<engine::ui::Button> CloseButton;

    // Wires the close button; the window that owns it calls it once.
    void Initiate();
    void Show(OtherGameSubwindow& otherGamesSubWindow, std::string gameId);
    void Hide();

private:
    engine::Task ShowWhenReady(engine::Ref<OtherGameSubwindow> grid, std::string gameId);

    engine::TaskHandle _showing;
    bool _wired = false;
};
