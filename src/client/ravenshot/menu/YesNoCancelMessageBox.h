#pragma once

#include <any>
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "client/ravenshot/menu/BaseMessageBox.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// The information box: one, two or three answers. Messages wait in arrival order and are shown
// one after another; each message carries its own closeable flag.
class YesNoCancelMessageBox : public BaseMessageBox {
public:
    enum class MessageBoxFormat : int { Ok = 0, YesNo = 1, YesNoCancel = 2 };
    struct MessageBoxData {
        std::string Header;
        std::string Message;
        MessageBoxFormat Format = MessageBoxFormat::Ok;
        std::function<void()> PositiveAction;
        std::function<void()> NegativeAction;
        bool Closeable = true;
    };

    engine::Ref<engine::ui::Text> HeaderText;
    engine::Ref<engine::ui::Text> MessageText;
    // One group of answer buttons per format, at the format's index.
    std::vector<engine::Ref<engine::GameObject>> FormatObjects;
    // An answer, then the box closes.
    std::vector<engine::Ref<engine::ui::Button>> PositiveButtons;
    std::vector<engine::Ref<engine::ui::Button>> NegativeButtons;
    std::vector<engine::Ref<engine::ui::Button>> CloseButtons;

    void Show(const std::string& header, const std::string& message, MessageBoxFormat format,
              std::function<void()> onPositiveButton = {}, std::function<void()> onNegativeButton = {},
              bool closeable = true);
    // [0] header, [1] message, [2] format, then optional positive and negative callbacks, each a
    // std::any in a std::vector<std::any>. Throws std::invalid_argument on anything else.
    void Show(std::any data) override;
    void OnPositive();
    void OnNegative();
    void Close() override;

    bool IsShowing() const { return _isShowing; }
    std::size_t Waiting() const { return _queue.size(); }

protected:
    void Awake() override;

private:
    void ShowNext();

    std::function<void()> _positiveAction;
    std::function<void()> _negativeAction;
    std::deque<MessageBoxData> _queue;
    bool _isShowing = false;
    bool _closing = false;
};
