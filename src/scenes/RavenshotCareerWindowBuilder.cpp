/*
 * Builds the career map from the level registry: tasks are sorted into pages, each page is a grid
 * of stops, and the pages sit in a sideways carousel. Each stop holds its task ID, a pointer back
 * to the window and one object for each of its three states. The registry has to be filled before
 * anything is counted, as the number of pages follows from the task IDs. The build also adds a
 * button to the modes window that opens the map.
 */
#include "scenes/RavenshotCareerWindowBuilder.h"

#include <algorithm>
#include <string>
#include <vector>

#include "client/ravenshot/app/LevelManager.h"
#include "client/ravenshot/menu/CareerWindow.h"
#include "client/ravenshot/menu/widgets/CareerLevelButton.h"
#include "client/ravenshot/menu/widgets/SnapScrollRect.h"
#include "client/ravenshot/menu/widgets/WindowOpener.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

// The slot is the stop's place within its group, not its task ID. Stops run five to a row, 150
// apart: slot 7 is column 2 of row 1, which gives x = -300 + 300 = 0 and y = 150 - 150 = 0.
// Fifteen stops fill three rows exactly.
void BuildStop(Widgets& ui, engine::GameObject& group, CareerWindow& window, std::int32_t taskId, int slot) {
    const engine::Vec2 at{-300.0f + 150.0f * static_cast<float>(slot % 5),
                          150.0f - 150.0f * static_cast<float>(slot / 5)};
    engine::GameObject& object = ui.Rect("Task" + std::to_string(taskId), group, at, {120.0f, 120.0f}).GetGameObject();
    auto& stop = object.AddComponent<CareerLevelButton>();
    stop.Window = &window;
    stop.TaskID = taskId;
    // Half the 150 step to the left, so the mark falls midway between this stop and the one before
    // it in the row.
    stop.PathToThisTask = &ui.Picture("Path", object, {-75.0f, 0.0f}, {30.0f, 12.0f});
    stop.Aura = &ui.Picture("Aura", object, {0.0f, 0.0f}, {130.0f, 130.0f}).GetGameObject();
    // The order is the index into StateContainers, and the labels below rely on it: 0 is locked, 1
    // unlocked, 2 finished.
    const char* faces[] = {"Locked", "Unlocked", "Finished"};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject& face = ui.Rect(faces[i], object, {0.0f, 0.0f}, {120.0f, 120.0f}).GetGameObject();
        stop.StateContainers[static_cast<std::size_t>(i)] = &face;
    }
    ui.Label("Lock", *stop.StateContainers[0], {0.0f, 0.0f}, {120.0f, 60.0f}, "LOCKED");
    stop.UnlockedLevelNumberText = &ui.Label("Number", *stop.StateContainers[1], {0.0f, 0.0f}, {120.0f, 60.0f});
    stop.FinishedLevelNumberText = &ui.Label("Number", *stop.StateContainers[2], {0.0f, 10.0f}, {120.0f, 60.0f});
    stop.StarImage = &ui.Picture("Stars", *stop.StateContainers[2], {0.0f, -40.0f}, {100.0f, 30.0f});
    stop.StarsSprites = {SolidSprite("one-star", {255, 220, 0, 255}), SolidSprite("two-stars", {255, 200, 0, 255}),
                         SolidSprite("three-stars", {255, 180, 0, 255})};
    stop.HardObjs = {&ui.Label("Hard", object, {0.0f, -75.0f}, {120.0f, 30.0f}, "HARD").GetGameObject()};
}

}  // namespace

CareerWindow& BuildCareerWindow(engine::Device& device, engine::GameObject& manager, engine::GameObject& modesWindow) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    LevelManager& levels = LevelManager::Of(device);
    // Loads only when the registry is empty, so one that is already filled is left as it is. This
    // must come before the page count below.
    if (levels.CareerTasks.empty()) levels.LoadFrom(device.Resources());

    auto& window = ui.Window<CareerWindow>("CareerWindow", manager, WindowShow::Instant);
    engine::GameObject& object = window.GetGameObject();
    window.AnalyticsName = "Career";
    window.HasBackButton = true;
    window.HasPlayerInfo = true;
    window.Transition = BaseWindow::TransitionKind::FallFromTop;
    ui.Shade("Shade", object, {0.05f, 0.08f, 0.05f, 0.9f});

    engine::GameObject& energy = ui.Rect("Energy", object, {500.0f, 380.0f}, {500.0f, 80.0f}).GetGameObject();
    window.EnergyIcon = &ui.Picture("Icon", energy, {-200.0f, 0.0f}, {60.0f, 60.0f}).GetGameObject();
    window.EnergyText = &ui.Label("Energy", energy, {-100.0f, 0.0f}, {100.0f, 60.0f});
    window.CountdownText = &ui.Label("Countdown", energy, {50.0f, 0.0f}, {200.0f, 60.0f});
    window.EnergyButton = &ui.Button("EnergyButton", energy, {200.0f, 0.0f}, "+", {72.0f, 72.0f});

    engine::RectTransform& view = ui.Rect("Map", object, {0.0f, -40.0f}, {1000.0f, 600.0f});
    engine::RectTransform& content = ui.Rect("Groups", view.GetGameObject(), {0.0f, 0.0f}, {1000.0f, 600.0f});
    // One group per 15 tasks, each a page of the carousel, as many as the registry's tasks need.
    int groups = 1;
    for (const auto& task : levels.CareerTasks) groups = std::max(groups, CareerWindow::GroupOf(task.ID) + 1);
    std::vector<engine::GameObject*> pages;
    for (int g = 0; g < groups; ++g) {
        engine::GameObject& page =
            ui.Rect("Group" + std::to_string(g + 1), content.GetGameObject(), {0.0f, 0.0f}, {1000.0f, 600.0f})
                .GetGameObject();
        ui.Label("Title", page, {0.0f, 260.0f}, {600.0f, 60.0f}, "CAREER " + std::to_string(g + 1));
        pages.push_back(&page);
    }
    // One counter per group, so the registry may list groups in mixed order: each task takes the
    // next free slot of its own page, in registry order.
    std::vector<int> slots(static_cast<std::size_t>(groups), 0);
    for (const auto& task : levels.CareerTasks) {
        const int g = CareerWindow::GroupOf(task.ID);
        // The index is always within the pages, since their number was taken from the highest
        // group in this same list.
        BuildStop(ui, *pages[static_cast<std::size_t>(g)], window, task.ID, slots[static_cast<std::size_t>(g)]++);
    }
    auto& carousel = view.GetGameObject().AddComponent<SnapScrollRect>();
    carousel.SetContent(&content);
    carousel.SetVertical(false);
    // Has to equal the width of the pages made above, which is also the width of the view, so one
    // step moves one whole page.
    carousel.ElementWidth = 1000.0f;
    window.Carousel = &carousel;

    // This button belongs to the modes window; the opener on it links it to the map.
    auto& open = ui.Button("CareerButton", modesWindow, {0.0f, -520.0f}, "CAREER", {300.0f, 72.0f});
    auto& opener = open.GetGameObject().AddComponent<WindowOpener>();
    opener.Button = &open;
    opener.Window = &window;
    return window;
}

}  // namespace scenes
