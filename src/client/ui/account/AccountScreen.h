#pragma once

#include <memory>
#include <optional>
#include <string>

#include "client/services/ErrorCodes.h"
#include "client/services/IsMailAvailableResponse.h"
#include "client/services/ResponseData.h"
#include "client/ui/account/ConfirmationPopup.h"
#include "client/ui/framework/ErrorMessage.h"
#include "client/ui/framework/UiWindow.h"
#include "engine/Ref.h"
#include "engine/Task.h"
#include "engine/image/Sprite.h"

class AvatarChosePopup;
class ChoseCountry;

namespace engine::ui {
class Button;
class Image;
class InputField;
class Text;
}  // namespace engine::ui

// The logged-in player's profile: the avatar, the mail address and the password, each change
// confirmed with the current password in the prompt. The view is filled from the logged-in user
// on every show; the checks and the typed texts stay between shows.
class AccountScreen : public UiWindow {
public:
    // Scene data.
    engine::Ref<AvatarChosePopup> AvatarPopup;
    engine::Ref<ConfirmationPopup> ConfirmPopup;
    // Not offered by the menu scene: a chosen country is never sent.
    engine::Ref<ChoseCountry> _choseCountry;
    engine::Ref<engine::ui::Image> Avatar;
    engine::Ref<engine::ui::Text> UserName;
    engine::Ref<engine::ui::Text> _previewEmail;
    engine::Ref<engine::ui::Text> _email;
    engine::Ref<engine::ui::Text> CountryName;
    engine::Ref<engine::ui::Image> Flag;
    engine::Ref<engine::ui::InputField> _emailInput;
    engine::Ref<engine::ui::Text> _emailStatus;
    engine::Ref<engine::ui::InputField> _password;
    engine::Ref<engine::ui::Text> _passwordStatus;
    engine::Ref<engine::ui::InputField> _repeatPassowrd;
    engine::Ref<engine::ui::Text> _repeatPasswordStatus;
    engine::Ref<engine::ui::Button> AvatarButton;
    engine::Ref<engine::ui::Button> GalleryButton;
    engine::Ref<engine::ui::Button> SaveEmailButton;
    engine::Ref<engine::ui::Button> SavePasswordButton;
    engine::Ref<engine::ui::Button> ExitButton;

    using UiWindow::Initiate;
    using UiWindow::Show;
    void Initiate(IShowableManager& manager) override;
    void Show(std::shared_ptr<ShowConfig> config) override;
    void OnBackPressed() override;
    void OnExit();

    void OnSelectAvatar();
    void OnSelectAvatarFromGalery();
    void OnChoseElement(const std::shared_ptr<engine::Sprite>& sprite);
    void OnSaveNewImage();
    void OnUpdateUserImage(const std::string& currentPassword);
    void OnUpdateUserImageCallback(const std::optional<ResponseData<std::string>>& reply);

    void OnValidationEmail(const std::string& text);
    void OnValidateMailCallback(const std::string& userMail,
                                const std::optional<ResponseData<IsMailAvailableResponse>>& reply);
    void OnSaveEmail();
    void OnEmailChange(const std::string& currentPassword);
    void OnUpdateUserEmailCallback(const std::optional<ResponseData<std::string>>& reply);

    void OnPasswordValidation(const std::string& text);
    void OnRepeatPasswordValidation(const std::string& text);
    void OnSavePassword();
    void OnPasswordChange(const std::string& currentPassword);
    void OnUpdateUserPasswordCallback(const std::optional<ResponseData<std::string>>& reply);

    void OnSaveCountry(const std::string& name);
    void OnUpdateCountry(const std::string&) {}

    // Judges a change's reply: closes the prompt and congratulates, or keeps it open for another
    // try and shows the server's message.
    template <class T>
    bool IsOkResponse(const std::optional<ResponseData<T>>& reply);

    bool EmailCheck() const { return _emailCheck; }
    bool PasswordCheck() const { return _passwordCheck; }
    bool RepeatCheck() const { return _repeatCheck; }
    const std::string& NewCountryName() const { return _newCountryName; }

private:
    void FillView();
    void HideProgressBar();
    engine::Task CheckMail(std::string userMail);
    // Runs one change; when it ends without a reply the prompt may be sent again.
    engine::Task RunChange(engine::Task change, std::shared_ptr<bool> answered);
    void Start(engine::Task change, std::shared_ptr<bool> answered);

    std::string _newCountryName;
    bool _emailCheck = false;
    bool _passwordCheck = false;
    bool _repeatCheck = false;
    bool _handlersAdded = false;
    // The address the server last said is free; a save sends only that one.
    std::optional<std::string> _freeEmail;
    // The encoded avatar of the change in flight.
    std::vector<std::uint8_t> _pendingPicture;
};

template <class T>
bool AccountScreen::IsOkResponse(const std::optional<ResponseData<T>>& reply) {
    engine::Ref<ErrorMessage> box = ErrorMessage::Instance();
    if (reply && reply->ServerCode == ErrorCodes::GENERAL_OK) {
        if (ConfirmPopup) ConfirmPopup->Hide();
        if (box) box->ShowMessage("Congratilation", "Changes updated!", true);
        return true;
    }
    if (ConfirmPopup) ConfirmPopup->MakeSendButtonInteractable();
    if (box) box->ShowMessage("Problem", reply && reply->Message ? *reply->Message : std::string(), true);
    return false;
}
