/*
 * Runs the account page, where the player changes picture, mail address and password. Input
 * handlers keep check flags and status texts up to date, and the save handlers for mail and
 * password open the confirm popup only while those flags hold. The popup hands back the current
 * password, with which an update task is started. Its callback sets a shared answered flag,
 * refreshes the session's user where needed and hides the loading popup; RunChange reads the flag
 * once the task ends. Initiate must come before Show, and widgets that are not set are skipped.
 */
#include "client/ui/account/AccountScreen.h"

#include <utility>

#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/services/VelmoraServices.h"
#include "client/ui/account/AvatarChosePopup.h"
#include "client/ui/account/ChoseCountry.h"
#include "client/ui/account/CountryPopup.h"
#include "client/ui/account/Validation.h"
#include "client/ui/framework/LoadingPopup.h"
#include "client/ui/lobby/MainWindow.h"
#include "engine/GameObject.h"
#include "engine/image/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

constexpr const char* kDone = "Done";
constexpr const char* kRequired = "Required";
constexpr int kAvatarQuality = 75;

// A missing field reads as empty text, so the comparisons below need no null test of their own.
std::string TextOf(const engine::Ref<engine::ui::InputField>& input) {
    return input ? input->GetText() : std::string();
}

void SetStatus(const engine::Ref<engine::ui::Text>& status, std::string_view text) {
    if (status) status->SetText(text);
}

void OnClick(const engine::Ref<engine::ui::Button>& button, const engine::Object& owner,
             std::function<void()> handler) {
    if (button) button->onClick.AddListener(owner, std::move(handler));
}

// The result shares ownership of the same sprite and copies nothing; only the const is dropped.
std::shared_ptr<engine::Sprite> Writable(const std::shared_ptr<const engine::Sprite>& sprite) {
    return std::const_pointer_cast<engine::Sprite>(sprite);
}

// Null while there is no session. The pointer leads into the session object, so callers fetch it
// anew in each callback and do not keep it across a request.
User* LoggedUser() {
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    return session ? &session->User() : nullptr;
}

}  // namespace

// The base class and the child widgets are set up before the buttons get their handlers. The
// listeners are added without a guard, so a second call would add them again.
void AccountScreen::Initiate(IShowableManager& manager) {
    UiWindow::Initiate(manager);
    if (_choseCountry) {
        _choseCountry->Initiate();
        _choseCountry->OnChoseCountry.AddListener(*this, [this](const std::string& name) { OnSaveCountry(name); });
    }
    if (AvatarPopup) AvatarPopup->Initiate();
    if (ConfirmPopup) ConfirmPopup->Initiate();
    OnClick(AvatarButton, *this, [this] { OnSelectAvatar(); });
    OnClick(GalleryButton, *this, [this] { OnSelectAvatarFromGalery(); });
    OnClick(SaveEmailButton, *this, [this] { OnSaveEmail(); });
    OnClick(SavePasswordButton, *this, [this] { OnSavePassword(); });
    OnClick(ExitButton, *this, [this] { OnExit(); });
}

void AccountScreen::Show(std::shared_ptr<ShowConfig> config) {
    UiWindow::Show(std::move(config));
    FillView();
    // Show runs on each visit, but the listeners must be added once, or every keystroke would be
    // checked several times. On the first visit they come after FillView, so the fields are filled
    // before anyone listens.
    if (_handlersAdded) return;
    _handlersAdded = true;
    if (_password)
        _password->onValueChanged.AddListener(*this, [this](const std::string& t) { OnPasswordValidation(t); });
    if (_repeatPassowrd) {
        _repeatPassowrd->onValueChanged.AddListener(*this,
                                                    [this](const std::string& t) { OnRepeatPasswordValidation(t); });
    }
    if (_emailInput)
        _emailInput->onValueChanged.AddListener(*this, [this](const std::string& t) { OnValidationEmail(t); });
}

// Resets the page to the session's record, which also drops an unsaved mail text or picture
// preview. Without a session the widgets keep what they show; absent record fields become empty
// texts.
void AccountScreen::FillView() {
    const User* user = LoggedUser();
    if (!user) return;
    const std::string mail = user->UserData().Email.value_or("");
    if (Avatar) Avatar->SetSprite(Writable(user->GetAvatar()));
    if (UserName) UserName->SetText(user->UserData().Name.value_or(""));
    if (Flag) Flag->SetSprite(Writable(user->GetFlag()));
    if (CountryName) CountryName->SetText(user->UserData().CountryOfResidence.value_or(""));
    SetStatus(_previewEmail, mail);
    SetStatus(_email, mail);
    if (_emailInput) _emailInput->SetText(mail);
}

void AccountScreen::OnBackPressed() { OnExit(); }

void AccountScreen::OnExit() {
    if (_choseCountry) _choseCountry->Hide();
    if (ConfirmPopup) ConfirmPopup->Hide();
    if (AvatarPopup) AvatarPopup->Hide();
    if (IShowableManager* manager = ShowableManager()) manager->Show<MainWindow>();
}

void AccountScreen::HideProgressBar() {
    if (IShowableManager* manager = ShowableManager()) manager->Hide<LoadingPopup>();
}

// The flag is shared because two sides need it: the service callback sets it, and RunChange reads
// it after the task has ended.
void AccountScreen::Start(engine::Task change, std::shared_ptr<bool> answered) {
    StartTask(RunChange(std::move(change), std::move(answered)));
}

engine::Task AccountScreen::RunChange(engine::Task change, std::shared_ptr<bool> answered) {
    co_await change;
    // No reply came (the transport logged why): the prompt may be sent again.
    if (!*answered && ConfirmPopup) ConfirmPopup->MakeSendButtonInteractable();
}

// Avatar.

void AccountScreen::OnSelectAvatar() {
    if (!AvatarPopup) return;
    // The handler is assigned, not added, so opening the popup again replaces it and a choice is
    // handled once.
    AvatarPopup->OnAvatarChose = [this](const std::shared_ptr<engine::Sprite>& sprite) { OnChoseElement(sprite); };
    AvatarPopup->Show();
}

void AccountScreen::OnSelectAvatarFromGalery() {
    if (engine::Ref<ErrorMessage> box = ErrorMessage::Instance()) {
        box->ShowMessage("Comming Soon", "Currently this feature is available only for PCs browsers", true);
    }
}

void AccountScreen::OnChoseElement(const std::shared_ptr<engine::Sprite>& sprite) {
    // The picture is shown before it is confirmed, and the upload later takes it from this widget.
    if (Avatar) Avatar->SetSprite(sprite);
    OnSaveNewImage();
}

void AccountScreen::OnSaveNewImage() {
    if (ConfirmPopup) ConfirmPopup->Show([this](const std::string& password) { OnUpdateUserImage(password); });
}

void AccountScreen::OnUpdateUserImage(const std::string& currentPassword) {
    // Clearing first means that without a sprite or texture an empty picture is sent, not the
    // bytes of an earlier attempt. The member keeps the bytes for the callback, which puts them in
    // the user's record.
    _pendingPicture.clear();
    if (Avatar && Avatar->GetSprite() && Avatar->GetSprite()->GetTexture()) {
        _pendingPicture = Avatar->GetSprite()->GetTexture()->EncodeToJPG(kAvatarQuality);
    }
    auto answered = std::make_shared<bool>(false);
    Start(VelmoraServices::UpdateUserImage(_pendingPicture, currentPassword,
                                           [this, answered](std::optional<ResponseData<std::string>> reply) {
                                               *answered = true;
                                               OnUpdateUserImageCallback(reply);
                                           }),
          answered);
}

void AccountScreen::OnUpdateUserImageCallback(const std::optional<ResponseData<std::string>>& reply) {
    if (IsOkResponse(reply)) {
        if (User* user = LoggedUser()) {
            // The record keeps the new picture too, so that a later refresh of it shows the same.
            ::UserData data = user->UserData();
            data.Picture = _pendingPicture;
            user->SetUserData(std::move(data));
            // The shown sprite is handed over after SetUserData, so it is the avatar that stays
            // whatever that call does to the old one.
            if (Avatar) user->SetAvatar(Avatar->GetSprite());
        }
    }
    // Reached on success and refusal alike, so the popup does not stay open after a reply.
    HideProgressBar();
}

// Mail address.

void AccountScreen::OnValidationEmail(const std::string& text) {
    if (Validation::IsEmail(text)) {
        // The check flag is left alone until the reply is in. Nothing here stops an earlier query,
        // so replies may arrive in another order than the texts were typed; OnValidateMailCallback
        // sorts them out by address.
        StartTask(CheckMail(text));
        return;
    }
    SetStatus(_emailStatus, "Invalid email address");
    _emailCheck = false;
}

// The callback captures this frame's locals by reference. That holds because the frame waits for
// the check, and because the task is declared after them and so destroyed before them. The address
// is passed as a copy, since it is needed again after the wait.
engine::Task AccountScreen::CheckMail(std::string userMail) {
    std::optional<ResponseData<IsMailAvailableResponse>> reply;
    bool answered = false;
    engine::Task check =
        VelmoraServices::IsMailAvailable(userMail, [&](std::optional<ResponseData<IsMailAvailableResponse>> answer) {
            answered = true;
            reply = std::move(answer);
        });
    co_await check;
    // A failed query leaves the check as it was.
    if (answered) OnValidateMailCallback(userMail, reply);
}

void AccountScreen::OnValidateMailCallback(const std::string& userMail,
                                           const std::optional<ResponseData<IsMailAvailableResponse>>& reply) {
    // A reply for an address that is no longer in the field says nothing about the field.
    if (userMail != TextOf(_emailInput)) return;
    // A missing reply, missing Data and a false IsAvailable all count as not available.
    const bool available = reply && reply->Data && reply->Data->IsAvailable;
    _emailCheck = available;
    // The address is stored with the flag because the field may change afterwards, and the flag
    // alone would not show it.
    _freeEmail = available ? std::optional<std::string>(userMail) : std::nullopt;
    SetStatus(_emailStatus, available ? kDone : "Mail address already taken");
}

void AccountScreen::OnSaveEmail() {
    // If a reply cleared one address and a letter is then added, the flag can still be true while
    // the next query runs, but the stored address no longer equals the field and nothing is saved.
    // An unset address equals no text, not even an empty one.
    if (!_emailCheck || _freeEmail != TextOf(_emailInput)) return;
    if (ConfirmPopup) ConfirmPopup->Show([this](const std::string& password) { OnEmailChange(password); });
}

void AccountScreen::OnEmailChange(const std::string& currentPassword) {
    auto answered = std::make_shared<bool>(false);
    // The callback keeps its own copy, so the record and labels get the address that was sent even
    // if the field is edited meanwhile.
    std::string mail = TextOf(_emailInput);
    Start(VelmoraServices::UpdateUserEmail(mail, currentPassword,
                                           [this, answered, mail](std::optional<ResponseData<std::string>> reply) {
                                               *answered = true;
                                               const bool ok = IsOkResponse(reply);
                                               if (ok) {
                                                   if (User* user = LoggedUser()) {
                                                       // The avatar is taken before SetUserData and put
                                                       // back after it, so a change of address leaves the
                                                       // picture as it was.
                                                       auto avatar = user->GetAvatar();
                                                       ::UserData data = user->UserData();
                                                       data.Email = mail;
                                                       user->SetUserData(std::move(data));
                                                       user->SetAvatar(std::move(avatar));
                                                   }
                                                   SetStatus(_previewEmail, mail);
                                                   SetStatus(_email, mail);
                                                   // It is now the player's own address.
                                                   _emailCheck = false;
                                                   _freeEmail.reset();
                                               }
                                               OnUpdateUserEmailCallback(reply);
                                           }),
          answered);
}

void AccountScreen::OnUpdateUserEmailCallback(const std::optional<ResponseData<std::string>>&) { HideProgressBar(); }

// Password.

void AccountScreen::OnPasswordValidation(const std::string& text) {
    const std::string_view problem = Validation::PasswordProblem(text);
    // An empty problem text means the password is acceptable; otherwise that text is shown as the
    // status.
    _passwordCheck = problem.empty();
    SetStatus(_passwordStatus, _passwordCheck ? std::string_view(kDone) : problem);
    // A repeat that matched the old text must not count for this one.
    OnRepeatPasswordValidation(TextOf(_repeatPassowrd));
}

void AccountScreen::OnRepeatPasswordValidation(const std::string& text) {
    // Handled before the comparison, since two empty fields would otherwise count as a match.
    if (text.empty()) {
        _repeatCheck = false;
        SetStatus(_repeatPasswordStatus, kRequired);
        return;
    }
    _repeatCheck = text == TextOf(_password);
    SetStatus(_repeatPasswordStatus, _repeatCheck ? kDone : "Passwords do not match");
}

void AccountScreen::OnSavePassword() {
    // Both flags start the save only together: the first covers the password's own rules, the
    // second its repetition.
    if (!_passwordCheck || !_repeatCheck) return;
    if (ConfirmPopup) ConfirmPopup->Show([this](const std::string& password) { OnPasswordChange(password); });
}

void AccountScreen::OnPasswordChange(const std::string& currentPassword) {
    auto answered = std::make_shared<bool>(false);
    Start(VelmoraServices::UpdateUserPassword(TextOf(_password), currentPassword,
                                              [this, answered](std::optional<ResponseData<std::string>> reply) {
                                                  *answered = true;
                                                  OnUpdateUserPasswordCallback(reply);
                                              }),
          answered);
}

// No user data changes on this path, so success and refusal both end with the loading popup
// hidden.
void AccountScreen::OnUpdateUserPasswordCallback(const std::optional<ResponseData<std::string>>& reply) {
    IsOkResponse(reply);
    HideProgressBar();
}

void AccountScreen::OnSaveCountry(const std::string& name) { _newCountryName = name; }
