/*
 * Builds the rating window with its tabs, reward row, scrolling list and pinned line, and puts a
 * button that leads to it on the modes window. The list starts empty: the window is given a
 * factory, LineTemplate, that makes one more line in a container on each call. The pinned line
 * comes from the same helper but hangs on the window itself, outside the scrolling part.
 */
#include "scenes/RavenshotRatingWindowBuilder.h"

#include <string>

#include "client/ravenshot/menu/RatingWindow.h"
#include "client/ravenshot/menu/widgets/RateLine.h"
#include "client/ravenshot/menu/widgets/WindowOpener.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/image/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "scenes/Widgets.h"

namespace scenes {

namespace {

// Shared by the placement in MakeRateLine and by the window's LineHeight, so both work with the
// same row step.
constexpr float kLineHeight = 90.0f;

RateLine& MakeRateLine(engine::Device& device, engine::GameObject& container, int index) {
    Widgets ui(device);
    engine::GameObject& object = ui.Rect("Line" + std::to_string(index + 1), container,
                                         {0.0f, -kLineHeight * (0.5f + index)}, {1400.0f, kLineHeight})
                                     .GetGameObject();
    auto& line = object.AddComponent<RateLine>();
    line.Background = &ui.Picture("Background", object, {0.0f, 0.0f}, {1400.0f, kLineHeight});
    line.Backgrounds = {SolidSprite("line", {40, 40, 60, 255}), SolidSprite("own-line", {90, 70, 20, 255})};
    // The medal and the place number are given the same spot at the left end of the row, so they
    // take up one column between them.
    line.PositionIcon = &ui.Picture("Medal", object, {-620.0f, 0.0f}, {70.0f, 70.0f});
    line.Medals = {SolidSprite("gold", {255, 200, 0, 255}), SolidSprite("silver", {200, 200, 210, 255}),
                   SolidSprite("bronze", {190, 110, 50, 255})};
    line.PositionText = &ui.Label("Position", object, {-620.0f, 0.0f}, {100.0f, 70.0f});
    line.Flag = &ui.Picture("Flag", object, {-480.0f, 0.0f}, {80.0f, 56.0f});
    line.NameText = &ui.Label("Name", object, {-100.0f, 0.0f}, {600.0f, 70.0f});
    line.ScoreIcon = &ui.Picture("ScoreIcon", object, {400.0f, 0.0f}, {56.0f, 56.0f});
    line.ScoreIcons = {SolidSprite("points", {80, 160, 255, 255}), SolidSprite("experience", {120, 220, 90, 255})};
    line.ScoreText = &ui.Label("Score", object, {560.0f, 0.0f}, {220.0f, 70.0f});
    line.Group = &object.AddComponent<engine::ui::CanvasGroup>();
    return line;
}

}  // namespace

RatingWindow& BuildRatingWindow(engine::Device& device, engine::GameObject& manager, engine::GameObject& modesWindow) {
    engine::Device::AwakeBatch batch(device);
    Widgets ui(device);
    auto& window = ui.Window<RatingWindow>("RatingWindow", manager, WindowShow::Instant);
    engine::GameObject& object = window.GetGameObject();
    window.AnalyticsName = "Rating";
    window.HasBackButton = true;
    window.HasPlayerInfo = true;
    window.Transition = BaseWindow::TransitionKind::BlackFlash;
    ui.Shade("Shade", object, {0.05f, 0.05f, 0.1f, 0.9f});

    const char* tabs[] = {"Tournament", "Country", "Global", "Friends"};
    window.TabSprites = {SolidSprite("tab-on", {230, 160, 30, 255}), SolidSprite("tab-off", {60, 60, 70, 255})};
    // The tabs array needs an entry for each rating type, since the loop runs to RatingTypeCount.
    // Centres fall at -540, -180, 180 and 540, which leaves 40 between buttons 320 wide.
    for (int i = 0; i < RatingWindow::RatingTypeCount; ++i) {
        auto& tab =
            ui.Button(std::string(tabs[i]) + "Tab", object, {-540.0f + 360.0f * i, 380.0f}, tabs[i], {320.0f, 72.0f});
        window.TabButtons[i] = &tab;
        window.TabImages[i] = tab.GetGameObject().GetComponent<engine::ui::Image>();
        // The caption is looked up by the child name "Label". If a button has no such child, its
        // TabTexts entry is simply left as it was.
        if (engine::GameObject* label = tab.GetGameObject().FindChild("Label")) {
            window.TabTexts[i] = label->GetComponent<engine::ui::Text>();
        }
    }
    window.DescriptionText = &ui.Label("Description", object, {0.0f, 300.0f}, {1200.0f, 60.0f});
    engine::GameObject& reset = ui.Rect("Reset", object, {0.0f, 240.0f}, {600.0f, 50.0f}).GetGameObject();
    window.ResetText = &ui.Label("Time", reset, {0.0f, 0.0f}, {600.0f, 50.0f});
    engine::GameObject& rewards = ui.Rect("Rewards", object, {0.0f, 180.0f}, {1400.0f, 50.0f}).GetGameObject();
    window.RewardBlock = &rewards;
    // Four columns centred at -525, -175, 175 and 525. With labels 300 wide the outer edges reach
    // 675 on either side, inside the block's half width of 700.
    for (int i = 0; i < 4; ++i) {
        window.RewardTexts[i] =
            &ui.Label("Reward" + std::to_string(i + 1), rewards, {-525.0f + 350.0f * i, 0.0f}, {300.0f, 50.0f});
    }
    engine::RectTransform& viewport = ui.Rect("List", object, {0.0f, -160.0f}, {1400.0f, 600.0f});
    engine::RectTransform& lines = ui.Rect("Lines", viewport.GetGameObject(), {0.0f, 0.0f}, {1400.0f, 600.0f});
    window.LinesContainer = &lines;
    auto& scroll = viewport.GetGameObject().AddComponent<engine::ui::ScrollRect>();
    scroll.SetContent(&lines);
    scroll.SetHorizontal(false);
    window.LineHeight = kLineHeight;
    // Captures the device and not the local ui, which is gone once this function returns; the
    // device must outlive the window. The child count before the new line is added serves as its
    // index, so a container with three lines gets "Line4" at -315. This holds as long as the
    // container has nothing but lines, added one after another.
    window.LineTemplate = [&device](engine::GameObject& container) -> RateLine& {
        return MakeRateLine(device, container, static_cast<int>(container.ChildCount()));
    };
    engine::GameObject& loading =
        ui.Label("Loading", object, {0.0f, 0.0f}, {600.0f, 60.0f}, "Loading...").GetGameObject();
    loading.SetActive(false);
    window.LoadingIndicator = &loading;
    // Index 0 is just a starting value here: it yields the name "Line1" and the height -45, and
    // both are replaced below.
    RateLine& pinned = MakeRateLine(device, object, 0);
    pinned.GetGameObject().SetName("PinnedLine");
    // The list is centred at -160 and is 600 high, so it ends at -460. Half a row further down
    // gives -505, which places the pinned line directly under the list. This number has to move
    // with the list's size or kLineHeight.
    engine::RectTransform::Of(pinned.GetGameObject())->SetAnchoredPosition({0.0f, -505.0f});
    window.PinnedLine = &pinned;

    auto& open = ui.Button("RatingButton", modesWindow, {-400.0f, -520.0f}, "RATING", {300.0f, 72.0f});
    auto& opener = open.GetGameObject().AddComponent<WindowOpener>();
    opener.Button = &open;
    opener.Window = &window;
    return window;
}

}  // namespace scenes
