/*
 * Builds a panel that slides in from its parent's right edge and connects two components on its
 * root: ShiftingPlayNow, which gets the closed and open positions and the arrows, and
 * PlayNowController, which gets the tab, the count, the list and a row factory. No rows are made
 * during the build; the controller receives a callable that makes one row under a given parent.
 */
#include "scenes/PlayNowPanelBuilder.h"

#include "client/ui/framework/ShiftingPlayNow.h"
#include "client/ui/lobby/PlayNowController.h"
#include "client/ui/lobby/SearchedGameItem.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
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

constexpr Vec2 kPanelSize{600.0f, 900.0f};
// Rows leave 20 units free on either side of the 600 wide panel.
constexpr Vec2 kRowSize{560.0f, 100.0f};

GameObject& MakeRow(Widgets ui, GameObject& parent) {
    GameObject& object = ui.Rect("SearchedGameItem", parent, {0.0f, 0.0f}, kRowSize).GetGameObject();
    object.AddComponent<engine::ui::Image>();
    auto& row = object.AddComponent<SearchedGameItem>();
    ui.Label("RoomSizeLabel", object, {-220.0f, 0.0f}, {100.0f, 50.0f}, "Players");
    row._roomSize = &ui.Label("RoomSize", object, {-130.0f, 0.0f}, {60.0f, 50.0f});
    ui.Label("BuyInLabel", object, {-30.0f, 0.0f}, {100.0f, 50.0f}, "Buy-in");
    row._buyIn = &ui.Label("BuyIn", object, {70.0f, 0.0f}, {100.0f, 50.0f});
    row._playNowButton = &ui.Button("PlayNowButton", object, {200.0f, 0.0f}, "Play now", {140.0f, 72.0f});
    return object;
}

}  // namespace

PlayNowController& BuildPlayNowPanel(engine::Device& device, GameObject& parent) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    const engine::RectTransform& parentRect = *engine::RectTransform::Of(parent);
    // The parent needs its final width before this call, since both slide positions are derived
    // from it here.
    const float rightEdge = 0.5f * parentRect.GetRect().width;

    // Closed it waits beyond the right edge with only its tab showing; open it lies inside.
    engine::RectTransform& panel = ui.Rect("PlayNowPanel", parent, {0.0f, 0.0f}, kPanelSize);
    GameObject& root = panel.GetGameObject();
    root.AddComponent<engine::ui::Image>();
    auto& shifting = root.AddComponent<ShiftingPlayNow>();
    // With a parent 1920 wide the edge is at 960, so the panel's centre is at 1260 when closed and
    // 660 when open. The tab hangs off the panel's left side, so when closed it covers 860 to 960,
    // still inside the parent.
    shifting.StartPosition = {rightEdge + 0.5f * kPanelSize.x, 0.0f, 0.0f};
    shifting.EndPosition = {rightEdge - 0.5f * kPanelSize.x, 0.0f, 0.0f};
    shifting.SetToStart();

    auto& controller = root.AddComponent<PlayNowController>();
    engine::ui::Button& tab =
        ui.Button("ShowOrHideButton", root, {-0.5f * kPanelSize.x - 50.0f, 0.0f}, {}, {100.0f, 160.0f});
    shifting.ArrowUP = &ui.Label("ArrowUp", tab.GetGameObject(), {0.0f, 0.0f}, {60.0f, 60.0f}, "<").GetGameObject();
    shifting.ArrowDown = &ui.Label("ArrowDown", tab.GetGameObject(), {0.0f, 0.0f}, {60.0f, 60.0f}, ">").GetGameObject();
    // Matches the closed start: both arrows share one spot, and only the "<" one is left on.
    shifting.ArrowDown->SetActive(false);
    controller._showOrHideButton = &tab;
    ui.Label("Title", root, {-60.0f, 400.0f}, {400.0f, 60.0f}, "Play now");
    controller._gamesCount = &ui.Label("GamesCount", root, {220.0f, 400.0f}, {80.0f, 60.0f}, "0");

    // The list runs from 350 down to -430. Seven rows with their gaps take 7 * 100 + 6 * 10 = 760
    // of its 780 units; an eighth would run over.
    GameObject& list = ui.Rect("GameList", root, {0.0f, -40.0f}, {kRowSize.x, 780.0f}).GetGameObject();
    auto& column = list.AddComponent<engine::ui::VerticalLayoutGroup>();
    column.SetSpacing(10.0f);
    column.SetChildAlignment(engine::ui::TextAnchor::UpperCenter);
    controller._gameItemParent = &list;
    // Widgets is captured by value because the local one is gone when rows are made later; the
    // device is held by reference and must outlive the controller's use of this. The builder's
    // batch has ended by then too, so each row gets its own to have its fields set before it
    // wakes.
    controller._gameItemTemplate = [ui, &device](GameObject& rowParent) -> GameObject& {
        engine::Device::AwakeBatch late(device);
        return MakeRow(ui, rowParent);
    };
    return controller;
}

}  // namespace scenes
