/*
 * Follows a weapon crate from the roll that picks a weapon class to the screen that shows what
 * came out. The first tests pin the plain rules: class per roll, money paid back, and the way
 * prices are written. The fixture then builds a reward window, fills DataHolder with three weapons
 * and a player, and records AddWeapon requests, so a test can start an opening, let the menu
 * settle and compare the window with what was requested. Later tests put a crates window or a
 * wheel in front and check that the crate reaches the right screen. The weapons and the
 * subscription are reached through static calls, so tear-down has to undo what set-up did.
 */
#include <gtest/gtest.h>

#include <any>
#include <array>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/menu/CratesWindow.h"
#include "client/ravenshot/menu/ItemRecievedWindow.h"
#include "client/ravenshot/menu/MenuFixture.h"
#include "client/ravenshot/menu/WheelPrize.h"
#include "client/ravenshot/menu/WheelWindow.h"
#include "client/ravenshot/menu/widgets/Crate.h"
#include "client/ravenshot/menu/widgets/SnapScrollRect.h"
#include "client/ravenshot/menu/widgets/WeaponItem.h"
#include "client/ravenshot/service/NetworkingObserver.h"
#include "engine/image/Sprite.h"
#include "engine/random/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/RavenshotWeaponListBuilder.h"
#include "scenes/Widgets.h"

namespace {

using menu_test::MenuFixture;
using Content = ItemRecievedWindow::Content;

// A roll from 1 to 100 is matched against the running sum of the chances, and the first class
// whose sum reaches the roll wins. With 60, 25, 10, 5 the sums are 60, 85, 95 and 100, so 60 still
// gives class 0 and 61 already gives class 1. The pairs sit on both sides of each border.
TEST(Crate, RollsFallInTheClassOfTheirShareOfTheChances) {
    const std::vector<int> options{60, 25, 10, 5};
    const std::pair<int, int> rolls[] = {{1, 0}, {60, 0}, {61, 1}, {85, 1}, {86, 2}, {95, 2}, {96, 3}, {100, 3}};
    for (auto [roll, cls] : rolls) EXPECT_EQ(Crate::ClassForRoll(options, roll), cls) << roll;
    // Over every roll each class comes up as often as its percentage says.
    std::array<int, 4> counts{};
    for (int roll = 1; roll <= 100; ++roll) ++counts[static_cast<std::size_t>(Crate::ClassForRoll(options, roll))];
    EXPECT_EQ(counts, (std::array<int, 4>{60, 25, 10, 5}));
    // A class without a chance is never drawn.
    EXPECT_EQ(Crate::ClassForRoll({0, 50, 0, 50}, 1), 1);
    // The sums here are 0, 50, 50 and 100. Roll 51 passes class 2 because its sum is still 50, and
    // lands on class 3.
    EXPECT_EQ(Crate::ClassForRoll({0, 50, 0, 50}, 51), 3);
}

// Fractions are cut off, not rounded: 1500.7 pays 1500, and half of 25 is 12.5, which pays 12. A
// price of zero in coins comes back as zero dollars, so the returned currency can differ from the
// one passed in.
TEST(Crate, CompensationPaysThePriceOrHalfOfIt) {
    struct Case {
        CurrencyType currency;
        float price;
        bool halve;
        CurrencyType type;
        int amount;
    };
    const Case cases[] = {
        {CurrencyType::coins, 1500.0f, false, CurrencyType::coins, 1500},
        {CurrencyType::coins, 1500.0f, true, CurrencyType::coins, 750},
        {CurrencyType::coins, 1500.7f, false, CurrencyType::coins, 1500},
        {CurrencyType::coins, 0.0f, false, CurrencyType::dollars, 0},
        {CurrencyType::dollars, 25.0f, true, CurrencyType::dollars, 12},
    };
    for (const Case& c : cases) {
        const auto [type, amount] = Crate::Compensation(c.currency, c.price, c.halve);
        EXPECT_EQ(type, c.type) << c.price;
        EXPECT_EQ(amount, c.amount) << c.price << (c.halve ? " halved" : "");
    }
}

// The two formats differ. PriceString puts in one space before the last three digits, so 500 gets
// a leading space and 1234567 becomes "1234 567". ValueString groups twice, giving "2 500 000",
// yet leaves 250 without a leading space. Zero shows no digit in either. PriceString also rounds
// before grouping, which is how 999.6 becomes "1 000".
TEST(Crate, CardPricesAndPrizeValuesFollowTheirPatterns) {
    const std::pair<float, const char*> prices[] = {
        {500.0f, " 500"}, {1500.0f, "1 500"}, {0.0f, " "}, {999.6f, "1 000"}, {1234567.0f, "1234 567"}};
    for (auto [price, text] : prices) EXPECT_EQ(Crate::PriceString(price), text) << price;
    const std::pair<float, const char*> values[] = {
        {250.0f, "250"}, {1500.0f, "1 500"}, {0.0f, "  "}, {2500000.0f, "2 500 000"}, {1000000000.0f, "1000 000 000"}};
    for (auto [value, text] : values) EXPECT_EQ(WheelPrize::ValueString(value), text) << value;
}

// Builds the reward window by hand with just the parts these tests read, and registers it with the
// menu manager so that it can be opened by type. Crates are made per test, because their chances
// decide what can be drawn.
class RewardTest : public MenuFixture {
protected:
    void SetUp() override {
        Build();
        engine::Device::AwakeBatch batch(device);
        engine::GameObject& object =
            engine::RectTransform::Create(device, "Reward", &manager->GetGameObject()).GetGameObject();
        // The object is switched off before the window component is added, so the fields below are
        // filled in while the window is inactive. The other windows built in these tests follow
        // the same order.
        object.SetActive(false);
        reward = &object.AddComponent<ItemRecievedWindow>();
        reward->Type = BaseWindow::WindowType::ItemRecieved;
        reward->Manager = manager;
        for (auto& container : reward->Containers) container = device.CreateObject("Container", &object);
        reward->Background = &object.AddComponent<engine::ui::Image>();
        for (auto& sprite : reward->BackgroundSprites) sprite = engine::Sprite::FromTexture(nullptr);
        reward->CrateName = &engine::RectTransform::Create(device, "CrateName", &object)
                                 .GetGameObject()
                                 .AddComponent<engine::ui::Text>();
        scenes::Widgets ui(device);
        reward->WeaponCard = &scenes::BuildWeaponCard(ui, *reward->Containers[0], "WeaponCard", {0.0f, 0.0f});
        // ShowWindow is given only a window type, so the window has to sit in the slot of its enum
        // value to be found.
        manager->Windows[static_cast<int>(BaseWindow::WindowType::ItemRecieved)] = reward;

        std::vector<Weapon> weapons;
        // Class 0 has two weapons at the same price, class 1 has one, and classes 2 and 3 have
        // none. The tests lean on this: equal prices make the pay-back for class 0 independent of
        // which weapon is drawn, and class 3 serves as the empty class.
        for (auto [id, cls, price] : {std::tuple{11, 0, 1500.0f}, {12, 0, 1500.0f}, {21, 1, 300.0f}}) {
            Weapon w;
            w.ID = id;
            w.Name = "W" + std::to_string(id);
            w.Class = static_cast<Weapon::WeaponClass>(cls);
            w.Price = price;
            weapons.push_back(w);
        }
        DataHolder::GameWeapons() = weapons;
        auto player = std::make_shared<PlayerData>();
        DataHolder::SetPlayer(player);
        // The handler captures this fixture, so it must be removed before the fixture goes away.
        // TearDown does that with the same {this, 0} key, and changing the key in one place only
        // would leave the handler registered.
        NetworkingObserver::Subscribe(NetworkingEvent::CrateOpened, {this, 0},
                                      [this](RequestType type, const NetArg& arg) {
                                          // Other request types are skipped before the cast, since
                                          // any_cast throws when the argument does not hold an
                                          // std::int32_t.
                                          if (type == RequestType::AddWeapon)
                                              added.push_back(std::any_cast<std::int32_t>(arg));
                                      });
    }
    void TearDown() override {
        NetworkingObserver::Unsubscribe({this, 0});
        DataHolder::GameWeapons().reset();
    }

    // Chances are listed by class, lowest first, and each of the four texts shows one of them. The
    // price is 900 coins, which is also the sum a crate pays back when the drawn class has no
    // weapon, or 450 when halved.
    Crate& MakeCrate(const std::string& name, std::vector<int> options) {
        engine::Device::AwakeBatch batch(device);
        engine::GameObject& object = engine::RectTransform::Create(device, name, nullptr).GetGameObject();
        auto& crate = object.AddComponent<Crate>();
        crate.Name = name;
        crate.CrateOptions = std::move(options);
        crate.Price = 900.0f;
        crate.ValueToPay = CurrencyType::coins;
        for (int i = 0; i < 4; ++i) {
            crate.ChanceTexts.push_back(&engine::RectTransform::Create(device, "Chance", &object)
                                             .GetGameObject()
                                             .AddComponent<engine::ui::Text>());
        }
        crate.PriceText =
            &engine::RectTransform::Create(device, "Price", &object).GetGameObject().AddComponent<engine::ui::Text>();
        // The order matters: the image at index 0 is the one switched on for a price in coins.
        crate.CurrencyImages = {device.CreateObject("Coins", &object), device.CreateObject("Dollars", &object)};
        return crate;
    }
    // Returns only after the menu has settled, so callers can assert at once. A test that needs
    // requests to overlap must call ShowWindow directly.
    void ShowReward(std::any args) {
        MenuManager::ShowWindow(BaseWindow::WindowType::ItemRecieved, MenuManager::WindowShowMode::OnTopOfPrevious,
                                std::move(args));
        Settle();
    }

    ItemRecievedWindow* reward = nullptr;
    // Weapon IDs in the order they were requested. The list is not cleared between openings, so
    // its size counts the grants of the whole test.
    std::vector<std::int32_t> added;
};

TEST_F(RewardTest, ACrateCardShowsItsChancesPriceAndCurrency) {
    Crate& crate = MakeCrate("Wooden Crate", {60, 25, 10, 5});
    // The card fills in its texts once a frame has run, so they are read only after this.
    Frames(1);
    const char* chances[] = {"60%", "25%", "10%", "5%"};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(crate.ChanceTexts[i]->GetText(), chances[i]);
    EXPECT_EQ(crate.PriceText->GetText(), " 900");
    EXPECT_TRUE(crate.CurrencyImages[0]->ActiveSelf());
    EXPECT_FALSE(crate.CurrencyImages[1]->ActiveSelf());
}

// Goes through the three outcomes of an opening: a new weapon, money for a weapon already owned,
// and money when the class is empty. The chances of 100 percent fix the class, while the weapon
// within it is left to the draw.
TEST_F(RewardTest, OpeningGrantsANewWeaponAndPaysBackAnOwnedOneOrAnEmptyClass) {
    Crate& common = MakeCrate("Common Crate", {100, 0, 0, 0});
    const Weapon* granted = nullptr;
    // The callback runs inside OpenCrate, which is why the result and the AddWeapon request can be
    // checked without running a frame. Either common weapon may come, so the request is compared
    // with the ID that was handed back.
    common.OpenCrate([&](const Weapon* weapon) { granted = weapon; });
    ASSERT_NE(granted, nullptr);
    EXPECT_EQ(granted->Class, Weapon::WeaponClass::Common);
    EXPECT_EQ(added, std::vector<std::int32_t>{granted->ID});

    // Both common weapons owned: every opening pays back 1500 or 750 coins, never a weapon.
    DataHolder::Player()->Weapons = {11, 12};
    std::set<int> paid;
    // The test does not say which opening pays the full price and which pays half. It gathers the
    // amounts in a set instead, and both must have turned up after twelve openings.
    for (int i = 0; i < 12; ++i) {
        bool called = false;
        // When money is paid the callback is still called, but with null, so a caller has to check
        // the pointer before using it.
        common.OpenCrate([&](const Weapon* weapon) {
            called = true;
            EXPECT_EQ(weapon, nullptr);
        });
        EXPECT_TRUE(called);
        Settle();
        ASSERT_EQ(reward->Shown(), Content::Currency);
        EXPECT_EQ(reward->Source(), Crate::CompensationSource);
        EXPECT_EQ(reward->Currency(), 0);
        paid.insert(reward->Amount());
    }
    EXPECT_EQ(paid, (std::set<int>{750, 1500}));
    // The one entry is the weapon granted at the start. Paying money back adds no AddWeapon
    // request.
    EXPECT_EQ(added.size(), 1u);

    // No legendary weapon in the game: the crate's own price comes back instead of a failure.
    Crate& legendary = MakeCrate("Legendary Crate", {0, 0, 0, 100});
    // The callback is optional. The roll gives class 3, no weapon is found there, and the crate's
    // 900 coins or half of them are shown.
    legendary.OpenCrate(nullptr);
    Settle();
    EXPECT_EQ(reward->Shown(), Content::Currency);
    EXPECT_TRUE(reward->Amount() == 900 || reward->Amount() == 450) << reward->Amount();
    EXPECT_TRUE(device.Log().Contains("no weapon of class 3"));
}

// What the window shows depends on the type inside the std::any: a Crate pointer brings up the
// unopened crate, a vector brings up a reward. The calls build on each other, because a list that
// is too short leaves the tournament flag as the call before set it.
TEST_F(RewardTest, TheScreenTakesCratesAndListsAndKeepsTheTournamentFlagOfAShortList) {
    Crate& fortune = MakeCrate("Big Fortune Crate", {100, 0, 0, 0});
    ShowReward(&fortune);
    EXPECT_EQ(reward->Shown(), Content::Crate);
    EXPECT_EQ(reward->CrateToOpen(), &fortune);
    EXPECT_EQ(reward->Background->GetSprite(), reward->BackgroundSprites[1]);
    EXPECT_EQ(reward->CrateName->GetText(), "Big Fortune Crate");

    // The elements are read by position: currency index, amount, source, tournament flag. The
    // source is wrapped in std::string because a bare literal would be stored in the std::any as a
    // const char pointer, which is another type.
    ShowReward(std::vector<std::any>{0, 250, std::string("wheel_Free"), true});
    EXPECT_EQ(reward->Background->GetSprite(), reward->BackgroundSprites[0]);
    EXPECT_TRUE(reward->CountsForTournament());
    ShowReward(std::vector<std::any>{1, 5, std::string("quest")});
    EXPECT_TRUE(reward->CountsForTournament()) << "three elements keep the flag";
    EXPECT_EQ(reward->Source(), "quest");
    // Without a third element the source falls back to the default and does not stay at "quest",
    // unlike the tournament flag.
    ShowReward(std::vector<std::any>{1, 5});
    EXPECT_EQ(reward->Source(), ItemRecievedWindow::DefaultSource);
    EXPECT_EQ(Stack().size(), 1u) << "the screen over itself replaces itself";
}

TEST_F(RewardTest, RewardsAskedForDuringAChangeAreEachShownInTurn) {
    std::vector<int> shown;
    // The amount is noted each time the window is shown. Reading it after everything has settled
    // would give only the last one, 300, and would not reveal a skipped reward.
    auto hook = reward->WindowShown.Add([&](BaseWindow&) { shown.push_back(reward->Amount()); });
    // There is no Settle between these calls, so the second and third requests arrive while the
    // first change is still under way. They have to wait their turn without replacing one another.
    for (int amount : {100, 200, 300}) {
        MenuManager::ShowWindow(BaseWindow::WindowType::ItemRecieved, MenuManager::WindowShowMode::OnTopOfPrevious,
                                std::vector<std::any>{0, amount, std::string("reward_center_free_money"), true});
    }
    Settle();
    EXPECT_EQ(shown, (std::vector<int>{100, 200, 300}));
    EXPECT_EQ(Stack().size(), 1u);
}

TEST_F(RewardTest, TakingACrateShakesItOpensItAndShowsTheWeapon) {
    // Class 1 holds only weapon 21, so this crate can drop nothing else and the test can name the
    // ID.
    Crate& crate = MakeCrate("Rare Crate", {0, 100, 0, 0});
    ShowReward(&crate);
    Frames(12);
    reward->Recieve();
    reward->Recieve();  // a second tap during the opening does nothing more
    // Waits for the grant frame by frame, as the opening takes time. The limit of 80 frames makes
    // an opening that never ends fail at the next assertion and not hang the run.
    for (int i = 0; i < 80 && added.empty(); ++i) Frames(1);
    // The exact comparison also covers the double tap: a second opening would have left another
    // entry or paid out money.
    ASSERT_EQ(added, std::vector<std::int32_t>{21});
    Settle();
    EXPECT_EQ(reward->Shown(), Content::Weapon);
    EXPECT_TRUE(reward->IsShown());
    // The dropped weapon is shown on its card.
    EXPECT_EQ(reward->WeaponCard->GetID(), 21);
    EXPECT_EQ(reward->WeaponCard->NameText->GetText(), "W21");
}

TEST_F(RewardTest, TheCratesAndTheWeaponListReplaceEachOther) {
    CratesWindow* crates = nullptr;
    {
        // The batch ends with this block, before the window is shown. The window is not registered
        // under a type and is therefore opened through ShowWindowObject.
        engine::Device::AwakeBatch batch(device);
        engine::GameObject& object =
            engine::RectTransform::Create(device, "Crates", &manager->GetGameObject()).GetGameObject();
        object.SetActive(false);
        crates = &object.AddComponent<CratesWindow>();
        crates->Manager = manager;
    }
    MenuManager::ShowWindow(BaseWindow::WindowType::Modes, MenuManager::WindowShowMode::HidePrevious, {});
    Settle();
    MenuManager::ShowWindow(BaseWindow::WindowType::WeaponList, MenuManager::WindowShowMode::HidePrevious, {});
    Settle();
    // The argument picks the tab to open on. The crates window takes the weapon list's place above
    // the modes window, so going back does not lead through both.
    manager->ShowWindowObject(*crates, MenuManager::WindowShowMode::HidePrevious, CratesWindow::CratesTab::Cases);
    Settle();
    EXPECT_EQ(Stack(), (std::vector<BaseWindow*>{modes, crates}));
    EXPECT_EQ(crates->Shown(), CratesWindow::CratesTab::Cases);
    // OnTopOfPrevious would normally leave the crates window below. The expected stack shows that
    // these two windows replace each other even in this mode.
    MenuManager::ShowWindow(BaseWindow::WindowType::WeaponList, MenuManager::WindowShowMode::OnTopOfPrevious, {});
    Settle();
    EXPECT_EQ(Stack(), (std::vector<BaseWindow*>{modes, &Window(BaseWindow::WindowType::WeaponList)}));
}

TEST_F(RewardTest, TheCratesWindowShowsOneTabAndTheNameOfTheCrateInTheMiddle) {
    CratesWindow* crates = nullptr;
    SnapScrollRect* carousel = nullptr;
    {
        engine::Device::AwakeBatch batch(device);
        engine::GameObject& object =
            engine::RectTransform::Create(device, "Crates", &manager->GetGameObject()).GetGameObject();
        object.SetActive(false);
        crates = &object.AddComponent<CratesWindow>();
        crates->Manager = manager;
        for (int i = 0; i < CratesWindow::TabCount; ++i) {
            crates->ItemContainers[i] = &engine::RectTransform::Create(device, "Tab", &object).GetGameObject();
            crates->TabImages[i] = &engine::RectTransform::Create(device, "TabImage", &object)
                                        .GetGameObject()
                                        .AddComponent<engine::ui::Image>();
        }
        for (auto& sprite : crates->TabSprites) sprite = engine::Sprite::FromTexture(nullptr);
        crates->CrateName =
            &engine::RectTransform::Create(device, "Name", &object).GetGameObject().AddComponent<engine::ui::Text>();
        // The first tab's container doubles as the viewport of the carousel, with the cards under
        // a separate content object. The cards get nothing but a name, which is all the title
        // needs.
        engine::GameObject& view = *crates->ItemContainers[0];
        engine::RectTransform& content = engine::RectTransform::Create(device, "Items", &view);
        for (const char* name : {"Wooden Crate", "Iron Crate"}) {
            engine::GameObject& card =
                engine::RectTransform::Create(device, name, &content.GetGameObject()).GetGameObject();
            card.AddComponent<Crate>().Name = name;
        }
        carousel = &view.AddComponent<SnapScrollRect>();
        carousel->SetContent(&content);
        crates->Carousel = carousel;
    }
    // With no argument the window opens on the Crates tab, and the title starts with the first
    // card.
    manager->ShowWindowObject(*crates, MenuManager::WindowShowMode::HidePrevious, {});
    Settle();
    EXPECT_EQ(crates->Shown(), CratesWindow::CratesTab::Crates);
    EXPECT_TRUE(crates->ItemContainers[0]->ActiveSelf());
    EXPECT_FALSE(crates->ItemContainers[2]->ActiveSelf());
    EXPECT_EQ(crates->TabImages[0]->GetSprite(), crates->TabSprites[0]);
    EXPECT_EQ(crates->TabImages[1]->GetSprite(), crates->TabSprites[1]);
    EXPECT_EQ(crates->CrateName->GetText(), "Wooden Crate");
    // Dragged until the second crate is nearest the middle.
    carousel->Content()->SetAnchoredPosition({carousel->ElementPosition(1).x + 100.0f, 0.0f});
    // The title follows the carousel as frames run. Moving the content does not change it by
    // itself.
    Frames(2);
    EXPECT_EQ(crates->CrateName->GetText(), "Iron Crate");
    // Switching tabs takes effect inside the call, so the containers are checked without another
    // frame.
    crates->ShowTab(CratesWindow::CratesTab::Specialoffers);
    EXPECT_FALSE(crates->ItemContainers[0]->ActiveSelf());
    EXPECT_TRUE(crates->ItemContainers[2]->ActiveSelf());
}

// The wheel only hands the crate on. The reward screen must show it unopened, so that the player
// still takes it there.
TEST_F(RewardTest, ACratePrizeOfTheWheelGoesToTheRewardScreen) {
    Crate& crate = MakeCrate("Prize Crate", {100, 0, 0, 0});
    WheelWindow* made = nullptr;
    {
        engine::Device::AwakeBatch batch(device);
        engine::GameObject& object =
            engine::RectTransform::Create(device, "Wheel", &manager->GetGameObject()).GetGameObject();
        object.SetActive(false);
        made = &object.AddComponent<WheelWindow>();
        made->Manager = manager;
        engine::GameObject& rim = *device.CreateObject("Rim", &object);
        engine::GameObject& face = *device.CreateObject("Face", &rim);
        made->PrizeContainers[0] = &face;
        // This is the only prize placed on the wheel, which makes the outcome of the spin certain.
        auto& prize = device.CreateObject("Prize", &face)->AddComponent<WheelPrize>();
        prize.IsCrate = true;
        prize.Crate = &crate;
    }
    WheelWindow& wheel = *made;
    manager->ShowWindowObject(wheel, MenuManager::WindowShowMode::HidePrevious, {});
    Settle();
    ASSERT_TRUE(wheel.Spin(WheelWindow::WheelType::Free));
    // Runs until the wheel stops, at most 100 frames. The Settle after it lets the reward window
    // finish opening.
    for (int i = 0; i < 100 && wheel.Spinning(); ++i) Frames(1);
    Settle();
    EXPECT_EQ(reward->Shown(), Content::Crate);
    EXPECT_EQ(reward->CrateToOpen(), &crate);
}

}  // namespace
