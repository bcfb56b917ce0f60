/*
 * Checks how the message box manager queues, lists, closes and refuses boxes, calling the box and
 * manager methods directly instead of clicking. The tests share one info box, a plain box and a
 * blocker object that is active while a box is open. An info message passes from the manager to
 * the box, is answered with OnPositive or OnNegative, and gives way to the next message on Close.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/ravenshot/menu/MenuFixture.h"
#include "engine/ui/Text.h"

namespace {

using Format = YesNoCancelMessageBox::MessageBoxFormat;
using BoxType = BaseMessageBox::MessageBoxType;

// Adds real text components to the info box, so the tests can read which message is showing.
class MessageBoxTest : public menu_test::MenuFixture {
protected:
    // Build comes first because it provides the info box that the texts are attached to. The
    // single frame at the end lets the new objects start before a test uses them.
    void SetUp() override {
        Build();
        engine::GameObject& infoObject = info->GetGameObject();
        header = &device.CreateObject("Header", &infoObject)->AddComponent<engine::ui::Text>();
        message = &device.CreateObject("Message", &infoObject)->AddComponent<engine::ui::Text>();
        info->HeaderText = header;
        info->MessageText = message;
        Frames(1);
    }
    // Lists the button groups' own active flags in order. Ok gives true, false, false; YesNo turns
    // on the second and YesNoCancel the third.
    std::vector<bool> ActiveGroups() const {
        std::vector<bool> out;
        for (auto* g : groups) out.push_back(g->ActiveSelf());
        return out;
    }
    engine::ui::Text* header = nullptr;
    engine::ui::Text* message = nullptr;
};

TEST_F(MessageBoxTest, TwoInfoMessagesInARowAreShownOneAfterTheOther) {
    int yes = 0;
    int no = 0;
    MessageBoxManager::ShowInfoMessage(
        "First", "one", Format::YesNo, true, [&] { ++yes; }, [&] { ++no; });
    // Arrives while the first message is up, so it waits. Its callback adds 10 rather than 1,
    // which makes the final count show whose callback ran.
    MessageBoxManager::ShowInfoMessage("Second", "two", Format::Ok, true, [&] { yes += 10; });
    EXPECT_EQ(header->GetText(), "First");
    EXPECT_EQ(ActiveGroups(), (std::vector<bool>{false, true, false})) << "format 1: the second group only";
    info->OnNegative();
    EXPECT_EQ(no, 1);
    info->Close();
    EXPECT_EQ(header->GetText(), "Second");
    EXPECT_EQ(message->GetText(), "two");
    EXPECT_EQ(ActiveGroups(), (std::vector<bool>{true, false, false}));
    // Between two queued messages the box and the blocker stay on; they go off after the last
    // close.
    EXPECT_TRUE(info->IsShown());
    EXPECT_TRUE(blocker->ActiveSelf());
    info->OnPositive();
    EXPECT_EQ(yes, 10) << "the answers are the second message's";
    info->Close();
    EXPECT_FALSE(info->IsShown());
    EXPECT_FALSE(blocker->ActiveSelf());
    EXPECT_FALSE(MessageBoxManager::BoxesShown());
}

TEST_F(MessageBoxTest, EachMessageKeepsItsOwnCloseableFlag) {
    MessageBoxManager::ShowInfoMessage("Wait", "answer first", Format::YesNo, false);
    // A closeable message that arrives meanwhile does not make the shown one closeable.
    MessageBoxManager::ShowInfoMessage("Later", "closeable", Format::Ok, true);
    info->Close();
    EXPECT_EQ(header->GetText(), "Wait");
    MessageBoxManager::CloseTopMessageBox();
    EXPECT_EQ(header->GetText(), "Wait") << "the back action does not close it either";
    // Once answered, the message gives way to the same Close call that was ignored above.
    info->OnPositive();
    info->Close();
    EXPECT_EQ(header->GetText(), "Later");
    EXPECT_TRUE(info->Closeable);
    info->Close();
    EXPECT_FALSE(info->IsShown());
}

TEST_F(MessageBoxTest, AnInfoMessageIsInTheListSoTheBackActionClosesItBeforeTheWindows) {
    MenuManager::ShowWindow(BaseWindow::WindowType::Levels, MenuManager::WindowShowMode::HidePrevious, {});
    MenuManager::ShowWindow(BaseWindow::WindowType::Lobby, MenuManager::WindowShowMode::HidePrevious, {});
    Settle();
    Settle();
    MessageBoxManager::ShowInfoMessage("Note", "text", Format::Ok, true);
    ASSERT_TRUE(MessageBoxManager::BoxesShown());
    // The message takes this back press, so both windows opened above remain on the stack.
    manager->OnBackPressed();
    Frames(10);
    EXPECT_FALSE(info->IsShown());
    EXPECT_EQ(Stack().size(), 2u) << "the windows were not touched";
}

TEST_F(MessageBoxTest, ABoxOpenedTwiceIsListedOnceAndOneCloseEmptiesTheList) {
    MessageBoxManager::Show(BoxType::RewardCenter, {});
    MessageBoxManager::Show(BoxType::RewardCenter, {});
    EXPECT_EQ(boxes->OpenedMessageBoxes().size(), 1u);
    EXPECT_TRUE(blocker->ActiveSelf());
    MessageBoxManager::CloseTopMessageBox();
    EXPECT_TRUE(boxes->OpenedMessageBoxes().empty());
    EXPECT_FALSE(blocker->ActiveSelf());
    MessageBoxManager::CloseTopMessageBox();  // nothing open: nothing happens
    // An unmatched number must not switch the blocker on, as there would be no box to close to get
    // rid of it.
    boxes->Show(99);
    EXPECT_FALSE(blocker->ActiveSelf());
}

TEST_F(MessageBoxTest, AnAnimatedBoxSlidesAndIsListedUntilItsSlideHasEnded) {
    plain->Animated = true;
    MessageBoxManager::Show(BoxType::RewardCenter, {});
    // Twelve frames let the box slide in before it is closed. After the close it is still listed
    // at frame 5 and gone by frame 11, so a changed slide time needs these counts adjusted.
    Frames(12);
    MessageBoxManager::CloseTopMessageBox();
    Frames(5);
    EXPECT_TRUE(plain->IsShown()) << "still sliding out";
    EXPECT_TRUE(MessageBoxManager::BoxesShown());
    Frames(6);
    EXPECT_FALSE(plain->IsShown());
    EXPECT_FALSE(MessageBoxManager::BoxesShown());
}

TEST_F(MessageBoxTest, TheArrayFormOfTheInfoBoxChecksItsData) {
    int yes = 0;
    // Declared as std::function because std::any keeps the exact type: a bare lambda would be
    // stored as its own type. The strings are wrapped in std::string for the same reason.
    std::function<void()> onYes = [&] { ++yes; };
    MessageBoxManager::Show(BoxType::YesNoCancel,
                            std::vector<std::any>{std::string("H"), std::string("M"), Format::YesNoCancel, onYes});
    EXPECT_EQ(header->GetText(), "H");
    EXPECT_EQ(ActiveGroups(), (std::vector<bool>{false, false, true}));
    info->OnPositive();
    EXPECT_EQ(yes, 1);
    info->Close();

    // In turn: no value, a value that is not an array, an array that is too short, and one with
    // three entries of the wrong types.
    const std::any bad[] = {std::any{}, std::any{42}, std::any{std::vector<std::any>{std::string("H")}},
                            std::any{std::vector<std::any>{1, 2, 3}}};
    for (const std::any& data : bad) EXPECT_THROW(info->Show(data), std::invalid_argument);
    // Through the manager a refused box stays shut and the blocker off.
    MessageBoxManager::Show(BoxType::YesNoCancel, std::any{42});
    // The same 42 made the box throw when shown directly; here the call must return normally,
    // since an escaping exception would fail the test.
    EXPECT_FALSE(info->IsShown());
    EXPECT_FALSE(blocker->ActiveSelf());
}

}  // namespace
