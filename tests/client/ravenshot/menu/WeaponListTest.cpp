/*
 * Exercises the weapon list window: which buttons and differences its panel shows for a card, how
 * a weapon is equipped and stored, and how the argument of a show picks the tab. SetUp first fills
 * DataHolder with four weapons and a player, then has the scene builder make the window. The tests
 * open it through MenuManager, select cards by their index in the open tab and read the panel
 * back. The last tests check a single card and two message boxes, one that leads to this window
 * and one that shows a received weapon.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/menu/BuyWeaponRequestMessageBox.h"
#include "client/ravenshot/menu/ItemRecievedMessageBox.h"
#include "client/ravenshot/menu/MenuFixture.h"
#include "client/ravenshot/menu/WeaponListWindow.h"
#include "client/ravenshot/menu/widgets/WeaponItem.h"
#include "engine/Prefs.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/RavenshotWeaponListBuilder.h"
#include "scenes/Widgets.h"

namespace {

using menu_test::MenuFixture;
using Action = WeaponListWindow::ActionButton;

Weapon MakeWeapon(std::int32_t id, Weapon::WeaponClass weaponClass, AimType aim, std::int32_t range, float shotTime,
                  float zoom, float price, CurrencyType currency) {
    Weapon w;
    w.ID = id;
    w.Name = "Rifle " + std::to_string(id);
    w.Class = weaponClass;
    w.AimType = aim;
    w.SightingRange = range;
    w.ShotTime = shotTime;
    w.Zoom = zoom;
    w.Price = price;
    w.Currency = currency;
    w.IsInGame = true;
    return w;
}

// Three iron-sight weapons (owned and equipped, owned, not owned) and one marksman weapon.
class WeaponListTest : public MenuFixture {
protected:
    void SetUp() override {
        Build();
        using C = Weapon::WeaponClass;
        DataHolder::GameWeapons() = std::vector<Weapon>{
            MakeWeapon(101, C::Common, AimType::IronSight, 100, 3.0f, 100, 0, CurrencyType::coins),
            MakeWeapon(102, C::Rare, AimType::IronSight, 150, 2.6f, 200, 500, CurrencyType::coins),
            MakeWeapon(103, C::Epic, AimType::IronSight, 100, 3.5f, 400, 1500, CurrencyType::dollars),
            MakeWeapon(201, C::Common, AimType::Marksman, 400, 2.0f, 400, 0, CurrencyType::coins),
        };
        auto player = std::make_shared<PlayerData>();
        // Weapons holds the owned ids. SetWeapons gives the equipped id for each aim type in
        // order, so slot 0 is 101 and slot 1 is 201; 301 has no entry among the four weapons
        // above.
        player->Weapons = {101, 102, 201};
        DataHolder::SetPlayer(player);
        player->SetWeapons({101, 201, 301});
        scenes::BuildRavenshotWeaponList(device, *manager, *boxes);
        list = dynamic_cast<WeaponListWindow*>(manager->Windows[2].Get());
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with a
        // null list.
        ASSERT_NE(list, nullptr);
    }

    // The type inside the std::any decides what opens: an int names the aim type, true asks for
    // training and a weapon asks for its own card. The ASSERT returns from this helper, not from
    // the test that called it.
    void Open(std::any args) {
        MenuManager::ShowWindow(BaseWindow::WindowType::WeaponList, MenuManager::WindowShowMode::HidePrevious,
                                std::move(args));
        Settle();
        ASSERT_TRUE(list->IsShown());
    }

    // The buttons are indexed by the value of the enum, so their order in ActionButtons must match
    // it.
    bool Active(Action action) const { return list->ActionButtons[static_cast<std::size_t>(action)]->ActiveSelf(); }
    static bool Shown(const engine::Ref<engine::ui::Text>& text) { return text->GetGameObject().ActiveSelf(); }

    WeaponListWindow* list = nullptr;
};

TEST_F(WeaponListTest, ThePanelFollowsOwnershipAndTheEquippedWeapon) {
    Open(0);
    ASSERT_EQ(list->CardsOf(0).size(), 3u);
    ASSERT_NE(list->EquippedCard(), nullptr);
    EXPECT_EQ(list->EquippedCard()->GetID(), 101);

    struct Case {
        int index;
        bool equip, equipped, buy;
        bool rangeDelta, timeDelta, zoomDelta;
    };
    // Differences are taken against the equipped weapon 101. Card 2 has the same range of 100, so
    // that difference is hidden, while 3.5 against 3.0 s and a zoom of 400 against 100 are shown.
    const Case cases[] = {
        {0, false, true, false, false, false, false},  // the equipped one: no differences
        {1, true, false, false, true, true, true},
        {2, false, false, true, false, true, true},  // same range as the equipped one
    };
    for (const Case& c : cases) {
        list->Select(c.index);
        SCOPED_TRACE(c.index);
        EXPECT_EQ(Active(Action::Equip), c.equip);
        EXPECT_EQ(Active(Action::Equipped), c.equipped);
        EXPECT_EQ(Active(Action::Buy), c.buy);
        EXPECT_FALSE(Active(Action::Practice));
        EXPECT_EQ(Shown(list->RangeDelta), c.rangeDelta);
        EXPECT_EQ(Shown(list->TimeDelta), c.timeDelta);
        EXPECT_EQ(Shown(list->ZoomDelta), c.zoomDelta);
    }

    list->Select(1);
    EXPECT_EQ(list->RangeValue->GetText(), "150");
    EXPECT_EQ(list->TimeValue->GetText(), "2.6");
    // Zoom is divided by 100 for display, so 200 reads 2x. The differences below are shown without
    // a sign: 150 - 100 gives 50 and 2.6 - 3.0 gives 0.4.
    EXPECT_EQ(list->ZoomValue->GetText(), "2x");
    EXPECT_EQ(list->RangeDelta->GetText(), "50");
    EXPECT_EQ(list->TimeDelta->GetText(), "0.4");
    // Any positive difference counts as better, a negative one turns the arrow round.
    EXPECT_EQ(list->RangeDelta->GetColor(), list->DeltaColors[0]);
    EXPECT_EQ(list->TimeDelta->GetColor(), list->DeltaColors[1]);
    // A half turn may come back as 180 or -180 degrees, so the sign is dropped.
    EXPECT_NEAR(std::abs(list->TimeArrow->GetGameObject().GetTransform().LocalEulerAngles().z), 180.0f, 0.01f);
    EXPECT_NEAR(list->RangeArrow->GetGameObject().GetTransform().LocalEulerAngles().z, 0.0f, 0.01f);

    list->Select(2);
    EXPECT_EQ(list->PriceText->GetText(), "1 500");
    EXPECT_EQ(list->CurrencyIcon->GetSprite(), list->CurrencySprites[1]);
    EXPECT_EQ(list->ZoomValue->GetText(), "4x");

    // Past the last card the selection stays on it.
    list->Select(9);
    EXPECT_EQ(list->SelectedCard()->GetID(), 103);
}

TEST_F(WeaponListTest, EquippingMovesTheMarkerAndIsStored) {
    Open(0);
    list->Select(1);
    // On an owned weapon UseItem equips it. The new id goes to the player and, under the key for
    // slot 0, to the preferences; the panel changes without another Select.
    list->UseItem();
    EXPECT_EQ(DataHolder::Player()->GetActiveWeaponID(0), 102);
    EXPECT_EQ(device.Prefs().GetInt("weapon0", -1), 102);
    EXPECT_EQ(list->EquippedCard()->GetID(), 102);
    EXPECT_TRUE(Active(Action::Equipped));
    EXPECT_FALSE(Active(Action::Equip));
    list->Select(0);
    EXPECT_TRUE(Active(Action::Equip)) << "the former one can be equipped again";
}

TEST_F(WeaponListTest, TheArgumentPicksTrainingOrTheTab) {
    Open(true);
    EXPECT_TRUE(list->Training());
    EXPECT_EQ(list->OpenTab(), 0);
    // Training overrides ownership: the equipped, the owned and the unowned weapon offer Practice
    // alone.
    for (int i = 0; i < 3; ++i) {
        list->Select(i);
        EXPECT_FALSE(Active(Action::Equip));
        EXPECT_FALSE(Active(Action::Equipped));
        EXPECT_FALSE(Active(Action::Buy));
        EXPECT_TRUE(Active(Action::Practice));
    }

    Open(1);
    EXPECT_FALSE(list->Training()) << "training lasts one show";
    EXPECT_EQ(list->OpenTab(), 1);
    EXPECT_TRUE(list->CardContainers[1]->ActiveSelf());
    EXPECT_FALSE(list->CardContainers[0]->ActiveSelf());
    // This tab holds just the equipped 201, so its card is the selected one.
    EXPECT_TRUE(Active(Action::Equipped));
    EXPECT_EQ(list->AimButtons[1]->GetGameObject().GetComponentInChildren<engine::ui::Text>(true)->GetColor(),
              (engine::Color{0.0f, 0.0f, 0.0f, 1.0f}));
    // Three iron-sight cards and one marksman card. The window has been opened twice by now, and a
    // second set would make eight.
    EXPECT_EQ(list->Cards().size(), 4u) << "the cards are made once";

    Open(DataHolder::GetWeaponByID(103));
    EXPECT_EQ(list->OpenTab(), 0);
    EXPECT_EQ(list->SelectedCard()->GetID(), 103);

    // Tab 1 has to be open first: weapon 999 is an iron-sight one, so a list that went by its aim
    // type would jump to tab 0 and the check would notice.
    Open(1);
    Open(MakeWeapon(999, Weapon::WeaponClass::Rare, AimType::IronSight, 1, 1, 1, 1, CurrencyType::coins));
    EXPECT_EQ(list->OpenTab(), 1) << "an unknown weapon leaves the tabs as they were";

    // An aim type without a tab is logged and the first tab opens.
    Open(7);
    EXPECT_EQ(list->OpenTab(), 0);
    bool logged = false;
    // The log may hold other entries, so the whole of it is searched for the message.
    for (const auto& entry : device.Log().Entries()) logged |= entry.text.find("aim type 7") != std::string::npos;
    EXPECT_TRUE(logged);
    Open(std::string("anything"));
    EXPECT_EQ(list->OpenTab(), 0);
}

TEST_F(WeaponListTest, AWeaponCardShowsItsClassAndStars) {
    scenes::Widgets ui(device);
    WeaponItem& card = scenes::BuildWeaponCard(ui, *device.CreateObject("Cards"), "Card", {0.0f, 0.0f});
    struct Case {
        Weapon::WeaponClass weaponClass;
        const char* name;
        int stars;
    };
    const Case cases[] = {{Weapon::WeaponClass::Common, "Common", 1},
                          {Weapon::WeaponClass::Rare, "Rare", 2},
                          {Weapon::WeaponClass::Epic, "Epic", 3},
                          {Weapon::WeaponClass::Legendary, "Legendary", 4}};
    // The same card is filled again for each class, so Init has to set the stars, the text and the
    // colour anew each time.
    for (const Case& c : cases) {
        card.Init(MakeWeapon(104, c.weaponClass, AimType::IronSight, 1, 1, 1, 1, CurrencyType::coins));
        int shown = 0;
        for (const auto& star : card.Stars) shown += star->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.stars) << c.name;
        EXPECT_TRUE(card.Stars[0]->ActiveSelf());
        EXPECT_EQ(card.ClassText->GetText(), c.name);
        EXPECT_EQ(card.ClassImage->GetColor(), card.ClassColors[static_cast<std::size_t>(c.weaponClass)]);
    }
    EXPECT_EQ(card.NameText->GetText(), "Rifle 104");
    EXPECT_EQ(card.Icon->GetSprite(), nullptr) << "no preview picture among the assets";
}

TEST_F(WeaponListTest, TheWeaponRequestLeadsToTheTabOfItsAimType) {
    Frames(1);
    MessageBoxManager::Show(BaseMessageBox::MessageBoxType::BuyWeaponRequest, 1);
    auto* request = dynamic_cast<BuyWeaponRequestMessageBox*>(
        boxes->MessageBoxes[static_cast<int>(BaseMessageBox::MessageBoxType::BuyWeaponRequest)].Get());
    ASSERT_NE(request, nullptr);
    EXPECT_TRUE(request->IsShown());
    // A second show with unreadable data must leave the first choice, aim type 1, as it was.
    // GoToShop then passes that choice on, and the list opens on tab 1.
    MessageBoxManager::Show(BaseMessageBox::MessageBoxType::BuyWeaponRequest, std::string("not a number"));
    EXPECT_EQ(request->Choice(), 1) << "data that is not a number keeps the choice";
    request->GoToShop();
    Settle();
    EXPECT_TRUE(list->IsShown());
    EXPECT_EQ(list->OpenTab(), 1);
    EXPECT_TRUE(request->IsShown()) << "the box stays open";
}

TEST_F(WeaponListTest, TheReceivedWeaponBoxShowsTheWeaponAndRefusesAnUnknownId) {
    Frames(1);
    auto* received = dynamic_cast<ItemRecievedMessageBox*>(
        boxes->MessageBoxes[static_cast<int>(BaseMessageBox::MessageBoxType::ItemRecieved)].Get());
    ASSERT_NE(received, nullptr);
    // No weapon has the id 9999. The refused box must neither count as shown nor switch on the
    // blocker, which would cover the windows with no box there to close.
    MessageBoxManager::Show(BaseMessageBox::MessageBoxType::ItemRecieved, 9999);
    EXPECT_FALSE(received->IsShown());
    EXPECT_FALSE(MessageBoxManager::BoxesShown());
    EXPECT_FALSE(blocker->ActiveSelf());

    MessageBoxManager::Show(BaseMessageBox::MessageBoxType::ItemRecieved, 102);
    EXPECT_TRUE(received->IsShown());
    EXPECT_EQ(received->WeaponToShow->NameText->GetText(), "Rifle 102");
    EXPECT_EQ(received->WeaponToShow->ClassText->GetText(), "Rare");
}

}  // namespace
