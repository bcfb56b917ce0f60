/*
 * Lays out the login form from top to bottom and stores its widgets in the LoginWindow, which
 * works with them from then on. The title is plain decoration and is not kept.
 */
#include "scenes/LoginWindowBuilder.h"

#include "client/ui/account/LoginWindow.h"
#include "engine/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scenes/Widgets.h"

namespace scenes {

LoginWindow& BuildLoginWindow(engine::Device& device, engine::GameObject& parent) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    using Type = engine::ui::InputField::ContentType;
    auto& window = ui.Window<LoginWindow>("LoginWindow", parent);
    engine::GameObject& root = window.GetGameObject();
    ui.Label("Title", root, {0.0f, 380.0f}, {600.0f, 60.0f}, "Log in");
    // BindTo fills three window fields from one row: the input, its status and its underbar. The
    // password row below does the same with its own three, so each field's feedback stays
    // separate.
    ui.Row("LoginInput", root, {0.0f, 240.0f}, Type::Standard)
        .BindTo(window.LoginInput, window.LoginStatus, window.LoginUnderbar);
    ui.Row("PasswordInput", root, {0.0f, 120.0f}, Type::Password)
        .BindTo(window.PasswordInput, window.PasswordStatus, window.PasswordUnderbar);
    window.Toggle = &ui.Toggle("RememberMe", root, {0.0f, 10.0f}, "Remember me", true);
    window.LoginButton = &ui.Button("LoginButton", root, {0.0f, -90.0f}, "Log in");
    // Both inputs have just been created and hold no checked entry yet, so the button starts
    // disabled.
    window.LoginButton->SetInteractable(false);
    window.ForgotPasswordButton = &ui.Button("ForgotPasswordButton", root, {0.0f, -190.0f}, "Forgot password?");
    window.SignUpButton = &ui.Button("SignUpButton", root, {0.0f, -290.0f}, "Sign up");
    return window;
}

}  // namespace scenes
