#pragma once

#include <any>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "client/ravenshot/app/MenuShell.h"
#include "client/ravenshot/menu/BaseMessageBox.h"
#include "client/ravenshot/menu/YesNoCancelMessageBox.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

// The boxes of the rifle menu at the index of their type, the list of open boxes (the back action
// closes the newest), and the blocker over the windows while any box is open.
class MessageBoxManager : public engine::Behaviour {
public:
    using MessageBoxType = BaseMessageBox::MessageBoxType;
    using MessageBoxFormat = YesNoCancelMessageBox::MessageBoxFormat;

    std::array<engine::Ref<BaseMessageBox>, BaseMessageBox::MessageBoxTypeCount> MessageBoxes;
    engine::Ref<engine::GameObject> Blocker;

    static MessageBoxManager* Instance();
    static void Show(MessageBoxType messageBoxType, std::any data);
    // The information box; the message keeps its own closeable flag.
    static void ShowInfoMessage(const std::string& header, const std::string& message, MessageBoxFormat format,
                                bool closeable, std::function<void()> onPositive = {},
                                std::function<void()> onNegative = {});
    static void CloseTopMessageBox();
    static bool BoxesShown();
    static void OnMessageBoxClosed(BaseMessageBox& messageBox);

    void Show(int choice);
    const std::vector<engine::Ref<BaseMessageBox>>& OpenedMessageBoxes() const { return _opened; }
    YesNoCancelMessageBox* InfoMessageBox() const { return _infoMessageBox.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void List(BaseMessageBox& box);
    void UpdateBlocker();

    std::vector<engine::Ref<BaseMessageBox>> _opened;
    engine::Ref<YesNoCancelMessageBox> _infoMessageBox;
};
