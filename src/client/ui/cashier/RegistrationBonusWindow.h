#pragma once

#include <optional>
#include <string>

#include "client/services/ResponseData.h"
#include "client/services/SendGiftVerificationCodeResponse.h"
#include "client/services/VerifyGiftCodeResponse.h"
#include "client/ui/framework/UiItemBase.h"
#include "engine/Event.h"
#include "engine/Ref.h"

class GiftWindow;

namespace engine::ui {
class Button;
class InputField;
class Text;
}  // namespace engine::ui

// The registration bonus: a code is sent to the player's phone, and the code typed back credits
// the bonus.
class RegistrationBonusWindow : public UiItemBase {
public:
    static constexpr const char* RequiredText = "Required";
    static constexpr const char* DoneText = "Done";
    static constexpr const char* InvalidPhoneText = "Invalid phone number";
    static constexpr const char* PhonePattern = "^\\+?(\\d[\\d ]+)?(\\([\\d ]+\\))?[\\d ]+\\d[\\d ]{7}$";
    static constexpr const char* BonusTitle = "Registration Bonus";
    static constexpr const char* VerifiedText = "Verification process succeeded, you got the bonus!";

    // Scene data.
    engine::Ref<engine::ui::InputField> MobileInput;
    engine::Ref<engine::ui::Text> MobileStatus;
    engine::Ref<engine::ui::InputField> CodeInput;
    engine::Ref<engine::ui::Text> CodeStatus;
    engine::Ref<engine::ui::Button> GetCodeButton;
    engine::Ref<engine::ui::Button> ApplyCodeButton;
    engine::Ref<engine::ui::Button> SkipButton;
    engine::Ref<engine::ui::Text> BonusText;
    engine::Ref<::GiftWindow> GiftWindow;

    // Raised after a verified code, with whether the offer was opened right after sign-up.
    engine::Event<bool> OnGiftReceived;

    using UiItemBase::Show;
    void Initiate(IShowableManager& manager) override;
    void Show(double regGift, bool registrationCase);
    void ShowSkipButton();
    void HideSkipButton();
    void InitBonusText(double bonus);
    void OnExitButton();

    void OnMobileInputValidation(const std::string& text);
    void OnCodeInputValidation(const std::string& text);
    void OnGetCodeButton();
    void OnApplyCodeButton();
    void SendCodeCallback(const std::optional<ResponseData<SendGiftVerificationCodeResponse>>& reply);
    void VerifyCodeCallback(const std::optional<ResponseData<VerifyGiftCodeResponse>>& reply);

    // A new login: the last player's code request is not this one's.
    void ForgetVerification();
    const std::string& VerificationId() const { return _verificationId; }

    static bool IsPhoneNumber(const std::string& text);

private:
    std::string _verificationId;
    bool _registrationCase = false;
};
