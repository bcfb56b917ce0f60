#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/services/AddPendingWithdrawTransactionResponseData.h"
#include "client/services/ResponseData.h"
#include "client/ui/framework/UiWindow.h"
#include "engine/Ref.h"

class TermsWindow;

namespace engine::ui {
class Button;
class InputField;
class Text;
}  // namespace engine::ui

// The payout request form. Each field is checked as it changes; the request goes out only when all
// four pass and the cashier's parameters (the minimum) have arrived. The server queues the payout;
// the balances change with the next poll.
class WithdrawWindow : public UiWindow {
public:
    static constexpr const char* RequiredText = "Required";
    static constexpr const char* InvalidInputText = "Invalid input";
    static constexpr const char* MinimumText = "The minimum amount allowed for withdrawal is ${0}";
    static constexpr const char* TooMuchText = "Sorry, you don't have so much!";
    static constexpr const char* InvalidEmailText = "Invalid email address";
    static constexpr const char* DoneTitle = "Done";
    static constexpr const char* DoneText = "Withdrawal request sent";
    static constexpr const char* ErrorTitle = "Withdrawal Error";
    static constexpr const char* ErrorText = "Error while sending a withdrawal request.\nPlease contact support.";

    // Scene data.
    engine::Ref<engine::ui::Text> _money;
    engine::Ref<engine::ui::Text> _avaliable;
    engine::Ref<engine::ui::Text> _minAllowedText;
    engine::Ref<engine::ui::InputField> _name;
    engine::Ref<engine::ui::Text> _nameStatus;
    engine::Ref<engine::ui::InputField> _id;
    engine::Ref<engine::ui::Text> _idStatus;
    engine::Ref<engine::ui::InputField> _ammount;
    engine::Ref<engine::ui::Text> _amountStatus;
    engine::Ref<engine::ui::InputField> _mail;
    engine::Ref<engine::ui::Text> _mailStatus;
    engine::Ref<TermsWindow> _terms;
    engine::Ref<engine::ui::Button> _withdrawButton;
    engine::Ref<engine::ui::Button> _policyButton;

    using UiWindow::Initiate;
    using UiWindow::Show;
    void Initiate(IShowableManager& manager) override;
    void Show(std::shared_ptr<ShowConfig> config) override;
    void OnBackPressed() override;
    void OnPolicyButton();

    void OnNameValidation(const std::string& text);
    void OnIdValidation(const std::string& text);
    void OnAmmountValidation(const std::string& text);
    void OnMailValidation(const std::string& text);
    void ChangeWithdrawButtonState();

    void Withdraw();
    void AddPendingWithdrawTransactionCallback(
        const std::optional<ResponseData<AddPendingWithdrawTransactionResponseData>>& reply);

    // The cashier's parameters have arrived: until then the minimum is not known and nothing is sent.
    void SetParametersLoaded();

private:
    // Shows the check's message under its field; "" is a pass, in white.
    static void SetStatus(const engine::Ref<engine::ui::Text>& status, const std::string& message);

    bool _nameCheck = false;
    bool _idCheck = false;
    bool _ammountCheck = false;
    bool _mailCheck = false;
    bool _parametersLoaded = false;
    // The amount of the last passing check, as sent.
    std::string _amountText;
    bool _sending = false;
};
