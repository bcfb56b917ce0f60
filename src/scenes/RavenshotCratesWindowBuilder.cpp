/*
 * Builds the crate shop from a table of cards, one list of crates per tab. For each tab it makes a
 * button, a view and the crates inside it, and stores them in the window's arrays at the same
 * index, so button, image, text and container of a tab belong together. The first tab also gets a
 * carousel. A button placed on the modes window opens the shop.
 */
#include "scenes/RavenshotCratesWindowBuilder.h"

#include <string>
#include <vector>

#include "client/ravenshot/menu/CratesWindow.h"
#include "client/ravenshot/menu/widgets/Crate.h"
#include "client/ravenshot/menu/widgets/SnapScrollRect.h"
#include "client/ravenshot/menu/widgets/WindowOpener.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

// What one crate is built from. The options hold four numbers, as many as there are classes in
// BuildCrate, and in the table below each set adds up to 100.
struct CrateCard {
    const char* name;
    std::vector<int> options;
    float price;
    CurrencyType currency;
    engine::Color32 colour;
};

// The index only goes into the object's name, counted from 1. It restarts for each tab, so
// "Crate1" appears once in every list and is unique only under its own parent.
Crate& BuildCrate(Widgets& ui, engine::GameObject& parent, const CrateCard& card, int index) {
    engine::GameObject& object =
        ui.Rect("Crate" + std::to_string(index + 1), parent, {0.0f, 0.0f}, {500.0f, 600.0f}).GetGameObject();
    auto& crate = object.AddComponent<Crate>();
    crate.Name = card.name;
    crate.CrateOptions = card.options;
    crate.Price = card.price;
    crate.ValueToPay = card.currency;
    crate.Preview = SolidSprite(std::string(card.name) + "-preview", card.colour);
    ui.Label("Name", object, {0.0f, 260.0f}, {480.0f, 60.0f}, card.name);
    crate.PreviewIcon = &ui.Picture("Preview", object, {0.0f, 100.0f}, {240.0f, 240.0f});
    const char* classes[] = {"Common", "Rare", "Epic", "Legendary"};
    for (int i = 0; i < 4; ++i) {
        // The four lines fall at -60, -105, -150 and -195, which leaves the price row at -250
        // free.
        const float y = -60.0f - 45.0f * static_cast<float>(i);
        ui.Label(std::string(classes[i]) + "Label", object, {-100.0f, y}, {240.0f, 40.0f}, classes[i]);
        // Pushed in class order, so entry 0 is Common and entry 3 Legendary. The texts are created
        // empty here.
        crate.ChanceTexts.push_back(
            &ui.Label(std::string(classes[i]) + "Chance", object, {120.0f, y}, {160.0f, 40.0f}));
    }
    // Both currency labels occupy the same spot, with coins at index 0 and dollars at index 1, so
    // they overlap while both are active.
    crate.CurrencyImages[0] =
        &ui.Label("CoinsIcon", object, {-150.0f, -250.0f}, {100.0f, 40.0f}, "coins").GetGameObject();
    crate.CurrencyImages[1] =
        &ui.Label("DollarsIcon", object, {-150.0f, -250.0f}, {100.0f, 40.0f}, "dollars").GetGameObject();
    crate.PriceText = &ui.Label("Price", object, {0.0f, -250.0f}, {180.0f, 40.0f});
    crate.BuyButton = &ui.Button("BuyButton", object, {150.0f, -250.0f}, "BUY", {160.0f, 60.0f});
    return crate;
}

}  // namespace

CratesWindow& BuildCratesWindow(engine::Device& device, engine::GameObject& manager, engine::GameObject& modesWindow) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    auto& window = ui.Window<CratesWindow>("CratesWindow", manager, WindowShow::Instant);
    engine::GameObject& object = window.GetGameObject();
    window.AnalyticsName = "Crates";
    window.HasBackButton = true;
    window.Transition = BaseWindow::TransitionKind::BlackFlash;
    ui.Shade("Shade", object, {0.08f, 0.05f, 0.02f, 0.9f});

    // The tab's index runs through everything below: this array and the outer level of the card
    // table must both have TabCount entries in the same order.
    const char* tabs[] = {"Crates", "Cases", "Offers"};
    window.TabSprites = {SolidSprite("crate-tab-on", {230, 160, 30, 255}),
                         SolidSprite("crate-tab-off", {60, 60, 70, 255})};
    const std::vector<std::vector<CrateCard>> cards = {
        {{"Wooden Crate", {60, 25, 10, 5}, 500.0f, CurrencyType::coins, {150, 100, 50, 255}},
         {"Iron Crate", {40, 35, 20, 5}, 1500.0f, CurrencyType::coins, {120, 120, 130, 255}},
         {"Golden Crate", {20, 40, 30, 10}, 50.0f, CurrencyType::dollars, {230, 190, 40, 255}}},
        {{"Marksman Case", {50, 30, 15, 5}, 2500.0f, CurrencyType::coins, {60, 90, 60, 255}}},
        {{"Fortune Crate", {0, 40, 40, 20}, 100.0f, CurrencyType::dollars, {160, 40, 160, 255}}},
    };
    for (int i = 0; i < CratesWindow::TabCount; ++i) {
        // Puts the three tabs at x = -400, 0 and 400; being 320 wide, they leave gaps of 80.
        auto& tab =
            ui.Button(std::string(tabs[i]) + "Tab", object, {-400.0f + 400.0f * i, 380.0f}, tabs[i], {320.0f, 72.0f});
        window.TabButtons[i] = &tab;
        window.TabImages[i] = tab.GetGameObject().GetComponent<engine::ui::Image>();
        // The caption is looked up as a child of the button. If there is none, the window's entry
        // for this tab is not touched.
        if (engine::GameObject* label = tab.GetGameObject().FindChild("Label")) {
            window.TabTexts[i] = label->GetComponent<engine::ui::Text>();
        }
        engine::RectTransform& view = ui.Rect(std::string(tabs[i]) + "List", object, {0.0f, -40.0f}, {1400.0f, 620.0f});
        engine::RectTransform& content = ui.Rect("Items", view.GetGameObject(), {0.0f, 0.0f}, {1400.0f, 620.0f});
        const auto& list = cards[static_cast<std::size_t>(i)];
        for (std::size_t c = 0; c < list.size(); ++c)
            BuildCrate(ui, content.GetGameObject(), list[c], static_cast<int>(c));
        // The outer view is stored, not the inner content, so switching it on or off takes the
        // cards along, and on the first tab the carousel as well.
        window.ItemContainers[i] = &view.GetGameObject();
        // Only this list is wider than its view: three cards of 500 with two gaps of 100 take 1700
        // of the 1400 units. The other tabs hold a single card each. The element width below has
        // to match the card width set in BuildCrate.
        if (i == 0) {
            auto& carousel = view.GetGameObject().AddComponent<SnapScrollRect>();
            carousel.SetContent(&content);
            carousel.SetVertical(false);
            carousel.ElementWidth = 500.0f;
            carousel.ElementsSpacing = 100;
            window.Carousel = &carousel;
        }
    }
    window.CrateName = &ui.Label("CrateName", object, {0.0f, 300.0f}, {800.0f, 60.0f});

    // The entry to the shop sits on the modes window, and the opener needs both the button and the
    // window it opens.
    auto& open = ui.Button("CratesButton", modesWindow, {400.0f, -520.0f}, "CRATES", {300.0f, 72.0f});
    auto& opener = open.GetGameObject().AddComponent<WindowOpener>();
    opener.Button = &open;
    opener.Window = &window;
    return window;
}

}  // namespace scenes
