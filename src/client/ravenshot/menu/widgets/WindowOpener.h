#pragma once

#include <any>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
}

class BaseWindow;

// A button that opens a menu window which has no index of its own (rating, career, crates).
class WindowOpener : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Button> Button;
    engine::Ref<BaseWindow> Window;

    void Open();

protected:
    void Awake() override;
};
