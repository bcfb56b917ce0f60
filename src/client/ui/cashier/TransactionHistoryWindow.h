#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "client/services/DepositTransactionHistoryResponse.h"
#include "client/services/ResponseData.h"
#include "client/services/SessionDataResponse.h"
#include "client/services/TransactionHistory.h"
#include "client/services/WithdrawTransactionHistoryResponse.h"
#include "client/ui/framework/UiWindow.h"
#include "engine/Ref.h"
#include "engine/Subscription.h"
#include "engine/Task.h"

class TransacrionHistoryItem;

namespace engine {
class GameObject;
}

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

// The player's deposits and withdrawals in one list, oldest request first. Loaded at the first
// show that finds it empty; kept for the rest of the scene.
class TransactionHistoryWindow : public UiWindow {
public:
    static constexpr const char* ResponseErrorTitle = "Response error";

    // Scene data: the available money of the last poll, the row template (makes one row under the
    // parent it is given), the rows' parent and the home control.
    engine::Ref<engine::ui::Text> _moneyStatus;
    std::function<TransacrionHistoryItem&(engine::GameObject& parent)> GameStatisticItem;
    engine::Ref<engine::GameObject> RootItem;
    engine::Ref<engine::ui::Button> _homeButton;

    using UiWindow::Initiate;
    using UiWindow::Show;
    void Initiate(IShowableManager& manager) override;
    void Show(std::shared_ptr<ShowConfig> config) override;
    void Hide() override { UiWindow::Hide(); }

    engine::Task LoadHistory();
    void OnDepositCallback(const std::optional<ResponseData<std::vector<DepositTransactionHistoryResponse>>>& reply);
    void OnWithdroCallback(const std::optional<ResponseData<std::vector<WithdrawTransactionHistoryResponse>>>& reply);
    void InitiateBoard();
    void OnHomeButton();
    void OnUpdateData(const SessionDataResponse& data);

    const std::vector<TransactionHistory>& Collections() const { return _collections; }

private:
    void ShowResponseError(const std::optional<std::string>& message);

    std::vector<TransactionHistory> _collections;
    engine::Subscription _updateData;
};
