/*
 * Plays the menu scene from its Modes window into the windows and boxes behind it, clicking
 * objects by their scene path and reading back the texts a player would see. Each test gets there
 * with OpenModes, then alternates clicks with Settled polls, because windows change over several
 * frames and the next click counts on that change being finished. Player, weapons, match and clock
 * are reached through static accessors, so a test that leaves a match or a fixed clock behind
 * clears it at its end. Renaming an object in the scene breaks the paths used here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/menu/ItemRecievedWindow.h"
#include "client/ravenshot/menu/LobbyWindow.h"
#include "client/ravenshot/menu/MenuClock.h"
#include "client/ravenshot/menu/MenuManager.h"
#include "client/ravenshot/menu/MessageBoxManager.h"
#include "client/ravenshot/menu/PreparationWindow.h"
#include "client/ravenshot/menu/RewardCenterMessageBox.h"
#include "client/ravenshot/menu/WeaponListWindow.h"
#include "client/ravenshot/menu/widgets/WeaponItem.h"
#include "client/services/VelmoraServices.h"
#include "engine/Prefs.h"
#include "engine/Scenes.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Driver.h"
#include "engine/ui/EventSystem.h"
#include "scenes/RavenshotMenuScene.h"
#include "client/ravenshot/menu/MenuSceneFixture.h"

namespace {

// The rifle menu scene's windows against the local peer's score service, driven by their buttons.
class MenuWindowsSceneTest : public menu_test::MenuSceneFixture {
protected:
    MenuWindowsSceneTest() : MenuSceneFixture("rifle-windows-") {}

    // Runs a fixed number of frames of 0.05 each, so Wait(12) lets 0.6 pass and Wait(60) lets 3.0
    // pass. It checks nothing itself; where an outcome can be polled, Settled is used.
    void Wait(int frames) {
        for (int i = 0; i < frames; ++i) client.Frame(0.05);
    }
    // Instance is tested first, so a poll made before the manager exists is simply false. A window
    // counts as current only once its transition is over, so the clicks that follow do not meet a
    // moving window.
    static bool Current(BaseWindow::WindowType type) {
        return MenuManager::Instance() && MenuManager::CurrentWindow() == type &&
               !MenuManager::Instance()->IsTransiting();
    }

    // Has to stay a void function, because gtest's ASSERT macros return without a value.
    void OpenModes() {
        // Written before the load, so the value is already there when the scene's objects start.
        client.device.Prefs().SetInt(PreparationWindow::RunsKey, 3);
        client.device.Scenes().LoadScene(scenes::kRavenshotMenuScene);
        ASSERT_TRUE(Settled([] { return Current(BaseWindow::WindowType::Modes); }));
        Wait(10);
    }
};

TEST_F(MenuWindowsSceneTest, TrainingOpensTheWeaponListWithTheGamesWeapons) {
    OpenModes();
    engine::ui::Driver driver(client.device);
    ASSERT_NE(driver.Click("Canvas/Windows/ModesWindow/TrainingButton"), nullptr);
    ASSERT_TRUE(Settled([] { return Current(BaseWindow::WindowType::WeaponList); }));
    auto* list = client.device.FindObjectOfType<WeaponListWindow>(true);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->Training());
    // GameWeapons is an optional and the next line dereferences it, so an empty one must end the
    // test here.
    ASSERT_TRUE(DataHolder::GameWeapons().has_value());
    EXPECT_EQ(list->Cards().size(), DataHolder::GameWeapons()->size());
    const std::string path = "Canvas/Windows/WeaponListWindow";
    EXPECT_TRUE(driver.IsShown(path + "/InfoPanel/TrainButton"));
    EXPECT_FALSE(driver.IsShown(path + "/InfoPanel/BuyButton"));
    // A card's object is named after its weapon, so the same name is both a part of the path and
    // the expected text.
    EXPECT_EQ(driver.ReadText(path + "/Cards/IronSightCards/" + list->SelectedCard()->GetWeapon().Name + "/Name"),
              list->SelectedCard()->GetWeapon().Name);

    // The marksman tab by its button; the back button returns to the modes window.
    ASSERT_NE(driver.Click(path + "/MarksmanTab"), nullptr);
    // Number 1 is the marksman tab, and CardsOf takes the same number to pick its cards.
    EXPECT_EQ(list->OpenTab(), 1);
    EXPECT_TRUE(driver.IsShown(path + "/Cards/MarksmanCards"));
    // A slow drag of one card to the left snaps the next card into the middle; the panel is dimmed
    // while the drag runs.
    ASSERT_GE(list->CardsOf(1).size(), 2u);
    const engine::Vec2 from = driver.CenterOf(driver.Get(path + "/Cards"));
    // The pointer events are sent by hand because the panel's dimming has to be read between the
    // last move and the release.
    engine::ui::EventSystem& events = engine::ui::EventSystem::Of(client.device);
    events.PointerDown(from);
    // Reaches 380 to the left in 60 equal moves: move 30 stands at -190, move 60 at -380. Each
    // move gets its own driver step, which spreads the drag over time.
    for (int i = 1; i <= 60; ++i) {
        events.PointerMove(from + engine::Vec2{-380.0f * static_cast<float>(i) / 60.0f, 0.0f});
        driver.Step();
    }
    EXPECT_FLOAT_EQ(list->InfoPanel->Alpha(), 0.6f);
    // Released exactly where the last move ended, so the release adds no distance.
    events.PointerUp(from + engine::Vec2{-380.0f, 0.0f});
    Wait(60);
    EXPECT_FLOAT_EQ(list->InfoPanel->Alpha(), 1.0f);
    // Index 1 is the second card: this drag advances the selection by one card only. The size
    // check before the drag keeps the index valid.
    EXPECT_EQ(list->SelectedCard(), list->CardsOf(1).at(1));
    EXPECT_EQ(driver.ReadText(path + "/InfoPanel/RangeValue"),
              std::to_string(list->CardsOf(1).at(1)->GetWeapon().SightingRange));
    Wait(10);
    ASSERT_NE(driver.Click("Canvas/TopPanel/BackButton"), nullptr);
    EXPECT_TRUE(Settled([] { return Current(BaseWindow::WindowType::Modes); }));
}

TEST_F(MenuWindowsSceneTest, AMissingWeaponLeadsToTheWeaponListWhereBuyingSaysTheEconomyIsUnavailable) {
    OpenModes();
    engine::ui::Driver driver(client.device);
    // The rest of the test depends on this, since the request box appears only for a weapon type
    // the player lacks.
    ASSERT_FALSE(DataHolder::Player()->HasWeaponOfType(1)) << "a new player has no marksman weapon";
    ASSERT_NE(driver.Click("Canvas/Windows/ModesWindow/Modes/MarksmanButton"), nullptr);
    const std::string request = "Canvas/MessageBoxes/WeaponRequestBox";
    ASSERT_TRUE(driver.IsShown(request));
    Wait(12);
    ASSERT_NE(driver.Click(request + "/GoToShopButton"), nullptr);
    ASSERT_TRUE(Settled([] { return Current(BaseWindow::WindowType::WeaponList); }));
    auto* list = client.device.FindObjectOfType<WeaponListWindow>(true);
    // The shop button leads straight to the tab of the missing type, and outside training, which
    // is why the buy button is expected below where the training test expects the train button.
    EXPECT_EQ(list->OpenTab(), 1);
    EXPECT_FALSE(list->Training());
    // The request box is still up over the weapon list, so it is closed before the cards are
    // dragged. The poll waits for the manager's list to be empty too, not just for the box to
    // vanish.
    ASSERT_NE(driver.Click(request + "/CloseButton"), nullptr);
    ASSERT_TRUE(Settled([&] { return !driver.IsShown(request) && !MessageBoxManager::BoxesShown(); }));

    const std::string path = "Canvas/Windows/WeaponListWindow";
    // Same distance and number of steps as the drag in the training test, so it also ends on the
    // second card.
    driver.Drag(path + "/Cards", {-380.0f, 0.0f}, 60);
    Wait(60);
    ASSERT_EQ(list->SelectedCard(), list->CardsOf(1).at(1));
    const Weapon& weapon = list->SelectedCard()->GetWeapon();
    EXPECT_TRUE(driver.IsShown(path + "/InfoPanel/BuyButton"));
    EXPECT_FALSE(driver.IsShown(path + "/InfoPanel/EquipButton"));
    EXPECT_EQ(driver.ReadText(path + "/InfoPanel/BuyButton/Price"),
              MenuManager::GroupDigits(static_cast<long long>(weapon.Price), true));
    ASSERT_NE(driver.Click(path + "/InfoPanel/BuyButton"), nullptr);
    const std::string purchase = "Canvas/MessageBoxes/PurchaseBox";
    ASSERT_TRUE(driver.IsShown(purchase));
    EXPECT_EQ(driver.ReadText(purchase + "/Weapon/AimType"), "Marksman rifles");
    EXPECT_EQ(driver.ReadText(purchase + "/Weapon/WeaponCard/Name"), weapon.Name);
    Wait(12);
    ASSERT_NE(driver.Click(purchase + "/BuyButton"), nullptr);
    Wait(12);
    EXPECT_EQ(driver.ReadText("Canvas/MessageBoxes/InfoMessageBox/Header"), "Unavailable");
    // The refused purchase must leave the player's weapons unchanged.
    EXPECT_FALSE(DataHolder::Player()->HasWeapon(weapon.ID));

    // Back closes the message, then the purchase box, then the weapon list.
    MenuManager::Instance()->OnBackPressed();
    // Each back press is followed by a poll for its own effect, so the next press acts on the next
    // layer down.
    ASSERT_TRUE(Settled([&] { return !driver.IsShown("Canvas/MessageBoxes/InfoMessageBox"); }));
    EXPECT_TRUE(driver.IsShown(purchase));
    MenuManager::Instance()->OnBackPressed();
    ASSERT_TRUE(Settled([&] { return !driver.IsShown(purchase) && !MessageBoxManager::BoxesShown(); }));
    MenuManager::Instance()->OnBackPressed();
    EXPECT_TRUE(Settled([] { return Current(BaseWindow::WindowType::Modes); }));
}

TEST_F(MenuWindowsSceneTest, AnIronSightLevelOpensTheLobbyWhoseSearchCanBeLeft) {
    OpenModes();
    engine::ui::Driver driver(client.device);
    // A new player, below level 1, may enter the first level.
    DataHolder::Player()->Experience = 0;
    // Level follows from Experience, so the zero set above must show up here before the level
    // button is tried.
    ASSERT_EQ(DataHolder::Player()->Level(), 0);
    ASSERT_NE(driver.Click("Canvas/Windows/ModesWindow/Modes/IronSightButton"), nullptr);
    ASSERT_TRUE(Settled([] { return Current(BaseWindow::WindowType::Levels); }));
    EXPECT_EQ(driver.ReadText("Canvas/Windows/LevelsWindow/ModeName"), "IRON SIGHT");
    EXPECT_EQ(driver.ReadText("Canvas/Windows/LevelsWindow/ActiveWeaponName"), DataHolder::GetWeaponByID(101).Name);
    Wait(2);
    ASSERT_NE(driver.Click("Canvas/Windows/LevelsWindow/Levels/IronSightLevels/Level1"), nullptr);
    // On failure the box's own message is printed, so the log tells why the level was refused.
    EXPECT_FALSE(MessageBoxManager::BoxesShown())
        << driver.ReadText("Canvas/MessageBoxes/InfoMessageBox/Message", true);
    ASSERT_TRUE(Settled([] { return Current(BaseWindow::WindowType::Lobby); }));
    // Picking the level must have left a match record behind; it is checked for null before its
    // level is read.
    ASSERT_NE(MatchInformation::Instance(), nullptr);
    EXPECT_EQ(MatchInformation::Instance()->Level.ID, 1);
    const std::string lobby = "Canvas/Windows/LobbyWindow/Multiplayer";
    EXPECT_EQ(driver.ReadText(lobby + "/OpponentBox/Name"), LobbyWindow::SearchingText);
    EXPECT_EQ(driver.ReadText(lobby + "/PlayerBox/Name"), DataHolder::Player()->Name);
    Wait(3);  // left by the back key while the boxes still slide in, before the search asks for a match
    MenuManager::Instance()->OnBackPressed();
    EXPECT_TRUE(Settled([] { return Current(BaseWindow::WindowType::Levels); }));
    // The lobby object still exists after it was left, so its search has to be stopped explicitly
    // and can be checked here.
    EXPECT_FALSE(client.device.FindObjectOfType<LobbyWindow>(true)->Searching());

    // Picked again and left alone, a search with no application manager to start the match says
    // so and leaves instead of spinning on.
    Wait(2);
    ASSERT_NE(driver.Click("Canvas/Windows/LevelsWindow/Levels/IronSightLevels/Level1"), nullptr);
    ASSERT_TRUE(Settled([] { return Current(BaseWindow::WindowType::Lobby); }));
    // Both conditions are polled together, because the message and the return to Levels need not
    // finish in the same frame.
    ASSERT_TRUE(Settled([] { return MessageBoxManager::BoxesShown() && Current(BaseWindow::WindowType::Levels); }));
    EXPECT_EQ(driver.ReadText("Canvas/MessageBoxes/InfoMessageBox/Header", true), "Connection error");
    EXPECT_FALSE(client.device.FindObjectOfType<LobbyWindow>(true)->Searching());
    // The match record is static, so it is dropped here to keep it out of later tests.
    MatchInformation::Dispose();
}

TEST_F(MenuWindowsSceneTest, TheRewardCentreGivesItsCoinsOnTheRewardScreen) {
    // A moment in ticks: the epoch's own offset plus 1.8 billion seconds, computed in 64 bits.
    constexpr std::int64_t kNow = MenuClock::UnixEpochTicks + 1'800'000'000LL * MenuClock::TicksPerSecond;
    // Fixed before the scene loads, so the windows see one unchanging time from the start. The
    // lambda needs no capture because kNow is a compile-time constant.
    MenuClock::SetNow([] { return kNow; });
    OpenModes();
    engine::ui::Driver driver(client.device);
    ASSERT_NE(driver.Click("Canvas/Windows/ModesWindow/Timers/RewardCenterButton"), nullptr);
    const std::string box = "Canvas/MessageBoxes/RewardCenterBox";
    ASSERT_TRUE(driver.IsShown(box));
    EXPECT_EQ(driver.ReadText(box + "/FreeMoney/Message"), RewardCenterMessageBox::AvailableText);
    Wait(12);
    ASSERT_NE(driver.Click(box + "/GetMoneyButton"), nullptr);
    ASSERT_TRUE(Settled([] { return Current(BaseWindow::WindowType::ItemRecieved); }));
    auto* reward = client.device.FindObjectOfType<ItemRecievedWindow>(true);
    EXPECT_EQ(reward->Amount(), 100);
    EXPECT_EQ(reward->Source(), RewardCenterMessageBox::Source);
    // Exactly 14400 seconds can be expected only because the clock stands still between the payout
    // and this read.
    EXPECT_EQ(MenuClock::SecondsUntilStored(RewardCenterMessageBox::MoneyDateKey), 4 * 3600);
    EXPECT_TRUE(Settled([&] { return !driver.IsShown(box); }));
    // The replaced clock is static and would otherwise carry over into later tests.
    MenuClock::SetNow(nullptr);
}

}  // namespace
