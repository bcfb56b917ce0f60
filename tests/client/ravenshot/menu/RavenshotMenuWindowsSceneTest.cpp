/*
 * Opens the rating, career and crates windows from the modes window and checks what they draw from
 * the service's data. The constructor loads the scene, so each test begins by waiting for the
 * modes window. Open then clicks a button there and returns the window once it is on top, and the
 * back key leads to the modes again. That return has to finish before the next Open, because the
 * buttons belong to the modes window.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/menu/CareerWindow.h"
#include "client/ravenshot/menu/CratesWindow.h"
#include "client/ravenshot/menu/MenuManager.h"
#include "client/ravenshot/menu/MessageBoxManager.h"
#include "client/ravenshot/menu/PreparationWindow.h"
#include "client/ravenshot/menu/RatingWindow.h"
#include "client/ravenshot/menu/widgets/RateLine.h"
#include "client/services/VelmoraServices.h"
#include "engine/Prefs.h"
#include "engine/Scenes.h"
#include "engine/ui/Driver.h"
#include "engine/ui/Text.h"
#include "scenes/RavenshotMenuScene.h"
#include "client/ravenshot/menu/MenuSceneFixture.h"

namespace {

// The rating, career and crates windows of the rifle menu scene, opened by their buttons on the
// modes window, against the local peer's score service.
class RavenshotMenuWindowsSceneTest : public menu_test::MenuSceneFixture {
protected:
    RavenshotMenuWindowsSceneTest() : MenuSceneFixture("rifle-windows-") {
        // The run count is set before loading because the scene reads it as it starts.
        client.device.Prefs().SetInt(PreparationWindow::RunsKey, 3);
        client.device.Scenes().LoadScene(scenes::kRavenshotMenuScene);
    }

    // Each frame advances 0.05 seconds and then lets pending work settle, so Frames(20) covers one
    // second of animation.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            client.Frame(0.05);
            client.Settle();
        }
    }
    // The manager is checked for null first, as it does not exist until the scene is up. Waiting
    // for the transition to end keeps a click from landing while windows are still changing.
    bool OnModes() {
        return Settled([] {
            return MenuManager::Instance() && MenuManager::CurrentWindow() == BaseWindow::WindowType::Modes &&
                   !MenuManager::Instance()->IsTransiting();
        });
    }
    // Clicks the modes window's button and waits for the window to be on top.
    template <class T>
    T* Open(const std::string& button) {
        Frames(20);  // the modes window's rows slide in
        // A null result means that the button could not be clicked or that the window did not come
        // up in time; callers assert on it before using the window.
        if (!driver.Click("Canvas/Windows/ModesWindow/" + button)) return nullptr;
        T* window = client.device.FindObjectOfType<T>(true);
        return Settled([&] { return window && window->IsShown() && !MenuManager::Instance()->IsTransiting(); })
                   ? window
                   : nullptr;
    }

    // Made after the base class, which owns the client, and before the constructor's body loads
    // the scene.
    engine::ui::Driver driver{client.device};
};

TEST_F(RavenshotMenuWindowsSceneTest, TheRatingWindowDrawsTheServicesTableAndThePlayersPinnedLine) {
    ASSERT_TRUE(OnModes());
    auto* rating = Open<RatingWindow>("RatingButton");
    ASSERT_NE(rating, nullptr);
    // The table arrives from the service after the window opens, so the test waits for a first
    // line that is active, not merely for the window.
    ASSERT_TRUE(Settled([&] { return !rating->Lines().empty() && rating->Lines()[0]->GetGameObject().ActiveSelf(); }));
    EXPECT_EQ(rating->Shown(), RatingWindow::RatingType::Global);
    EXPECT_EQ(driver.ReadText("Canvas/Windows/RatingWindow/Description", true), "Global Rating");
    EXPECT_EQ(driver.ReadText("Canvas/Windows/RatingWindow/List/Lines/Line1/Name", true),
              DataHolder::GlobalRating().Contents.at(0).Name);
    EXPECT_EQ(driver.ReadText("Canvas/Windows/RatingWindow/PinnedLine/Name", true), DataHolder::Player()->Name);

    driver.Click("Canvas/Windows/RatingWindow/CountryTab");
    // A player without a country has no country table: the global one is drawn instead.
    EXPECT_EQ(DataHolder::Player()->Country, 0);
    EXPECT_EQ(rating->Shown(), RatingWindow::RatingType::Global);
    driver.PressBack();
    EXPECT_TRUE(OnModes());
}

TEST_F(RavenshotMenuWindowsSceneTest, TheCareerMapAndTheCratesOpenAndACrateCannotBeBought) {
    ASSERT_TRUE(OnModes());
    auto* career = Open<CareerWindow>("CareerButton");
    ASSERT_NE(career, nullptr);
    EXPECT_EQ(driver.ReadText("Canvas/Windows/CareerWindow/Energy/Countdown", true), "ready");
    // Back must reach the modes window before the crates button can be clicked.
    driver.PressBack();
    ASSERT_TRUE(OnModes());

    auto* crates = Open<CratesWindow>("CratesButton");
    ASSERT_NE(crates, nullptr);
    EXPECT_EQ(driver.ReadText("Canvas/Windows/CratesWindow/CrateName", true), "Wooden Crate");
    EXPECT_EQ(driver.ReadText("Canvas/Windows/CratesWindow/CratesList/Items/Crate1/CommonChance", true), "60%");
    // The price text begins with a space, and the comparison includes it.
    EXPECT_EQ(driver.ReadText("Canvas/Windows/CratesWindow/CratesList/Items/Crate1/Price", true), " 500");
    Frames(10);
    ASSERT_NE(driver.Click("Canvas/Windows/CratesWindow/CratesList/Items/Crate1/BuyButton"), nullptr);
    const std::string purchase = "Canvas/MessageBoxes/PurchaseBox";
    // The crate part of the box is waited for, not the box alone, since the same box also confirms
    // weapons.
    ASSERT_TRUE(Settled([&] { return driver.IsShown(purchase + "/Crate"); }));
    EXPECT_EQ(driver.ReadText(purchase + "/Crate/Name", true), "Wooden Crate");
    Frames(20);  // the box slides in
    ASSERT_NE(driver.Click(purchase + "/BuyButton"), nullptr);
    EXPECT_EQ(driver.ReadText("Canvas/MessageBoxes/InfoMessageBox/Header", true), "Unavailable");
    // Back closes one box at a time, here the message and then the purchase box. The loop stops as
    // soon as no box is left, because one more press would close the crates window; the limit of
    // four keeps a box that will not close from holding the test forever.
    for (int i = 0; i < 4 && MessageBoxManager::BoxesShown(); ++i) {
        Frames(20);
        driver.PressBack();
    }
    ASSERT_TRUE(Settled([] { return !MessageBoxManager::BoxesShown(); }));
    EXPECT_TRUE(crates->IsShown()) << "the back key closed the box only";
    driver.PressBack();
    EXPECT_TRUE(OnModes());
}

}  // namespace
