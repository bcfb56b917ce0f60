/*
 * Pins down how MenuManager orders and times window changes, what the back action does in each
 * state, and how its number texts count. Window tests post requests with the static ShowWindow,
 * step frames, and compare the stack and the show counts of the fixture's windows. The counting
 * helpers are checked first as plain functions, then running on a text. The quit handler and the
 * network subscriptions are static and capture locals, so a test that sets one removes it before
 * it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/core/ClientConfig.h"
#include "engine/Settings.h"
#include "client/ravenshot/menu/MenuManager.h"
#include "client/ravenshot/service/NetworkingObserver.h"
#include "engine/ui/Text.h"
#include "client/ravenshot/menu/MenuFixture.h"

namespace {

using menu_test::MenuFixture;
using Type = BaseWindow::WindowType;
using Mode = MenuManager::WindowShowMode;

class MenuManagerTest : public MenuFixture {
protected:
    void SetUp() override {
        Build();
        Frames(1);
    }
};

TEST_F(MenuManagerTest, TheFirstWindowShowsAfterATenthAndARequestDuringTheChangeWaitsItsTurn) {
    // The arguments 7 and 8 differ so that each window can be shown to have received its own and
    // not the other's.
    MenuManager::ShowWindow(Type::Levels, Mode::HidePrevious, 7);
    ASSERT_TRUE(manager->IsTransiting());
    MenuManager::ShowWindow(Type::Lobby, Mode::OnTopOfPrevious, 8);  // while the first one changes
    // One frame is 0.05 s, half of the delay before a window shows; the next frame completes it.
    Frames(1);
    EXPECT_EQ(Window(Type::Levels).shows, 0) << "0.05 s";
    Frames(1);
    EXPECT_EQ(Window(Type::Levels).shows, 1) << "0.1 s";
    EXPECT_EQ(std::any_cast<int>(Window(Type::Levels).lastArgs), 7);
    // The queued request then runs: the levels hide (0.25 s), the lobby shows 0.1 s later.
    Settle();
    EXPECT_EQ(Window(Type::Lobby).shows, 1);
    EXPECT_EQ(std::any_cast<int>(Window(Type::Lobby).lastArgs), 8);
    // The levels stay on the stack beneath the lobby although they are no longer shown, which is
    // what lets a back press return to them.
    EXPECT_EQ(Stack(), (std::vector<BaseWindow*>{&Window(Type::Levels), &Window(Type::Lobby)}));
    EXPECT_FALSE(Window(Type::Levels).IsShown());
    EXPECT_EQ(MenuManager::CurrentWindow(), Type::Lobby);
}

TEST_F(MenuManagerTest, TheSameWindowAskedAgainIsShownAgainWithTheNewArgumentsAndTheStackDoesNotGrow) {
    MenuManager::ShowWindow(Type::Levels, Mode::HidePrevious, 1);
    Settle();
    // The window is already on top, so the request shows it again with argument 2 and adds no
    // second entry, even though the mode asks for a place on top.
    MenuManager::ShowWindow(Type::Levels, Mode::OnTopOfPrevious, 2);
    Settle();
    EXPECT_EQ(Window(Type::Levels).shows, 2);
    EXPECT_EQ(std::any_cast<int>(Window(Type::Levels).lastArgs), 2);
    EXPECT_EQ(Stack(), (std::vector<BaseWindow*>{&Window(Type::Levels)}));
    EXPECT_TRUE(Window(Type::Levels).IsShown());
}

TEST_F(MenuManagerTest, ReplacePreviousTakesTheOldTopOffTheStack) {
    MenuManager::ShowWindow(Type::Levels, Mode::HidePrevious, {});
    // Asked while the levels are still opening, so it waits its turn and then takes their place on
    // the stack.
    MenuManager::ShowWindow(Type::Lobby, Mode::ReplacePrevious, {});
    Settle();
    Settle();
    EXPECT_EQ(Stack(), (std::vector<BaseWindow*>{&Window(Type::Lobby)}));
}

TEST_F(MenuManagerTest, TheBackActionClosesABoxFirstThenTheTopWindowThenReturnsToTheModesAndQuitsThere) {
    int quits = 0;
    // The handler refers to the local quits, so it has to be cleared at the end of the test; a
    // later call would otherwise write to a dead variable.
    MenuManager::SetQuitHandler([&] { ++quits; });
    MenuManager::ShowWindow(Type::Levels, Mode::HidePrevious, {});
    MenuManager::ShowWindow(Type::Lobby, Mode::HidePrevious, {});
    Settle();
    Settle();

    MessageBoxManager::Show(BaseMessageBox::MessageBoxType::RewardCenter, {});
    // One press does one thing: with a box open, the windows beneath are left alone.
    manager->OnBackPressed();
    EXPECT_FALSE(plain->IsShown()) << "the box closes";
    EXPECT_EQ(Stack().size(), 2u) << "and nothing else";

    Window(Type::Lobby).Closeable = false;
    manager->OnBackPressed();
    Frames(10);
    EXPECT_EQ(Stack().size(), 2u) << "a top window that is not closeable stays";

    Window(Type::Lobby).Closeable = true;
    manager->OnBackPressed();
    Frames(6);  // its close takes 0.25 s, then the window below shows again
    EXPECT_EQ(Stack(), (std::vector<BaseWindow*>{&Window(Type::Levels)}));
    EXPECT_TRUE(Window(Type::Levels).IsShown());
    // Shown once when it was opened and once more when the lobby above it closed.
    EXPECT_EQ(Window(Type::Levels).shows, 2);

    Window(Type::Levels).Closeable = false;
    manager->OnBackPressed();
    Frames(10);
    EXPECT_EQ(Stack(), (std::vector<BaseWindow*>{&Window(Type::Levels)})) << "alone and not closeable, it stays";

    Window(Type::Levels).Closeable = true;
    // Closing the only window would leave an empty menu, so it is swapped for the modes window.
    manager->OnBackPressed();  // one window, not the modes: the modes replace it
    Settle();
    EXPECT_EQ(Stack(), (std::vector<BaseWindow*>{modes}));
    EXPECT_EQ(quits, 0);
    // With the modes alone on the stack there is nothing left to go back to, so this press reaches
    // the quit handler.
    manager->OnBackPressed();
    EXPECT_EQ(quits, 1);
    MenuManager::SetQuitHandler(nullptr);
}

TEST_F(MenuManagerTest, BackDuringAChangeDoesNothing) {
    int quits = 0;
    MenuManager::SetQuitHandler([&] { ++quits; });
    MenuManager::ShowWindow(Type::Modes, Mode::HidePrevious, {});
    // No frame has passed since the request, so the change is still running. If the press were
    // kept for later, it would find the modes on top and quit.
    manager->OnBackPressed();
    Settle();
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(Stack(), (std::vector<BaseWindow*>{modes}));
    MenuManager::SetQuitHandler(nullptr);
}

TEST_F(MenuManagerTest, ADisconnectLeavesTheModesWindowAloneOnTop) {
    MenuManager::ShowWindow(Type::Levels, Mode::HidePrevious, {});
    MenuManager::ShowWindow(Type::Lobby, Mode::HidePrevious, {});
    Settle();
    Settle();
    NetworkingObserver::Dispatch(NetworkingEvent::Disconnect, RequestType::None, {});
    // A disconnect can start several changes in a row. A Settle with nothing to do steps no frame,
    // so the extra rounds cost nothing.
    for (int i = 0; i < 4; ++i) Settle();
    Frames(10);
    ASSERT_FALSE(Stack().empty());
    EXPECT_EQ(Stack().back(), modes);
    EXPECT_TRUE(modes->IsShown());
    const std::vector<BaseWindow*> stack = Stack();
    // No window may be on the stack twice, which also covers a modes window added above one
    // already there.
    for (BaseWindow* w : stack) EXPECT_EQ(std::count(stack.begin(), stack.end(), w), 1);
}

TEST_F(MenuManagerTest, TheTopPanelFollowsTheWindowsAnchorsAndBackButton) {
    struct Case {
        engine::Vec2 anchors;
        float lower;
        float upper;
    };
    // Anchors of (0, 0) stand for the default strip from 0.875 to 1; other values are used as they
    // are, x as the lower edge and y as the upper.
    const Case cases[] = {{{0.0f, 0.0f}, 0.875f, 1.0f}, {{0.8f, 0.95f}, 0.8f, 0.95f}};
    for (const Case& c : cases) {
        Window(Type::Levels).TopPanelAnchorY = c.anchors;
        Window(Type::Levels).HasBackButton = true;
        // In the second round the levels are already on top, so the panel has to follow the new
        // anchors on a repeated show as well.
        MenuManager::ShowWindow(Type::Levels, Mode::HidePrevious, {});
        Settle();
        EXPECT_FLOAT_EQ(panel->AnchorMin().y, c.lower);
        EXPECT_FLOAT_EQ(panel->AnchorMax().y, c.upper);
        EXPECT_TRUE(back->ActiveSelf());
    }
}

// A step is the remaining distance divided by 9 and rounded down, but at least 1. From 0 to 100:
// 100 / 9 gives 11, then 89 / 9 gives 9 and makes 20, then 80 / 9 gives 8 and makes 28. Counting
// down works the same way, and a value already at its target stays.
TEST(MenuCountingText, StepsAreANinthOfWhatIsLeftUntilFewerThanNineRemain) {
    struct Case {
        int from;
        int to;
        std::vector<int> first;
    };
    const Case cases[] = {
        {0, 100, {11, 20, 28, 36, 43, 49}},
        {1000, 1009, {1001, 1002, 1003}},
        {100, 0, {89, 80, 72}},
        {5, 5, {5}},
    };
    for (const Case& c : cases) {
        int value = c.from;
        std::vector<int> seen;
        // The assignment inside the call feeds each result into the next step.
        for (std::size_t i = 0; i < c.first.size(); ++i) seen.push_back(value = MenuManager::CountStep(value, c.to));
        EXPECT_EQ(seen, c.first) << c.from << " to " << c.to;
    }
    // Digits are grouped in threes with spaces. The second argument decides whether zero is
    // written as "0" or as an empty text.
    EXPECT_EQ(MenuManager::GroupDigits(1234567, true), "1 234 567");
    EXPECT_EQ(MenuManager::GroupDigits(0, false), "");
    EXPECT_EQ(MenuManager::GroupDigits(0, true), "0");
}

// The start value is read back from the text, group spaces included, and a text that is no number
// counts from 0. After one frame two steps are visible: 1000 to 0 goes through 889 to 791.
TEST_F(MenuManagerTest, TheCountingTextCountsFrameByFrameFromWhatItShows) {
    struct Case {
        std::string shown;
        int to;
        std::string second;
        std::string last;
    };
    const Case cases[] = {
        {"1 000", 1009, "1 002", "1 009"},
        {"not a number", 100, "20", "100"},
        {"1 000", 0, "791", "0"},
    };
    for (const Case& c : cases) {
        engine::GameObject* object = device.CreateObject("Count");
        auto& text = object->AddComponent<engine::ui::Text>();
        text.SetText(c.shown);
        MenuManager::ChangeNubmerValueInTextOverTime(text, c.to);
        Frames(1);
        EXPECT_EQ(text.GetText(), c.second) << c.shown;
        // 200 frames are far more than the steps needed, so the text also has to stop at its
        // target and not run past it.
        Frames(200);
        EXPECT_EQ(text.GetText(), c.last) << c.shown;
    }
}

// The modes window's test controls reach the live service only through the developer gate.
TEST_F(MenuManagerTest, TheModesWindowTestControlsChangeNothingWithTheDeveloperSettingOff) {
    std::vector<RequestType> sent;
    // The pair of this and 0 is the key for unsubscribing below. That has to happen before sent
    // goes out of scope, since the callback writes to it.
    NetworkingObserver::Subscribe(NetworkingEvent::Mock, {this, 0},
                                  [&](RequestType type, const NetArg&) { sent.push_back(type); });
    modes->GiveExp(1000);
    modes->ChangeCountry();
    modes->ResetExp();
    // Nothing has been written to the setting yet, so a missing value counts as off.
    EXPECT_TRUE(sent.empty());
    // The same window obeys from here on, so the setting is read at each call and not once at the
    // start.
    device.Settings().Set(ClientConfig::Keys::DeveloperControls, true);
    modes->GiveExp(1000);
    modes->ChangeCountry();
    modes->ResetExp();
    EXPECT_EQ(sent, (std::vector<RequestType>{RequestType::AddExp, RequestType::ChangeCountry, RequestType::ResetExp}));
    NetworkingObserver::Unsubscribe({this, 0});
}

}  // namespace
