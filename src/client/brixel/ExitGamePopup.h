#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
}

class GameScene;

// The exit confirmation of the match-3 game: exit abandons the game (the popup stays open until
// the scene closes), resume closes the popup.
class ExitGamePopup : public engine::Behaviour {
public:
    engine::Ref<GameScene> scene;
    engine::Ref<engine::ui::Button> exitButton;
    engine::Ref<engine::ui::Button> resumeButton;

    void OnExitButtonPressed();
    void OnResumeButtonPressed();

protected:
    void Start() override;
};
