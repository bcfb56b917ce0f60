#pragma once

#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
class InputField;
class Text;
}  // namespace engine::ui

// The prompt for the current password that confirms an account change. Sending raises the
// change's callback once and turns the send button off until the reply has been judged.
class ConfirmationPopup : public engine::Behaviour {
public:
    using ConfirmEvent = std::function<void(const std::string&)>;

    // Scene data.
    engine::Ref<engine::ui::InputField> _passInput;
    engine::Ref<engine::ui::Text> _passStatus;
    engine::Ref<engine::ui::Button> _sendButton;

    // Wires the send button; its window calls it from its own Initiate.
    void Initiate();
    void Show(ConfirmEvent onConfirm);
    void Hide();
    void MakeSendButtonInteractable();
    void OnSendButton();
    bool ValidatePassword();

private:
    ConfirmEvent _currentConfirmEvent;
};
