/*
 * Shows message boxes by index and keeps the list of open ones, which decides whether the blocker
 * is active and which box the back action closes. Show and ShowInfoMessage switch the blocker on,
 * show the box and list it; OnMessageBoxClosed takes it off again and sets the blocker by what is
 * left. Awake makes the manager reachable through the device's state and the menu shell, and
 * OnDestroy undoes that.
 */
#include "client/ravenshot/menu/MessageBoxManager.h"

#include <algorithm>

#include "engine/Device.h"
#include "engine/DeviceLocal.h"

namespace {

struct Shared {
    engine::Ref<MessageBoxManager> instance;
};

Shared& State() { return engine::DeviceLocal<Shared>::Get(); }

}  // namespace

MessageBoxManager* MessageBoxManager::Instance() { return State().instance.Get(); }

void MessageBoxManager::Awake() {
    State().instance = this;
    _opened.clear();
    // ShowInfoMessage uses the first box of this kind; without one it logs a warning and shows
    // nothing.
    for (auto& box : MessageBoxes) {
        if (auto* info = dynamic_cast<YesNoCancelMessageBox*>(box.Get())) {
            _infoMessageBox = info;
            break;
        }
    }
    MenuShell& shell = MenuShell::Current();
    shell.showMessageBox = [](MenuShell::MessageBoxType type, std::any data) {
        // The shell's enums are converted by number, so their values must stay in the same order
        // as those of the message boxes; this holds for the format below too.
        MessageBoxManager::Show(static_cast<MessageBoxType>(static_cast<int>(type)), std::move(data));
    };
    shell.showInfoMessage = [](const std::string& header, const std::string& message,
                               MenuShell::MessageBoxFormat format, bool closeable, std::function<void()> onPositive,
                               std::function<void()> onNegative) {
        MessageBoxManager::ShowInfoMessage(header, message, static_cast<MessageBoxFormat>(static_cast<int>(format)),
                                           closeable, std::move(onPositive), std::move(onNegative));
    };
}

void MessageBoxManager::OnDestroy() {
    // If another manager has already registered itself, its instance and hooks must stay.
    if (State().instance.Get() != this) return;
    State().instance.Reset();
    MenuShell& shell = MenuShell::Current();
    shell.showMessageBox = nullptr;
    shell.showInfoMessage = nullptr;
}

void MessageBoxManager::Show(MessageBoxType messageBoxType, std::any data) {
    MessageBoxManager* manager = Instance();
    const int index = static_cast<int>(messageBoxType);
    if (!manager || index < 0 || index >= BaseMessageBox::MessageBoxTypeCount || !manager->MessageBoxes[index]) {
        engine::Device::Current().Log().Warning("menu: no message box " + std::to_string(index) + " to show");
        return;
    }
    BaseMessageBox& box = *manager->MessageBoxes[index];
    if (manager->Blocker) manager->Blocker->SetActive(true);
    try {
        box.Show(std::move(data));
    } catch (const std::exception& error) {
        // A box refused its data: it stays shut, and the blocker follows the list.
        manager->GetDevice().Log().Error(std::string("menu: message box ") + std::to_string(index) + ": " +
                                         error.what());
        manager->UpdateBlocker();
        return;
    }
    // Listed only after Show has succeeded, so a box that refused its data does not hold the
    // blocker or catch the back action.
    manager->List(box);
}

void MessageBoxManager::ShowInfoMessage(const std::string& header, const std::string& message, MessageBoxFormat format,
                                        bool closeable, std::function<void()> onPositive,
                                        std::function<void()> onNegative) {
    MessageBoxManager* manager = Instance();
    if (!manager || !manager->_infoMessageBox) {
        engine::Device::Current().Log().Warning("menu: no information box for \"" + header + "\"");
        return;
    }
    if (manager->Blocker) manager->Blocker->SetActive(true);
    manager->_infoMessageBox->Show(header, message, format, std::move(onPositive), std::move(onNegative), closeable);
    // Listed like any box, so that the back action closes it before it reaches the windows.
    manager->List(*manager->_infoMessageBox);
}

void MessageBoxManager::List(BaseMessageBox& box) {
    engine::Ref<BaseMessageBox> ref(&box);
    // A box shown again while open keeps its one entry and its place in the list; a second entry
    // would need a second close.
    if (std::find(_opened.begin(), _opened.end(), ref) == _opened.end()) _opened.push_back(ref);
}

void MessageBoxManager::CloseTopMessageBox() {
    MessageBoxManager* manager = Instance();
    if (!manager || manager->_opened.empty()) return;
    // The entry is not removed here; that happens in OnMessageBoxClosed.
    if (BaseMessageBox* top = manager->_opened.back().Get()) top->Close();
}

bool MessageBoxManager::BoxesShown() {
    MessageBoxManager* manager = Instance();
    return manager && !manager->_opened.empty();
}

void MessageBoxManager::OnMessageBoxClosed(BaseMessageBox& messageBox) {
    MessageBoxManager* manager = Instance();
    if (!manager) return;
    engine::Ref<BaseMessageBox> ref(&messageBox);
    auto& opened = manager->_opened;
    // Entries of destroyed boxes go too, as they would otherwise keep the blocker active with
    // nothing to close.
    opened.erase(std::remove_if(opened.begin(), opened.end(), [&](const auto& b) { return !b || b == ref; }),
                 opened.end());
    // The information box goes on with its next message, which lists it again.
    if (auto* info = dynamic_cast<YesNoCancelMessageBox*>(&messageBox); info && info->Waiting() > 0) {
        manager->List(*info);
    }
    // Comes after the information box may have been listed again, so the blocker stays on between
    // two waiting messages.
    manager->UpdateBlocker();
}

void MessageBoxManager::UpdateBlocker() {
    if (Blocker) Blocker->SetActive(!_opened.empty());
}

void MessageBoxManager::Show(int choice) {
    // Ignores a number out of range without the warning the other Show logs; a valid one opens its
    // box with empty data.
    if (choice < 0 || choice >= BaseMessageBox::MessageBoxTypeCount) return;
    Show(static_cast<MessageBoxType>(choice), {});
}
