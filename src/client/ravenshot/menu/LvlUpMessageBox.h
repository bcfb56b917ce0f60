#pragma once

#include "client/ravenshot/menu/BaseMessageBox.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
}

// The level-up notice; its content is the scene's.
class LvlUpMessageBox : public BaseMessageBox {
public:
    engine::Ref<engine::ui::Button> CloseButton;

protected:
    void Awake() override;
};
