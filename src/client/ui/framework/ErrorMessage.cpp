/*
 * Keeps one message box per device. The first box to wake registers itself, hides and listens to
 * its OK button; ShowMessage then fills in the texts and activates it, and the button deactivates
 * it again.
 */
#include "client/ui/framework/ErrorMessage.h"

#include "engine/Device.h"
#include "engine/DeviceInstance.h"
#include "engine/GameObject.h"

engine::Ref<ErrorMessage> ErrorMessage::Instance() {
    return engine::Ref<ErrorMessage>(engine::DeviceInstance<ErrorMessage>::Find());
}

void ErrorMessage::Awake() {
    ErrorMessage* current = engine::DeviceInstance<ErrorMessage>::Find(GetDevice());
    if (current && current != this) {
        // The return keeps a surplus box from replacing the registered one or adding a listener.
        GetDevice().Destroy(this);
        return;
    }
    engine::DeviceInstance<ErrorMessage>::Set(GetDevice(), this);
    // Only roots can be kept: the box goes with the root it was built under.
    GetGameObject().Root()->DontDestroyOnLoad();
    GetGameObject().SetActive(false);
    if (engine::ui::Button* ok = OkButton.Get()) ok->onClick.AddListener(*this, [this] { OnOkButton(); });
}

void ErrorMessage::ShowMessage(const std::string& title, const std::string& message, bool enableOkButton) {
    if (engine::ui::Text* label = Title.Get()) label->SetText(title);
    if (engine::ui::Text* label = Message.Get()) label->SetText(message);
    GetGameObject().SetActive(true);
    // Set on each call in both directions, because the previous message may have left the button
    // hidden.
    if (engine::ui::Button* ok = OkButton.Get()) ok->GetGameObject().SetActive(enableOkButton);
}

void ErrorMessage::OnOkButton() { GetGameObject().SetActive(false); }
