/*
 * Shows messages one at a time, with an answer callback for each side. Both Show overloads end in
 * the queue, and ShowNext takes the front message when no box is open or closing. An answer button
 * runs its callback and then closes the box; the end of the close calls ShowNext again, which
 * keeps the queue moving. _isShowing stays true through the closing animation, so a message added
 * by a callback waits its turn.
 */
#include "client/ravenshot/menu/YesNoCancelMessageBox.h"

#include <stdexcept>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

// The type must match exactly: a string literal stored as const char* is not a std::string and
// throws. The index is not checked here, so callers test the size first.
template <class T>
T Element(const std::vector<std::any>& items, std::size_t index, const char* what) {
    if (const T* value = std::any_cast<T>(&items[index])) return *value;
    throw std::invalid_argument(std::string("information box: element ") + std::to_string(index) + " is not " + what);
}

}  // namespace

void YesNoCancelMessageBox::Awake() {
    BaseMessageBox::Awake();
    for (auto& button : PositiveButtons) {
        if (button)
            button->onClick.AddListener(*this, [this] {
                // The answer comes before Close because OnPositive sets Closeable, without which
                // Close would ignore a message shown as not closeable.
                OnPositive();
                Close();
            });
    }
    for (auto& button : NegativeButtons) {
        if (button)
            button->onClick.AddListener(*this, [this] {
                OnNegative();
                Close();
            });
    }
    for (auto& button : CloseButtons) {
        // These buttons leave Closeable alone, so they do nothing on a message that demands an
        // answer.
        if (button) button->onClick.AddListener(*this, [this] { Close(); });
    }
}

void YesNoCancelMessageBox::Show(const std::string& header, const std::string& message, MessageBoxFormat format,
                                 std::function<void()> onPositiveButton, std::function<void()> onNegativeButton,
                                 bool closeable) {
    _queue.push_back({header, message, format, std::move(onPositiveButton), std::move(onNegativeButton), closeable});
    ShowNext();
}

void YesNoCancelMessageBox::Show(std::any data) {
    if (!data.has_value()) {
        throw std::invalid_argument(
            "Argument cannot be null. Must be at least: object[3]: [0] string header, [1] string message, [2] Format "
            "format");
    }
    const auto* items = std::any_cast<std::vector<std::any>>(&data);
    if (!items) throw std::invalid_argument("information box: the data is not an array");
    if (items->size() < 3) {
        throw std::invalid_argument(
            "Argument cannot be null. Must be at least: object[3]: [0] string header, [1] string message, [2] Format "
            "format");
    }
    auto header = Element<std::string>(*items, 0, "a text");
    auto message = Element<std::string>(*items, 1, "a text");
    auto format = Element<MessageBoxFormat>(*items, 2, "a format");
    std::function<void()> positive;
    std::function<void()> negative;
    // An element that is present must hold a std::function<void()>, which may be empty; a bare
    // lambda throws. Elements after the fifth are ignored, and messages from this overload are
    // always closeable.
    if (items->size() > 3) positive = Element<std::function<void()>>(*items, 3, "a callback");
    if (items->size() > 4) negative = Element<std::function<void()>>(*items, 4, "a callback");
    Show(header, message, format, std::move(positive), std::move(negative));
}

void YesNoCancelMessageBox::ShowNext() {
    // The next message opens only once the previous one has left, so the end of a closing slide
    // never hides it.
    if (_isShowing || _closing || _queue.empty()) return;
    MessageBoxData next = std::move(_queue.front());
    _queue.pop_front();
    if (HeaderText) HeaderText->SetText(next.Header);
    if (MessageText) MessageText->SetText(next.Message);
    _positiveAction = std::move(next.PositiveAction);
    _negativeAction = std::move(next.NegativeAction);
    for (std::size_t i = 0; i < FormatObjects.size(); ++i) {
        // Exactly the group at the format's index is active; YesNo, for example, turns on index 1
        // and turns off 0 and 2.
        if (FormatObjects[i]) FormatObjects[i]->SetActive(static_cast<int>(i) == static_cast<int>(next.Format));
    }
    Closeable = next.Closeable;
    _isShowing = true;
    BaseMessageBox::Show({});
}

void YesNoCancelMessageBox::OnPositive() {
    Closeable = true;
    if (_positiveAction) _positiveAction();
}

void YesNoCancelMessageBox::OnNegative() {
    Closeable = true;
    if (_negativeAction) _negativeAction();
}

void YesNoCancelMessageBox::Close() {
    // Repeated clicks during the closing animation stop here, so one message cannot finish closing
    // twice.
    if (!Closeable || !_isShowing || _closing) return;
    _closing = true;
    engine::Ref<YesNoCancelMessageBox> self(this);
    BaseMessageBox::Close([self] {
        if (!self) return;
        // Both flags must be cleared before ShowNext, which returns at once while either is set.
        self->_closing = false;
        self->_isShowing = false;
        self->ShowNext();
    });
}
