#include "scenes/MenuWindows.h"

#include <array>
#include <string>
#include <utility>

#include "client/core/CountryDB.h"
#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/ui/account/AboutUsWindow.h"
#include "client/ui/account/AvatarChosePopup.h"
#include "client/ui/account/AvatarItem.h"
#include "client/ui/account/ChoseCountry.h"
#include "client/ui/account/ContactWindow.h"
#include "client/ui/account/CountryItem.h"
#include "client/ui/account/CountryPopup.h"
#include "client/ui/account/LoginWindow.h"
#include "client/ui/account/RegistrationWindow.h"
#include "client/ui/account/ResetPasswordWindow.h"
#include "client/ui/framework/Animatable.h"
#include "client/ui/framework/StartGameSubwindow.h"
#include "client/ui/lobby/CashierWindow.h"
#include "client/ui/lobby/GameStatisticWindow.h"
#include "client/ui/lobby/GiftMenuController.h"
#include "client/ui/lobby/MainWindow.h"
#include "client/ui/lobby/OtherGameSubwindow.h"
#include "client/ui/lobby/RegistrationBonusWindow.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::ui::InputField;

constexpr Vec2 kFieldSize{480.0f, 64.0f};
constexpr Vec2 kButtonSize{320.0f, 72.0f};
// A status line and an underline sit below their field.
constexpr float kStatusBelow = 48.0f;
constexpr float kUnderlineBelow = 36.0f;
constexpr float kShowSeconds = 0.2f;

// Makes widgets under a parent; positions are offsets of their centres from the parent's centre.
class Widgets {
public:
    explicit Widgets(engine::Device& device) : _device(device) {}

    engine::RectTransform& Rect(const std::string& name, GameObject& parent, Vec2 position, Vec2 size) {
        auto& rect = engine::RectTransform::Create(_device, name, &parent);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        return rect;
    }

    GameObject& Fill(const std::string& name, GameObject& parent) {
        auto& rect = engine::RectTransform::Create(_device, name, &parent);
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
        return rect.GetGameObject();
    }

    // A window: the whole screen, with a short scale-in as its show.
    template <class TWindow>
    TWindow& Window(const std::string& name, GameObject& parent) {
        GameObject& object = Fill(name, parent);
        auto& animatable = object.AddComponent<Animatable>();
        Animatable::Item item;
        item.Target = &object.GetTransform();
        item.ScaleFrom = {0.95f, 0.95f, 1.0f};
        item.ScaleTo = {1.0f, 1.0f, 1.0f};
        item.Time = kShowSeconds;
        animatable._animatedItems.push_back(item);
        object.SetActive(false);
        return object.AddComponent<TWindow>();
    }

    // Text and pictures that the pointer passes through.
    engine::ui::Text& Label(const std::string& name, GameObject& parent, Vec2 position, Vec2 size,
                            std::string_view text = {}) {
        auto& label = Rect(name, parent, position, size).GetGameObject().AddComponent<engine::ui::Text>();
        label.SetRaycastTarget(false);
        label.SetFontSize(28.0f);
        label.SetText(text);
        return label;
    }
    engine::ui::Image& Picture(const std::string& name, GameObject& parent, Vec2 position, Vec2 size) {
        auto& image = Rect(name, parent, position, size).GetGameObject().AddComponent<engine::ui::Image>();
        image.SetRaycastTarget(false);
        return image;
    }

    InputField& Field(const std::string& name, GameObject& parent, Vec2 position, InputField::ContentType type) {
        GameObject& object = Rect(name, parent, position, kFieldSize).GetGameObject();
        object.AddComponent<engine::ui::Image>();
        auto& field = object.AddComponent<InputField>();
        field.SetContentType(type);
        field.SetTextComponent(&Label("Text", object, {0.0f, 0.0f}, kFieldSize));
        return field;
    }

    engine::ui::Button& Button(const std::string& name, GameObject& parent, Vec2 position, std::string_view text,
                               Vec2 size = kButtonSize) {
        GameObject& object = Rect(name, parent, position, size).GetGameObject();
        auto& background = object.AddComponent<engine::ui::Image>();
        auto& button = object.AddComponent<engine::ui::Button>();
        button.SetTargetGraphic(&background);
        if (!text.empty()) Label("Label", object, {0.0f, 0.0f}, size, text);
        return button;
    }

    engine::ui::Toggle& Toggle(const std::string& name, GameObject& parent, Vec2 position, std::string_view text,
                               bool on) {
        GameObject& object = Rect(name, parent, position, kButtonSize).GetGameObject();
        object.AddComponent<engine::ui::Image>();
        auto& toggle = object.AddComponent<engine::ui::Toggle>();
        toggle.SetIsOnWithoutNotify(on);
        Label("Label", object, {0.0f, 0.0f}, kButtonSize, text);
        return toggle;
    }

    // A full-window panel that catches the pointer, hidden until opened.
    GameObject& Popup(const std::string& name, GameObject& parent) {
        GameObject& object = Fill(name, parent);
        object.AddComponent<engine::ui::Image>().SetColor({0.0f, 0.0f, 0.0f, 0.8f});
        object.SetActive(false);
        return object;
    }

private:
    engine::Device& _device;
};


// A field with its status line and underline.
struct FieldRow {
    engine::ui::InputField* input;
    engine::ui::Text* status;
    engine::ui::Image* underline;
};

FieldRow AddFieldRow(Widgets& ui, const std::string& name, GameObject& parent, Vec2 position,
                     InputField::ContentType type) {
    FieldRow row;
    row.input = &ui.Field(name, parent, position, type);
    row.underline = &ui.Picture(name + "Underbar", parent, {position.x, position.y - kUnderlineBelow},
                                {kFieldSize.x, 6.0f});
    row.status = &ui.Label(name + "Status", parent, {position.x, position.y - kStatusBelow}, {kFieldSize.x, 30.0f});
    return row;
}

// Sets a window's three fields of one form row.
void Bind(const FieldRow& row, engine::Ref<InputField>& input, engine::Ref<engine::ui::Text>& status,
          engine::Ref<engine::ui::Image>& underline) {
    input = row.input;
    status = row.status;
    underline = row.underline;
}

// Readable square pictures: the avatars are encoded as JPEG when a player signs up.
std::shared_ptr<engine::Sprite> SolidSprite(const std::string& name, engine::Color32 color) {
    auto texture = std::make_shared<engine::Texture>(64, 64, color);
    texture->name = name;
    return engine::Sprite::FromTexture(std::move(texture), name);
}

void OnClick(engine::ui::Button& button, const engine::Object& owner, std::function<void()> action) {
    button.onClick.AddListener(owner, std::move(action));
}

void AddCountryRows(Widgets& ui, GameObject& popup, const CountryDB* countries) {
    if (!countries) return;
    constexpr int kColumns = 8;
    constexpr Vec2 kCell{130.0f, 32.0f};
    int index = 0;
    for (const CountryData& country : countries->CountryList) {
        const Vec2 position{-455.0f + static_cast<float>(index % kColumns) * kCell.x,
                            500.0f - static_cast<float>(index / kColumns) * (kCell.y + 1.0f)};
        engine::ui::Button& row = ui.Button(country.CountryName, popup, position, {}, kCell);
        ui.Picture("Flag", row.GetGameObject(), {-50.0f, 0.0f}, {24.0f, 16.0f})
            .SetSprite(std::const_pointer_cast<engine::Sprite>(country.Flag));
        ui.Label("Name", row.GetGameObject(), {10.0f, 0.0f}, {100.0f, kCell.y}, country.CountryName);
        row.GetGameObject().AddComponent<Tarnwick::UI::CountryItem>();
        ++index;
    }
}

}  // namespace

LoginWindow& BuildLoginWindow(engine::Device& device, GameObject& parent) {
    Widgets ui(device);
    auto& window = ui.Window<LoginWindow>("LoginWindow", parent);
    GameObject& root = window.GetGameObject();
    ui.Label("Title", root, {0.0f, 380.0f}, {600.0f, 60.0f}, "Log in");
    FieldRow name = AddFieldRow(ui, "LoginInput", root, {0.0f, 240.0f}, InputField::ContentType::Standard);
    FieldRow password = AddFieldRow(ui, "PasswordInput", root, {0.0f, 120.0f}, InputField::ContentType::Password);
    Bind(name, window.LoginInput, window.LoginStatus, window.LoginUnderbar);
    Bind(password, window.PasswordInput, window.PasswordStatus, window.PasswordUnderbar);
    window.Toggle = &ui.Toggle("RememberMe", root, {0.0f, 10.0f}, "Remember me", true);
    window.LoginButton = &ui.Button("LoginButton", root, {0.0f, -90.0f}, "Log in");
    window.LoginButton->SetInteractable(false);
    OnClick(*window.LoginButton, window, [w = &window] { w->OnPressLoginButton(); });
    window.ForgotPasswordButton = &ui.Button("ForgotPasswordButton", root, {0.0f, -190.0f}, "Forgot password?");
    OnClick(ui.Button("SignUpButton", root, {0.0f, -290.0f}, "Sign up"), window,
            [w = &window] { w->OnPressSignUpButton(); });
    return window;
}

RegistrationWindow& BuildRegistrationWindow(engine::Device& device, GameObject& parent, const CountryDB* countries) {
    Widgets ui(device);
    auto& window = ui.Window<RegistrationWindow>("RegistrationWindow", parent);
    GameObject& root = window.GetGameObject();
    constexpr float kLeft = -270.0f;
    constexpr float kRight = 270.0f;
    ui.Label("Title", root, {0.0f, 490.0f}, {600.0f, 60.0f}, "Sign up");

    FieldRow name = AddFieldRow(ui, "LoginInput", root, {kLeft, 380.0f}, InputField::ContentType::Standard);
    FieldRow email = AddFieldRow(ui, "EmailInput", root, {kLeft, 260.0f}, InputField::ContentType::EmailAddress);
    FieldRow repeatEmail =
        AddFieldRow(ui, "RepeatEmailInput", root, {kLeft, 140.0f}, InputField::ContentType::EmailAddress);
    FieldRow password = AddFieldRow(ui, "PasswordInput", root, {kLeft, 20.0f}, InputField::ContentType::Password);
    FieldRow repeatPassword =
        AddFieldRow(ui, "RepeatPasswordInput", root, {kLeft, -100.0f}, InputField::ContentType::Password);
    Bind(name, window.LoginInput, window.LoginStatus, window.LoginUnderbar);
    Bind(email, window.EmailInput, window.EmailStatus, window.EmailUnderbar);
    Bind(repeatEmail, window.RepeatEmailInput, window.RepeatEmailStatus, window.RepeatEmailUnderbar);
    // The password's underline is its strength bar, empty until a password is accepted.
    Bind(password, window.PasswordInput, window.PasswordStatus, window.PassUnderbar);
    password.underline->SetFillAmount(0.0f);
    Bind(repeatPassword, window.RepeatPasswordInput, window.RepeatPassStatus, window.RepeatUnderbar);

    auto& avatar = ui.Button("AvatarButton", root, {kRight, 380.0f}, {}, {96.0f, 96.0f});
    window.Avatar = &ui.Picture("Avatar", avatar.GetGameObject(), {0.0f, 0.0f}, {96.0f, 96.0f});
    window.Avatar->SetSprite(SolidSprite("DefaultAvatar", {128, 128, 128, 255}));
    OnClick(avatar, window, [w = &window] { w->OnSelectAvatar(); });
    OnClick(ui.Button("GalleryButton", root, {kRight, 270.0f}, "From gallery"), window,
            [w = &window] { w->OnSelectAvatarFromGalery(); });

    ui.Label("CountryHint", root, {kRight, 200.0f}, {kFieldSize.x, 30.0f}, "Country");
    auto& countryButton = ui.Button("CountryChoser", root, {kRight, 150.0f}, {}, kFieldSize);
    auto& chooser = countryButton.GetGameObject().AddComponent<ChoseCountry>();
    chooser.Flag = &ui.Picture("Flag", countryButton.GetGameObject(), {-200.0f, 0.0f}, {48.0f, 32.0f});
    chooser.Name = &ui.Label("Name", countryButton.GetGameObject(), {30.0f, 0.0f}, {380.0f, 40.0f});
    window.CountryUnderBar = &ui.Picture("CountryUnderBar", root, {kRight, 150.0f - kUnderlineBelow},
                                         {kFieldSize.x, 6.0f});
    window.CountryChoser = &chooser;

    window.Agreement = &ui.Toggle("Agreement", root, {kRight, 40.0f}, "I accept the terms", false);
    window.TermsButton = &ui.Button("TermsButton", root, {kRight, -60.0f}, "Terms");
    window.CreateAccountButton = &ui.Button("CreateAccountButton", root, {kRight, -160.0f}, "Create account");
    OnClick(ui.Button("LoginButton", root, {kRight, -260.0f}, "Back to log in"), window,
            [w = &window] { w->OnLoginButtonClick(); });

    // Over the form: the country list and the avatar grid.
    GameObject& countryPopup = ui.Popup("CountryPopup", root);
    chooser.CountryPopup = &countryPopup.AddComponent<CountryPopup>();
    AddCountryRows(ui, countryPopup, countries);

    GameObject& avatarPopup = ui.Popup("AvatarPopup", root);
    auto& grid = avatarPopup.AddComponent<AvatarChosePopup>();
    grid.Avatar = &ui.Picture("Preview", avatarPopup, {0.0f, 250.0f}, {128.0f, 128.0f});
    const std::array<engine::Color32, 4> colours{{{200, 60, 60, 255}, {60, 160, 60, 255}, {60, 90, 200, 255},
                                                  {220, 190, 40, 255}}};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::string itemName = "Avatar" + std::to_string(i + 1);
        auto& button = ui.Button(itemName, avatarPopup, {-240.0f + 160.0f * static_cast<float>(i), 0.0f}, {},
                                 {128.0f, 128.0f});
        auto& item = button.GetGameObject().AddComponent<AvatarItem>();
        item.Avatar = &ui.Picture("Picture", button.GetGameObject(), {0.0f, 0.0f}, {128.0f, 128.0f});
        item.SetAvatar(SolidSprite(itemName, colours[i]));
    }
    window.AvatarPopup = &grid;
    return window;
}

ResetPasswordWindow& BuildResetPasswordWindow(engine::Device& device, GameObject& parent) {
    Widgets ui(device);
    auto& window = ui.Window<ResetPasswordWindow>("ResetPasswordWindow", parent);
    GameObject& root = window.GetGameObject();
    ui.Label("Title", root, {0.0f, 380.0f}, {600.0f, 60.0f}, "Reset password");

    GameObject& form = ui.Fill("EmailPanel", root);
    FieldRow mail = AddFieldRow(ui, "MailInput", form, {0.0f, 160.0f}, InputField::ContentType::EmailAddress);
    window.EmailPanel = &form;
    Bind(mail, window.MailInput, window.MailStatus, window.MailUnderbar);
    window.ResetButton = &ui.Button("ResetButton", form, {0.0f, 20.0f}, "Send");

    GameObject& response = ui.Fill("ResponsePanel", root);
    ui.Label("Text", response, {0.0f, 100.0f}, {900.0f, 120.0f},
             "We have sent you a link to reset your password. Please check your mailbox.");
    response.SetActive(false);
    window.ResponsePanel = &response;

    OnClick(ui.Button("ExitButton", root, {0.0f, -300.0f}, "Back to log in"), window, [w = &window] { w->OnExit(); });
    return window;
}

MainWindow& BuildMainWindow(engine::Device& device, GameObject& parent) {
    Widgets ui(device);
    auto& window = ui.Window<MainWindow>("MainWindow", parent);
    GameObject& root = window.GetGameObject();

    GameObject& header = ui.Rect("Header", root, {0.0f, 470.0f}, {1040.0f, 120.0f}).GetGameObject();
    window.UserImage = &ui.Picture("UserImage", header, {-470.0f, 0.0f}, {96.0f, 96.0f});
    window.UserName = &ui.Label("UserName", header, {-280.0f, 25.0f}, {260.0f, 40.0f});
    window.FlagImage = &ui.Picture("FlagImage", header, {-390.0f, -25.0f}, {48.0f, 32.0f});
    window.CountryName = &ui.Label("CountryName", header, {-280.0f, -25.0f}, {160.0f, 40.0f});
    window.AvailableMoney = &ui.Label("AvailableMoney", header, {0.0f, 0.0f}, {200.0f, 40.0f});
    window._availableMoneyLoadingAnimation =
        &ui.Label("AvailableMoneyLoading", header, {0.0f, 0.0f}, {200.0f, 40.0f}, "...").GetGameObject();
    window._addMoney = &ui.Button("AddMoneyButton", header, {150.0f, 0.0f}, "+", {64.0f, 64.0f});
    window._cashier = &ui.Button("CashierButton", header, {260.0f, 0.0f}, "Cashier", {140.0f, 64.0f});
    window._deposit = &ui.Button("GiftButton", header, {380.0f, 0.0f}, "Bonus", {80.0f, 64.0f});
    window.BonusNotificationsImage = &ui.Picture("BonusNotificationsImage", header, {410.0f, 30.0f}, {32.0f, 32.0f});
    window.BonusNotificationText = &ui.Label("BonusNotificationText", header, {410.0f, 30.0f}, {32.0f, 32.0f});
    auto& menuButton = ui.Button("AccountMenuButton", header, {480.0f, 0.0f}, "Menu", {72.0f, 64.0f});
    OnClick(menuButton, window, [w = &window] { w->OnAccontMenuButton(); });

    GameObject& menu = ui.Rect("AccountMenu", root, {400.0f, 150.0f}, {260.0f, 560.0f}).GetGameObject();
    menu.AddComponent<engine::ui::Image>();
    using Handler = void (MainWindow::*)();
    const std::array<std::pair<const char*, Handler>, 7> entries{{{"AccountButton", &MainWindow::OnAccountButton},
                                                                  {"CashierButton", &MainWindow::OnCashierButton},
                                                                  {"StatisticsButton", &MainWindow::OnStatisticsButton},
                                                                  {"ContactUsButton", &MainWindow::OnContactUsButton},
                                                                  {"EmailButton", &MainWindow::OnEmailButton},
                                                                  {"AboutButton", &MainWindow::OnAboutButton},
                                                                  {"LogoutButton", &MainWindow::OnLogoutButton}}};
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto [name, handler] = entries[i];
        OnClick(ui.Button(name, menu, {0.0f, 210.0f - 70.0f * static_cast<float>(i)}, name, {240.0f, 64.0f}), window,
                [w = &window, handler] { (w->*handler)(); });
    }
    menu.SetActive(false);
    window._accountMenu = &menu;

    // The grid stays active: its requests run on it.
    GameObject& grid = ui.Rect("OtherGameSubwindow", root, {-300.0f, -150.0f}, {500.0f, 500.0f}).GetGameObject();
    ui.Label("Title", grid, {0.0f, 220.0f}, {500.0f, 40.0f}, "Games");
    window._OtherGameSubwindow = &grid.AddComponent<OtherGameSubwindow>();

    GameObject& card = ui.Rect("StartGameSubwindow", root, {200.0f, -250.0f}, {300.0f, 300.0f}).GetGameObject();
    card.AddComponent<engine::ui::Image>();
    card.AddComponent<Animatable>();
    ui.Label("Title", card, {0.0f, 120.0f}, {300.0f, 40.0f}, "Start game");
    card.SetActive(false);
    card.AddComponent<StartGameSubwindow>();

    GameObject& gifts = ui.Popup("GiftMenu", root);
    auto& giftMenu = gifts.AddComponent<GiftMenuController>();
    GameObject& bonus = ui.Fill("RegistrationBonusWindow", gifts);
    ui.Label("Title", bonus, {0.0f, 200.0f}, {800.0f, 60.0f}, "Registration bonus");
    bonus.SetActive(false);
    giftMenu.RegistrationGiftWindow = &bonus.AddComponent<RegistrationBonusWindow>();
    OnClick(ui.Button("SkipButton", bonus, {0.0f, -200.0f}, "Skip"), giftMenu, [g = &giftMenu] { g->Hide(); });
    window._giftMenu = &giftMenu;
    return window;
}

MenuWindows BuildMenuWindows(engine::Device& device, GameObject& uiManager) {
    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    std::shared_ptr<const CountryDB> countries =
        session && session->GetCountryDB() ? session->GetCountryDB() : CountryDB::Load(device.Resources());
    // The windows read their fields when the manager initiates them; nothing wakes before that.
    engine::Device::AwakeBatch batch(device);
    MenuWindows windows;
    windows.login = &BuildLoginWindow(device, uiManager);
    windows.registration = &BuildRegistrationWindow(device, uiManager, countries.get());
    windows.resetPassword = &BuildResetPasswordWindow(device, uiManager);
    windows.main = &BuildMainWindow(device, uiManager);
    Widgets ui(device);
    auto placeholder = [&](UiWindow& window) {
        ui.Label("Title", window.GetGameObject(), {0.0f, 380.0f}, {800.0f, 60.0f}, window.Name());
    };
    placeholder(ui.Window<CashierWindow>("CashierWindow", uiManager));
    placeholder(ui.Window<GameStatisticWindow>("GameStatisticWindow", uiManager));
    placeholder(ui.Window<ContactWindow>("ContactWindow", uiManager));
    placeholder(ui.Window<AboutUsWindow>("AboutUsWindow", uiManager));
    return windows;
}

}  // namespace scenes
