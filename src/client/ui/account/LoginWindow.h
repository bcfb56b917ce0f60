#pragma once

#include <memory>
#include <optional>

#include "client/services/AuthenticationResponse.h"
#include "client/services/ResponseData.h"
#include "client/ui/framework/UiWindow.h"
#include "engine/Ref.h"

namespace engine::ui {
class Button;
class Image;
class InputField;
class Text;
class Toggle;
}  // namespace engine::ui

// The login form: user name, password and remember-me. The button is on exactly while both fields
// pass their checks; a login that the server takes ends the user's earlier game sessions and then
// opens the main window.
//
// The check flags and the fields stay while the window is hidden; each show reads remember-me.
class LoginWindow : public UiWindow {
public:
    // Scene data.
    engine::Ref<engine::ui::InputField> LoginInput;
    engine::Ref<engine::ui::InputField> PasswordInput;
    // Under the user name; also shows why the server refused a login.
    engine::Ref<engine::ui::Text> LoginStatus;
    engine::Ref<engine::ui::Text> PasswordStatus;
    engine::Ref<engine::ui::Image> LoginUnderbar;
    engine::Ref<engine::ui::Image> PasswordUnderbar;
    // Remember me.
    engine::Ref<engine::ui::Toggle> Toggle;
    engine::Ref<engine::ui::Button> LoginButton;
    engine::Ref<engine::ui::Button> ForgotPasswordButton;
    engine::Ref<engine::ui::Button> SignUpButton;

    using UiWindow::Initiate;
    using UiWindow::Show;
    void Initiate(IShowableManager& manager) override;
    void Show(std::shared_ptr<ShowConfig> config) override;

    // The buttons' handlers.
    void OnPressLoginButton();
    void OnPressSignUpButton();
    void OnPressForgotPasswordButton();

    void OnLoginValidation(const std::string& text);
    void OnPasswordValidation(const std::string& text);
    void ChangeLoginButtonState();

    void OnLoginResponse(const std::optional<ResponseData<AuthenticationResponse>>& reply);
    void OnKillGamesSessionsResponse(const std::optional<ResponseData<bool>>& reply);

    // Title of the message box that shows a refusal to end the earlier game sessions.
    static constexpr const char* KillRefusedTitle = "Login";

private:
    void Refused(const std::optional<ResponseData<AuthenticationResponse>>& reply);

    bool _loginCheck = false;
    bool _passwordCheck = false;
};
