#include "client/ui/cashier/WithdrawWindow.h"

#include "client/core/GlobalUIManager.h"
#include "client/core/Globals.h"
#include "client/core/SessionData.h"
#include "client/services/ErrorCodes.h"
#include "client/services/VelmoraServices.h"
#include "client/ui/account/TermsWindow.h"
#include "client/ui/account/Validation.h"
#include "client/ui/cashier/CashierText.h"
#include "client/ui/cashier/CashierWindow.h"
#include "client/ui/framework/ErrorMessage.h"
#include "client/ui/framework/LoadingPopup.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

const User* CurrentUser() {
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    return session ? &session->User() : nullptr;
}

}  // namespace

void WithdrawWindow::Initiate(IShowableManager& manager) {
    UiWindow::Initiate(manager);
    if (_withdrawButton) _withdrawButton->onClick.AddListener(*this, [this] { Withdraw(); });
    if (_policyButton) _policyButton->onClick.AddListener(*this, [this] { OnPolicyButton(); });
    auto onChange = [this](const engine::Ref<engine::ui::InputField>& field,
                           void (WithdrawWindow::*handler)(const std::string&)) {
        if (field) {
            field->onValueChanged.AddListener(*this,
                                              [this, handler](const std::string& text) { (this->*handler)(text); });
        }
    };
    onChange(_name, &WithdrawWindow::OnNameValidation);
    onChange(_id, &WithdrawWindow::OnIdValidation);
    onChange(_ammount, &WithdrawWindow::OnAmmountValidation);
    onChange(_mail, &WithdrawWindow::OnMailValidation);
    ChangeWithdrawButtonState();
}

void WithdrawWindow::Show(std::shared_ptr<ShowConfig> config) {
    UiWindow::Show(std::move(config));
    const User* user = CurrentUser();
    const engine::Decimal available = user ? user->GetAvailableMoney() : engine::Decimal();
    const engine::Decimal minimum = user ? user->MinimumWithdrawAmount : engine::Decimal();
    if (_avaliable) _avaliable->SetText("$" + CashierText::TwoDecimals(available));
    if (_money) _money->SetText("$" + CashierText::TwoDecimals(available));
    if (_minAllowedText) _minAllowedText->SetText("$" + CashierText::TwoDecimals(minimum));
    // The balance may have changed since the amount was checked.
    if (_ammount && !_ammount->GetText().empty()) OnAmmountValidation(_ammount->GetText());
}

void WithdrawWindow::OnBackPressed() {
    if (IShowableManager* windows = ShowableManager()) windows->Show<CashierWindow>();
}

void WithdrawWindow::OnPolicyButton() {
    if (_terms) _terms->Show(nullptr);
}

void WithdrawWindow::SetStatus(const engine::Ref<engine::ui::Text>& status, const std::string& message) {
    if (!status) return;
    status->SetText(message);
    status->SetColor(message.empty() ? engine::Color::White() : Tarnwick::Globals::ERROR_COLOR);
}

void WithdrawWindow::OnNameValidation(const std::string& text) {
    _nameCheck = !text.empty();
    SetStatus(_nameStatus, _nameCheck ? "" : RequiredText);
    ChangeWithdrawButtonState();
}

void WithdrawWindow::OnIdValidation(const std::string& text) {
    std::string message;
    if (text.empty()) {
        message = RequiredText;
    } else if (!CashierText::ParseInt32(text)) {
        message = InvalidInputText;
    }
    _idCheck = message.empty();
    SetStatus(_idStatus, message);
    ChangeWithdrawButtonState();
}

void WithdrawWindow::OnAmmountValidation(const std::string& text) {
    const User* user = CurrentUser();
    const engine::Decimal minimum = user ? user->MinimumWithdrawAmount : engine::Decimal();
    const engine::Decimal available = user ? user->GetAvailableMoney() : engine::Decimal();
    const std::optional<std::int32_t> amount = CashierText::ParseInt32(text);
    std::string message;
    if (text.empty()) {
        message = RequiredText;
    } else if (!amount) {
        message = InvalidInputText;
    } else if (minimum > engine::Decimal(*amount)) {
        message = engine::text::NumberFormat::Compose(MinimumText, minimum);
    } else if (available < engine::Decimal(*amount)) {
        message = TooMuchText;
    } else if (*amount < 1) {
        // Nothing, or less than nothing, cannot be paid out.
        message = InvalidInputText;
    }
    _ammountCheck = message.empty();
    // Sent in its plain integer form: " +12" goes out as "12".
    _amountText = _ammountCheck ? std::to_string(*amount) : std::string();
    SetStatus(_amountStatus, message);
    ChangeWithdrawButtonState();
}

void WithdrawWindow::OnMailValidation(const std::string& text) {
    _mailCheck = Validation::IsEmail(text);
    SetStatus(_mailStatus, _mailCheck ? "" : InvalidEmailText);
    ChangeWithdrawButtonState();
}

void WithdrawWindow::SetParametersLoaded() {
    _parametersLoaded = true;
    // The minimum may have changed under an amount already typed.
    if (_ammount && !_ammount->GetText().empty()) {
        OnAmmountValidation(_ammount->GetText());
    } else {
        ChangeWithdrawButtonState();
    }
}

void WithdrawWindow::ChangeWithdrawButtonState() {
    if (!_withdrawButton) return;
    _withdrawButton->SetInteractable(_nameCheck && _idCheck && _ammountCheck && _mailCheck && _parametersLoaded &&
                                     !_sending);
}

void WithdrawWindow::Withdraw() {
    if (!(_nameCheck && _idCheck && _ammountCheck && _mailCheck && _parametersLoaded) || _sending) return;
    _sending = true;
    ChangeWithdrawButtonState();
    StartTask(VelmoraServices::AddPendingWithdrawTransaction(
        _name ? _name->GetText() : "", _id ? _id->GetText() : "", _mail ? _mail->GetText() : "", _amountText,
        [this](std::optional<ResponseData<AddPendingWithdrawTransactionResponseData>> reply) {
            AddPendingWithdrawTransactionCallback(reply);
        }));
}

void WithdrawWindow::AddPendingWithdrawTransactionCallback(
    const std::optional<ResponseData<AddPendingWithdrawTransactionResponseData>>& reply) {
    IShowableManager* windows = ShowableManager();
    if (windows) windows->Hide<LoadingPopup>();
    _sending = false;
    engine::Ref<ErrorMessage> box = ErrorMessage::Instance();
    if (reply && reply->ServerCode == ErrorCodes::GENERAL_OK) {
        // Cleared, so that a second press cannot ask for the same payout again.
        if (_ammount) _ammount->SetText("");
        if (box) box->ShowMessage(DoneTitle, DoneText, true);
        if (windows) windows->Show<CashierWindow>();
    } else if (box) {
        box->ShowMessage(ErrorTitle, ErrorText, true);
    }
    ChangeWithdrawButtonState();
}
