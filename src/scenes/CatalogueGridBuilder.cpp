/*
 * Assembles the sliding panel of game tiles in the main window and the two popups that go with it.
 * BuildCatalogueGrid makes the fixed parts: the panel, its tab, the scroll view and the indicator
 * strip. Pages, rows, tiles and indicators come later, through four templates stored in
 * OtherGameSubwindow, each of which runs one Make function. BuildGamePopups has to come second,
 * since it stores the info window in the finished grid.
 */
#include "scenes/CatalogueGridBuilder.h"

#include "client/ui/framework/ShiftingOtherGames.h"
#include "client/ui/lobby/GameInfoWindow.h"
#include "client/ui/lobby/GameItem.h"
#include "client/ui/lobby/HowToPlayWindow.h"
#include "client/ui/lobby/OtherGameSubwindow.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DragReceiver.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Vec2;

constexpr Vec2 kPanelSize{1040.0f, 800.0f};
// One page fills the scroll view; two rows of three tiles fit on it.
constexpr Vec2 kPageSize{1000.0f, 620.0f};
constexpr Vec2 kRowSize{1000.0f, 300.0f};
// The sizes fill a page exactly: three tiles and two gaps make 3 * 320 + 2 * 20 = 1000 across, and
// two rows and a gap make 300 + 20 + 300 = 620 down. A larger tile or gap would run past the page.
constexpr Vec2 kTileSize{320.0f, 300.0f};
constexpr float kSpacing = 20.0f;
constexpr Vec2 kIndicatorSize{32.0f, 32.0f};
// A release slower than four tenths of a page a second eases onto the nearest page (a tenth of
// the way each fixed step, at first); a faster one coasts first.
constexpr float kSnapSpeed = 10.0f;
// Comes to 400 units a second. It is derived from the page's width, so a resized page keeps the
// same proportion.
constexpr float kScrollSense = 0.4f * kPageSize.x;

GameObject& MakePage(Widgets ui, GameObject& parent) {
    GameObject& page = ui.Rect("Page", parent, {0.0f, 0.0f}, kPageSize).GetGameObject();
    auto& column = page.AddComponent<engine::ui::VerticalLayoutGroup>();
    column.SetSpacing(kSpacing);
    // A page with a single row keeps it at the top.
    column.SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
    return page;
}

GameObject& MakeRow(Widgets ui, GameObject& parent) {
    GameObject& row = ui.Rect("Row", parent, {0.0f, 0.0f}, kRowSize).GetGameObject();
    auto& line = row.AddComponent<engine::ui::HorizontalLayoutGroup>();
    line.SetSpacing(kSpacing);
    // Tiles start at the left, so a last row of one or two lines up with the full row above it.
    line.SetChildAlignment(engine::ui::TextAnchor::MiddleLeft);
    return row;
}

GameObject& MakeTile(Widgets ui, GameObject& parent) {
    // The tile's root is the button itself, so the whole surface is one control, and the info
    // button is a second one lying on it.
    engine::ui::Button& button = ui.Button("GameItem", parent, {0.0f, 0.0f}, {}, kTileSize);
    GameObject& object = button.GetGameObject();
    auto& tile = object.AddComponent<GameItem>();
    tile._itemButton = &button;
    tile.GameLogo = &ui.Picture("GameLogo", object, {0.0f, 30.0f}, {200.0f, 200.0f});
    tile._infoButton = &ui.Button("InfoButton", object, {130.0f, 120.0f}, "i", {48.0f, 48.0f});
    GameObject& online = ui.Rect("OnlineGroup", object, {0.0f, -115.0f}, {300.0f, 50.0f}).GetGameObject();
    ui.Label("OnlineLabel", online, {-60.0f, 0.0f}, {160.0f, 50.0f}, "Online");
    tile.OnlineText = &ui.Label("OnlineText", online, {80.0f, 0.0f}, {120.0f, 50.0f});
    tile.OnlineGroup = &online;
    GameObject& locked = ui.Rect("LockGroup", object, {0.0f, 30.0f}, {200.0f, 200.0f}).GetGameObject();
    ui.Picture("Lock", locked, {0.0f, 0.0f}, {96.0f, 96.0f}).SetColor(engine::Color{0.0f, 0.0f, 0.0f, 0.5f});
    tile.LockGroup = &locked;
    // Takes the same place and size as OnlineGroup, so just one of the two can be read at a time.
    tile.AvailableOnPCText =
        &ui.Label("AvailableOnPCText", object, {0.0f, -115.0f}, {300.0f, 50.0f}, "Available on PC");
    return object;
}

// Page indicators show where the scroll is; the player does not switch them.
GameObject& MakeIndicator(Widgets ui, GameObject& parent) {
    engine::ui::Toggle& toggle = ui.Toggle("PageToggle", parent, {0.0f, 0.0f}, {}, true);
    engine::RectTransform::Of(toggle.GetGameObject())->SetSizeDelta(kIndicatorSize);
    toggle.SetInteractable(false);
    return toggle.GetGameObject();
}

}  // namespace

OtherGameSubwindow& BuildCatalogueGrid(engine::Device& device, GameObject& mainWindow) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    // The main window must have a RectTransform, as its height decides where the panel waits.
    engine::RectTransform& parentRect = *engine::RectTransform::Of(mainWindow);

    // Below the window's bottom edge until it slides up; its bottom edge is its pivot.
    engine::RectTransform& panel = ui.Rect("OtherGameSubwindow", mainWindow, {0.0f, 0.0f}, kPanelSize);
    panel.SetPivot({0.5f, 0.0f});
    // Puts the panel's top edge level with the window's bottom edge. In a window 1080 high, y is
    // -540 - 800 = -1340, and the panel reaches up from its pivot to -540. The tab stands above
    // that edge, so it can be pressed while the panel is down. With a centre pivot the same y
    // would put the panel 400 lower and take the tab out of view.
    panel.GetTransform().SetLocalPosition({0.0f, -0.5f * parentRect.GetRect().height - kPanelSize.y, 0.0f});
    GameObject& root = panel.GetGameObject();
    root.AddComponent<engine::ui::Image>();
    auto& shifting = root.AddComponent<ShiftingOtherGames>();
    shifting.parentRect = &parentRect;

    // The tab above the panel's top edge opens and closes it; its arrow shows while it is up.
    engine::ui::Button& tab =
        ui.Button("ShowOrHideButton", root, {0.0f, 0.5f * kPanelSize.y + 40.0f}, "Games", {240.0f, 80.0f});
    engine::ui::Text& arrow = ui.Label("DropDownArrow", tab.GetGameObject(), {90.0f, 0.0f}, {40.0f, 40.0f}, "v");
    arrow.GetGameObject().SetActive(false);
    shifting.DropDownButton = engine::RectTransform::Of(arrow.GetGameObject());

    GameObject& view = ui.Rect("GameList", root, {0.0f, 40.0f}, kPageSize).GetGameObject();
    // The image is invisible but gives the view a surface for the pointer to hit, so a drag can
    // also start between the tiles.
    view.AddComponent<engine::ui::Image>().SetColor(engine::Color::Clear());
    auto& scroll = view.AddComponent<engine::ui::ScrollRect>();
    scroll.SetHorizontal(true);
    scroll.SetVertical(false);
    // The grid's snapping keeps the content on its pages, so the view itself sets no ends.
    scroll.SetMovement(engine::ui::ScrollRect::MovementType::Unrestricted);
    auto& drag = view.AddComponent<engine::ui::DragReceiver>();
    engine::RectTransform& content = ui.Rect("GameListRoot", view, {0.0f, 0.0f}, kPageSize);
    scroll.SetContent(&content);

    engine::RectTransform& indicators = ui.Rect("TogleRoot", root, {0.0f, -320.0f}, {600.0f, 40.0f});
    auto& line = indicators.GetGameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
    // With indicators 32 wide, 13 of them take 13 * 32 + 12 * 12 = 560 of the strip's 600; a 14th
    // would need 604.
    line.SetSpacing(12.0f);
    line.SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);

    auto& grid = root.AddComponent<OtherGameSubwindow>();
    grid.GameListRoot = &content;
    grid.TogleRoot = &indicators;
    grid._scrollView = &scroll;
    grid._scrollDrag = &drag;
    grid._showOrHideButton = &tab;
    grid.SnapSpeed = kSnapSpeed;
    grid.ScrollSense = kScrollSense;
    grid._loading = &ui.Label("Loading", root, {0.0f, 40.0f}, {400.0f, 60.0f}, "Loading...").GetGameObject();
    // Templates run long after this build: each wakes what it makes with its fields set.
    grid.Page = [ui, &device](GameObject& parent) -> GameObject& {
        // Each of the four templates copies ui, since the local is gone by the time it runs, and
        // refers to the device, which has to outlive the grid.
        engine::Device::AwakeBatch late(device);
        return MakePage(ui, parent);
    };
    grid.Row = [ui, &device](GameObject& parent) -> GameObject& {
        engine::Device::AwakeBatch late(device);
        return MakeRow(ui, parent);
    };
    grid.Item = [ui, &device](GameObject& parent) -> GameObject& {
        engine::Device::AwakeBatch late(device);
        return MakeTile(ui, parent);
    };
    grid.TogleItem = [ui, &device](GameObject& parent) -> GameObject& {
        engine::Device::AwakeBatch late(device);
        return MakeIndicator(ui, parent);
    };
    return grid;
}

GamePopups BuildGamePopups(engine::Device& device, GameObject& mainWindow, OtherGameSubwindow& grid) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    GamePopups popups;

    GameObject& infoPanel = ui.Popup("GameInfoWindow", mainWindow);
    auto& info = infoPanel.AddComponent<GameInfoWindow>();
    info.GameLogo = &ui.Picture("GameLogo", infoPanel, {0.0f, 300.0f}, {240.0f, 240.0f});
    info.GameName = &ui.Label("GameName", infoPanel, {0.0f, 130.0f}, {800.0f, 60.0f});
    info.GameGenre = &ui.Label("GameGenre", infoPanel, {0.0f, 70.0f}, {800.0f, 50.0f});
    info.GameDescription = &ui.Label("GameDescription", infoPanel, {0.0f, -100.0f}, {800.0f, 260.0f});
    info.CloseButton = &ui.Button("CloseButton", infoPanel, {0.0f, -320.0f}, "Close");
    // The info window goes to the grid as well as to the caller. The how-to-play window goes to
    // the caller alone, which has to connect it.
    grid._gameInfoWindow = &info;
    popups.info = &info;

    GameObject& howToPanel = ui.Popup("HowToPlayWindow", mainWindow);
    auto& howTo = howToPanel.AddComponent<HowToPlayWindow>();
    engine::ui::Image& picture = ui.Picture("MainImage", howToPanel, {0.0f, 60.0f}, {900.0f, 900.0f});
    // The picture starts hidden and the loader, at the same centre, visible, so the window begins
    // in its loading state.
    picture.GetGameObject().SetActive(false);
    howTo.MainImage = &picture;
    howTo.Loader = &ui.Label("Loader", howToPanel, {0.0f, 60.0f}, {400.0f, 60.0f}, "Loading...").GetGameObject();
    howTo.CloseButton = &ui.Button("CloseButton", howToPanel, {0.0f, -460.0f}, "Close");
    popups.howToPlay = &howTo;
    return popups;
}

}  // namespace scenes
