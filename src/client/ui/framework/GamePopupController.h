#pragma once

#include <functional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"

// A popup with a close button and one action button whose continuation runs at most once.
class GamePopupController : public engine::Behaviour {
public:
    // Set by the caller before Show; cleared when it has run.
    std::function<void()> OnActiveButtonClick;
    // Scene data.
    engine::Ref<engine::GameObject> RootPanel;
    engine::Ref<engine::ui::Button> CloseButton;

    void Show();
    void Hide();
    // The action button: closes the popup, then runs the continuation once.
    void OnButtonClick();
};
