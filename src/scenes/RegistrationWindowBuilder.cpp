/*
 * Builds the sign-up form in two columns, with the field rows on the left and the avatar, country
 * and account controls on the right, plus two popups over it. Widgets makes the objects and the
 * window's fields are pointed at them as they appear. One awake batch covers the whole build,
 * including the helpers for country rows and avatars, so components wake once everything is wired.
 */
#include "scenes/RegistrationWindowBuilder.h"

#include <array>
#include <memory>
#include <string>

#include "client/core/CountryDB.h"
#include "client/ui/account/AvatarChosePopup.h"
#include "client/ui/account/AvatarItem.h"
#include "client/ui/account/ChoseCountry.h"
#include "client/ui/account/CountryItem.h"
#include "client/ui/account/CountryPopup.h"
#include "client/ui/account/RegistrationWindow.h"
#include "engine/Device.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Vec2;

// Column centres, measured from the middle of the window.
constexpr float kLeft = -270.0f;
constexpr float kRight = 270.0f;
constexpr Vec2 kAvatarSize{128.0f, 128.0f};

// One button a country, in columns over the popup; each row's first image is its background and
// its second the flag, as the row reads them.
void AddCountryRows(Widgets& ui, GameObject& popup, const CountryDB* countries) {
    // Without a country list the popup is still built and wired, just with no rows in it.
    if (!countries) return;
    constexpr int kColumns = 8;
    constexpr Vec2 kCell{130.0f, 32.0f};
    int index = 0;
    for (const CountryData& country : countries->CountryList) {
        // Fills left to right, then down, eight to a line. Index 9 has remainder 1 and quotient 1,
        // so x = -455 + 130 = -325 and y = 500 - 33 = 467. The division must stay in integers, or
        // rows would drift downwards within a line.
        const Vec2 position{-455.0f + static_cast<float>(index % kColumns) * kCell.x,
                            500.0f - static_cast<float>(index / kColumns) * (kCell.y + 1.0f)};
        // The empty caption keeps Button from adding its own label, so the name label below is the
        // row's one text.
        GameObject& row = ui.Button(country.CountryName, popup, position, {}, kCell).GetGameObject();
        // The cast drops const without copying the sprite: the row shares ownership of the same
        // flag the country entry holds, so changing it here would change it there.
        ui.Picture("Flag", row, {-50.0f, 0.0f}, {24.0f, 16.0f})
            .SetSprite(std::const_pointer_cast<engine::Sprite>(country.Flag));
        ui.Label("Name", row, {10.0f, 0.0f}, {100.0f, kCell.y}, country.CountryName);
        row.AddComponent<Tarnwick::UI::CountryItem>();
        ++index;
    }
}

}  // namespace

// Makes the grid without an awake batch of its own; the sign-up builder calls it inside the batch
// it has already opened. The returned component sits on the hidden popup itself.
AvatarChosePopup& BuildAvatarPopup(Widgets& ui, GameObject& parent) {
    GameObject& popup = ui.Popup("AvatarPopup", parent);
    auto& grid = popup.AddComponent<AvatarChosePopup>();
    grid.Avatar = &ui.Picture("Preview", popup, {0.0f, 250.0f}, kAvatarSize);
    const std::array<engine::Color32, 4> colours{
        {{200, 60, 60, 255}, {60, 160, 60, 255}, {60, 90, 200, 255}, {220, 190, 40, 255}}};
    // Four buttons 160 apart and centred: i = 0 gives x = -240, i = 3 gives 240. Names count from
    // one, so they run from Avatar1 to Avatar4.
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::string name = "Avatar" + std::to_string(i + 1);
        GameObject& button =
            ui.Button(name, popup, {-240.0f + 160.0f * static_cast<float>(i), 0.0f}, {}, kAvatarSize).GetGameObject();
        auto& item = button.AddComponent<AvatarItem>();
        // The picture covers the button completely but takes no raycasts, so a tap still reaches
        // the button beneath it.
        item.Avatar = &ui.Picture("Picture", button, {0.0f, 0.0f}, kAvatarSize);
        // The sprite carries the same name as its button, which ties a chosen sprite to its
        // preset.
        item.SetAvatar(SolidSprite(name, colours[i]));
    }
    return grid;
}

RegistrationWindow& BuildRegistrationWindow(engine::Device& device, GameObject& parent, const CountryDB* countries) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    using Type = engine::ui::InputField::ContentType;
    auto& window = ui.Window<RegistrationWindow>("RegistrationWindow", parent);
    GameObject& root = window.GetGameObject();
    ui.Label("Title", root, {0.0f, 490.0f}, {600.0f, 60.0f}, "Sign up");

    ui.Row("LoginInput", root, {kLeft, 380.0f}, Type::Standard)
        .BindTo(window.LoginInput, window.LoginStatus, window.LoginUnderbar);
    ui.Row("EmailInput", root, {kLeft, 260.0f}, Type::EmailAddress)
        .BindTo(window.EmailInput, window.EmailStatus, window.EmailUnderbar);
    ui.Row("RepeatEmailInput", root, {kLeft, 140.0f}, Type::EmailAddress)
        .BindTo(window.RepeatEmailInput, window.RepeatEmailStatus, window.RepeatEmailUnderbar);
    // The password's underline is its strength bar, empty until a password is accepted.
    FieldRow password = ui.Row("PasswordInput", root, {kLeft, 20.0f}, Type::Password);
    // BindTo copies the references and leaves the row intact, so the underline can still be
    // reached through it afterwards.
    password.BindTo(window.PasswordInput, window.PasswordStatus, window.PassUnderbar);
    password.underline->SetFillAmount(0.0f);
    ui.Row("RepeatPasswordInput", root, {kLeft, -100.0f}, Type::Password)
        .BindTo(window.RepeatPasswordInput, window.RepeatPassStatus, window.RepeatUnderbar);

    window.AvatarButton = &ui.Button("AvatarButton", root, {kRight, 380.0f}, {}, {96.0f, 96.0f});
    // A child of the button, so the two move and hide together.
    window.Avatar = &ui.Picture("Avatar", window.AvatarButton->GetGameObject(), {0.0f, 0.0f}, {96.0f, 96.0f});
    window.Avatar->SetSprite(SolidSprite("DefaultAvatar", {128, 128, 128, 255}));
    window.GalleryButton = &ui.Button("GalleryButton", root, {kRight, 270.0f}, "From gallery");

    ui.Label("CountryHint", root, {kRight, 200.0f}, {kFieldSize.x, 30.0f}, "Country");
    GameObject& picker = ui.Button("CountryChoser", root, {kRight, 150.0f}, {}, kFieldSize).GetGameObject();
    auto& chooser = picker.AddComponent<ChoseCountry>();
    chooser.Flag = &ui.Picture("Flag", picker, {-200.0f, 0.0f}, {48.0f, 32.0f});
    chooser.Name = &ui.Label("Name", picker, {30.0f, 0.0f}, {380.0f, 40.0f});
    window.CountryChoser = &chooser;
    // The picker is a plain button without the underline Row would add, so one is placed by hand:
    // 150 less the usual offset of 36 gives 114.
    window.CountryUnderBar = &ui.Picture("CountryUnderBar", root, {kRight, 114.0f}, {kFieldSize.x, 6.0f});

    window.Agreement = &ui.Toggle("Agreement", root, {kRight, 40.0f}, "I accept the terms", false);
    window.TermsButton = &ui.Button("TermsButton", root, {kRight, -60.0f}, "Terms");
    window.CreateAccountButton = &ui.Button("CreateAccountButton", root, {kRight, -160.0f}, "Create account");
    window.LoginButton = &ui.Button("LoginButton", root, {kRight, -260.0f}, "Back to log in");

    // Over the form: the country list and the avatar grid.
    GameObject& countryPopup = ui.Popup("CountryPopup", root);
    chooser.CountryPopup = &countryPopup.AddComponent<CountryPopup>();
    // Runs after the popup component is attached, yet still inside the batch, so the rows exist
    // before that component wakes.
    AddCountryRows(ui, countryPopup, countries);
    window.AvatarPopup = &BuildAvatarPopup(ui, root);
    return window;
}

}  // namespace scenes
