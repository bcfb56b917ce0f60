/*
 * Builds the weapon list window, two message boxes that deal with weapons, and the weapon card
 * that other builders use too. The public entry point loads the game's weapons first, then builds
 * the window and registers it with the menu manager, then does the same for the boxes with the box
 * manager. Cards in the list are not made here: the window receives a MakeCard function that adds
 * a card to a container when called.
 */
#include "scenes/RavenshotWeaponListBuilder.h"

#include "client/ravenshot/menu/BuyWeaponRequestMessageBox.h"
#include "client/ravenshot/menu/ItemRecievedMessageBox.h"
#include "client/ravenshot/menu/MenuManager.h"
#include "client/ravenshot/menu/MessageBoxManager.h"
#include "client/ravenshot/menu/WeaponListWindow.h"
#include "client/ravenshot/menu/widgets/SnapScrollRect.h"
#include "client/ravenshot/menu/widgets/WeaponItem.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

// Copied into ClassColors on every card, in this order, so the position of a colour in the table
// decides which class it goes with.
const engine::Color kClassColors[] = {
    {0.7f, 0.7f, 0.7f, 1.0f}, {0.2f, 0.5f, 1.0f, 1.0f}, {0.6f, 0.2f, 0.9f, 1.0f}, {1.0f, 0.6f, 0.1f, 1.0f}};

// This version makes frames of 900 by 600, smaller than the helpers of the same name in the other
// builders. The unnamed namespace keeps the definitions apart.
engine::GameObject& BoxFrame(Widgets& ui, engine::GameObject& parent, const std::string& name) {
    engine::GameObject& object = ui.Rect(name, parent, {0.0f, 0.0f}, {900.0f, 600.0f}).GetGameObject();
    object.AddComponent<engine::ui::Image>();
    object.SetActive(false);
    return object;
}

// Containers, buttons and labels are created first and linked afterwards. The window registers
// itself at the very end, once its fields are filled.
void BuildWindow(engine::Device& device, Widgets& ui, MenuManager& manager) {
    auto& window = ui.Window<WeaponListWindow>("WeaponListWindow", manager.GetGameObject(), WindowShow::Instant);
    engine::GameObject& object = window.GetGameObject();
    window.Type = BaseWindow::WindowType::WeaponList;
    window.AnalyticsName = "WeaponList";
    window.HasBackButton = true;
    window.Transition = BaseWindow::TransitionKind::BlackFlash;
    window.Manager = &manager;
    window.TabBackgrounds = {SolidSprite("tab", {60, 60, 60, 255}), SolidSprite("tab_selected", {240, 240, 240, 255})};
    window.CurrencySprites = {SolidSprite("coins", {250, 200, 40, 255}), SolidSprite("dollars", {60, 180, 60, 255})};

    // Two arrays read by the same index: the first names the objects, the second is what the
    // player sees. They differ for the third tab, whose objects are called "Ravenshot" while the
    // button reads "SNIPER". Both need an entry for each aim type.
    const char* tabs[] = {"IronSight", "Marksman", "Ravenshot"};
    const char* labels[] = {"IRON SIGHT", "MARKSMAN", "SNIPER"};
    // The carousel's view; each tab's cards are its content while the tab is open.
    engine::RectTransform& view = ui.Rect("Cards", object, {0.0f, 120.0f}, {1500.0f, 300.0f});
    for (int i = 0; i < WeaponListWindow::AimTypeCount; ++i) {
        window.AimButtons.push_back(
            &ui.Button(std::string(tabs[i]) + "Tab", object, {-450.0f + 450.0f * i, 330.0f}, labels[i]));
        engine::GameObject& cards =
            ui.Rect(std::string(tabs[i]) + "Cards", view.GetGameObject(), {0.0f, 0.0f}, {1500.0f, 300.0f})
                .GetGameObject();
        // Card containers lie on top of one another in the same view, so just the first starts
        // active.
        cards.SetActive(i == 0);
        window.CardContainers.push_back(&cards);
    }
    auto& carousel = view.GetGameObject().AddComponent<SnapScrollRect>();
    // Has to come after the loop, because it reads the first card container. That is also the one
    // left active, so the carousel starts with the visible cards as its content.
    carousel.SetContent(engine::RectTransform::Of(*window.CardContainers[0]));
    carousel.SetVertical(false);
    carousel.ElementWidth = 340.0f;
    carousel.ElementsSpacing = 40;
    window.Carousel = &carousel;
    // Called after this function has returned, so it captures the device alone and makes its own
    // Widgets; the ui passed in belongs to the caller and will be gone. The device must outlive
    // the window.
    window.MakeCard = [&device](engine::GameObject& container, const Weapon& weapon) -> WeaponItem& {
        Widgets cards(device);
        // The number of cards already present gives the place of the next one: the first is at
        // -540, the second at -180, the third at 180.
        const float x = -540.0f + 360.0f * static_cast<float>(container.ChildCount());
        return BuildWeaponCard(cards, container, weapon.Name, {x, 0.0f});
    };

    engine::GameObject& panel = ui.Rect("InfoPanel", object, {0.0f, -250.0f}, {1500.0f, 320.0f}).GetGameObject();
    window.InfoPanel = &panel.AddComponent<engine::ui::CanvasGroup>();
    // Holds the addresses of the window's own fields, so that one loop can create the widgets and
    // store them for range, shot time and zoom alike. The pointers are used within this function
    // and not kept.
    struct Field {
        const char* name;
        engine::Ref<engine::ui::Text>* value;
        engine::Ref<engine::ui::Image>* arrow;
        engine::Ref<engine::ui::Text>* delta;
    };
    const Field fields[] = {{"Range", &window.RangeValue, &window.RangeArrow, &window.RangeDelta},
                            {"ShotTime", &window.TimeValue, &window.TimeArrow, &window.TimeDelta},
                            {"Zoom", &window.ZoomValue, &window.ZoomArrow, &window.ZoomDelta}};
    for (int i = 0; i < 3; ++i) {
        // Columns start at -500, -200 and 100. The arrow is 60 to the left of that and the delta
        // 30 to the right, so for the first column they land at -560 and -470.
        const float x = -500.0f + 300.0f * i;
        *fields[i].value = &ui.Label(std::string(fields[i].name) + "Value", panel, {x, 80.0f}, {200.0f, 60.0f});
        *fields[i].arrow =
            &ui.Picture(std::string(fields[i].name) + "Arrow", panel, {x - 60.0f, 10.0f}, {40.0f, 40.0f});
        *fields[i].delta = &ui.Label(std::string(fields[i].name) + "Delta", panel, {x + 30.0f, 10.0f}, {140.0f, 60.0f});
    }
    window.PracticeButton = &ui.Button("PracticeButton", panel, {-400.0f, -110.0f}, "PRACTICE");
    // The order of these four entries matters to whoever indexes them: 0 equip, 1 equipped, 2 buy,
    // 3 train. They share one spot on the panel, so no more than one should be active at a time.
    window.ActionButtons.push_back(&ui.Button("EquipButton", panel, {400.0f, -110.0f}, "EQUIP").GetGameObject());
    // A label and not a button, since an equipped weapon leaves nothing to press. It is listed
    // with the others so it can be switched the same way.
    window.ActionButtons.push_back(
        &ui.Label("Equipped", panel, {400.0f, -110.0f}, {320.0f, 72.0f}, "EQUIPPED").GetGameObject());
    engine::ui::Button& buy = ui.Button("BuyButton", panel, {400.0f, -110.0f}, {});
    // Price and currency icon are children of the buy button, so they appear and vanish with it.
    window.PriceText = &ui.Label("Price", buy.GetGameObject(), {30.0f, 0.0f}, {200.0f, 60.0f});
    window.CurrencyIcon = &ui.Picture("Currency", buy.GetGameObject(), {-110.0f, 0.0f}, {50.0f, 50.0f});
    window.ActionButtons.push_back(&buy.GetGameObject());
    window.ActionButtons.push_back(&ui.Button("TrainButton", panel, {400.0f, -110.0f}, "TRAIN").GetGameObject());
    // None of the actions shows until one is chosen for the selected weapon.
    for (auto& action : window.ActionButtons) action->SetActive(false);
    manager.Windows[static_cast<int>(BaseWindow::WindowType::WeaponList)] = &window;
}

// Both boxes follow the pattern of frame, component, widgets and registry entry. The received box
// embeds a full weapon card, blank until its fields are filled.
void BuildBoxes(Widgets& ui, MessageBoxManager& boxes) {
    engine::GameObject& requestObject = BoxFrame(ui, boxes.GetGameObject(), "WeaponRequestBox");
    auto& request = requestObject.AddComponent<BuyWeaponRequestMessageBox>();
    request.Animated = true;
    ui.Label("Message", requestObject, {0.0f, 100.0f}, {820.0f, 200.0f},
             "You have no weapon of this kind yet. Get one in the weapon list.");
    request.GoToShopButton = &ui.Button("GoToShopButton", requestObject, {-200.0f, -200.0f}, "WEAPONS");
    request.CloseButton = &ui.Button("CloseButton", requestObject, {200.0f, -200.0f}, "CLOSE");
    boxes.MessageBoxes[static_cast<int>(BaseMessageBox::MessageBoxType::BuyWeaponRequest)] = &request;

    engine::GameObject& receivedObject = BoxFrame(ui, boxes.GetGameObject(), "ReceivedWeaponBox");
    auto& received = receivedObject.AddComponent<ItemRecievedMessageBox>();
    received.Animated = true;
    ui.Label("Header", receivedObject, {0.0f, 230.0f}, {820.0f, 80.0f}, "NEW WEAPON");
    received.WeaponToShow = &BuildWeaponCard(ui, receivedObject, "Weapon", {0.0f, 20.0f});
    received.CloseButton = &ui.Button("CloseButton", receivedObject, {0.0f, -220.0f}, "OK");
    boxes.MessageBoxes[static_cast<int>(BaseMessageBox::MessageBoxType::ItemRecieved)] = &received;
}

}  // namespace

// Lies outside the unnamed namespace because the purchase box and the reward screen build their
// cards with it as well. It makes the widgets and sets no weapon data: picture, name and class are
// left for the caller or the card to fill.
WeaponItem& BuildWeaponCard(Widgets& ui, engine::GameObject& parent, const std::string& name, engine::Vec2 position) {
    engine::GameObject& object = ui.Rect(name, parent, position, {340.0f, 280.0f}).GetGameObject();
    auto& card = object.AddComponent<WeaponItem>();
    card.Icon = &ui.Picture("Icon", object, {0.0f, 40.0f}, {300.0f, 160.0f});
    card.NameText = &ui.Label("Name", object, {0.0f, -70.0f}, {320.0f, 50.0f});
    card.ClassText = &ui.Label("Class", object, {-60.0f, -115.0f}, {180.0f, 40.0f});
    card.ClassImage = &ui.Picture("ClassImage", object, {90.0f, -115.0f}, {140.0f, 36.0f});
    // Stars are children of the class picture, so hiding that hides them too. Centres at -52, -17,
    // 18 and 53 with a width of 30 span -67 to 68, just inside the picture's half width of 70.
    for (int i = 0; i < 4; ++i) {
        card.Stars.push_back(&ui.Picture("Star" + std::to_string(i), card.ClassImage->GetGameObject(),
                                         {-52.0f + 35.0f * i, 0.0f}, {30.0f, 30.0f})
                                  .GetGameObject());
    }
    card.ClassColors.assign(std::begin(kClassColors), std::end(kClassColors));
    return card;
}

// One batch and one Widgets object cover both the window and the boxes. The weapons are loaded
// ahead of the building steps so that the data is there before any window or box can ask for it.
void BuildRavenshotWeaponList(engine::Device& device, MenuManager& manager, MessageBoxManager& boxes) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    // The menu's windows and boxes show the game's weapons from the start.
    WeaponListWindow::LoadGameWeapons(device.Resources());
    BuildWindow(device, ui, manager);
    BuildBoxes(ui, boxes);
}

}  // namespace scenes
