/*
 * Fills one history row from a record and opens the result window on a click. Initiate may run
 * again on the same row: it replaces the texts, colours and kept game data, while the click
 * listener is added once. Absent optional texts become empty strings.
 */
#include "client/ui/history/GameStatisticItem.h"

#include <string>

#include "client/ui/framework/IShowableManager.h"
#include "client/ui/history/GameEndShowConfig.h"
#include "client/ui/history/GameEndWindow.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

void Put(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

std::string Amount(double value) { return engine::text::NumberFormat::ToString(value); }

}  // namespace

void GameStatisticItem::Initiate(IShowableManager& manager, const GameSessionHistoryItem& record,
                                 std::shared_ptr<engine::Sprite> logo) {
    _showableManager = &manager;
    // Lets OnMouseClick see whether the manager still exists, as the plain pointer alone cannot
    // tell.
    _managerObject = dynamic_cast<engine::Object*>(&manager);
    // Copied, because the click comes later, when record may be gone.
    _groupGameSessionMessage = record.GroupGameSessionMessage.value_or(::GroupGameSessionMessage{});
    if (!_wired && _button) {
        _wired = true;
        _button->onClick.AddListener(*this, [this] { OnMouseClick(); });
    }
    Put(_date, record.DateTime.value_or(""));
    Put(_WinState, ToString(record.WinningStatus));
    const engine::Color colour = GetColorByWinState(record.WinningStatus);
    if (_winStateBackGround) _winStateBackGround->SetColor(colour);
    if (_winStateCirc) _winStateCirc->SetColor(colour);
    if (_gameLogo) _gameLogo->SetSprite(std::move(logo));
    Put(_gameName, record.GameName.value_or(""));
    Put(_buyIn, Amount(record.BuyIn));
    Put(_prize, Amount(record.TablePrize));
    Put(_profit, Amount(record.UserProfit));
    Put(_roomSize, std::to_string(record.RoomSize));
    Put(_newBalance, record.AccountStateAfter.value_or(""));
}

// Channels run from 0 to 1: the Win green 0.2862745, 0.7137255, 0.4588236 is 73, 182, 117 out of
// 255.
engine::Color GameStatisticItem::GetColorByWinState(WinningStatus status) {
    switch (status) {
        case WinningStatus::Lose:
            return {1.0f, 0.0588f, 0.4862745f, 1.0f};
        case WinningStatus::Win:
            return {0.2862745f, 0.7137255f, 0.4588236f, 1.0f};
        case WinningStatus::Tie:
            return {0.3882353f, 0.2745098f, 0.5019608f, 1.0f};
        default:
            return {0.1098039f, 0.02352941f, 0.2078432f, 1.0f};
    }
}

void GameStatisticItem::OnMouseClick() {
    // A manager that is no engine object leaves _managerObject null, so the click does nothing for
    // it either.
    if (!_showableManager || !_managerObject) return;
    _showableManager->Show<GameEndWindow>(
        std::make_shared<GameEndShowConfig>(ShowType::Replace, _groupGameSessionMessage));
}
