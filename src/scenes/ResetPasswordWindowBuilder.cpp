/*
 * Builds the password-reset window from two panels that fill the same area: the address form,
 * shown at first, and the response text, hidden until the window swaps them. The awake batch holds
 * back waking until both panels and the buttons are wired into the window's fields.
 */
#include "scenes/ResetPasswordWindowBuilder.h"

#include "client/ui/account/ResetPasswordWindow.h"
#include "engine/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/Widgets.h"

namespace scenes {

ResetPasswordWindow& BuildResetPasswordWindow(engine::Device& device, engine::GameObject& parent) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    auto& window = ui.Window<ResetPasswordWindow>("ResetPasswordWindow", parent);
    engine::GameObject& root = window.GetGameObject();
    ui.Label("Title", root, {0.0f, 380.0f}, {600.0f, 60.0f}, "Reset password");

    engine::GameObject& form = ui.Fill("EmailPanel", root);
    window.EmailPanel = &form;
    ui.Row("MailInput", form, {0.0f, 160.0f}, engine::ui::InputField::ContentType::EmailAddress)
        .BindTo(window.MailInput, window.MailStatus, window.MailUnderbar);
    window.ResetButton = &ui.Button("ResetButton", form, {0.0f, 20.0f}, "Send");

    engine::GameObject& response = ui.Fill("ResponsePanel", root);
    ui.Label("Text", response, {0.0f, 100.0f}, {900.0f, 120.0f},
             "We have sent you a link to reset your password. Please check your mailbox.");
    // Hidden from the start, since both panels cover the whole root and would otherwise show
    // together.
    response.SetActive(false);
    window.ResponsePanel = &response;

    // Attached to the root rather than to a panel, so it stays in place whichever panel is
    // showing.
    window.ExitButton = &ui.Button("ExitButton", root, {0.0f, -300.0f}, "Back to log in");
    return window;
}

}  // namespace scenes
