/*
 * Checks the message box that lives as a single instance across scene loads, and the loading
 * overlay that is kept the same way. Build assembles a complete box, the tests drive it through
 * ShowMessage and clicks on OK, and they read the labels and the visibility back through the
 * driver. The box hides itself on creation, so a test has to call ShowMessage before it can expect
 * anything on the screen.
 */
#include <string>

#include "client/ui/framework/ErrorMessage.h"
#include "client/ui/framework/GlobalLoading.h"
#include "engine/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

namespace {

// A box as the first scene builds it: a root with the two labels and the OK button.
class MessageBox : public uitest::UiTest {
public:
    ErrorMessage& Build(const std::string& name) {
        // The batch lives until Build returns, so the labels and the button are already assigned
        // when it closes.
        engine::Device::AwakeBatch batch(device);
        auto& root = engine::RectTransform::Create(device, name);
        auto& title =
            Rect("Title", &root.GetGameObject(), {0, 200}, {600, 80}).GetGameObject().AddComponent<engine::ui::Text>();
        auto& text =
            Rect("Message", &root.GetGameObject(), {0, 0}, {600, 200}).GetGameObject().AddComponent<engine::ui::Text>();
        // AddButton counts clicks into the int it is given, here a local that ends with this call.
        // Its listener has to be removed before Build returns, or a later click would write to a
        // variable that no longer exists.
        int unused = 0;
        auto& ok = AddButton("OkButton", &root.GetGameObject(), {0, -200}, {200, 80}, unused);
        ok.onClick.RemoveAllListeners();
        auto& box = root.GetGameObject().AddComponent<ErrorMessage>();
        box.Title = &title;
        box.Message = &text;
        box.OkButton = &ok;
        return box;
    }
};

TEST_F(MessageBox, TheFirstBoxIsTheInstanceKeptAcrossLoadsAndHidden) {
    ErrorMessage& box = Build("Box");
    EXPECT_EQ(ErrorMessage::Instance().Get(), &box);
    EXPECT_FALSE(box.GetGameObject().ActiveSelf());

    device.Scenes().Register("Next", [](engine::Device& d) { d.CreateObject("Next"); });
    device.Scenes().LoadScene("Next");
    // The load gets a frame to take effect before the box is looked for again.
    driver.Step();
    ASSERT_EQ(ErrorMessage::Instance().Get(), &box);
    box.ShowMessage("Still", "here", true);
    EXPECT_EQ(driver.ReadText("Box/Title"), "Still");
}

TEST_F(MessageBox, ALaterBoxDestroysItself) {
    ErrorMessage& first = Build("First");
    Build("Second");
    driver.Step();
    EXPECT_EQ(ErrorMessage::Instance().Get(), &first);
    // Find still has to return the object: the duplicate removes its component, not the object
    // that carried it.
    EXPECT_EQ(driver.Find("Second")->GetComponent<ErrorMessage>(), nullptr);
}

TEST_F(MessageBox, TheLastMessageWinsAndOneOkClosesTheBox) {
    ErrorMessage& box = Build("Box");
    box.ShowMessage("Error", "First problem", true);
    // Messages do not queue. The second replaces the texts of the first, so a single click on OK
    // is enough to close the box.
    box.ShowMessage("Not enough money!", "Not enaugh money to play this game!", true);
    EXPECT_EQ(driver.ReadText("Box/Title"), "Not enough money!");
    EXPECT_EQ(driver.ReadText("Box/Message"), "Not enaugh money to play this game!");

    EXPECT_NE(driver.Click("Box/OkButton"), nullptr);
    EXPECT_FALSE(driver.IsShown("Box"));
}

TEST_F(MessageBox, ABoxWithoutOkStaysUntilAMessageWithOk) {
    ErrorMessage& box = Build("Box");
    box.ShowMessage("Update", "Please install the new version.", false);
    EXPECT_FALSE(driver.IsShown("Box/OkButton"));
    // The button is hidden, so the click goes to the point where it would be rather than to the
    // button by its path.
    driver.ClickAt(driver.CenterOf(box.OkButton->GetGameObject()));
    driver.Step(50);
    EXPECT_TRUE(driver.IsShown("Box"));

    box.ShowMessage("Comming Soon", "Currently this feature is available only for PCs browsers", true);
    driver.Click("Box/OkButton");
    EXPECT_FALSE(driver.IsShown("Box"));
}

TEST_F(MessageBox, AnEmptyTitleOrMessageIsShownEmpty) {
    ErrorMessage& box = Build("Box");
    box.ShowMessage("", "", true);
    EXPECT_TRUE(driver.IsShown("Box"));
    EXPECT_EQ(driver.ReadText("Box/Title"), "");
}

TEST_F(MessageBox, TheLoadingOverlayIsKeptHiddenUntilShown) {
    auto& overlay = Rect("Overlay", nullptr, {0, 0}, {1000, 800});
    // Moved to the top level before the component is added, so the overlay is a root object by the
    // time it is marked as kept across loads.
    overlay.GetGameObject().SetParent(nullptr);
    overlay.GetGameObject().AddComponent<GlobalLoading>();
    EXPECT_FALSE(overlay.GetGameObject().ActiveSelf());
    EXPECT_TRUE(overlay.GetGameObject().KeptAcrossLoads());
    // Show and Hide are static and take no overlay: they act on the one whose component was added
    // above.
    GlobalLoading::Show();
    EXPECT_TRUE(overlay.GetGameObject().ActiveSelf());
    GlobalLoading::Hide();
    EXPECT_FALSE(overlay.GetGameObject().ActiveSelf());
}

}  // namespace
