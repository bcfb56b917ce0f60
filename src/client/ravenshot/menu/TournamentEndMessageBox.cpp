/*
 * Shows tournament results one at a time and pays each reward when the player confirms it. Both
 * forms of Show put a result in _queue, and ShowNext opens one only if none is showing. OnOk pays,
 * runs the callback and allows the closing; when the base class has closed the box, the next
 * waiting result is started.
 */
#include "client/ravenshot/menu/TournamentEndMessageBox.h"

#include <stdexcept>
#include <vector>

#include "client/ravenshot/common/CommonUtils.h"
#include "client/ravenshot/menu/MessageBoxManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

// any_cast needs the exact type, so a long or a string literal in place of an int or std::string
// throws. The index is not checked here; callers check the size first.
template <class T>
const T& Item(const std::vector<std::any>& list, std::size_t index) {
    const T* value = std::any_cast<T>(&list[index]);
    if (!value) throw std::invalid_argument("the tournament result has a wrong value at " + std::to_string(index));
    return *value;
}

// Changes only ASCII letters, so the bytes of other UTF-8 characters stay intact.
std::string Upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

}  // namespace

void TournamentEndMessageBox::Awake() {
    BaseMessageBox::Awake();
    if (OkButton) OkButton->onClick.AddListener(*this, [this] { OnOk(); });
}

// Values are table name, place, participants, reward and callback; an empty fifth value means no
// callback. A wrong list throws before anything is queued.
void TournamentEndMessageBox::Show(std::any args) {
    const auto* list = std::any_cast<std::vector<std::any>>(&args);
    if (!list || list->size() != 5) throw std::invalid_argument("a tournament result is five values");
    std::function<void()> onClose;
    if ((*list)[4].has_value()) onClose = Item<std::function<void()>>(*list, 4);
    Show(Item<std::string>(*list, 0), Item<int>(*list, 1), Item<int>(*list, 2), Item<int>(*list, 3),
         std::move(onClose));
}

void TournamentEndMessageBox::Show(const std::string& tableName, int place, int totalParticipants, int reward,
                                   std::function<void()> onClose) {
    _queue.push_back({tableName, place, totalParticipants, reward, std::move(onClose)});
    ShowNext();
}

void TournamentEndMessageBox::ShowNext() {
    // _isShowing stays true until closing has finished, so a result that arrives meanwhile waits
    // in the queue.
    if (_isShowing || _queue.empty()) return;
    TournamentMessageBoxData data = std::move(_queue.front());
    _queue.pop_front();
    Open(std::move(data));
}

void TournamentEndMessageBox::Open(TournamentMessageBoxData data) {
    if (HeaderText) HeaderText->SetText(Upper(data.TableName) + " REWARD");
    if (Message) {
        Message->SetText(data.TableName + " has been reset! Your place was " + std::to_string(data.Place) + " of " +
                         std::to_string(data.TotalParticipants));
    }
    if (RewardValueText) RewardValueText->SetText(std::to_string(data.Reward));
    _reward = data.Reward;
    _onClose = std::move(data.OnClose);
    // Close does nothing while this is false, which leaves OnOk as the way out, where the reward
    // is paid.
    Closeable = false;
    _isShowing = true;
    BaseMessageBox::Show({});
}

void TournamentEndMessageBox::OnOk() {
    if (!_isShowing) return;
    CommonUtils::ChangePlayerBalance(_reward, 0, "tournamentReward", false, nullptr);
    // The callback is moved out before it runs. If it calls Show, that result is queued, because
    // _isShowing is still true.
    if (auto onClose = std::move(_onClose)) onClose();
    _onClose = nullptr;
    Closeable = true;
    Close();
}

void TournamentEndMessageBox::Close() {
    if (!Closeable) return;
    // The closing callback may run after the box is destroyed, so it holds a Ref and checks it.
    engine::Ref<TournamentEndMessageBox> self(this);
    BaseMessageBox::Close([self] {
        if (!self) return;
        // Must come before the next Show, or ShowNext would return early and leave the result
        // waiting.
        self->_isShowing = false;
        if (self->_queue.empty()) return;
        // The next result is listed again, so that the blocker covers the windows while it shows
        // and the back action does not reach them under it.
        MessageBoxManager* manager = MessageBoxManager::Instance();
        const auto index = static_cast<std::size_t>(MessageBoxType::TournamentEnd);
        // Going through the manager helps only if this very box is the one it lists; otherwise the
        // box opens the next result itself.
        if (manager && manager->MessageBoxes[index].Get() == self.Get()) {
            TournamentMessageBoxData next = std::move(self->_queue.front());
            // Taken out first, because Show queues it again and it would be shown twice.
            self->_queue.pop_front();
            // Order and types must match what Show unpacks; a missing callback is passed as an
            // empty any.
            std::vector<std::any> args{next.TableName, next.Place, next.TotalParticipants, next.Reward,
                                       next.OnClose ? std::any(next.OnClose) : std::any()};
            MessageBoxManager::Show(MessageBoxType::TournamentEnd, std::move(args));
        } else {
            self->ShowNext();
        }
    });
}
