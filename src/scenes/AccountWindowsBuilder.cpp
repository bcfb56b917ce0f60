/*
 * Puts together three menu windows in code: the account form, the support form and the about page.
 * Each public builder opens an AwakeBatch, makes its window component under the given parent,
 * hangs the widgets below that window's object and stores their addresses in the component's
 * fields. The batch lasts until the builder returns, so the components wake with those fields
 * already set. What happens here is layout, fixed texts and wiring; how the controls behave is
 * left to the window classes.
 */
#include "scenes/AccountWindowsBuilder.h"

#include "client/ui/account/AboutUsWindow.h"
#include "client/ui/account/AccountScreen.h"
#include "client/ui/account/AvatarChosePopup.h"
#include "client/ui/account/ConfirmationPopup.h"
#include "client/ui/account/ContactWindow.h"
#include "client/ui/account/WhatsUpController.h"
#include "engine/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/RegistrationWindowBuilder.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Vec2;
using Type = engine::ui::InputField::ContentType;

// The input and its status line are placed one by one here, not through Row: the status sits at y
// 50, directly under the field at 100. This function sets the prompt's own fields, and the caller
// has to store the returned prompt in the screen.
ConfirmationPopup& AddConfirmation(Widgets& ui, GameObject& parent) {
    GameObject& popup = ui.Popup("ConfirmPopup", parent);
    auto& prompt = popup.AddComponent<ConfirmationPopup>();
    ui.Label("Title", popup, {0.0f, 200.0f}, {700.0f, 60.0f}, "Enter your current password");
    engine::ui::InputField& input = ui.Field("PassInput", popup, {0.0f, 100.0f}, Type::Password);
    prompt._passInput = &input;
    prompt._passStatus = &ui.Label("PassStatus", popup, {0.0f, 50.0f}, {kFieldSize.x, 30.0f}, "Required");
    prompt._sendButton = &ui.Button("SendButton", popup, {0.0f, -60.0f}, "Confirm");
    return prompt;
}

}  // namespace

AccountScreen& BuildAccountScreen(engine::Device& device, GameObject& parent) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    auto& window = ui.Window<AccountScreen>("AccountScreen", parent);
    GameObject& root = window.GetGameObject();
    ui.Label("Title", root, {0.0f, 490.0f}, {600.0f, 60.0f}, "My account");

    // The caption is empty because the picture covers the button. The picture is the button's
    // child, so its {0, 0} means the button's centre, and both are 128 by 128; change one size and
    // the other must follow.
    window.AvatarButton = &ui.Button("AvatarButton", root, {-380.0f, 360.0f}, {}, {128.0f, 128.0f});
    window.Avatar = &ui.Picture("Avatar", window.AvatarButton->GetGameObject(), {0.0f, 0.0f}, {128.0f, 128.0f});
    window.GalleryButton = &ui.Button("GalleryButton", root, {-380.0f, 240.0f}, "From gallery");
    window.UserName = &ui.Label("UserName", root, {60.0f, 410.0f}, {500.0f, 40.0f});
    window.Flag = &ui.Picture("Flag", root, {-140.0f, 360.0f}, {48.0f, 32.0f});
    window.CountryName = &ui.Label("CountryName", root, {60.0f, 360.0f}, {300.0f, 40.0f});
    window._previewEmail = &ui.Label("PreviewEmail", root, {60.0f, 310.0f}, {500.0f, 40.0f});

    ui.Label("EmailTitle", root, {-270.0f, 170.0f}, {kFieldSize.x, 30.0f}, "Mail address");
    // Shows the address a second time, level with its title at y 170. The label in the header is a
    // separate field, so a changed address has to reach both.
    window._email = &ui.Label("Email", root, {270.0f, 170.0f}, {kFieldSize.x, 30.0f});
    FieldRow mail = ui.Row("EmailInput", root, {-270.0f, 110.0f}, Type::EmailAddress);
    window._emailInput = mail.input;
    window._emailStatus = mail.status;
    window.SaveEmailButton = &ui.Button("SaveEmailButton", root, {270.0f, 110.0f}, "Save address");

    FieldRow password = ui.Row("PasswordInput", root, {-270.0f, -30.0f}, Type::Password);
    window._password = password.input;
    window._passwordStatus = password.status;
    FieldRow repeat = ui.Row("RepeatPasswordInput", root, {-270.0f, -150.0f}, Type::Password);
    window._repeatPassowrd = repeat.input;
    window._repeatPasswordStatus = repeat.status;
    // One button serves both password rows: its y of -90 is midway between -30 and -150.
    window.SavePasswordButton = &ui.Button("SavePasswordButton", root, {270.0f, -90.0f}, "Save password");

    window.ExitButton = &ui.Button("ExitButton", root, {0.0f, -330.0f}, "Back");

    // Both popups are added after the form's widgets, so they come later among the root's children
    // and lie over the form.
    window.AvatarPopup = &BuildAvatarPopup(ui, root);
    window.ConfirmPopup = &AddConfirmation(ui, root);
    return window;
}

ContactWindow& BuildContactWindow(engine::Device& device, GameObject& parent) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    auto& window = ui.Window<ContactWindow>("ContactWindow", parent);
    GameObject& root = window.GetGameObject();
    ui.Label("Title", root, {0.0f, 490.0f}, {600.0f, 60.0f}, "Contact us");
    ui.Label("Address", root, {300.0f, 400.0f}, {500.0f, 40.0f}, "Velmora support, write to us any time");
    window._userName = &ui.Field("UserNameInput", root, {-270.0f, 380.0f}, Type::Standard);
    window._email = &ui.Field("EmailInput", root, {-270.0f, 280.0f}, Type::EmailAddress);
    window._subject = &ui.Field("SubjectInput", root, {-270.0f, 180.0f}, Type::Standard);
    window._message = &ui.Field("MessageInput", root, {-270.0f, 80.0f}, Type::Standard);
    window._sendButton = &ui.Button("SendButton", root, {-270.0f, -40.0f}, "Send");
    // The picture starts as a bare rectangle and gets its RawImage here without a texture. With
    // raycasts off it takes no pointer hits.
    GameObject& map = ui.Rect("MapImage", root, {270.0f, 180.0f}, {600.0f, 300.0f}).GetGameObject();
    window._mapImage = &map.AddComponent<engine::ui::RawImage>();
    window._mapImage->SetRaycastTarget(false);
    window.MapButton = &ui.Button("MapButton", root, {270.0f, -10.0f}, "Show the map");
    window.ExitButton = &ui.Button("ExitButton", root, {0.0f, -330.0f}, "Back");

    // The chat panel rests outside the window's right edge until its control slides it in.
    GameObject& area = ui.Fill("ChatArea", root);
    // The controller sits on an area that fills the window, and that same area's rectangle becomes
    // its parentRect. The panel is a child of the area and starts at x 900 with a width of 360, so
    // its left edge is at 720.
    auto& chat = area.AddComponent<WhatsUpController>();
    window.ChatPanel = &chat;
    chat.parentRect = area.GetComponent<engine::RectTransform>();
    engine::RectTransform& panel = ui.Rect("ChatPanel", area, {900.0f, -200.0f}, {360.0f, 200.0f});
    chat.MovableObject = &panel;
    chat.WhatsUpButton = &ui.Button("ChatButton", panel.GetGameObject(), {0.0f, 40.0f}, "Chat with us");
    chat.EmailButton = &ui.Button("EmailButton", panel.GetGameObject(), {0.0f, -50.0f}, "Mail us");
    // A child of the window's root, not of the panel, so it stays at x 480 and can be pressed
    // while the panel is outside.
    chat.ToggleButton = &ui.Button("ChatToggle", root, {480.0f, -200.0f}, "Chat", {120.0f, 64.0f});
    return window;
}

AboutUsWindow& BuildAboutUsWindow(engine::Device& device, GameObject& parent) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    // This window has no fields to wire, as both of its texts are fixed when it is built.
    auto& window = ui.Window<AboutUsWindow>("AboutUsWindow", parent);
    GameObject& root = window.GetGameObject();
    ui.Label("Title", root, {0.0f, 380.0f}, {800.0f, 60.0f}, "About us");
    ui.Label("Text", root, {0.0f, 100.0f}, {900.0f, 300.0f},
             "Velmora is where players meet for short games of skill, against each other, for money. "
             "Every game is played live and the platform settles it the moment it ends.");
    return window;
}

}  // namespace scenes
