#pragma once

#include "client/ravenshot/menu/BaseMessageBox.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
}

// A fixed notice: the tournament ended without the player.
class TournamentEndNoParticipateMessageBox : public BaseMessageBox {
public:
    engine::Ref<engine::ui::Button> CloseButton;

protected:
    void Awake() override;
};
