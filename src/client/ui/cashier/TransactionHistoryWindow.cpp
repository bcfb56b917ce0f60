#include "client/ui/cashier/TransactionHistoryWindow.h"

#include <algorithm>

#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/services/ErrorCodes.h"
#include "client/services/VelmoraServices.h"
#include "client/ui/cashier/CashierText.h"
#include "client/ui/cashier/TransacrionHistoryItem.h"
#include "client/ui/framework/ErrorMessage.h"
#include "client/ui/framework/LoadingPopup.h"
#include "client/ui/lobby/MainWindow.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void TransactionHistoryWindow::Initiate(IShowableManager& manager) {
    UiWindow::Initiate(manager);
    if (_homeButton) _homeButton->onClick.AddListener(*this, [this] { OnHomeButton(); });
    if (const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData()) {
        _updateData = session->OnUpdateData.Add([this](const SessionDataResponse& data) { OnUpdateData(data); });
    }
}

void TransactionHistoryWindow::OnUpdateData(const SessionDataResponse& data) {
    if (data.RealMoneyStatus && _moneyStatus) _moneyStatus->SetText(data.RealMoneyStatus->Available.ToString());
}

void TransactionHistoryWindow::Show(std::shared_ptr<ShowConfig> config) {
    UiWindow::Show(std::move(config));
    if (_collections.empty()) StartTask(LoadHistory());
}

engine::Task TransactionHistoryWindow::LoadHistory() {
    co_await VelmoraServices::GetDepositTransactionsHistory(
        [this](std::optional<ResponseData<std::vector<DepositTransactionHistoryResponse>>> reply) {
            OnDepositCallback(reply);
        });
    co_await VelmoraServices::GetWithdrawTransactionHistory(
        [this](std::optional<ResponseData<std::vector<WithdrawTransactionHistoryResponse>>> reply) {
            OnWithdroCallback(reply);
        });
    InitiateBoard();
}

void TransactionHistoryWindow::ShowResponseError(const std::optional<std::string>& message) {
    if (engine::Ref<ErrorMessage> box = ErrorMessage::Instance()) {
        box->ShowMessage(ResponseErrorTitle, message.value_or(""), true);
    }
}

void TransactionHistoryWindow::OnDepositCallback(
    const std::optional<ResponseData<std::vector<DepositTransactionHistoryResponse>>>& reply) {
    if (!reply) return;
    if (reply->ServerCode != ErrorCodes::GENERAL_OK) {
        ShowResponseError(reply->Message);
        return;
    }
    if (reply->Data) {
        for (const auto& record : *reply->Data) _collections.emplace_back(record);
    }
}

void TransactionHistoryWindow::OnWithdroCallback(
    const std::optional<ResponseData<std::vector<WithdrawTransactionHistoryResponse>>>& reply) {
    if (!reply) return;
    if (reply->ServerCode != ErrorCodes::GENERAL_OK) {
        ShowResponseError(reply->Message);
        return;
    }
    if (reply->Data) {
        for (const auto& record : *reply->Data) _collections.emplace_back(record);
    }
}

void TransactionHistoryWindow::InitiateBoard() {
    // By the time of the request; a date that does not read as one goes last, in the order received.
    std::ranges::stable_sort(_collections, [](const TransactionHistory& a, const TransactionHistory& b) {
        const std::optional<std::int64_t> left = CashierText::SortableDate(a.DateTimeRequested.value_or(""));
        const std::optional<std::int64_t> right = CashierText::SortableDate(b.DateTimeRequested.value_or(""));
        if (!left || !right) return left.has_value() && !right.has_value();
        return *left < *right;
    });
    if (RootItem && GameStatisticItem) {
        for (const TransactionHistory& row : _collections) GameStatisticItem(*RootItem).Initiate(row);
    }
    if (IShowableManager* windows = ShowableManager()) windows->Hide<LoadingPopup>();
}

void TransactionHistoryWindow::OnHomeButton() {
    if (IShowableManager* windows = ShowableManager()) windows->Show<MainWindow>();
}
