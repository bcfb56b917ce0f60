/*
 * Builds the two history windows and gives each a way to make table rows on demand. A window
 * receives a column as its row parent and a factory function. Calling the factory with that column
 * builds one complete row, named by its position, and the column's vertical layout stacks it below
 * the earlier ones. No rows are created while the windows themselves are being built.
 */
#include "scenes/HistoryWindowsBuilder.h"

#include <string>

#include "client/ui/history/GameEndWindow.h"
#include "client/ui/history/GameStatisticItem.h"
#include "client/ui/history/GameStatisticWindow.h"
#include "client/ui/history/Paginator.h"
#include "client/ui/history/TableItem.h"
#include "engine/Device.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

using engine::GameObject;
using engine::Vec2;

// Ten history rows with the column's spacing of 4 take 10 * 80 + 9 * 4 = 836 units, which fits the
// viewport's height of 840. Row height, spacing, page size and viewport height therefore have to
// change together.
constexpr Vec2 kHistoryRow{1000.0f, 80.0f};
constexpr Vec2 kResultRow{900.0f, 72.0f};
constexpr std::int32_t kPageSize = 10;

// The number is the parent's child count before the new row is added: an empty column gives
// "Row0", the next call "Row1". It must be called before the row is created, as both row makers do
// by using it as an argument.
std::string NextRowName(const GameObject& parent) { return "Row" + std::to_string(parent.Children().size()); }

// A column whose top edge is its parent's top edge: local vertical position 0 shows its first row.
engine::RectTransform& Column(Widgets& ui, const std::string& name, GameObject& parent, float width) {
    // The height starts at 0. With anchors and pivot on the top edge, any height the column gains
    // extends downwards and the first row stays in place.
    engine::RectTransform& column = ui.Rect(name, parent, {0.0f, 0.0f}, {width, 0.0f});
    column.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    column.SetPivot({0.5f, 1.0f});
    // Set after the anchors and the pivot, because the anchored position is the offset between
    // those two.
    column.SetAnchoredPosition({0.0f, 0.0f});
    column.GetGameObject().AddComponent<engine::ui::VerticalLayoutGroup>().SetSpacing(4.0f);
    return column;
}

// The factory can be called long after the window was built, so each row opens its own batch and
// widget helper and does not rely on those of BuildGameStatisticWindow.
GameStatisticItem& MakeHistoryRow(engine::Device& device, GameObject& parent) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    // The button's object is the row itself, so the whole 1000 by 80 area can be clicked. The
    // caption is empty because the labels below carry the text.
    engine::ui::Button& button = ui.Button(NextRowName(parent), parent, {0.0f, 0.0f}, "", kHistoryRow);
    GameObject& row = button.GetGameObject();
    auto& item = row.AddComponent<GameStatisticItem>();
    item._button = &button;
    // Created before the WinState label at the same position, so that the text lies over the
    // coloured background.
    item._winStateBackGround = &ui.Picture("WinStateBackground", row, {-440.0f, 0.0f}, {110.0f, 70.0f});
    item._winStateCirc = &ui.Picture("WinStateCircle", row, {-480.0f, 0.0f}, {16.0f, 16.0f});
    item._WinState = &ui.Label("WinState", row, {-440.0f, 0.0f}, {110.0f, 40.0f});
    item._gameLogo = &ui.Picture("GameLogo", row, {-350.0f, 0.0f}, {64.0f, 64.0f});
    item._gameName = &ui.Label("GameName", row, {-250.0f, 0.0f}, {130.0f, 40.0f});
    item._date = &ui.Label("Date", row, {-100.0f, 0.0f}, {170.0f, 40.0f});
    item._buyIn = &ui.Label("BuyIn", row, {30.0f, 0.0f}, {90.0f, 40.0f});
    item._prize = &ui.Label("Prize", row, {130.0f, 0.0f}, {90.0f, 40.0f});
    item._profit = &ui.Label("Profit", row, {230.0f, 0.0f}, {90.0f, 40.0f});
    item._roomSize = &ui.Label("RoomSize", row, {310.0f, 0.0f}, {50.0f, 40.0f});
    item._newBalance = &ui.Label("NewBalance", row, {420.0f, 0.0f}, {150.0f, 40.0f});
    return item;
}

TableItem& MakeResultRow(engine::Device& device, GameObject& parent) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    GameObject& row = ui.Rect(NextRowName(parent), parent, {0.0f, 0.0f}, kResultRow).GetGameObject();
    // The row's image does not catch pointer events, since a result row is for display and has no
    // button.
    row.AddComponent<engine::ui::Image>().SetRaycastTarget(false);
    auto& item = row.AddComponent<TableItem>();
    item.Rank = &ui.Label("Rank", row, {-410.0f, 0.0f}, {50.0f, 40.0f});
    item.CurrentUser = &ui.Picture("CurrentUser", row, {-440.0f, 0.0f}, {12.0f, 60.0f});
    item.Icon = &ui.Picture("Icon", row, {-340.0f, 0.0f}, {60.0f, 60.0f});
    item.Flag = &ui.Picture("Flag", row, {-280.0f, 0.0f}, {32.0f, 22.0f});
    item.UserName = &ui.Label("UserName", row, {-150.0f, 0.0f}, {200.0f, 40.0f});
    item.Score = &ui.Label("Score", row, {50.0f, 0.0f}, {150.0f, 40.0f});
    item.Prize = &ui.Label("Prize", row, {220.0f, 0.0f}, {150.0f, 40.0f});
    item.GameEnd = &ui.Label("GameEnd", row, {370.0f, 0.0f}, {80.0f, 40.0f});
    return item;
}

}  // namespace

GameStatisticWindow& BuildGameStatisticWindow(engine::Device& device, GameObject& parent) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    auto& window = ui.Window<GameStatisticWindow>("GameStatisticWindow", parent);
    GameObject& root = window.GetGameObject();
    ui.Label("Title", root, {0.0f, 470.0f}, {600.0f, 60.0f}, "Game history");
    window.HomeButton = &ui.Button("HomeButton", root, {-440.0f, 470.0f}, "Home", {140.0f, 64.0f});
    window._moneyStatus = &ui.Label("MoneyStatus", root, {420.0f, 470.0f}, {200.0f, 40.0f});

    engine::RectTransform& viewport = ui.Rect("Viewport", root, {0.0f, 0.0f}, {1040.0f, 840.0f});
    // With the pivot on the top edge, y = 420 is the viewport's upper border, and its height of
    // 840 takes it down to -420. The title row lies above that range and the pager below it.
    viewport.SetPivot({0.5f, 1.0f});
    viewport.SetAnchoredPosition({0.0f, 420.0f});
    window.RootItem = &Column(ui, "RootItem", viewport.GetGameObject(), kHistoryRow.x);
    // Captures only the device, by reference, so the device must outlive the window. The local
    // widget helper and batch are gone once this function returns and must not be captured.
    window.GameStatisticItem = [&device](GameObject& column) -> GameStatisticItem& {
        return MakeHistoryRow(device, column);
    };
    window._stepElements = kPageSize;
    // Lies within the viewport's area near its right edge, and is built after the column so that
    // it stays above the rows.
    window.DownArrow = &ui.Button("DownArrow", root, {480.0f, -300.0f}, "v", {64.0f, 64.0f});

    GameObject& pager = ui.Rect("Paginator", root, {0.0f, -470.0f}, {600.0f, 72.0f}).GetGameObject();
    auto& paginator = pager.AddComponent<Paginator>();
    paginator.toTheFirstPage = &ui.Button("FirstPage", pager, {-250.0f, 0.0f}, "|<", {80.0f, 64.0f});
    paginator.prevPage = &ui.Button("PrevPage", pager, {-150.0f, 0.0f}, "<", {80.0f, 64.0f});
    paginator.pageNumber = &ui.Label("PageNumber", pager, {0.0f, 0.0f}, {160.0f, 40.0f});
    paginator.nextPage = &ui.Button("NextPage", pager, {150.0f, 0.0f}, ">", {80.0f, 64.0f});
    paginator.toTheLastPage = &ui.Button("LastPage", pager, {250.0f, 0.0f}, ">|", {80.0f, 64.0f});
    window.paginator = &paginator;
    return window;
}

GameEndWindow& BuildGameEndWindow(engine::Device& device, GameObject& parent) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    auto& window = ui.Window<GameEndWindow>("GameEndWindow", parent);
    GameObject& root = window.GetGameObject();
    window.GameLogo = &ui.Picture("GameLogo", root, {-380.0f, 420.0f}, {120.0f, 120.0f});
    window.GameName = &ui.Label("GameName", root, {0.0f, 450.0f}, {500.0f, 60.0f});
    window.GameState = &ui.Label("GameState", root, {0.0f, 380.0f}, {500.0f, 60.0f});

    engine::RectTransform& table = ui.Rect("Table", root, {0.0f, 0.0f}, {940.0f, 640.0f});
    table.SetPivot({0.5f, 1.0f});
    // The table runs from y = 320 down to -320. Result rows of 72 with spacing 4 fill 8 * 72 + 7 *
    // 4 = 604 of its 640 units when there are eight.
    table.SetAnchoredPosition({0.0f, 320.0f});
    window.TableRoot = &Column(ui, "TableRoot", table.GetGameObject(), kResultRow.x);
    window.TableItem = [&device](GameObject& column) -> TableItem& { return MakeResultRow(device, column); };
    window.ExitButton = &ui.Button("ExitButton", root, {0.0f, -420.0f}, "Back");
    return window;
}

}  // namespace scenes
