/*
 * Drives the career map's stops and the window's energy countdown with stored values and a clock
 * the test holds still. A stop reads the stored stars when its object becomes active, shows the
 * face for its state and, if it is the open one, asks the window to select its group. Tests
 * therefore store stars first, build the stop inactive and activate it last. The countdown works
 * from a stored moment, and its text and pulsing icon are read after a call or after some frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/ravenshot/app/LevelManager.h"
#include "client/ravenshot/menu/AddEnergyMessageBox.h"
#include "client/ravenshot/menu/CareerWindow.h"
#include "client/ravenshot/menu/MenuClock.h"
#include "client/ravenshot/menu/MenuFixture.h"
#include "client/ravenshot/menu/widgets/CareerLevelButton.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/Transform.h"
#include "engine/image/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using menu_test::MenuFixture;
using State = CareerLevelButton::State;

// A fixed moment, in ticks, so that the countdown texts can be compared exactly. The LL suffix
// keeps the product in 64 bits.
constexpr std::int64_t kNowTicks = MenuClock::UnixEpochTicks + 1'800'000'000LL * MenuClock::TicksPerSecond;

TEST(CareerWindow, TasksFallIntoGroupsOfFifteen) {
    // The results fit (id - 1) / 15 held between 0 and 3. Task 30 gives 29 / 15 = 1 and task 31
    // gives 2, while 400 would give 26 and is held at 3.
    const std::pair<int, int> cases[] = {{0, 0},  {1, 0},  {15, 0}, {16, 1}, {30, 1},
                                         {31, 2}, {45, 2}, {46, 3}, {400, 3}};
    for (auto [id, group] : cases) EXPECT_EQ(CareerWindow::GroupOf(id), group) << id;
}

class CareerTest : public MenuFixture {
protected:
    void SetUp() override {
        now = kNowTicks;
        // The clock is replaced before Build, so whatever the menu reads while it is built already
        // comes from the test's time.
        MenuClock::SetNow([this] { return now; });
        Build();
        // The IDs sit on the borders of the groups: 15 and 16, 45 and 46.
        for (int id : {1, 2, 15, 16, 17, 45, 46}) {
            MultiplayerLevel task;
            task.ID = id;
            LevelManager::Of(device).CareerTasks.push_back(task);
        }
        engine::Device::AwakeBatch batch(device);
        engine::GameObject& object =
            engine::RectTransform::Create(device, "Career", &manager->GetGameObject()).GetGameObject();
        // Inactive before the component is added, so the window cannot be shown until its manager,
        // text and icon are wired.
        object.SetActive(false);
        window = &object.AddComponent<CareerWindow>();
        window->Manager = manager;
        window->CountdownText = &engine::RectTransform::Create(device, "Countdown", &object)
                                     .GetGameObject()
                                     .AddComponent<engine::ui::Text>();
        window->EnergyIcon = &engine::RectTransform::Create(device, "Icon", &object).GetGameObject();
        // The map is not a child of the window's inactive object, so a stop can be shown while the
        // window is hidden.
        map = &engine::RectTransform::Create(device, "Map").GetGameObject();
    }
    // The clock's function captures this fixture, so it must not outlive the test.
    void TearDown() override { MenuClock::SetNow(nullptr); }

    // A stop for the task, made inactive; Enable shows it as the map does.
    CareerLevelButton& Stop(std::int32_t id) {
        engine::Device::AwakeBatch batch(device);
        engine::GameObject& object =
            engine::RectTransform::Create(device, "Task" + std::to_string(id), map).GetGameObject();
        object.SetActive(false);
        auto& stop = object.AddComponent<CareerLevelButton>();
        stop.Window = window;
        stop.TaskID = id;
        stop.PathToThisTask =
            &engine::RectTransform::Create(device, "Path", &object).GetGameObject().AddComponent<engine::ui::Image>();
        stop.StarImage =
            &engine::RectTransform::Create(device, "Stars", &object).GetGameObject().AddComponent<engine::ui::Image>();
        for (auto& face : stop.StateContainers) face = device.CreateObject("Face", &object);
        // One picture for each count of stars from 1 to 3; a count of n uses entry n - 1.
        for (int i = 0; i < 3; ++i) stop.StarsSprites.push_back(engine::Sprite::FromTexture(nullptr));
        return stop;
    }
    void Stars(std::int32_t id, int stars) { device.Prefs().SetInt(CareerLevelButton::StarsKey(id), stars); }

    std::int64_t now = 0;
    CareerWindow* window = nullptr;
    engine::GameObject* map = nullptr;
};

TEST_F(CareerTest, StopsReadTheirStateFromTheStoredStarsAndAskForTheirGroup) {
    struct Case {
        std::int32_t id;
        std::vector<std::pair<std::int32_t, int>> stored;
        State state;
        int group;  // the window's selection after the stop shows; -1: not asked
    };
    // Task 1 is open with nothing stored, and 2 is locked because 1 has no stars. One star on 45
    // is enough to open 46. A task with stars of its own is finished, and only open stops ask for
    // their group.
    const Case cases[] = {
        {1, {}, State::Unlocked, 0},         {2, {}, State::Locked, -1},           {16, {{15, 2}}, State::Unlocked, 1},
        {46, {{45, 1}}, State::Unlocked, 3}, {17, {{17, 3}}, State::Finished, -1},
    };
    for (const Case& c : cases) {
        // The cases share one device, so stars left by an earlier case would open or finish later
        // stops.
        device.Prefs().DeleteAll();
        for (auto [id, stars] : c.stored) Stars(id, stars);
        // Elements count from 1 and groups from 0, so this selects group 2. Finding 2 afterwards
        // means the stop did not ask.
        window->SetViewCenteredAtElement(3);  // a group no case asks for
        CareerLevelButton& stop = Stop(c.id);
        stop.GetGameObject().SetActive(true);
        EXPECT_EQ(stop.LevelState(), c.state) << c.id;
        EXPECT_EQ(window->SelectedGroup(), c.group < 0 ? 2 : c.group) << c.id;
        for (int i = 0; i < 3; ++i) {
            // The value of the state is the index of its face, so exactly one of the three may be
            // active.
            EXPECT_EQ(stop.StateContainers[i]->ActiveSelf(), i == static_cast<int>(c.state)) << c.id << " face " << i;
        }
    }
}

TEST_F(CareerTest, APathGrowsOncePerChangeAndStarCountsOutsideTheMapAreClamped) {
    Stars(1, 3);
    CareerLevelButton& first = Stop(1);
    first.GetGameObject().SetActive(true);
    engine::Transform& path = first.PathToThisTask->GetGameObject().GetTransform();
    EXPECT_TRUE(engine::tween::IsTweening(&path)) << "just finished: the path grows";
    EXPECT_EQ(first.StarImage->GetSprite(), first.StarsSprites[2]);
    first.GetGameObject().SetActive(false);
    Frames(30);
    // Set by hand between the two showings, so the length checked below is not merely left over
    // from the first growth.
    path.SetLocalScale({1.0f, 1.0f, 1.0f});
    first.GetGameObject().SetActive(true);
    EXPECT_FALSE(engine::tween::IsTweening(&path)) << "seen before: at full length at once";
    EXPECT_FLOAT_EQ(path.LocalScale().y, CareerLevelButton::PathFullLength);

    // A damaged store with more stars than the map has pictures for, or fewer than none.
    for (int stored : {9, -4}) {
        Stars(2, stored);
        CareerLevelButton& stop = Stop(2);
        stop.GetGameObject().SetActive(true);
        EXPECT_EQ(stop.LevelState(), State::Finished) << stored;
        // Any stored count other than zero means finished, and the count is then held between 1
        // and 3: 9 becomes 3 and -4 becomes 1.
        EXPECT_EQ(stop.Stars(), stored > 0 ? 3 : 1) << stored;
    }
}

TEST_F(CareerTest, ARegistryNumberedFromZeroOpensItsFirstTask) {
    // A default level has ID 0. Put at the front, it becomes the open first task, and task 1 loses
    // that place and waits for stars on task 0.
    LevelManager::Of(device).CareerTasks.insert(LevelManager::Of(device).CareerTasks.begin(), MultiplayerLevel{});
    CareerLevelButton& zero = Stop(0);
    zero.GetGameObject().SetActive(true);
    EXPECT_EQ(zero.LevelState(), State::Unlocked);
    EXPECT_EQ(window->SelectedGroup(), 0);
    CareerLevelButton& one = Stop(1);
    one.GetGameObject().SetActive(true);
    EXPECT_EQ(one.LevelState(), State::Locked) << "task 1 now follows task 0";
}

TEST_F(CareerTest, AHardTaskShowsItsMarksWhateverItsState) {
    // The mark comes with the task's asset.
    const std::string round =
        R"("targets": [1], "distances": [10], "targetPositions": [[0, 0]], "targetRotations": [[0, 0, 0]],)"
        R"( "targetScales": [[1, 1, 1]], "shots": 3)";
    // Only task 2 carries isHard; the other two leave it out and must load as not hard.
    device.Resources().Mount("career", {{"RavenshotLevels/levels.json", R"({"career": [{"id": 1, )" + round +
                                                                            R"(}, {"id": 2, "isHard": true, )" + round +
                                                                            R"(}, {"id": 15, )" + round + "}]}"}});
    ASSERT_TRUE(LevelManager::Of(device).LoadFrom(device.Resources()));
    // Three tasks, not ten: loading replaces the seven that SetUp added.
    ASSERT_EQ(LevelManager::Of(device).CareerTasks.size(), 3u);
    Stars(1, 3);
    struct Case {
        std::int32_t id;
        bool hard;
    };
    const Case cases[] = {{1, false}, {2, true}, {15, false}};  // finished, open, locked
    for (const Case& c : cases) {
        CareerLevelButton& stop = Stop(c.id);
        engine::GameObject* mark = device.CreateObject("Hard", &stop.GetGameObject());
        stop.HardObjs = {mark};
        stop.GetGameObject().SetActive(true);
        EXPECT_EQ(mark->ActiveSelf(), c.hard) << c.id;
    }
}

TEST_F(CareerTest, AStopForAnUnknownTaskIsLoggedAndHidden) {
    CareerLevelButton& stop = Stop(99);
    stop.GetGameObject().SetActive(true);
    // The stop switches its own object off while it is being activated.
    EXPECT_FALSE(stop.GetGameObject().ActiveSelf());
    EXPECT_TRUE(device.Log().Contains("Singleplayer level ID 99 not found."));
}

TEST_F(CareerTest, EnergyIsReadyOnAFreshInstallAndATapStartsTheWait) {
    manager->ShowWindowObject(*window, MenuManager::WindowShowMode::HidePrevious, {});
    Settle();
    EXPECT_EQ(window->CountdownText->GetText(), "ready");
    EXPECT_FALSE(window->IconPulsing());
    // The pulse comes with a tick of the countdown, not with the showing, so it is off right after
    // Settle and on some frames later.
    Frames(21);
    EXPECT_TRUE(window->IconPulsing());

    window->GetEnergyIfAvailable();
    EXPECT_EQ(MenuClock::StoredTicks(CareerWindow::NextEnergyTickKey), now + 5LL * 3600 * MenuClock::TicksPerSecond);
    EXPECT_EQ(window->CountdownText->GetText(), "5h 00m");
    // A second tap before the tick changes nothing.
    now += 1;
    // The stored moment has to stay five hours after the first tap, which is why the check counts
    // from kNowTicks and not from the moved clock.
    window->GetEnergyIfAvailable();
    EXPECT_EQ(MenuClock::StoredTicks(CareerWindow::NextEnergyTickKey),
              kNowTicks + 5LL * 3600 * MenuClock::TicksPerSecond);
    window->IncreaseEnergy();
    // One tick has passed, so slightly less than five hours remain, and the text rounds down to
    // whole minutes.
    EXPECT_EQ(window->CountdownText->GetText(), "4h 59m");
    Frames(21);
    EXPECT_FALSE(window->IconPulsing());
}

TEST_F(CareerTest, BoughtEnergyRestartsTheCountdownOfTheWindowThatServesTheBox) {
    manager->ShowWindowObject(*window, MenuManager::WindowShowMode::HidePrevious, {});
    Settle();
    ASSERT_EQ(window->CountdownText->GetText(), "ready");
    engine::Device::AwakeBatch batch(device);
    auto& box = device.CreateObject("EnergyBox")->AddComponent<AddEnergyMessageBox>();
    // The window gives the box its callback. The box only calls it, and the window then reads the
    // stored moment again.
    window->ServeEnergyBox(box);
    ASSERT_TRUE(box.IncreaseEnergy);
    MenuClock::StoreTicks(CareerWindow::NextEnergyTickKey, now + 2LL * 3600 * MenuClock::TicksPerSecond);
    box.IncreaseEnergy();
    EXPECT_EQ(window->CountdownText->GetText(), "2h 00m") << "the countdown starts again from the stored moment";
    Frames(21);
    // The test's clock has not moved, so this minute is lost through the countdown's own ticking.
    EXPECT_EQ(window->CountdownText->GetText(), "1h 59m");
}

TEST_F(CareerTest, ACareerTaskArgumentSelectsItsGroup) {
    MultiplayerLevel task;
    task.ID = 31;
    // Task 31 is not in the registry; the window takes the group from the argument's ID alone, 30
    // / 15 = 2.
    manager->ShowWindowObject(*window, MenuManager::WindowShowMode::HidePrevious, task);
    Settle();
    EXPECT_EQ(window->SelectedGroup(), 2);
    window->SetViewCenteredAtElement(1);
    EXPECT_EQ(window->SelectedGroup(), 0);
}

}  // namespace
