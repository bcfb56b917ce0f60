#include "client/ui/cashier/RegistrationBonusWindow.h"

#include "client/core/Globals.h"
#include "client/services/ErrorCodes.h"
#include "client/services/VelmoraServices.h"
#include "client/ui/account/Pattern.h"
#include "client/ui/cashier/CashierText.h"
#include "client/ui/cashier/GiftWindow.h"
#include "client/ui/framework/ErrorMessage.h"
#include "engine/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

void SetStatus(const engine::Ref<engine::ui::Text>& status, std::string_view text, engine::Color color) {
    if (!status) return;
    status->SetText(text);
    status->SetColor(color);
}

void SetInteractable(const engine::Ref<engine::ui::Button>& button, bool interactable) {
    if (button) button->SetInteractable(interactable);
}

}  // namespace

void RegistrationBonusWindow::Initiate(IShowableManager& manager) {
    UiItemBase::Initiate(manager);
    if (MobileInput) {
        MobileInput->onValueChanged.AddListener(*this,
                                                [this](const std::string& text) { OnMobileInputValidation(text); });
    }
    if (CodeInput) {
        CodeInput->onValueChanged.AddListener(*this, [this](const std::string& text) { OnCodeInputValidation(text); });
    }
    if (GetCodeButton) GetCodeButton->onClick.AddListener(*this, [this] { OnGetCodeButton(); });
    if (ApplyCodeButton) ApplyCodeButton->onClick.AddListener(*this, [this] { OnApplyCodeButton(); });
    if (SkipButton) SkipButton->onClick.AddListener(*this, [this] { OnExitButton(); });
    SetInteractable(GetCodeButton, false);
    SetInteractable(ApplyCodeButton, false);
}

void RegistrationBonusWindow::Show(double regGift, bool registrationCase) {
    _registrationCase = registrationCase;
    if (CodeInput) CodeInput->SetTextWithoutNotify("");
    if (MobileInput) MobileInput->SetTextWithoutNotify("");
    OnMobileInputValidation("");
    OnCodeInputValidation("");
    InitBonusText(regGift);
    GetGameObject().SetActive(true);
}

void RegistrationBonusWindow::ShowSkipButton() {
    if (SkipButton) SkipButton->GetGameObject().SetActive(true);
}

void RegistrationBonusWindow::HideSkipButton() {
    if (SkipButton) SkipButton->GetGameObject().SetActive(false);
}

void RegistrationBonusWindow::InitBonusText(double bonus) {
    if (BonusText) BonusText->SetText("to get a $" + CashierText::Plain(CashierText::FiniteOrZero(bonus)) + " bonus");
}

void RegistrationBonusWindow::OnExitButton() { UiItemBase::Hide(); }

bool RegistrationBonusWindow::IsPhoneNumber(const std::string& text) {
    static const Pattern pattern(PhonePattern);
    return pattern.IsMatch(text);
}

void RegistrationBonusWindow::OnMobileInputValidation(const std::string& text) {
    if (text.empty()) {
        SetStatus(MobileStatus, RequiredText, Tarnwick::Globals::ERROR_COLOR);
        SetInteractable(GetCodeButton, false);
    } else if (IsPhoneNumber(text)) {
        SetStatus(MobileStatus, DoneText, engine::Color::White());
        SetInteractable(GetCodeButton, true);
    } else {
        SetStatus(MobileStatus, InvalidPhoneText, Tarnwick::Globals::ERROR_COLOR);
        SetInteractable(GetCodeButton, false);
    }
}

void RegistrationBonusWindow::OnCodeInputValidation(const std::string& text) {
    if (text.empty()) {
        SetInteractable(ApplyCodeButton, false);
        SetStatus(CodeStatus, RequiredText, Tarnwick::Globals::ERROR_COLOR);
        return;
    }
    SetStatus(CodeStatus, "", Tarnwick::Globals::SUCCESS_COLOR);
    // A code means nothing before a code request has been answered.
    SetInteractable(ApplyCodeButton, !_verificationId.empty());
}

void RegistrationBonusWindow::OnGetCodeButton() {
    SetInteractable(GetCodeButton, false);
    StartTask(VelmoraServices::SendGiftVerificationCode(
        MobileInput ? MobileInput->GetText() : "",
        [this](std::optional<ResponseData<SendGiftVerificationCodeResponse>> reply) { SendCodeCallback(reply); }));
}

void RegistrationBonusWindow::SendCodeCallback(
    const std::optional<ResponseData<SendGiftVerificationCodeResponse>>& reply) {
    if (!reply) return;
    if (reply->ServerCode == ErrorCodes::GENERAL_OK && reply->Data && reply->Data->RequestId &&
        !reply->Data->RequestId->empty()) {
        _verificationId = *reply->Data->RequestId;
        if (CodeInput) OnCodeInputValidation(CodeInput->GetText());
    } else {
        SetStatus(MobileStatus, reply->Message.value_or(""), Tarnwick::Globals::ERROR_COLOR);
    }
}

void RegistrationBonusWindow::OnApplyCodeButton() {
    if (_verificationId.empty()) return;
    SetInteractable(ApplyCodeButton, false);
    StartTask(VelmoraServices::VerifyGiftCode(
        CodeInput ? CodeInput->GetText() : "", _verificationId,
        [this](std::optional<ResponseData<VerifyGiftCodeResponse>> reply) { VerifyCodeCallback(reply); }));
}

void RegistrationBonusWindow::VerifyCodeCallback(const std::optional<ResponseData<VerifyGiftCodeResponse>>& reply) {
    if (!reply) return;
    if (reply->ServerCode != ErrorCodes::GENERAL_OK) {
        SetStatus(CodeStatus, reply->Message.value_or(""), Tarnwick::Globals::ERROR_COLOR);
        return;
    }
    SetStatus(CodeStatus, DoneText, Tarnwick::Globals::SUCCESS_COLOR);
    GetGameObject().SetActive(false);
    OnGiftReceived.Raise(_registrationCase);
    const double gift = reply->Data ? reply->Data->RegistrationGift : 0.0;
    if (_registrationCase) {
        if (GiftWindow) GiftWindow->Show(gift);
    } else if (engine::Ref<ErrorMessage> box = ErrorMessage::Instance()) {
        box->ShowMessage(BonusTitle, VerifiedText, true);
    }
}

void RegistrationBonusWindow::ForgetVerification() {
    _verificationId.clear();
    SetInteractable(ApplyCodeButton, false);
}
