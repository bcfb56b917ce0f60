#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}

namespace engine::ui {
class Button;
}

// A panel that slides sideways inside its parent, with the control that opens the support chat:
// it asks for the messaging application (which cannot be started here) and then opens the chat
// link, whatever came of that.
class WhatsUpController : public engine::Behaviour {
public:
    // Scene data.
    engine::Ref<engine::RectTransform> parentRect;
    engine::Ref<engine::RectTransform> MovableObject;
    // Seconds per slide.
    float moveSpeed = 0.5f;
    engine::Ref<engine::ui::Button> ToggleButton;
    engine::Ref<engine::ui::Button> WhatsUpButton;
    engine::Ref<engine::ui::Button> EmailButton;

    // Wires the panel's controls; its window calls it from its own Initiate.
    void Initiate();

    void ShowOrHide();
    void Show();
    void Hide();
    void KillTween();
    void OnWhatsUpButton();
    void OnEmailButton();

    bool IsShown() const { return _isShow; }

private:
    void SlideTo(float x);

    engine::tween::Tween _moveTween;
    bool _isShow = false;
};
