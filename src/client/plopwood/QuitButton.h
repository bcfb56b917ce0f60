#pragma once

#include "engine/Behaviour.h"

// The bubble-shooter scene's quit control: on the button it sits on, a click leaves the game's
// room through the board synchronisation's quit (the platform's plain exit).
class QuitButton : public engine::Behaviour {
protected:
    void Start() override;
};
