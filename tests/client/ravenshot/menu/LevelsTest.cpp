/*
 * Tests how a player chooses a multiplayer level and what the related message boxes show. The
 * fixture stores a player, weapons and three levels, builds the real level screens over them, and
 * picks out the window and the two boxes. Most tests open the window with an aim type, look up a
 * card by level ID, then read its texts or press its button. A picked level goes into the shared
 * MatchInformation and leads to the lobby, so that object is disposed of after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ravenshot/app/BaseMode.h"
#include "client/ravenshot/app/LevelManager.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/common/CommonUtils.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/menu/CareerLevelInfoMessageBox.h"
#include "client/ravenshot/menu/MenuFixture.h"
#include "client/ravenshot/menu/MultiplayerLevelsWindow.h"
#include "client/ravenshot/menu/NewLevelOpenedMessageBox.h"
#include "client/ravenshot/menu/widgets/LevelButton.h"
#include "client/ravenshot/menu/widgets/SnapScrollRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scenes/RavenshotLevelsBuilder.h"

namespace {

using menu_test::MenuFixture;
using Type = BaseWindow::WindowType;

MultiplayerLevel MakeLevel(std::int32_t id, AimType aim, int minLevel) {
    MultiplayerLevel level;
    level.ID = id;
    level.Name = "Level " + std::to_string(id);
    level.UsedAimType = aim;
    level.CountryName = "Norway";
    level.CountryNameColor = {0.1f, 0.2f, 0.3f, 1.0f};
    level.MinEnterLevel = minLevel;
    level.Distances = {30.0f, 60.0f, 120.0f};
    return level;
}

// Finds the experience for a level by trying 0, 10, 20 and so on, and returns the first value that
// reaches it. It ends only if ExpToLevel gets to that level at some point. A level narrower than
// 10 points could be stepped over.
std::int32_t ExpOfLevel(int level) {
    std::int32_t exp = 0;
    while (CommonUtils::ExpToLevel(exp) < level) exp += 10;
    return exp;
}

Weapon MakeWeapon(std::int32_t id, AimType aim) {
    Weapon w;
    w.ID = id;
    w.Name = "Rifle " + std::to_string(id);
    w.AimType = aim;
    return w;
}

// A level-4 player with iron-sight weapons only; an open and a locked iron-sight level and a
// ravenshot level.
class LevelsTest : public MenuFixture {
protected:
    // Player, weapons and levels are in place before the screens are built. The ASSERT lines stop
    // set-up early, so that a missing window or box does not turn into a null pointer later.
    void SetUp() override {
        Build();
        DataHolder::GameWeapons() =
            std::vector<Weapon>{MakeWeapon(101, AimType::IronSight), MakeWeapon(102, AimType::IronSight),
                                MakeWeapon(301, AimType::Ravenshot)};
        auto player = std::make_shared<PlayerData>();
        player->Weapons = {101, 102};
        player->Experience = ExpOfLevel(4);
        DataHolder::SetPlayer(player);
        // These are the equipped weapons, one for each aim type, kept apart from the owned ones
        // above. Weapon 301 is equipped but not owned: the levels window can show "Rifle 301",
        // while the new-level box still finds no ravenshot weapon.
        player->SetWeapons({101, 201, 301});
        // Guards the search in ExpOfLevel, since the locked card depends on level 4 being below
        // its minimum of 5.
        ASSERT_EQ(player->Level(), 4);
        LevelManager::Of(device).MultiplayerLevels = {MakeLevel(1, AimType::IronSight, 1),
                                                      MakeLevel(2, AimType::IronSight, 5),
                                                      MakeLevel(11, AimType::Ravenshot, 1)};
        scenes::BuildRavenshotLevels(device, *manager, *boxes);
        levels = dynamic_cast<MultiplayerLevelsWindow*>(manager->Windows[1].Get());
        ASSERT_NE(levels, nullptr);
        newLevel = dynamic_cast<NewLevelOpenedMessageBox*>(
            boxes->MessageBoxes[static_cast<int>(BaseMessageBox::MessageBoxType::NewLevelOpened)].Get());
        task = dynamic_cast<CareerLevelInfoMessageBox*>(
            boxes->MessageBoxes[static_cast<int>(BaseMessageBox::MessageBoxType::CareerLevelInfo)].Get());
        ASSERT_NE(newLevel, nullptr);
        ASSERT_NE(task, nullptr);
    }
    // MatchInformation outlives a test. Left in place, it would break the check that a locked
    // level sets no match.
    void TearDown() override { MatchInformation::Dispose(); }

    void Open(std::any args) {
        MenuManager::ShowWindow(Type::Levels, MenuManager::WindowShowMode::HidePrevious, std::move(args));
        Settle();
        Frames(1);  // the cards start
    }
    // The true argument includes inactive objects, so cards of an aim type that is not on screen
    // are found as well. Gives null when no card has the ID.
    CustomUI::LevelButton* Card(std::int32_t id) {
        for (auto* card : levels->GetGameObject().GetComponentsInChildren<CustomUI::LevelButton>(true)) {
            if (card->Level.ID == id) return card;
        }
        return nullptr;
    }

    MultiplayerLevelsWindow* levels = nullptr;
    NewLevelOpenedMessageBox* newLevel = nullptr;
    CareerLevelInfoMessageBox* task = nullptr;
};

TEST_F(LevelsTest, TheHeadingAndTheCardsFollowTheAimType) {
    struct Case {
        int aimType;
        const char* heading;
    };
    // Aim type 5 has no heading and no container. The window then shows an empty heading and hides
    // all three containers.
    const Case cases[] = {{0, "IRON SIGHT"}, {1, "MARKSMAN RIFLES"}, {2, "RAVENSHOT RIFLES"}, {5, ""}};
    for (const Case& c : cases) {
        Open(c.aimType);
        EXPECT_EQ(levels->ModeName->GetText(), c.heading);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(levels->LevelContainers[i]->ActiveSelf(), i == c.aimType);
    }
    // Opened again because the last case left each container hidden.
    Open(2);
    EXPECT_EQ(levels->ActiveWeaponName->GetText(), "Rifle 301");
    EXPECT_EQ(levels->LoadedWeaponId(), 301);
    ASSERT_NE(Card(11), nullptr);
    EXPECT_TRUE(Card(11)->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(Card(1)->GetGameObject().ActiveInHierarchy());
}

TEST_F(LevelsTest, TheCarouselHoldsTheCardsOfTheListedAimTypeAndKeepsItsSelection) {
    Open(0);
    ASSERT_NE(levels->Carousel, nullptr);
    EXPECT_EQ(&levels->Carousel->Content()->GetGameObject(), levels->LevelContainers[0].Get());
    ASSERT_EQ(levels->Carousel->ElementCount(), 2u);
    // Index 1 exists among the two iron-sight cards but not in the ravenshot list of one card, so
    // the kept index has to drop to 0 there.
    levels->Carousel->SelectItem(1);
    Frames(1);
    EXPECT_EQ(levels->Carousel->SelectedElement(), &Card(2)->GetGameObject());

    // Another aim type lays the carousel out over its own cards; the kept selection is clamped to them.
    Open(2);
    EXPECT_EQ(&levels->Carousel->Content()->GetGameObject(), levels->LevelContainers[2].Get());
    ASSERT_EQ(levels->Carousel->ElementCount(), 1u);
    EXPECT_EQ(levels->Carousel->SelectedElement(), &Card(11)->GetGameObject());
}

TEST_F(LevelsTest, TheWeaponIsReloadedOnlyWhenTheActiveOneChanged) {
    Open(0);
    EXPECT_EQ(levels->ActiveWeaponName->GetText(), "Rifle 101");
    // The text serves as a marker: a reload would overwrite it. It survives reopening with weapon
    // 101 and is replaced once slot 0 holds 102.
    levels->ActiveWeaponName->SetText("kept");
    Open(0);
    EXPECT_EQ(levels->ActiveWeaponName->GetText(), "kept");
    DataHolder::Player()->SetWeapon(0, 102);
    Open(0);
    EXPECT_EQ(levels->ActiveWeaponName->GetText(), "Rifle 102");
    EXPECT_EQ(levels->LoadedWeaponId(), 102);
}

// At level 4 the player can enter level 1, which needs level 1, but not level 2, which needs level
// 5. Both cards are in the same list, so one opening covers both states.
TEST_F(LevelsTest, ALockedCardSaysWhichLevelItNeeds) {
    Open(0);
    CustomUI::LevelButton* open = Card(1);
    CustomUI::LevelButton* locked = Card(2);
    ASSERT_TRUE(open && locked);
    EXPECT_TRUE(open->Unlocked());
    EXPECT_TRUE(open->UnlockedInterface->ActiveSelf());
    // The card writes the level and country names in capitals, while the new-level box shows them
    // as stored.
    EXPECT_EQ(open->NameText->GetText(), "LEVEL 1");
    EXPECT_EQ(open->CountryNameText->GetText(), "NORWAY");
    EXPECT_EQ(open->CountryNameText->GetColor(), (engine::Color{0.1f, 0.2f, 0.3f, 1.0f}));
    // Only the ends of the distance list appear: 30, 60, 120 becomes "30-120m".
    EXPECT_EQ(open->DistancesText->GetText(), "30-120m");

    EXPECT_FALSE(locked->Unlocked());
    EXPECT_TRUE(locked->LockedInterface->ActiveSelf());
    EXPECT_FALSE(locked->UnlockedInterface->ActiveSelf());
    EXPECT_EQ(locked->MinLevelText->GetText(), "UNLOCKS AT LEVEL 5");
    // The info box needs its text fields before the click, so that the refusal can be read from
    // them.
    info->HeaderText = &device.CreateObject("Header")->AddComponent<engine::ui::Text>();
    info->MessageText = &device.CreateObject("Message")->AddComponent<engine::ui::Text>();
    locked->CardButton->onClick.Invoke();
    EXPECT_TRUE(info->IsShowing());
    EXPECT_EQ(info->HeaderText->GetText(), "Error");
    EXPECT_EQ(info->MessageText->GetText(), "You must have at least level 5 to enter.");
    EXPECT_EQ(MatchInformation::Instance(), nullptr) << "a locked level is not picked";

    // The lock was decided when the card started: a level-up does not open it.
    DataHolder::Player()->Experience = ExpOfLevel(6);
    Open(0);
    EXPECT_FALSE(locked->Unlocked());
}

TEST_F(LevelsTest, APickedLevelBecomesTheMatchLevelAndTheLobbyOpens) {
    Open(0);
    // The match data is set during the click, while the lobby is checked only after the menu has
    // settled.
    Card(1)->CardButton->onClick.Invoke();
    ASSERT_NE(MatchInformation::Instance(), nullptr);
    EXPECT_EQ(MatchInformation::Instance()->Level.ID, 1);
    ASSERT_NE(MatchInformation::Instance()->GameMode, nullptr);
    EXPECT_EQ(MatchInformation::Instance()->GameMode->Type, ModeType::Multiplayer);
    EXPECT_EQ(levels->ChosenLevelId(), 1);
    Settle();
    EXPECT_EQ(MenuManager::CurrentWindow(), Type::Lobby);

    // The aim type given here is remembered and passed on by ToWeaponList. It must stay an int,
    // because any_cast<int> throws for another type.
    MenuManager::ShowWindow(Type::Levels, MenuManager::WindowShowMode::HidePrevious, 0);
    Settle();
    levels->ToWeaponList();
    Settle();
    EXPECT_EQ(MenuManager::CurrentWindow(), Type::WeaponList);
    EXPECT_EQ(std::any_cast<int>(Window(Type::WeaponList).lastArgs), 0);
}

// Ownership decides which button is offered. With weapons 101 and 102 a ravenshot level shows
// button 0, to the weapons, and an iron-sight level shows button 1, to play.
TEST_F(LevelsTest, TheNewLevelBoxOffersPlayOnlyWithAWeaponOfItsAimType) {
    Frames(1);
    MessageBoxManager::Show(BaseMessageBox::MessageBoxType::NewLevelOpened, MakeLevel(11, AimType::Ravenshot, 1));
    EXPECT_TRUE(newLevel->IsShown());
    EXPECT_TRUE(newLevel->ActionButtons[0]->ActiveSelf()) << "no ravenshot weapon: to the weapons";
    EXPECT_FALSE(newLevel->ActionButtons[1]->ActiveSelf());
    EXPECT_EQ(newLevel->LevelName->GetText(), "Level 11");
    EXPECT_EQ(newLevel->LevelCountry->GetText(), "Norway");
    newLevel->OnGoToStore();
    Settle();
    EXPECT_EQ(MenuManager::CurrentWindow(), Type::WeaponList);
    // The weapon list is opened on the level's own aim type, 2 for ravenshot.
    EXPECT_EQ(std::any_cast<int>(Window(Type::WeaponList).lastArgs), 2);

    MessageBoxManager::Show(BaseMessageBox::MessageBoxType::NewLevelOpened, MakeLevel(1, AimType::IronSight, 1));
    EXPECT_FALSE(newLevel->ActionButtons[0]->ActiveSelf());
    EXPECT_TRUE(newLevel->ActionButtons[1]->ActiveSelf());
    newLevel->OnPlay();
    Settle();
    EXPECT_EQ(MenuManager::CurrentWindow(), Type::Lobby);
    EXPECT_FALSE(std::any_cast<bool>(Window(Type::Lobby).lastArgs));
    EXPECT_EQ(MatchInformation::Instance()->Level.ID, 1);
    EXPECT_EQ(MatchInformation::Instance()->GameMode->Type, ModeType::Multiplayer);
}

TEST_F(LevelsTest, BoxesRefuseDataTheyCannotShow) {
    Frames(1);
    using MB = BaseMessageBox::MessageBoxType;
    // The last two fields of a task are seconds and shots. The first task has two goals where
    // three are needed, and the second has neither a time nor a shot limit.
    CareerLevelInfoMessageBox::Task twoGoals{3, {100, 150}, 5, 0, 3};
    CareerLevelInfoMessageBox::Task noLimit{3, {100, 150, 200}, 5, 0, 0};
    const std::pair<MB, std::any> cases[] = {
        {MB::NewLevelOpened, 7},
        {MB::CareerLevelInfo, std::string("task")},
        {MB::CareerLevelInfo, twoGoals},
        {MB::CareerLevelInfo, noLimit},
    };
    // A refused box must leave nothing behind. If the blocker stayed on, the menu would be covered
    // with no box to close.
    for (const auto& [type, data] : cases) {
        MessageBoxManager::Show(type, data);
        EXPECT_FALSE(newLevel->IsShown());
        EXPECT_FALSE(task->IsShown());
        EXPECT_FALSE(MessageBoxManager::BoxesShown());
        EXPECT_FALSE(blocker->ActiveSelf());
    }
}

TEST_F(LevelsTest, TheCareerTaskBoxShowsGoalsAndRewards) {
    Frames(1);
    MessageBoxManager::Show(BaseMessageBox::MessageBoxType::CareerLevelInfo,
                            CareerLevelInfoMessageBox::Task{7, {100, 150, 200}, 5, 0, 3});
    ASSERT_TRUE(task->IsShown());
    EXPECT_EQ(task->HeaderText->GetText(), "LEVEL 7");
    EXPECT_EQ(task->Message->GetText(), "Earn 100-200 points with 3 shots.");
    const char* goals[] = {"100", "150", "200"};
    // The rewards are one, two and three times the base of 5.
    const char* rewards[] = {"5", "10", "15"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(task->GoalScores[i]->GetText(), goals[i]);
        EXPECT_EQ(task->Rewards[i]->GetText(), rewards[i]);
    }
    // With zero shots the message uses the time limit. Fractions are kept where there are any, so
    // 10.5 stays and 30 has no decimals.
    EXPECT_EQ(CareerLevelInfoMessageBox::TaskMessage({8, {10.5f, 20, 30}, 1, 45.5f, 0}),
              "Earn 10.5-30 points in 45.5 seconds.");
}

}  // namespace
