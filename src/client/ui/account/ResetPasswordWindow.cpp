/*
 * Takes an e-mail address, checks it on every change and sends it to
 * VelmoraServices::ResetPassword. Two panels take turns: EmailPanel while the address is entered,
 * ResponsePanel after a GENERAL_OK reply. Any other outcome keeps the entry panel, shows the
 * server's message if there is one and allows another try. ResetWindow restores the first state on
 * every show.
 */
#include "client/ui/account/ResetPasswordWindow.h"

#include "client/core/Globals.h"
#include "client/services/ErrorCodes.h"
#include "client/services/VelmoraServices.h"
#include "client/ui/account/LoginWindow.h"
#include "client/ui/account/Validation.h"
#include "client/ui/framework/LoadingPopup.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

void ResetPasswordWindow::Initiate(IShowableManager& manager) {
    UiWindow::Initiate(manager);
    if (ResetButton) ResetButton->onClick.AddListener(*this, [this] { OnResetButton(); });
    if (ExitButton) ExitButton->onClick.AddListener(*this, [this] { OnExit(); });
    if (MailInput) {
        MailInput->onValueChanged.AddListener(*this, [this](const std::string& text) { OnEmailEndEdit(text); });
    }
}

void ResetPasswordWindow::Show(std::shared_ptr<ShowConfig> config) {
    UiWindow::Show(std::move(config));
    // Clears what the last visit left behind, be it an old address, a refusal or the response
    // panel.
    ResetWindow();
}

void ResetPasswordWindow::OnBackPressed() { OnExit(); }

void ResetPasswordWindow::OnExit() {
    if (IShowableManager* manager = ShowableManager()) manager->Show<LoginWindow>();
}

void ResetPasswordWindow::ResetWindow() {
    if (EmailPanel) EmailPanel->SetActive(true);
    if (ResponsePanel) ResponsePanel->SetActive(false);
    // Quietly: the empty form says "Required" in the error colour with a white underline.
    if (MailInput) MailInput->SetTextWithoutNotify("");
    if (MailStatus) {
        MailStatus->SetColor(Tarnwick::Globals::ERROR_COLOR);
        MailStatus->SetText("Required");
    }
    // ChangeStatusColor would paint the text and the underline alike, so the two colours are set
    // one by one here.
    if (MailUnderbar) MailUnderbar->SetColor(engine::Color::White());
    if (ResetButton) ResetButton->SetInteractable(false);
}

void ResetPasswordWindow::OnEmailEndEdit(const std::string& text) {
    // Only the branch for a well-formed address sets this; an empty or malformed text leaves the
    // button off.
    bool check = false;
    if (text.empty()) {
        if (MailStatus) MailStatus->SetText("Required");
    } else if (Validation::IsEmail(text)) {
        if (MailStatus) MailStatus->SetText("");
        check = true;
    } else if (MailStatus) {
        MailStatus->SetText("Invalid email address");
    }
    if (ResetButton) ResetButton->SetInteractable(check);
    ChangeStatusColor(check);
}

void ResetPasswordWindow::ChangeStatusColor(bool check) {
    const engine::Color color = check ? engine::Color::White() : Tarnwick::Globals::ERROR_COLOR;
    if (MailStatus) MailStatus->SetColor(color);
    if (MailUnderbar) MailUnderbar->SetColor(color);
}

void ResetPasswordWindow::OnResetButton() {
    const std::string mail = MailInput ? MailInput->GetText() : std::string();
    StartTask(VelmoraServices::ResetPassword(
        mail, [this](std::optional<ResponseData<std::string>> reply) { OnResetPusswordResponse(reply); }));
    // Off while the request runs. A refusal turns it on again in OnResetPusswordResponse; after a
    // success the entry panel is hidden, and the next show starts over.
    if (ResetButton) ResetButton->SetInteractable(false);
}

void ResetPasswordWindow::OnResetPusswordResponse(const std::optional<ResponseData<std::string>>& reply) {
    if (IShowableManager* manager = ShowableManager()) manager->Hide<LoadingPopup>();
    if (reply && reply->ServerCode == ErrorCodes::GENERAL_OK) {
        if (EmailPanel) EmailPanel->SetActive(false);
        if (ResponsePanel) ResponsePanel->SetActive(true);
        return;
    }
    // A request that brings no reply but still calls back ends here too: the text goes blank, and
    // the underline in the error colour is what shows the failure.
    if (MailStatus) MailStatus->SetText(reply && reply->Message ? *reply->Message : std::string());
    ChangeStatusColor(false);
    if (ResetButton) ResetButton->SetInteractable(true);
}
