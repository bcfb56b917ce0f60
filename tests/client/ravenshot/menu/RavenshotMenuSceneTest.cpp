/*
 * Runs the whole rifle menu scene against a local score service and works it as a player would, by
 * clicking objects found by their path in the scene. Most steps follow one pattern: act, let
 * Settled run the client until a condition holds, then read the texts and windows. Loading goes
 * from the preparation window, which fetches the player, to the modes window, from which the
 * profile, the wheel and the connection checks are reached. Other tests look at the scene itself,
 * its backgrounds, camera and button wiring, and need only a few frames after loading.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "client/core/ClientConfig.h"
#include "engine/Settings.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/menu/MenuManager.h"
#include "client/ravenshot/menu/MessageBoxManager.h"
#include "client/ravenshot/menu/BackgroundChanger.h"
#include "client/ravenshot/menu/CameraRotater.h"
#include "client/ravenshot/menu/ItemRecievedWindow.h"
#include "client/ravenshot/menu/MenuClock.h"
#include "client/ravenshot/menu/PreparationWindow.h"
#include "client/ravenshot/menu/TimersManager.h"
#include "client/ravenshot/menu/WheelWindow.h"
#include "client/ravenshot/menu/widgets/Glitter.h"
#include "client/ravenshot/service/ConnectionChecker.h"
#include "client/ravenshot/service/NetworkingObserver.h"
#include "client/services/VelmoraServices.h"
#include "engine/Prefs.h"
#include "engine/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/Transform.h"
#include "engine/ui/Driver.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "scenes/RavenshotMenuScene.h"
#include "client/ravenshot/menu/MenuSceneFixture.h"

namespace {

// The rifle menu scene against the local peer's score service.
class RavenshotMenuSceneTest : public menu_test::MenuSceneFixture {
protected:
    RavenshotMenuSceneTest() : MenuSceneFixture("rifle-menu-") {}
};

TEST_F(RavenshotMenuSceneTest, TheLoadingWindowLoadsFromTheScoreServiceAndOpensTheModes) {
    // The run count is stored before the scene loads, since the preparation window reads it on the
    // way to the modes. It adds one for this run, so 3 becomes 4.
    client.device.Prefs().SetInt(PreparationWindow::RunsKey, 3);
    client.device.Scenes().LoadScene(scenes::kRavenshotMenuScene);
    engine::ui::Driver driver(client.device);
    // Instance is tested first because there is no menu manager until the scene has loaded.
    const bool opened = Settled(
        [] { return MenuManager::Instance() && MenuManager::CurrentWindow() == BaseWindow::WindowType::Modes; });
    // If the menu did not open, the client's log is reported line by line. This has to come before
    // the ASSERT, which ends the test.
    for (const auto& entry : client.device.Log().Entries()) {
        if (!opened) ADD_FAILURE() << entry.text;
    }
    ASSERT_TRUE(opened);
    EXPECT_EQ(client.device.Prefs().GetInt(PreparationWindow::RunsKey), 4);
    ASSERT_NE(DataHolder::Player(), nullptr) << "the player's data came from the service";
    EXPECT_TRUE(driver.Find("Canvas/Windows/ModesWindow")->ActiveInHierarchy());
    // The second argument lets Find return objects that are switched off; without it the closed
    // window could not be looked up.
    EXPECT_FALSE(driver.Find("Canvas/Windows/PreparationWindow", true)->ActiveInHierarchy());
    auto* level = driver.Find("Canvas/TopPanel/PlayerInfo/Level")->GetComponent<engine::ui::Text>();
    EXPECT_EQ(level->GetText(), std::to_string(DataHolder::Player()->Level()));
    EXPECT_EQ(driver.Find("Canvas/Windows/ModesWindow/Timers/WheelTimer")->GetComponent<engine::ui::Text>()->GetText(),
              "ready");

    // An information box over the modes: its button closes it.
    MessageBoxManager::ShowInfoMessage("Rifle", "Hello", YesNoCancelMessageBox::MessageBoxFormat::Ok, true);
    ASSERT_TRUE(Settled([&] { return driver.Find("Canvas/MessageBoxes/InfoMessageBox") != nullptr; }));
    // The condition is never met, so this runs to Settled's own limit and serves as a plain wait.
    // The result is dropped on purpose, and the box is ready for the click afterwards.
    Settled([] { return false; });
    driver.Click("Canvas/MessageBoxes/InfoMessageBox/Ok/OkButton");
    EXPECT_TRUE(Settled([] { return !MessageBoxManager::BoxesShown(); }));
}

TEST_F(RavenshotMenuSceneTest, TheProfileShowsANewNameAndCountryOnlyOnceTheServiceHasThem) {
    client.device.Prefs().SetInt(PreparationWindow::RunsKey, 3);
    client.device.Scenes().LoadScene(scenes::kRavenshotMenuScene);
    engine::ui::Driver driver(client.device);
    ASSERT_TRUE(Settled(
        [] { return MenuManager::Instance() && MenuManager::CurrentWindow() == BaseWindow::WindowType::Modes; }));
    const std::string box = "Canvas/MessageBoxes/ProfileBox";
    for (int i = 0; i < 10; ++i) client.Frame(0.05);  // the top panel fades in
    ASSERT_NE(driver.Click("Canvas/TopPanel/PlayerInfo/ProfileButton"), nullptr);
    ASSERT_TRUE(Settled([&] { return driver.IsShown(box); }));
    Settled([] { return false; });
    // The old name is kept to compare against: the label has to go on showing it until the service
    // answers.
    const std::string before = driver.ReadText(box + "/Profile/Nickname");
    EXPECT_EQ(before, DataHolder::Player()->Name);

    driver.Click(box + "/Profile/EditNicknameButton");
    auto* input = driver.Find(box + "/Profile/NicknameInput")->GetComponent<engine::ui::InputField>();
    // The spaces around the name are part of the test: the name that comes back from the service's
    // side is "Sharp Eye" without them.
    input->SetText("  Sharp Eye  ");
    // Setting the text does not finish the edit, so the test raises the end-of-edit event itself
    // with the text the field now holds.
    input->onEndEdit.Invoke(input->GetText());
    // No frame has run since the edit ended, so no answer can have been handled yet and the label
    // must still show the old name.
    EXPECT_EQ(driver.ReadText(box + "/Profile/Nickname"), before) << "not before the service confirms";
    ASSERT_TRUE(Settled([&] { return DataHolder::Player()->Name == "Sharp Eye"; }));
    EXPECT_EQ(driver.ReadText(box + "/Profile/Nickname"), "Sharp Eye");

    driver.Click(box + "/Profile/EditCountryButton");
    Settled([] { return false; });
    driver.Click(box + "/CountryChooser/Countries/Canada");
    // The chooser closes at the click, while the country name waits for the service. The two
    // checks keep these apart.
    EXPECT_FALSE(driver.IsShown(box + "/CountryChooser"));
    EXPECT_NE(driver.ReadText(box + "/Profile/CountryName"), "Canada") << "not before the service confirms";
    // 52 is the number stored for the country; the label turns it back into the name Canada.
    ASSERT_TRUE(Settled([&] { return DataHolder::Player()->Country == 52; }));
    EXPECT_EQ(driver.ReadText(box + "/Profile/CountryName"), "Canada");
}

TEST_F(RavenshotMenuSceneTest, TheFreeWheelSpinsOnceAndItsNextSpinIsStoredAsTheSpinStarts) {
    constexpr std::int64_t kNow = MenuClock::UnixEpochTicks + 1'800'000'000LL * MenuClock::TicksPerSecond;
    // With time standing still, the stored date and the text for the time left can be compared
    // exactly, however many frames the spin takes.
    MenuClock::SetNow([] { return kNow; });
    client.device.Prefs().SetInt(PreparationWindow::RunsKey, 3);
    client.device.Scenes().LoadScene(scenes::kRavenshotMenuScene);
    engine::ui::Driver driver(client.device);
    ASSERT_TRUE(Settled(
        [] { return MenuManager::Instance() && MenuManager::CurrentWindow() == BaseWindow::WindowType::Modes; }));
    for (int i = 0; i < 10; ++i) client.Frame(0.05);
    ASSERT_NE(driver.Click("Canvas/Windows/ModesWindow/Timers/WheelButton"), nullptr);
    auto* wheel = client.device.FindObjectOfType<WheelWindow>(true);
    // Being shown is not enough: the test also waits until the change of windows has ended before
    // it uses the wheel.
    ASSERT_TRUE(Settled([&] { return wheel->IsShown() && !MenuManager::Instance()->IsTransiting(); }));

    EXPECT_FALSE(wheel->Spin(WheelWindow::WheelType::Ads)) << "no advertisement to watch";
    EXPECT_TRUE(MessageBoxManager::BoxesShown());
    // The refusal opened a message box. It is closed and gone before the click on the spin button,
    // which lies beneath it.
    MessageBoxManager::CloseTopMessageBox();
    ASSERT_TRUE(Settled([] { return !MessageBoxManager::BoxesShown(); }));

    ASSERT_NE(driver.Click("Canvas/Windows/WheelWindow/FreeWheel/SpinButton"), nullptr);
    EXPECT_TRUE(wheel->Spinning());
    // The next spin is stored while the wheel is still turning: now plus 4 * 3600 = 14400 seconds,
    // in ticks. Leaving during the spin therefore does not give the free spin back.
    EXPECT_EQ(MenuClock::StoredTicks(TimersManager::SpinDateKey), kNow + 4LL * 3600 * MenuClock::TicksPerSecond);
    EXPECT_FALSE(wheel->Spin(WheelWindow::WheelType::Free)) << "one spin at a time, and the next one is hours away";
    // The reward window comes up by itself when the wheel stops, so the test waits for the window
    // and not for a number of frames.
    ASSERT_TRUE(Settled([] { return MenuManager::CurrentWindow() == BaseWindow::WindowType::ItemRecieved; }));
    auto* reward = client.device.FindObjectOfType<ItemRecievedWindow>(true);
    EXPECT_EQ(reward->Shown(), ItemRecievedWindow::Content::Currency);
    // The source joins the screen and the kind of spin, which tells a free spin's reward from
    // others.
    EXPECT_EQ(reward->Source(), "wheel_Free");
    EXPECT_GT(reward->Amount(), 0);
    EXPECT_FALSE(wheel->Spinning());
    EXPECT_EQ(TimersManager::GetTimeLeftForWheelString(), "4h 0m");

    // The amount slides in from the right, then the OK button fades in; taking it says that the
    // game's coins are not credited, and the wheel is back on top.
    EXPECT_GT(reward->RewardView->GetTransform().LocalPosition().x, 0.0f);
    // The button ignores clicks until its group has faded in, so the test waits for Interactable
    // before it clicks.
    EXPECT_FALSE(reward->OkGroup->Interactable());
    ASSERT_TRUE(Settled([&] { return reward->OkGroup->Interactable(); }));
    EXPECT_FLOAT_EQ(reward->RewardView->GetTransform().LocalPosition().x, 0.0f);
    ASSERT_NE(driver.Click("Canvas/Windows/RewardScreen/Ok/OkButton"), nullptr);
    EXPECT_EQ(driver.ReadText("Canvas/MessageBoxes/InfoMessageBox/Header", true), "Unavailable");
    // Taking the reward raises the message and closes the reward screen too, so the wheel comes
    // back without another click.
    EXPECT_TRUE(Settled([&] { return wheel->IsShown() && !reward->IsShown(); }));
    MenuClock::SetNow(nullptr);
}

TEST_F(RavenshotMenuSceneTest, TheSceneryOpensOnItsFirstBackgroundAndTheButtonGoesThroughThem) {
    client.device.Scenes().LoadScene(scenes::kRavenshotMenuScene);
    // Two frames of zero length let the objects wake and start without moving time, so nothing
    // that depends on elapsed time has advanced yet.
    client.Frame(0.0);
    client.Frame(0.0);
    auto* changer = client.device.FindObjectOfType<BackgroundChanger>(true);
    ASSERT_NE(changer, nullptr);
    ASSERT_TRUE(changer->Current().has_value());
    EXPECT_EQ(changer->Current()->Name, "RangeDay");
    EXPECT_NE(changer->BackgroundImage->GetSprite(), nullptr) << "the picture of the asset is read";
    EXPECT_TRUE(changer->BackgroundImage->GetGameObject().ActiveSelf());

    engine::ui::Driver driver(client.device);
    struct Step {
        const char* name;
        BackgroundChanger::Background::Kind kind;
        const char* sky;
        bool picture;
    };
    // The steps follow the button's order from RangeDay and end by wrapping round to it. The
    // picture is on for Both and StaticImage and off for Skybox. The last step shows no new sky,
    // so its name is still MenuSky.
    const Step steps[] = {{"Dusk", BackgroundChanger::Background::Kind::Both, "DuskSky", true},
                          {"Sky", BackgroundChanger::Background::Kind::Skybox, "MenuSky", false},
                          {"RangeDay", BackgroundChanger::Background::Kind::StaticImage, "MenuSky", true}};
    for (const Step& step : steps) {
        ASSERT_NE(driver.Click("Canvas/TopPanel/SceneryButton"), nullptr);
        SCOPED_TRACE(step.name);
        EXPECT_EQ(changer->Current()->Name, step.name);
        EXPECT_EQ(changer->GetCurrentBackgroundType(), step.kind);
        EXPECT_EQ(changer->Skybox(), step.sky);
        EXPECT_EQ(changer->BackgroundImage->GetGameObject().ActiveSelf(), step.picture);
    }

    // The menu camera turns toward its curve; the reward screen sparkles while it shows a weapon.
    auto* rotater = client.device.FindObjectOfType<CameraRotater>(true);
    ASSERT_NE(rotater, nullptr);
    ASSERT_NE(rotater->Curve, nullptr);
    // The ratio is read before a single half-second frame, so the growth checked next comes from
    // that frame alone.
    const float ratio = rotater->Ratio();
    client.Frame(0.5);
    EXPECT_GT(rotater->Ratio(), ratio);
    EXPECT_EQ(engine::Camera::MainOf(client.device), rotater->GetGameObject().GetComponent<engine::Camera>());
    EXPECT_EQ(client.device.FindObjectsOfType<Glitter>(true).size(), 2u);
}

TEST_F(RavenshotMenuSceneTest, EveryButtonOfTheSceneHasOneClickHandler) {
    client.device.Scenes().LoadScene(scenes::kRavenshotMenuScene);
    client.Frame(0.0);
    client.Frame(0.0);
    // Windows and boxes wake (and wire their buttons) when first shown; show each once.
    for (auto* box : client.device.FindObjectsOfType<BaseMessageBox>(true)) box->GetGameObject().SetActive(true);
    // Waking comes before counting, because a button whose window has not woken has no handler
    // yet.
    for (auto* window : client.device.FindObjectsOfType<BaseWindow>(true)) window->GetGameObject().SetActive(true);
    for (auto* button : client.device.FindObjectsOfType<engine::ui::Button>(true)) {
        // Exactly one is required: with none the button does nothing, and with two a single click
        // would run its action twice, for example by wiring it both in the scene and in Awake.
        EXPECT_EQ(button->onClick.ListenerCount(), 1u) << button->GetGameObject().Name();
    }
}

TEST_F(RavenshotMenuSceneTest, TheSceneProbesReachabilityAndLostProbesAreTheMenusDisconnect) {
    client.device.Prefs().SetInt(PreparationWindow::RunsKey, 3);
    client.device.Scenes().LoadScene(scenes::kRavenshotMenuScene);
    ASSERT_TRUE(Settled(
        [] { return MenuManager::Instance() && MenuManager::CurrentWindow() == BaseWindow::WindowType::Modes; }));
    auto* checker = engine::FindObjectOfType<ConnectionChecker>();
    ASSERT_NE(checker, nullptr);
    // The good state is checked first, so the loss seen later is known to come from the changed
    // address.
    EXPECT_TRUE(ConnectionChecker::InternetAvailable());
    EXPECT_EQ(checker->ConsecutiveFailures(), 0);

    int disconnects = 0;
    NetworkingObserver::Subscribe(NetworkingEvent::Disconnect, {this, 0},
                                  [&](RequestType, const NetArg&) { ++disconnects; });
    // The address is replaced while the scene is running, and nothing is expected to answer at the
    // new one. The checker has to pick up the setting for its next probes without being restarted.
    client.device.Settings().Set(ClientConfig::Keys::ProbeUrl, "http://127.0.0.1:1/probe");
    ASSERT_TRUE(Settled([] { return !ConnectionChecker::InternetAvailable(); }));
    // Losing reachability and sending the Disconnect event are waited for separately, since the
    // event may come after the flag has changed.
    ASSERT_TRUE(Settled([&] { return disconnects > 0; }));
    // The callback counts into a local variable and must be gone before the test ends.
    NetworkingObserver::Unsubscribe({this, 0});
}

}  // namespace
