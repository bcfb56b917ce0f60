/*
 * Builds four message boxes under the manager's game object: purchase confirmation, energy,
 * context menu and level-up. Each starts as an inactive frame, receives its box component and then
 * its widgets, and is finally stored in the manager's MessageBoxes. Widgets that the box has to
 * reach later are handed over through the component's fields, while fixed captions such as the
 * level-up header are created with no field pointing at them.
 */
#include "scenes/RavenshotPurchaseBoxesBuilder.h"

#include <string>

#include "client/ravenshot/menu/AddEnergyMessageBox.h"
#include "client/ravenshot/menu/ContextMenuMessageBox.h"
#include "client/ravenshot/menu/LvlUpMessageBox.h"
#include "client/ravenshot/menu/MessageBoxManager.h"
#include "client/ravenshot/menu/PurchaseConfirmationMessageBox.h"
#include "client/ravenshot/menu/widgets/WeaponItem.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/RavenshotWeaponListBuilder.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using Type = BaseMessageBox::MessageBoxType;

// The frame is switched off before it is returned, so the box component and its widgets are added
// to an object that is already inactive. A box therefore stays hidden until something activates
// its object.
engine::GameObject& BoxFrame(Widgets& ui, engine::GameObject& parent, const std::string& name) {
    engine::GameObject& object = ui.Rect(name, parent, {0.0f, 0.0f}, {1000.0f, 640.0f}).GetGameObject();
    object.AddComponent<engine::ui::Image>();
    object.SetActive(false);
    return object;
}

}  // namespace

// Meant to run once per manager: a second run would add a second set of frames under the same
// parent and replace the four entries with the new boxes.
void BuildRavenshotPurchaseBoxes(engine::Device& device, MessageBoxManager& boxes) {
    // Declared before everything else so that it is destroyed last, which keeps the batch open
    // until the four boxes are complete and their fields are set.
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    engine::GameObject& parent = boxes.GetGameObject();

    engine::GameObject& purchaseObject = BoxFrame(ui, parent, "PurchaseBox");
    auto& purchase = purchaseObject.AddComponent<PurchaseConfirmationMessageBox>();
    purchase.Animated = true;
    // Coins come first and dollars second, the same order that the other builders use for their
    // currency sprites.
    purchase.CurrencySprites = {SolidSprite("coins", {250, 200, 40, 255}), SolidSprite("dollars", {60, 180, 60, 255})};
    purchase.AimTypeSprites = {SolidSprite("iron_sight", {200, 200, 200, 255}),
                               SolidSprite("marksman", {120, 160, 220, 255}),
                               SolidSprite("ravenshot", {40, 40, 40, 255})};
    // Weapon details and crate details sit in two sibling containers that both begin hidden. The
    // currency icon, the price and the two buttons hang on the box itself, so they serve either
    // kind of purchase.
    engine::GameObject& weapon = ui.Fill("Weapon", purchaseObject);
    weapon.SetActive(false);
    purchase.WeaponConfirmationContainer = &weapon;
    purchase.WeaponCard = &BuildWeaponCard(ui, weapon, "WeaponCard", {-250.0f, 60.0f});
    purchase.AimTypeIcon = &ui.Picture("AimTypeIcon", weapon, {120.0f, 190.0f}, {60.0f, 60.0f});
    purchase.AimTypeLabel = &ui.Label("AimType", weapon, {280.0f, 190.0f}, {260.0f, 60.0f});
    purchase.WeaponDistanceValue = &ui.Label("Range", weapon, {250.0f, 110.0f}, {300.0f, 50.0f});
    purchase.WeaponTimeValue = &ui.Label("ShotTime", weapon, {250.0f, 50.0f}, {300.0f, 50.0f});
    purchase.WeaponZoomValue = &ui.Label("Zoom", weapon, {250.0f, -10.0f}, {300.0f, 50.0f});
    engine::GameObject& crate = ui.Fill("Crate", purchaseObject);
    crate.SetActive(false);
    purchase.CrateConfirmationContainer = &crate;
    purchase.CrateName = &ui.Label("Name", crate, {0.0f, 220.0f}, {800.0f, 70.0f});
    purchase.CrateIcon = &ui.Picture("Icon", crate, {0.0f, 60.0f}, {260.0f, 220.0f});
    purchase.CurrencyIcon = &ui.Picture("CurrencyIcon", purchaseObject, {-90.0f, -140.0f}, {60.0f, 60.0f});
    purchase.PriceValue = &ui.Label("Price", purchaseObject, {60.0f, -140.0f}, {240.0f, 60.0f});
    purchase.BuyButton = &ui.Button("BuyButton", purchaseObject, {-200.0f, -250.0f}, "BUY");
    purchase.CloseButton = &ui.Button("CloseButton", purchaseObject, {200.0f, -250.0f}, "CLOSE");
    // The box type, cast to int, is the index in the registry. The entry must match the component
    // stored there, because a lookup by type gets whatever was put under that number.
    boxes.MessageBoxes[static_cast<int>(Type::PurchaseConfirmation)] = &purchase;

    engine::GameObject& energyObject = BoxFrame(ui, parent, "EnergyBox");
    auto& energy = energyObject.AddComponent<AddEnergyMessageBox>();
    energy.Animated = true;
    // The price is held as a number on the component; its label just below is created without
    // text, so changing the price needs no edit to a caption.
    energy.SuperCurrencyPrice = 10;
    ui.Label("Header", energyObject, {0.0f, 240.0f}, {900.0f, 70.0f}, "MORE ENERGY");
    energy.SuperCurrencyPriceText = &ui.Label("Price", energyObject, {0.0f, 40.0f}, {300.0f, 70.0f});
    energy.BuyButton = &ui.Button("BuyButton", energyObject, {-200.0f, -240.0f}, "BUY");
    energy.CloseButton = &ui.Button("CloseButton", energyObject, {200.0f, -240.0f}, "CLOSE");
    boxes.MessageBoxes[static_cast<int>(Type::IncreaseEnergy)] = &energy;

    engine::GameObject& contextObject = BoxFrame(ui, parent, "ContextMenuBox");
    auto& context = contextObject.AddComponent<ContextMenuMessageBox>();
    context.Animated = true;
    context.CloseButton = &ui.Button("CloseButton", contextObject, {0.0f, -240.0f}, "CLOSE");
    boxes.MessageBoxes[static_cast<int>(Type::ContextMenu)] = &context;

    engine::GameObject& levelUpObject = BoxFrame(ui, parent, "LevelUpBox");
    auto& levelUp = levelUpObject.AddComponent<LvlUpMessageBox>();
    levelUp.Animated = true;
    ui.Label("Header", levelUpObject, {0.0f, 200.0f}, {900.0f, 90.0f}, "LEVEL UP!");
    levelUp.CloseButton = &ui.Button("CloseButton", levelUpObject, {0.0f, -240.0f}, "OK");
    boxes.MessageBoxes[static_cast<int>(Type::LvlUpNotification)] = &levelUp;
}

}  // namespace scenes
