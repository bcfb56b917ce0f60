/*
 * Assembles the gift menu as one popup that holds the tab buttons, two full-size pages and a
 * smaller notice. Each helper adds a component to its own object, fills in its widget fields and
 * leaves the page or notice inactive. BuildGiftMenu then stores the results in the controller,
 * which is the way to reach them afterwards. The helpers open no awake batch of their own, because
 * they run inside the one BuildGiftMenu holds.
 */
#include "scenes/GiftMenuBuilder.h"

#include <string>

#include "client/ui/cashier/DepositMoneyPackage.h"
#include "client/ui/cashier/DepositWindow.h"
#include "client/ui/cashier/GiftMenuController.h"
#include "client/ui/cashier/GiftWindow.h"
#include "client/ui/cashier/RegistrationBonusWindow.h"
#include "engine/Color32.h"
#include "engine/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::GameObject;
using Type = engine::ui::InputField::ContentType;

constexpr int kTiles = 4;
constexpr engine::Vec2 kTileSize{240.0f, 380.0f};

// Index 0 to 3 gives x = -390, -130, 130 and 390. With tiles 240 wide that leaves gaps of 20, and
// the row spans -510 to 510, centred in the window. A different kTiles needs a new start value to
// stay centred. Object names count from 1, so index 0 is "Package1".
DepositMoneyPackage& BuildTile(Widgets& ui, GameObject& parent, int index) {
    const float x = -390.0f + 260.0f * static_cast<float>(index);
    GameObject& object = ui.Rect("Package" + std::to_string(index + 1), parent, {x, -20.0f}, kTileSize).GetGameObject();
    auto& tile = object.AddComponent<DepositMoneyPackage>();
    // The background covers the whole tile and is created first, so that the later widgets lie
    // over it.
    tile._background = &ui.Picture("Background", object, {0.0f, 0.0f}, kTileSize);
    tile._image = &ui.Picture("Image", object, {0.0f, 80.0f}, {160.0f, 160.0f});
    tile._amount = &ui.Label("Amount", object, {0.0f, -50.0f}, {230.0f, 80.0f});
    tile._price = &ui.Label("Price", object, {0.0f, -100.0f}, {230.0f, 30.0f});
    tile._paypalImage = &ui.Picture("PaymentBadge", object, {0.0f, -125.0f}, {90.0f, 24.0f});
    tile._bonusImage = &ui.Picture("BonusImage", object, {80.0f, 160.0f}, {70.0f, 50.0f});
    tile._bonusText = &ui.Label("BonusText", object, {80.0f, 175.0f}, {70.0f, 20.0f}, "Bonus");
    tile._bonusAmount = &ui.Label("BonusAmount", object, {80.0f, 150.0f}, {70.0f, 30.0f});
    tile._buyButton = &ui.Button("BuyButton", object, {0.0f, -165.0f}, "Buy", {200.0f, 44.0f});
    // Clear comes last, once all the widget fields are set.
    tile.Clear();
    return tile;
}

DepositWindow& BuildDeposit(Widgets& ui, GameObject& menu) {
    GameObject& object = ui.Fill("DepositWindow", menu);
    auto& deposit = object.AddComponent<DepositWindow>();
    // Tiles are appended from left to right, so position i in _moneyPackages is the tile named
    // "Package" plus i + 1.
    for (int i = 0; i < kTiles; ++i) deposit._moneyPackages.emplace_back(&BuildTile(ui, object, i));
    object.SetActive(false);
    return deposit;
}

RegistrationBonusWindow& BuildBonus(Widgets& ui, GameObject& menu) {
    GameObject& object = ui.Fill("RegistrationBonusWindow", menu);
    auto& bonus = object.AddComponent<RegistrationBonusWindow>();
    bonus.BonusText = &ui.Label("BonusText", object, {0.0f, 260.0f}, {800.0f, 50.0f});
    // A row yields several parts; this form keeps the input and the status of each one.
    const FieldRow mobile = ui.Row("MobileInput", object, {0.0f, 150.0f}, Type::Standard);
    bonus.MobileInput = mobile.input;
    bonus.MobileStatus = mobile.status;
    bonus.GetCodeButton = &ui.Button("GetCodeButton", object, {0.0f, 50.0f}, "Get code");
    const FieldRow code = ui.Row("CodeInput", object, {0.0f, -60.0f}, Type::Standard);
    bonus.CodeInput = code.input;
    bonus.CodeStatus = code.status;
    bonus.ApplyCodeButton = &ui.Button("ApplyCodeButton", object, {0.0f, -160.0f}, "Apply code");
    bonus.SkipButton = &ui.Button("SkipButton", object, {0.0f, -260.0f}, "Skip");
    object.SetActive(false);
    return bonus;
}

// Unlike the two pages, the notice has a fixed size of 600 by 240, so it covers only the middle of
// the page beneath it.
GiftWindow& BuildNotice(Widgets& ui, GameObject& menu) {
    GameObject& object = ui.Rect("GiftWindow", menu, {0.0f, 0.0f}, {600.0f, 240.0f}).GetGameObject();
    object.AddComponent<engine::ui::Image>();
    auto& notice = object.AddComponent<GiftWindow>();
    notice.RewardText = &ui.Label("RewardText", object, {0.0f, 0.0f}, {560.0f, 60.0f});
    object.SetActive(false);
    return notice;
}

}  // namespace

GiftMenuController& BuildGiftMenu(engine::Device& device, GameObject& parent) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    GameObject& menu = ui.Popup("GiftMenu", parent);
    auto& gifts = menu.AddComponent<GiftMenuController>();
    gifts.ActiveButton = SolidSprite("GiftTabActive", engine::Color32{250, 200, 60, 255});
    gifts.InactiveButton = SolidSprite("GiftTabInactive", engine::Color32{120, 120, 120, 255});
    // The tabs share one parent, so the controller can show or hide both through ButtonsRoot.
    GameObject& tabs = ui.Rect("ButtonsRoot", menu, {0.0f, 400.0f}, {700.0f, 80.0f}).GetGameObject();
    gifts.DepositGiftButton = &ui.Button("DepositGiftButton", tabs, {-170.0f, 0.0f}, "Deposit");
    gifts.RegistrationGiftButton = &ui.Button("RegistrationGiftButton", tabs, {170.0f, 0.0f}, "Bonus");
    gifts.ButtonsRoot = &tabs;
    gifts.DepositWindow = &BuildDeposit(ui, menu);
    gifts.RegistrationGiftWindow = &BuildBonus(ui, menu);
    gifts.GiftWindow = &BuildNotice(ui, menu);
    // The bonus form and the controller share a single notice. This line needs both windows to
    // exist, and the notice is built after the pages so that it lies over them.
    gifts.RegistrationGiftWindow->GiftWindow = gifts.GiftWindow;
    gifts.CloseButton = &ui.Button("CloseButton", menu, {520.0f, 400.0f}, "Close", {140.0f, 64.0f});
    return gifts;
}

}  // namespace scenes
