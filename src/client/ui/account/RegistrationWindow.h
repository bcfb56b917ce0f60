#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/services/AuthenticationResponse.h"
#include "client/services/IsMailAvailableResponse.h"
#include "client/services/IsUserNameAvailableResponse.h"
#include "client/services/ResponseData.h"
#include "client/ui/framework/UiWindow.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/image/Sprite.h"

class AvatarChosePopup;
class ChoseCountry;

namespace Tarnwick::UI {
class CountryItem;
}

namespace engine::ui {
class Button;
class Image;
class InputField;
class Text;
class Toggle;
}  // namespace engine::ui

// The sign-up form. Every field is checked on every change of its text; the user name and the
// address are also asked of the server. The create button is on exactly while every check holds
// and the server has said that the name and the address now in the fields are free.
//
// Initiated once with the window manager and never reset: texts, flags and the strength bar stay
// while the window is hidden and shown again.
class RegistrationWindow : public UiWindow {
public:
    static constexpr int _maxStrenght = 5;

    // Scene data.
    engine::Ref<engine::ui::InputField> LoginInput;
    engine::Ref<engine::ui::InputField> EmailInput;
    engine::Ref<engine::ui::InputField> RepeatEmailInput;
    engine::Ref<engine::ui::InputField> PasswordInput;
    engine::Ref<engine::ui::InputField> RepeatPasswordInput;
    engine::Ref<engine::ui::Text> LoginStatus;
    engine::Ref<engine::ui::Text> EmailStatus;
    engine::Ref<engine::ui::Text> RepeatEmailStatus;
    engine::Ref<engine::ui::Text> PasswordStatus;
    engine::Ref<engine::ui::Text> RepeatPassStatus;
    engine::Ref<engine::ui::Image> LoginUnderbar;
    engine::Ref<engine::ui::Image> EmailUnderbar;
    engine::Ref<engine::ui::Image> RepeatEmailUnderbar;
    engine::Ref<engine::ui::Image> RepeatUnderbar;
    // The password's underline and strength bar (its fill).
    engine::Ref<engine::ui::Image> PassUnderbar;
    engine::Ref<engine::ui::Image> CountryUnderBar;
    engine::Ref<engine::ui::Toggle> Agreement;
    engine::Ref<engine::ui::Button> CreateAccountButton;
    engine::Ref<ChoseCountry> CountryChoser;
    engine::Ref<engine::ui::Image> Avatar;
    engine::Ref<AvatarChosePopup> AvatarPopup;
    engine::Ref<engine::ui::Button> TermsButton;
    // Opens the preset grid; the gallery is not offered yet.
    engine::Ref<engine::ui::Button> AvatarButton;
    engine::Ref<engine::ui::Button> GalleryButton;
    // Back to the login form.
    engine::Ref<engine::ui::Button> LoginButton;

    using UiWindow::Initiate;
    void Initiate(IShowableManager& manager) override;
    void OnBackPressed() override;

    // The buttons' and pickers' handlers.
    void OnLoginButtonClick();
    void OnTermsClick();
    void OnSelectAvatar();
    void OnSelectAvatarFromGalery();
    void OnChoseElement(const std::shared_ptr<engine::Sprite>& sprite);
    void OnChoseCountry(Tarnwick::UI::CountryItem& item);

    void OnToggleChangeState(bool on);
    void OnLogineEndEdit(const std::string& text);
    void OnEmailEndEdit(const std::string& text);
    void OnRepeatEmailEndEdit();
    void OnPasswordEndEdit(const std::string& text);
    void OnPasswordRepeatEndEdit(const std::string& text);
    void OnCreateAccountButton();

    // Replies; each availability reply names the text it was asked for.
    void OnValidateUsernameCallback(const std::string& userName,
                                    const std::optional<ResponseData<IsUserNameAvailableResponse>>& reply);
    void OnValidateMailCallback(const std::string& userMail,
                                const std::optional<ResponseData<IsMailAvailableResponse>>& reply);
    void OnRegisterUser(const std::optional<ResponseData<AuthenticationResponse>>& reply);

    void ChangeCreateAccountButtonState();

    // The title of the message box that shows a refusal.
    static constexpr const char* RefusedTitle = "Registration";
    // Under a name or an address whose availability check got no usable reply.
    static constexpr const char* CheckFailedText = "Could not be checked, please try again";

private:
    void HideProgressBar();
    // An availability question and, when no usable reply comes, the failure on its field.
    engine::Task CheckUserName(std::string userName);
    engine::Task CheckMail(std::string userMail);

    bool _termsCheck = false;
    bool _userNameCheck = false;
    bool _emailCheck = false;
    bool _repeatEmailCheck = false;
    bool _passwordCheck = false;
    bool _repeatCheck = false;
    bool _checkCountry = false;
    // The name and the address the server last said are free.
    std::optional<std::string> _freeUserName;
    std::optional<std::string> _freeEmail;
};
