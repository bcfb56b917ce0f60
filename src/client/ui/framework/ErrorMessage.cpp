#include "client/ui/framework/ErrorMessage.h"

#include "engine/Device.h"
#include "engine/DeviceLocal.h"
#include "engine/GameObject.h"

namespace {
struct InstanceSlot {
    engine::Ref<ErrorMessage> box;
};
}  // namespace

engine::Ref<ErrorMessage> ErrorMessage::Instance() {
    InstanceSlot* slot = engine::DeviceLocal<InstanceSlot>::Find();
    return slot ? slot->box : engine::Ref<ErrorMessage>();
}

void ErrorMessage::Awake() {
    engine::Ref<ErrorMessage>& instance = engine::DeviceLocal<InstanceSlot>::Get(GetDevice()).box;
    if (instance && instance.Get() != this) {
        GetDevice().Destroy(this);
        return;
    }
    instance = this;
    // Only roots can be kept: the box goes with the root it was built under.
    GetGameObject().Root()->DontDestroyOnLoad();
    GetGameObject().SetActive(false);
    if (engine::ui::Button* ok = OkButton.Get()) ok->onClick.AddListener(*this, [this] { OnOkButton(); });
}

void ErrorMessage::ShowMessage(const std::string& title, const std::string& message, bool enableOkButton) {
    if (engine::ui::Text* label = Title.Get()) label->SetText(title);
    if (engine::ui::Text* label = Message.Get()) label->SetText(message);
    GetGameObject().SetActive(true);
    if (engine::ui::Button* ok = OkButton.Get()) ok->GetGameObject().SetActive(enableOkButton);
}

void ErrorMessage::OnOkButton() { GetGameObject().SetActive(false); }
