#pragma once

#include <any>
#include <deque>
#include <functional>
#include <string>

#include "client/ravenshot/menu/BaseMessageBox.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// The result of a finished tournament or rating period. Results that arrive together are shown
// one after another; a shown result is closed by its OK only.
class TournamentEndMessageBox : public BaseMessageBox {
public:
    struct TournamentMessageBoxData {
        std::string TableName;
        int Place = 0;
        int TotalParticipants = 0;
        int Reward = 0;
        std::function<void()> OnClose;
    };

    engine::Ref<engine::ui::Text> HeaderText;
    engine::Ref<engine::ui::Text> Message;
    engine::Ref<engine::ui::Text> RewardValueText;
    engine::Ref<engine::ui::Button> OkButton;

    // [0] table name, [1] place, [2] participants, [3] reward, [4] on-close callback (may be
    // empty). Throws std::invalid_argument, before anything shows, on anything else.
    void Show(std::any args) override;
    void Show(const std::string& tableName, int place, int totalParticipants, int reward,
              std::function<void()> onClose);
    void OnOk();
    void Close() override;

    bool IsShowing() const { return _isShowing; }
    std::size_t Waiting() const { return _queue.size(); }
    int ShownReward() const { return _reward; }

protected:
    void Awake() override;

private:
    void ShowNext();
    void Open(TournamentMessageBoxData data);

    std::deque<TournamentMessageBoxData> _queue;
    std::function<void()> _onClose;
    int _reward = 0;
    bool _isShowing = false;
};
