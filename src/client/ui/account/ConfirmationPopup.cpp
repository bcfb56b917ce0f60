/*
 * Collects the current password and passes it to the callback given to Show. A click runs the
 * callback only when something was typed, and the owner then either hides the prompt or enables
 * the button for another try.
 */
#include "client/ui/account/ConfirmationPopup.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

void ConfirmationPopup::Initiate() {
    if (_sendButton) _sendButton->onClick.AddListener(*this, [this] { OnSendButton(); });
}

void ConfirmationPopup::Show(ConfirmEvent onConfirm) {
    _currentConfirmEvent = std::move(onConfirm);
    // An earlier send may have left the button off.
    MakeSendButtonInteractable();
    GetGameObject().SetActive(true);
}

void ConfirmationPopup::Hide() {
    GetGameObject().SetActive(false);
    // The typed password is wiped on closing, so the next change has to ask for it again.
    if (_passInput) _passInput->SetText("");
    if (_passStatus) _passStatus->SetText("Required");
}

void ConfirmationPopup::MakeSendButtonInteractable() {
    if (_sendButton) _sendButton->SetInteractable(true);
}

void ConfirmationPopup::OnSendButton() {
    if (!ValidatePassword()) return;
    // Turned off before the callback runs, so a second click cannot send the same change while the
    // first is pending.
    if (_sendButton) _sendButton->SetInteractable(false);
    // A copy: the callback may show the prompt again with another one.
    ConfirmEvent confirm = _currentConfirmEvent;
    if (confirm) confirm(_passInput ? _passInput->GetText() : std::string());
}

bool ConfirmationPopup::ValidatePassword() {
    const bool typed = _passInput && !_passInput->GetText().empty();
    if (_passStatus) _passStatus->SetText(typed ? "Done" : "Required");
    return typed;
}
