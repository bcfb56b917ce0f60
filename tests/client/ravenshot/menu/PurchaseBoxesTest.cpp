/*
 * Drives the purchase confirmation box and the energy box through their public calls and reads
 * back the widgets they fill in. A buy request from a weapon card, or a direct Show with an item,
 * opens the confirmation box; pressing Buy raises the shared info message and leaves the player as
 * he was. The fixture builds the boxes, one player and one card, and counts WeaponReceived events,
 * so a purchase that went through would show in the player's weapons or in the counter. Frames run
 * between steps so that opening and closing can finish before the state is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/menu/AddEnergyMessageBox.h"
#include "client/ravenshot/menu/IConfirmableItem.h"
#include "client/ravenshot/menu/MenuFixture.h"
#include "client/ravenshot/menu/PurchaseConfirmationMessageBox.h"
#include "client/ravenshot/menu/widgets/WeaponItem.h"
#include "client/ravenshot/service/NetworkingObserver.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/RavenshotPurchaseBoxesBuilder.h"
#include "scenes/RavenshotWeaponListBuilder.h"
#include "scenes/Widgets.h"

namespace {

using menu_test::MenuFixture;
using Box = BaseMessageBox::MessageBoxType;

// An item that is not a weapon card, as a crate is.
struct BoxOfRifles : IConfirmableItem {
    float GetPrice() const override { return 500; }
    CurrencyType GetCurrency() const override { return CurrencyType::dollars; }
    std::string ConfirmationName() const override { return "Rifle crate"; }
};

class PurchaseBoxesTest : public MenuFixture {
protected:
    // Build comes first because info, boxes and device are used right after it. The header text is
    // attached by hand so that the tests can read which message was raised.
    void SetUp() override {
        Build();
        info->HeaderText = &device.CreateObject("Header")->AddComponent<engine::ui::Text>();
        scenes::BuildRavenshotPurchaseBoxes(device, *boxes);
        // The slot is chosen by the enum's number. A box of another class gives a null pointer
        // here; the ASSERT below then ends SetUp, and GoogleTest skips the test body.
        purchase = dynamic_cast<PurchaseConfirmationMessageBox*>(
            boxes->MessageBoxes[static_cast<int>(Box::PurchaseConfirmation)].Get());
        energy = dynamic_cast<AddEnergyMessageBox*>(boxes->MessageBoxes[static_cast<int>(Box::IncreaseEnergy)].Get());
        ASSERT_TRUE(purchase && energy);
        auto player = std::make_shared<PlayerData>();
        // Only weapon 101 is owned, so HasWeapon(203) is false until the card's weapon is really
        // bought.
        player->Weapons = {101};
        DataHolder::SetPlayer(player);
        scenes::Widgets ui(device);
        card = &scenes::BuildWeaponCard(ui, *device.CreateObject("Cards"), "Card", {0.0f, 0.0f});
        Weapon weapon;
        weapon.ID = 203;
        weapon.Name = "Longshot";
        weapon.Class = Weapon::WeaponClass::Epic;
        weapon.AimType = AimType::Marksman;
        weapon.SightingRange = 600;
        weapon.ShotTime = 2.5f;
        weapon.Zoom = 400;
        // The fraction separates two rules: the label shows 1500.7 as it is, while the amount to
        // pay is cut to 1500.
        weapon.Price = 1500.7f;
        weapon.Currency = CurrencyType::coins;
        card->Init(weapon);
        // The callback holds this, so TearDown removes it under the same key, {this, 0}, before
        // the fixture is destroyed.
        NetworkingObserver::Subscribe(NetworkingEvent::WeaponReceived, {this, 0},
                                      [this](RequestType, const NetArg&) { ++weaponsReceived; });
        Frames(1);
    }
    void TearDown() override { NetworkingObserver::Unsubscribe({this, 0}); }

    PurchaseConfirmationMessageBox* purchase = nullptr;
    AddEnergyMessageBox* energy = nullptr;
    WeaponItem* card = nullptr;
    int weaponsReceived = 0;
};

TEST_F(PurchaseBoxesTest, AWeaponShowsItsDetailsAndPrice) {
    card->BuyWeaponRequest();
    ASSERT_TRUE(purchase->IsShown());
    EXPECT_TRUE(purchase->ShowsWeapon());
    EXPECT_TRUE(purchase->WeaponConfirmationContainer->ActiveSelf());
    EXPECT_FALSE(purchase->CrateConfirmationContainer->ActiveSelf());
    EXPECT_EQ(purchase->AimTypeLabel->GetText(), "Marksman rifles");
    EXPECT_EQ(purchase->AimTypeIcon->GetSprite(), purchase->AimTypeSprites[1]);
    // A zoom of 400 is shown as 4x, so the stored number counts hundredths.
    EXPECT_EQ(purchase->WeaponZoomValue->GetText(), "4x");
    EXPECT_EQ(purchase->WeaponDistanceValue->GetText(), "600");
    EXPECT_EQ(purchase->WeaponTimeValue->GetText(), "2.5");
    EXPECT_EQ(purchase->PriceValue->GetText(), "1500.7");
    EXPECT_EQ(purchase->CurrencyIcon->GetSprite(), purchase->CurrencySprites[0]);
    EXPECT_EQ(purchase->WeaponCard->NameText->GetText(), "Longshot");

    const std::pair<AimType, const char*> names[] = {{AimType::IronSight, "Iron sight"},
                                                     {AimType::Marksman, "Marksman rifles"},
                                                     {AimType::Ravenshot, "Ravenshot rifles"}};
    for (const auto& [aim, name] : names) EXPECT_EQ(PurchaseConfirmationMessageBox::AimTypeText(aim), name);
}

TEST_F(PurchaseBoxesTest, ThePriceAskedIsTheWholePartInTheItemsCurrency) {
    struct Case {
        float price;
        CurrencyType currency;
        int coins, dollars;
    };
    const Case cases[] = {
        {1500.7f, CurrencyType::coins, 1500, 0}, {12.9f, CurrencyType::dollars, 0, 12}, {0, CurrencyType::coins, 0, 0}};
    for (const Case& c : cases) {
        // The fraction is cut, not rounded: 12.9 dollars gives 0 coins and 12 dollars, not 13. The
        // currency that was not asked for stays at zero.
        const auto [coins, dollars] = PurchaseConfirmationMessageBox::PriceToPay(c.price, c.currency);
        EXPECT_EQ(coins, c.coins) << c.price;
        EXPECT_EQ(dollars, c.dollars) << c.price;
    }
}

TEST_F(PurchaseBoxesTest, BuyingSaysTheEconomyIsUnavailableAndChangesNothing) {
    card->BuyWeaponRequest();
    Frames(12);
    purchase->Buy();
    EXPECT_TRUE(info->IsShowing());
    EXPECT_EQ(info->HeaderText->GetText(), PurchaseConfirmationMessageBox::UnavailableHeader);
    EXPECT_TRUE(purchase->IsShown()) << "the purchase box stays open";
    EXPECT_FALSE(DataHolder::Player()->HasWeapon(203));
    EXPECT_EQ(weaponsReceived, 0);
    // Twenty more frames leave time for a reward window to open; None shows that no window did.
    Frames(20);
    EXPECT_EQ(MenuManager::CurrentWindow(), BaseWindow::WindowType::None) << "no reward screen";

    // The back action closes the message, then the purchase box.
    manager->OnBackPressed();
    Frames(12);
    EXPECT_FALSE(info->IsShown());
    EXPECT_TRUE(purchase->IsShown());
    manager->OnBackPressed();
    Frames(12);
    EXPECT_FALSE(purchase->IsShown());
    EXPECT_FALSE(purchase->WeaponConfirmationContainer->ActiveSelf());
    EXPECT_FALSE(MessageBoxManager::BoxesShown());
}

TEST_F(PurchaseBoxesTest, ACrateShowsItsNameAndAnythingElseIsRefused) {
    BoxOfRifles crate;
    // The cast passes the item as an interface pointer instead of a BoxOfRifles pointer. The crate
    // is a local, and the box is closed before it goes out of scope.
    MessageBoxManager::Show(Box::PurchaseConfirmation, static_cast<IConfirmableItem*>(&crate));
    ASSERT_TRUE(purchase->IsShown());
    EXPECT_FALSE(purchase->ShowsWeapon());
    EXPECT_TRUE(purchase->CrateConfirmationContainer->ActiveSelf());
    EXPECT_EQ(purchase->CrateName->GetText(), "Rifle crate");
    EXPECT_EQ(purchase->CurrencyIcon->GetSprite(), purchase->CurrencySprites[1]);
    EXPECT_EQ(purchase->PriceValue->GetText(), "500");
    // With the crate's box still up, the IsShown check after the next Show would tell nothing
    // about the refusal.
    purchase->Close();
    Frames(12);

    MessageBoxManager::Show(Box::PurchaseConfirmation, std::string("a crate"));
    EXPECT_FALSE(purchase->IsShown());
    EXPECT_FALSE(MessageBoxManager::BoxesShown());
    bool warned = false;
    // Searching backwards from position 0 can match only at the start of the text, so this is a
    // prefix test; what follows the colon does not matter.
    for (const auto& entry : device.Log().Entries()) warned |= entry.text.rfind("Could not use this item: ", 0) == 0;
    EXPECT_TRUE(warned);
}

TEST_F(PurchaseBoxesTest, BuyingEnergySaysTheEconomyIsUnavailable) {
    int refills = 0;
    energy->IncreaseEnergy = [&refills] { ++refills; };
    MessageBoxManager::Show(Box::IncreaseEnergy, {});
    ASSERT_TRUE(energy->IsShown());
    EXPECT_EQ(energy->SuperCurrencyPriceText->GetText(), "10");
    Frames(12);
    energy->BuyEnergy();
    EXPECT_EQ(info->HeaderText->GetText(), PurchaseConfirmationMessageBox::UnavailableHeader);
    Frames(12);
    EXPECT_EQ(refills, 0);
    EXPECT_TRUE(energy->IsShown());
}

}  // namespace
