/*
 * Two sources feed this window: session updates rewrite the balance texts through OnUpdateData,
 * and each Show requests the cashier parameters, whose minimum withdrawal goes to the session's
 * user. Withdrawal, history and the way back go through the window manager, while deposits open
 * the gift menu. The session and the manager are looked up at each use and may be absent.
 */
#include "client/ui/cashier/CashierWindow.h"

#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/services/VelmoraServices.h"
#include "client/ui/cashier/CashierText.h"
#include "client/ui/cashier/GiftMenuController.h"
#include "client/ui/cashier/PlayerProfile.h"
#include "client/ui/cashier/TransactionHistoryWindow.h"
#include "client/ui/cashier/WithdrawWindow.h"
#include "client/ui/framework/ErrorMessage.h"
#include "client/ui/framework/LoadingPopup.h"
#include "client/ui/framework/UiManager.h"
#include "client/ui/lobby/MainWindow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void CashierWindow::Initiate(IShowableManager& manager) {
    UiWindow::Initiate(manager);
    // The handler is captured by value because the listener outlives this call. A button left
    // unset in the scene is skipped.
    auto onClick = [this](const engine::Ref<engine::ui::Button>& button, void (CashierWindow::*handler)()) {
        if (button) button->onClick.AddListener(*this, [this, handler] { (this->*handler)(); });
    };
    onClick(_withdrawButton, &CashierWindow::Withdraw);
    onClick(_depositButton, &CashierWindow::Deposit);
    onClick(_editButton, &CashierWindow::OnEditProfile);
    onClick(_pendingRequiestsButton, &CashierWindow::ShowPendingRequests);
    onClick(_transactionsHistoryButton, &CashierWindow::ShowTransactionsHistory);
    // The session has to exist by now for the balances to follow it, as this is where the window
    // subscribes.
    if (const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData()) {
        _updateData = session->OnUpdateData.Add([this](const SessionDataResponse& data) { OnUpdateData(data); });
    }
}

void CashierWindow::Show(std::shared_ptr<ShowConfig> config) {
    UiWindow::Show(std::move(config));
    if (_profile) _profile->SetData();
    StartTask(VelmoraServices::GetCashierParameters(
        [this](std::optional<ResponseData<CashierParametersData>> reply) { RequestParamsCallback(reply); }));
}

void CashierWindow::OnBackPressed() {
    // Leaving the cashier also closes the gift menu, whose Hide takes the loading popup down with
    // it.
    if (_giftMenu) _giftMenu->Hide();
    if (IShowableManager* windows = ShowableManager()) windows->Show<MainWindow>();
}

void CashierWindow::Withdraw() {
    if (IShowableManager* windows = ShowableManager()) windows->Show<WithdrawWindow>();
}

void CashierWindow::Deposit() {
    if (_giftMenu) _giftMenu->Show(GiftMenuScreen::Deposit);
}

void CashierWindow::OnEditProfile() {
    if (engine::Ref<ErrorMessage> box = ErrorMessage::Instance())
        box->ShowMessage(ComingSoonTitle, ComingSoonText, true);
}

void CashierWindow::ShowTransactionsHistory() {
    if (IShowableManager* windows = ShowableManager()) windows->Show<TransactionHistoryWindow>();
}

void CashierWindow::OnUpdateData(const SessionDataResponse& data) {
    if (!data.RealMoneyStatus) return;
    const engine::Decimal& available = data.RealMoneyStatus->Available;
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    // The amount in play comes from the session's user, not from the update passed in; without a
    // session a default decimal stands in.
    const engine::Decimal inPlay = session ? session->User().GetMoneyStatusData().InPlay : engine::Decimal();
    if (_money) _money->SetText(available.ToString());
    if (_total) {
        // A sum beyond the decimal's range cannot be a balance; the line keeps its last text.
        if (std::optional<engine::Decimal> total = available.Add(inPlay)) {
            // The total is rounded to whole dollars while its parts keep their cents: 10.25
            // available and 2.50 in play show "Total: $13".
            _total->SetText("Total: $" + CashierText::Whole(*total));
        }
    }
    if (_inPlay) _inPlay->SetText("In Play: $" + CashierText::TwoDecimals(inPlay));
    if (_avaliable) _avaliable->SetText("Available: $" + CashierText::TwoDecimals(available));
}

void CashierWindow::RequestParamsCallback(const std::optional<ResponseData<CashierParametersData>>& reply) {
    if (reply && reply->Data) {
        if (const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData()) {
            // The minimum is stored before the form is told that the parameters are loaded.
            session->User().MinimumWithdrawAmount = reply->Data->MinimumWithdrawAmount;
        }
        if (auto* windows = dynamic_cast<UiManager*>(ShowableManager())) {
            if (auto* form = windows->FindWindow<WithdrawWindow>()) form->SetParametersLoaded();
        }
    }
    // This runs for a missing or empty reply too, so that a failed request does not leave the
    // popup up.
    if (IShowableManager* windows = ShowableManager()) windows->Hide<LoadingPopup>();
}
