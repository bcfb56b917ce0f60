/*
 * Runs the sign-up form: edits set check flags, and ChangeCreateAccountButtonState joins them into
 * the state of the create button. The user name and the address pass a local check first and then
 * go to the server in a task; CheckUserName and CheckMail hand the reply to a callback, which
 * drops it when the field has changed since. Changing the password or the address also rechecks
 * its repeat field. OnCreateAccountButton gathers the record and sends it, and OnRegisterUser
 * either fills the session and opens the main window or shows the refusal.
 */
#include "client/ui/account/RegistrationWindow.h"

#include <utility>

#include "client/core/ClientConfig.h"
#include "client/core/GlobalUIManager.h"
#include "client/core/Globals.h"
#include "client/core/SessionData.h"
#include "client/services/ErrorCodes.h"
#include "client/services/UserData.h"
#include "client/services/VelmoraServices.h"
#include "client/ui/account/AvatarChosePopup.h"
#include "client/ui/account/ChoseCountry.h"
#include "client/ui/account/CountryItem.h"
#include "client/ui/account/CountryPopup.h"
#include "client/ui/account/LoginWindow.h"
#include "client/ui/account/Validation.h"
#include "client/ui/framework/ErrorMessage.h"
#include "client/ui/framework/LoadingPopup.h"
#include "client/ui/lobby/MainWindow.h"
#include "client/ui/lobby/ShowMobileBonusConfig.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/ui/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

constexpr const char* kDone = "Done";
constexpr const char* kRequired = "Required";
// A gift has to be above this to count: 0.005 opens the main window with a null config, 5.0 with a
// ShowMobileBonusConfig.
constexpr double kGiftThreshold = 0.01;

// A missing input reads as an empty text, so callers can compare and send without a null check of
// their own.
std::string TextOf(const engine::Ref<engine::ui::InputField>& input) {
    return input ? input->GetText() : std::string();
}

void SetStatus(const engine::Ref<engine::ui::Text>& status, std::string_view text) {
    if (status) status->SetText(text);
}

// Paints both or neither: ChangeColorByStatus takes references, so a missing text or bar leaves
// the other one unpainted too.
void Colour(const engine::Ref<engine::ui::Text>& status, const engine::Ref<engine::ui::Image>& bar, bool ok) {
    if (status && bar) Validation::ChangeColorByStatus(*status, *bar, ok);
}

void OnChanged(engine::Ref<engine::ui::InputField>& input, const engine::Object& owner,
               std::function<void(const std::string&)> handler) {
    if (input) input->onValueChanged.AddListener(owner, std::move(handler));
}

}  // namespace

void RegistrationWindow::Initiate(IShowableManager& manager) {
    UiWindow::Initiate(manager);
    if (CountryChoser) CountryChoser->Initiate();
    if (AvatarPopup) AvatarPopup->Initiate();
    // Starts off because no check has passed yet; the flags are all false until the handlers below
    // run.
    if (CreateAccountButton) CreateAccountButton->SetInteractable(false);
    if (Agreement) Agreement->onValueChanged.AddListener(*this, [this](bool on) { OnToggleChangeState(on); });
    OnChanged(LoginInput, *this, [this](const std::string& text) { OnLogineEndEdit(text); });
    OnChanged(PasswordInput, *this, [this](const std::string& text) { OnPasswordEndEdit(text); });
    OnChanged(EmailInput, *this, [this](const std::string& text) { OnEmailEndEdit(text); });
    // The text is ignored because OnRepeatEmailEndEdit reads both address fields itself; it also
    // runs when the first address changes.
    OnChanged(RepeatEmailInput, *this, [this](const std::string&) { OnRepeatEmailEndEdit(); });
    OnChanged(RepeatPasswordInput, *this, [this](const std::string& text) { OnPasswordRepeatEndEdit(text); });
    if (CreateAccountButton) CreateAccountButton->onClick.AddListener(*this, [this] { OnCreateAccountButton(); });
    if (TermsButton) TermsButton->onClick.AddListener(*this, [this] { OnTermsClick(); });
    if (AvatarButton) AvatarButton->onClick.AddListener(*this, [this] { OnSelectAvatar(); });
    if (GalleryButton) GalleryButton->onClick.AddListener(*this, [this] { OnSelectAvatarFromGalery(); });
    if (LoginButton) LoginButton->onClick.AddListener(*this, [this] { OnLoginButtonClick(); });
    // After the picker's own handler, so that the picker already shows the chosen name.
    if (CountryChoser && CountryChoser->CountryPopup) {
        CountryChoser->CountryPopup->OnChoseCountry.AddListener(
            *this, [this](Tarnwick::UI::CountryItem& item) { OnChoseCountry(item); });
    }
}

void RegistrationWindow::OnBackPressed() { OnLoginButtonClick(); }

void RegistrationWindow::OnLoginButtonClick() {
    if (IShowableManager* manager = ShowableManager()) manager->Show<LoginWindow>();
}

void RegistrationWindow::OnTermsClick() {
    const std::string url = ClientConfig(GetDevice()).TermsUrl();
    if (url.empty()) {
        GetDevice().Log().Warning("RegistrationWindow :: no terms page is set (termsUrl).");
        return;
    }
    engine::Application::Of(GetDevice()).OpenURL(url);
}

void RegistrationWindow::OnSelectAvatar() {
    if (!AvatarPopup) return;
    // Assigned anew on each press, in place of any earlier handler, and before Show, so the
    // handler is set by the time a sprite can be picked.
    AvatarPopup->OnAvatarChose = [this](const std::shared_ptr<engine::Sprite>& sprite) { OnChoseElement(sprite); };
    AvatarPopup->Show();
}

void RegistrationWindow::OnSelectAvatarFromGalery() {
    if (engine::Ref<ErrorMessage> box = ErrorMessage::Instance()) {
        box->ShowMessage("Comming Soon", "Currently this feature is available only for PCs browsers", true);
    }
}

void RegistrationWindow::OnChoseElement(const std::shared_ptr<engine::Sprite>& sprite) {
    if (Avatar) Avatar->SetSprite(sprite);
}

// The item is not needed: the flag records only that a choice was made, and OnCreateAccountButton
// later asks the picker for the name. Nothing in this class clears the flag, so one choice is
// enough.
void RegistrationWindow::OnChoseCountry(Tarnwick::UI::CountryItem&) {
    _checkCountry = true;
    if (CountryUnderBar) CountryUnderBar->SetColor(Tarnwick::Globals::SUCCESS_COLOR);
    ChangeCreateAccountButtonState();
}

void RegistrationWindow::OnToggleChangeState(bool on) {
    _termsCheck = on;
    ChangeCreateAccountButtonState();
}

void RegistrationWindow::OnLogineEndEdit(const std::string& text) {
    // UserName writes its verdict into the status text, so a missing text counts as a failed
    // check. On success the text already says "Done", but the underline keeps its colour until the
    // server's reply.
    _userNameCheck = LoginStatus && Validation::UserName(text, *LoginStatus, kDone);
    if (!_userNameCheck) {
        Colour(LoginStatus, LoginUnderbar, false);
        ChangeCreateAccountButtonState();
        return;
    }
    // The button waits for the server's word on this very name.
    ChangeCreateAccountButtonState();
    StartTask(CheckUserName(text));
}

// The operations call back only with a reply that decodes; a check that ends without a reply
// failed, and so did one whose reply is empty.
engine::Task RegistrationWindow::CheckUserName(std::string userName) {
    // Lives in the coroutine's frame, so the lambda's reference stays valid while the check is
    // awaited. The name is taken by value for the same reason: the caller's string may be gone
    // before the reply comes.
    std::optional<ResponseData<IsUserNameAvailableResponse>> reply;
    // Named, not a temporary of the await: the compiler mishandles those in coroutines.
    engine::Task check = VelmoraServices::IsUserNameAvailable(
        userName,
        [&reply](std::optional<ResponseData<IsUserNameAvailableResponse>> answer) { reply = std::move(answer); });
    co_await check;
    if (reply) {
        OnValidateUsernameCallback(userName, reply);
        co_return;
    }
    // A failure for a text that the player has since replaced must not overwrite the status of the
    // current one.
    if (userName != TextOf(LoginInput)) co_return;
    _userNameCheck = false;
    // Forgets an earlier yes as well. OnLogineEndEdit sets _userNameCheck on the local rules
    // alone, so a name left here from before would turn the button on again as soon as it was
    // typed anew, ahead of the server's answer.
    _freeUserName.reset();
    SetStatus(LoginStatus, CheckFailedText);
    Colour(LoginStatus, LoginUnderbar, false);
    ChangeCreateAccountButtonState();
}

engine::Task RegistrationWindow::CheckMail(std::string userMail) {
    std::optional<ResponseData<IsMailAvailableResponse>> reply;
    engine::Task check = VelmoraServices::IsMailAvailable(
        userMail, [&reply](std::optional<ResponseData<IsMailAvailableResponse>> answer) { reply = std::move(answer); });
    co_await check;
    if (reply) {
        OnValidateMailCallback(userMail, reply);
        co_return;
    }
    if (userMail != TextOf(EmailInput)) co_return;
    _emailCheck = false;
    _freeEmail.reset();
    SetStatus(EmailStatus, CheckFailedText);
    Colour(EmailStatus, EmailUnderbar, false);
    // Stands in for a direct update of the button: the repeat check ends with one, after it has
    // read the new _emailCheck.
    OnRepeatEmailEndEdit();
}

void RegistrationWindow::OnValidateUsernameCallback(
    const std::string& userName, const std::optional<ResponseData<IsUserNameAvailableResponse>>& reply) {
    // A reply for a name that is no longer in the field says nothing about the field.
    if (userName != TextOf(LoginInput)) return;
    const bool available = reply && reply->Data && reply->Data->IsAvailable;
    SetStatus(LoginStatus, available ? kDone : "User name already taken");
    _userNameCheck = available;
    _freeUserName = available ? std::optional<std::string>(userName) : std::nullopt;
    Colour(LoginStatus, LoginUnderbar, _userNameCheck);
    ChangeCreateAccountButtonState();
}

void RegistrationWindow::OnEmailEndEdit(const std::string& text) {
    // For a well-formed address only the status text changes at once; _emailCheck keeps its value
    // until the reply. If it is still true from a different address, _freeEmail holds that other
    // text and keeps the button off.
    if (Validation::IsEmail(text)) {
        SetStatus(EmailStatus, kDone);
        StartTask(CheckMail(text));
    } else {
        SetStatus(EmailStatus, "Invalid email address");
        _emailCheck = false;
        Colour(EmailStatus, EmailUnderbar, false);
    }
    OnRepeatEmailEndEdit();
}

void RegistrationWindow::OnValidateMailCallback(const std::string& userMail,
                                                const std::optional<ResponseData<IsMailAvailableResponse>>& reply) {
    if (userMail != TextOf(EmailInput)) return;
    const bool available = reply && reply->Data && reply->Data->IsAvailable;
    _emailCheck = available;
    SetStatus(EmailStatus, available ? kDone : "Mail address already taken");
    _freeEmail = available ? std::optional<std::string>(userMail) : std::nullopt;
    Colour(EmailStatus, EmailUnderbar, _emailCheck);
    // A repeat that matched an earlier address must not count for this one.
    OnRepeatEmailEndEdit();
}

void RegistrationWindow::OnRepeatEmailEndEdit() {
    // A repeat that is not empty is compared only while _emailCheck holds. Otherwise its flag and
    // text stay as they were, and the button is off anyway; the reply that accepts the address
    // comes back here and settles them.
    const std::string repeat = TextOf(RepeatEmailInput);
    if (repeat.empty()) {
        _repeatEmailCheck = false;
        SetStatus(RepeatEmailStatus, kRequired);
    } else if (_emailCheck) {
        _repeatEmailCheck = repeat == TextOf(EmailInput);
        SetStatus(RepeatEmailStatus, _repeatEmailCheck ? kDone : "Email Not Equal");
    }
    Colour(RepeatEmailStatus, RepeatEmailUnderbar, _repeatEmailCheck);
    ChangeCreateAccountButtonState();
}

void RegistrationWindow::OnPasswordEndEdit(const std::string& text) {
    const std::string_view problem = Validation::PasswordProblem(text);
    _passwordCheck = problem.empty();
    if (_passwordCheck) {
        if (PassUnderbar) {
            // The cast keeps the division in floating point. "abc123" scores 2, one for digits and
            // one for letters, so the bar fills to 2 / 5 = 0.4; in whole numbers each score below
            // 5 would give 0.
            PassUnderbar->SetFillAmount(static_cast<float>(Validation::PasswordStrength(text)) / _maxStrenght);
        }
        SetStatus(PasswordStatus, kDone);
    } else {
        SetStatus(PasswordStatus, problem);
        // An empty field leaves the bar as it was.
        if (!text.empty() && PassUnderbar) PassUnderbar->SetFillAmount(1.0f);
    }
    Colour(PasswordStatus, PassUnderbar, _passwordCheck);
    // The password is one side of the repeat's comparison. With "abc123" in both fields, changing
    // only the first must take _repeatCheck back to false.
    OnPasswordRepeatEndEdit(TextOf(RepeatPasswordInput));
    ChangeCreateAccountButtonState();
}

void RegistrationWindow::OnPasswordRepeatEndEdit(const std::string& text) {
    if (text.empty()) {
        _repeatCheck = false;
        SetStatus(RepeatPassStatus, kRequired);
    } else {
        // Equality alone decides here: "abc" typed twice passes this check, and it is
        // _passwordCheck that keeps the button off.
        _repeatCheck = text == TextOf(PasswordInput);
        SetStatus(RepeatPassStatus, _repeatCheck ? kDone : "Passwords do not match");
    }
    Colour(RepeatPassStatus, RepeatUnderbar, _repeatCheck);
    ChangeCreateAccountButtonState();
}

void RegistrationWindow::ChangeCreateAccountButtonState() {
    if (!CreateAccountButton) return;
    // An empty optional equals no string, not even an empty one, so the button waits for the first
    // yes from the server. With "anna" known to be free and "annab" in the field, this is false
    // although _userNameCheck may already be true.
    const bool checked = _freeUserName == TextOf(LoginInput) && _freeEmail == TextOf(EmailInput);
    CreateAccountButton->SetInteractable(_termsCheck && _userNameCheck && _emailCheck && _passwordCheck &&
                                         _repeatCheck && _repeatEmailCheck && _checkCountry && checked);
}

void RegistrationWindow::OnCreateAccountButton() {
    // Off before the request goes out, so that a double click does not send it twice. The flags
    // are left alone, which lets OnRegisterUser work out the state again after a refusal.
    if (CreateAccountButton) CreateAccountButton->SetInteractable(false);
    UserData record;
    record.Name = TextOf(LoginInput);
    record.Email = TextOf(EmailInput);
    if (CountryChoser) {
        std::string code = Tarnwick::Globals::CountryCodeOf(CountryChoser->ChosenName());
        // A name without a code leaves CountryOfResidence at its default instead of sending an
        // empty string.
        if (!code.empty()) record.CountryOfResidence = std::move(code);
    }
    // Each link is tested before the next is used; without an image, a sprite or a texture,
    // Picture keeps its default.
    if (Avatar && Avatar->GetSprite() && Avatar->GetSprite()->GetTexture()) {
        record.Picture = Avatar->GetSprite()->GetTexture()->EncodeToJPG(50);
    }
    StartTask(VelmoraServices::RegisterUser(
        TextOf(LoginInput), TextOf(PasswordInput), std::move(record),
        [this](std::optional<ResponseData<AuthenticationResponse>> reply) { OnRegisterUser(reply); }));
}

void RegistrationWindow::OnRegisterUser(const std::optional<ResponseData<AuthenticationResponse>>& reply) {
    HideProgressBar();
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    // Success needs a reply, the OK code, its data and a session object together. If one is
    // missing, even with an OK code, control goes on to the refusal below.
    if (reply && reply->ServerCode == ErrorCodes::GENERAL_OK && reply->Data && session) {
        const double gift = reply->Data->RegistrationGift;
        // The session is filled before the main window is shown, so the window opens for a user
        // who is already signed in.
        session->InitUser(*reply->Data, SessionIDActions::Idle);
        if (IShowableManager* manager = ShowableManager()) {
            manager->Show<MainWindow>(
                gift > kGiftThreshold ? std::make_shared<ShowMobileBonusConfig>(ShowType::ReplaceAndOnTop) : nullptr);
        }
        return;
    }
    // Refused: the player reads why and may try again.
    const std::string message = reply && reply->Message ? *reply->Message : std::string();
    // Without a reply the logged code is 0 and the message is empty; the box below still opens if
    // there is one, with its title alone.
    GetDevice().Log().Warning("RegistrationWindow :: refused with code " +
                              std::to_string(reply ? static_cast<int>(reply->ServerCode) : 0) + ": " + message);
    if (engine::Ref<ErrorMessage> box = ErrorMessage::Instance()) box->ShowMessage(RefusedTitle, message, true);
    // Brings back the button that OnCreateAccountButton switched off, provided that the checks
    // still hold for what is in the fields now.
    ChangeCreateAccountButtonState();
}

void RegistrationWindow::HideProgressBar() {
    if (IShowableManager* manager = ShowableManager()) manager->Hide<LoadingPopup>();
}
