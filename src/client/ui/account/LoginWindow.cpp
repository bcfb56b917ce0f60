/*
 * Checks the login form, sends the login and, once accepted, opens the session and moves on to the
 * main window. Each edit updates one of two flags, and the button is enabled only while both hold.
 * A press turns the button off and starts a chain: the login reply is judged, the session is
 * filled, a request to end the player's old game sessions follows, and its reply opens the main
 * window. A refusal leaves the chain early through Refused, which enables the button again.
 */
#include "client/ui/account/LoginWindow.h"

#include <string>

#include "client/core/GlobalUIManager.h"
#include "client/core/Globals.h"
#include "client/core/SessionData.h"
#include "client/services/ErrorCodes.h"
#include "client/services/VelmoraServices.h"
#include "client/ui/account/RegistrationWindow.h"
#include "client/ui/account/ResetPasswordWindow.h"
#include "client/ui/account/Validation.h"
#include "client/ui/framework/ErrorMessage.h"
#include "client/ui/framework/LoadingPopup.h"
#include "client/ui/lobby/MainWindow.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

const std::string kRememberMe(Tarnwick::Globals::REMEMBER_ME);

// Does nothing unless both the label and the bar are set, as the helper takes them by reference.
void Colour(const engine::Ref<engine::ui::Text>& status, const engine::Ref<engine::ui::Image>& bar, bool ok) {
    if (status && bar) Validation::ChangeColorByStatus(*status, *bar, ok);
}

}  // namespace

void LoginWindow::Initiate(IShowableManager& manager) {
    UiWindow::Initiate(manager);
    if (LoginInput) {
        LoginInput->onValueChanged.AddListener(*this, [this](const std::string& text) { OnLoginValidation(text); });
    }
    if (PasswordInput) {
        PasswordInput->onValueChanged.AddListener(*this,
                                                  [this](const std::string& text) { OnPasswordValidation(text); });
    }
    if (LoginButton) LoginButton->onClick.AddListener(*this, [this] { OnPressLoginButton(); });
    if (ForgotPasswordButton) {
        ForgotPasswordButton->onClick.AddListener(*this, [this] { OnPressForgotPasswordButton(); });
    }
    if (SignUpButton) SignUpButton->onClick.AddListener(*this, [this] { OnPressSignUpButton(); });
}

void LoginWindow::Show(std::shared_ptr<ShowConfig> config) {
    UiWindow::Show(std::move(config));
    engine::Prefs& prefs = GetDevice().Prefs();
    // Remembering is the default: without a stored choice the toggle is on, a stored 1 also turns
    // it on, and other values turn it off.
    if (Toggle) Toggle->SetIsOn(!prefs.HasKey(kRememberMe) || prefs.GetInt(kRememberMe) == 1);
}

void LoginWindow::OnPressSignUpButton() {
    if (IShowableManager* manager = ShowableManager()) manager->Show<RegistrationWindow>();
}

void LoginWindow::OnPressForgotPasswordButton() {
    if (IShowableManager* manager = ShowableManager()) manager->Show<ResetPasswordWindow>();
}

void LoginWindow::OnLoginValidation(const std::string& text) {
    // Without a status label the check counts as failed, and the login button stays off.
    _loginCheck = LoginStatus && Validation::UserName(text, *LoginStatus, "");
    // Only a failure is coloured while typing; the success colour is set once the server has
    // accepted the login.
    if (!_loginCheck) Colour(LoginStatus, LoginUnderbar, false);
    ChangeLoginButtonState();
}

void LoginWindow::OnPasswordValidation(const std::string& text) {
    // Only emptiness is checked, so a single space passes here and the server decides.
    _passwordCheck = !text.empty();
    if (PasswordStatus) PasswordStatus->SetText(_passwordCheck ? "" : "Required");
    if (!_passwordCheck) Colour(PasswordStatus, PasswordUnderbar, false);
    ChangeLoginButtonState();
}

void LoginWindow::ChangeLoginButtonState() {
    if (LoginButton) LoginButton->SetInteractable(_passwordCheck && _loginCheck);
}

void LoginWindow::OnPressLoginButton() {
    // Prevents a second login while this one is pending. It comes back on in Refused or, after a
    // success, in OnKillGamesSessionsResponse.
    if (LoginButton) LoginButton->SetInteractable(false);
    // As typed: a name or password with spaces at its ends is the player's to send.
    StartTask(VelmoraServices::Login(
        LoginInput ? LoginInput->GetText() : std::string(), PasswordInput ? PasswordInput->GetText() : std::string(),
        [this](std::optional<ResponseData<AuthenticationResponse>> reply) { OnLoginResponse(reply); }));
}

void LoginWindow::OnLoginResponse(const std::optional<ResponseData<AuthenticationResponse>>& reply) {
    // Comes before the reply is judged, so the loading popup is closed on refusal as well as on
    // success.
    if (IShowableManager* manager = ShowableManager()) manager->Hide<LoadingPopup>();
    // The data can refuse the login by itself: with Authenticated false it is a refusal even if
    // the server code is GENERAL_OK.
    const bool notAuthenticated = reply && reply->Data && !reply->Data->Authenticated;
    if (notAuthenticated || (reply && reply->ServerCode == ErrorCodes::GENERAL_INVALID_USER_NAME_OR_PASSWORD)) {
        Refused(reply);
        return;
    }
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    // A success code is not enough: InitUser needs both the user data and a session object. No
    // reply, another code or either one missing is logged and shown as a refusal.
    if (!reply || reply->ServerCode != ErrorCodes::GENERAL_OK || !reply->Data || !session) {
        // Zero is logged when no reply came at all.
        const int code = reply ? static_cast<int>(reply->ServerCode) : 0;
        GetDevice().Log().Error("Error code:" + std::to_string(code) +
                                " Error Msg: " + (reply ? reply->Message.value_or("") : std::string()));
        Refused(reply);
        return;
    }
    Colour(LoginStatus, LoginUnderbar, true);
    // Without a toggle the player is not remembered, and the session is opened with the Delete
    // action.
    const bool remember = Toggle && Toggle->IsOn();
    engine::Prefs& prefs = GetDevice().Prefs();
    // Stored only after an accepted login, so a refused attempt leaves the earlier choice as it
    // was.
    prefs.SetInt(kRememberMe, remember ? 1 : 0);
    prefs.Save();
    session->InitUser(*reply->Data, remember ? SessionIDActions::Save : SessionIDActions::Delete);
    // Has to follow InitUser, because the user ID is read back from the session. The main window
    // waits for this reply.
    StartTask(VelmoraServices::KillGamesSessions(
        session->GetUserID().value_or(""),
        [this](std::optional<ResponseData<bool>> killed) { OnKillGamesSessionsResponse(killed); }));
}

void LoginWindow::OnKillGamesSessionsResponse(const std::optional<ResponseData<bool>>& reply) {
    if (IShowableManager* manager = ShowableManager()) manager->Show<MainWindow>();
    // The window is shown again for a later login, so its button must not stay off after a
    // success.
    if (LoginButton) LoginButton->SetInteractable(true);
    // The player is logged in either way, but hears why the old game sessions were not ended.
    if (reply && reply->ServerCode != ErrorCodes::GENERAL_OK && reply->Message && !reply->Message->empty()) {
        if (engine::Ref<ErrorMessage> box = ErrorMessage::Instance())
            box->ShowMessage(KillRefusedTitle, *reply->Message, true);
    }
}

void LoginWindow::Refused(const std::optional<ResponseData<AuthenticationResponse>>& reply) {
    Colour(LoginStatus, LoginUnderbar, false);
    // A reply without a message, or no reply, clears the label, so an older refusal text does not
    // remain.
    if (LoginStatus) LoginStatus->SetText(reply && reply->Message ? *reply->Message : std::string());
    if (LoginButton) LoginButton->SetInteractable(true);
}
