/*
 * Drives the lobby window through an opponent search, a practice show and its weapon view, on the
 * fixture's menu with a clock stepped by hand. SetUp builds the menu, fills DataHolder with two
 * weapons and a player, and lets the scene builder supply the lobby. A test then calls Match to
 * describe the match, Open to show the lobby, and raises PlayerFound itself in place of a real
 * search. What happens next is read from the lobby's texts, active flags and first slot position.
 * The match is static state, so TearDown disposes of it after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ravenshot/app/ApplicationManager.h"
#include "client/ravenshot/app/BaseMode.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/menu/LobbyWindow.h"
#include "client/ravenshot/menu/MenuFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "scenes/RavenshotLobbyBuilder.h"

namespace {

using menu_test::MenuFixture;
using Type = BaseWindow::WindowType;

// The name is made from the id, so a text such as "Rifle 204" on screen proves which weapon was
// looked up.
Weapon MakeWeapon(std::int32_t id, Weapon::WeaponClass weaponClass) {
    Weapon w;
    w.ID = id;
    w.Name = "Rifle " + std::to_string(id);
    w.Class = weaponClass;
    w.SightingRange = 400;
    w.ShotTime = 2.5f;
    w.Zoom = 400;
    return w;
}

class LobbyTest : public MenuFixture {
protected:
    void SetUp() override {
        Build();
        // The ids 101 and 204 are the ones Match hands to the two players, so both weapon views
        // find an entry here.
        DataHolder::GameWeapons() = std::vector<Weapon>{MakeWeapon(101, Weapon::WeaponClass::Common),
                                                        MakeWeapon(204, Weapon::WeaponClass::Legendary)};
        auto player = std::make_shared<PlayerData>();
        player->Name = "Ace";
        player->Weapons = {101};
        DataHolder::SetPlayer(player);
        player->SetWeapons({101, 201, 301});
        scenes::BuildRavenshotLobby(device, *manager);
        // Build put a TestWindow at index 3, so the cast gives null unless the scene builder has
        // placed its LobbyWindow there. A failed ASSERT in SetUp keeps the test body from running
        // with a null lobby.
        lobby = dynamic_cast<LobbyWindow*>(manager->Windows[3].Get());
        ASSERT_NE(lobby, nullptr);
    }
    void TearDown() override { MatchInformation::Dispose(); }

    // Call this before Open, because the lobby takes the level name and the mode from the match.
    // Entry 0 is the player with weapon 101, entry 1 the opponent with weapon 204, flagged as the
    // computer.
    void Match(std::shared_ptr<BaseMode> mode) {
        MatchInformation& match = MatchInformation::Create();
        match.GameMode = std::move(mode);
        match.Level.Name = "Meadow";
        match.Players.clear();
        match.Players.emplace_back(std::nullopt, false, 101, 1);
        match.Players.emplace_back(std::nullopt, true, 204, 3);
    }
    void Open() {
        MenuManager::ShowWindow(Type::Lobby, MenuManager::WindowShowMode::HidePrevious, true);
        Settle();
        ASSERT_TRUE(lobby->IsShown());
    }
    // The tests' measure of the spin: it changes while the slots run and is exactly 0 once they
    // have settled.
    float FirstSlotY() const { return lobby->Slots[0]->LocalPosition().y; }

    LobbyWindow* lobby = nullptr;
};

TEST_F(LobbyTest, SlotSpeed) {
    const float lowest = -360.0f;
    struct Case {
        float speed;
        bool found;
        float firstY;
        float expected;
    };
    const Case cases[] = {
        {300.0f, false, -50.0f, 2000.0f},  // full speed at once
        {2000.0f, true, 0.0f, 2000.0f},    // found, but the first slot has not wrapped below 0 yet
        {2000.0f, true, 35.0f, 2000.0f},  {2000.0f, true, -180.0f, 2000.0f},  // clamped to the maximum
        {2000.0f, true, -3.6f, 100.0f},   {2000.0f, true, -0.19f, 0.0f},      // settled
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(LobbyWindow::NextSlotSpeed(c.speed, c.found, c.firstY, lowest), c.expected, 0.01f) << c.firstY;
    }
    // Against a lowest position of -1000000 a distance of 0.21 is almost nothing, so the lower
    // limit shows. Without it the slots would creep and hardly ever reach 0.
    EXPECT_FLOAT_EQ(LobbyWindow::NextSlotSpeed(2000.0f, true, -0.21f, -1.0e6f), 0.1f) << "never slower than 0.1";
}

TEST_F(LobbyTest, TheSearchSpinsUntilTheComputerIsFoundThenSettlesAndStarts) {
    Match(std::make_shared<MultiplayerMode>());
    // The modes window goes on the stack first, so the lobby has a window beneath it that a back
    // press could return to.
    MenuManager::ShowWindow(Type::Modes, MenuManager::WindowShowMode::HidePrevious, {});
    Settle();
    Open();
    EXPECT_EQ(lobby->PlayerName->GetText(), "Ace");
    EXPECT_EQ(lobby->LevelName->GetText(), "Meadow");
    EXPECT_EQ(lobby->OpponentName->GetText(), LobbyWindow::SearchingText);
    EXPECT_TRUE(lobby->SearchFrame->ActiveSelf());
    EXPECT_TRUE(lobby->ModeContainers[0]->ActiveSelf());
    EXPECT_EQ(lobby->PlayerWeapon.Name->GetText(), "Rifle 101");
    // The weapon's zoom of 400 is shown divided by 100, unlike its range, which is shown as it is.
    EXPECT_EQ(lobby->PlayerWeapon.Zoom->GetText(), "4");
    const float before = FirstSlotY();
    Frames(1);
    EXPECT_NE(FirstSlotY(), before) << "the slots spin";

    // Raised by hand one frame after opening, before the slide-in ends and the lobby asks for a
    // match itself. The values 3 and 204 come back below as the opponent's level and weapon.
    Ravenshot::ApplicationManager::PlayerFound().Raise("Bot", 3, 52, 204);
    EXPECT_TRUE(lobby->PlayerFound());
    EXPECT_FALSE(lobby->Closeable);
    EXPECT_EQ(lobby->OpponentName->GetText(), "Bot");
    EXPECT_TRUE(lobby->OpponentKind->GetGameObject().ActiveSelf()) << "the opponent is the computer";
    EXPECT_EQ(lobby->OpponentKind->GetText(), LobbyWindow::ComputerText);
    EXPECT_EQ(lobby->OpponentLevel->GetText(), "3");
    EXPECT_EQ(lobby->OpponentWeapon.Name->GetText(), "Rifle 204");

    // Closing after the opponent was found is refused, without an error escaping.
    EXPECT_NO_THROW(lobby->Close());
    manager->OnBackPressed();
    // Half a second is twice the 0.25 s a window takes to close, so a close accepted by mistake
    // would have finished by now.
    Frames(10);
    EXPECT_TRUE(lobby->IsShown());

    // The slowdown has no fixed length, so the loop polls, and its limit of 400 frames (20 s)
    // keeps slots that never settle from hanging the test.
    for (int i = 0; i < 400 && !lobby->SlotsSettled(); ++i) Frames(1);
    ASSERT_TRUE(lobby->SlotsSettled());
    // Compared exactly: settling puts the slot at 0 and does not leave it at a remainder such as
    // -0.19.
    EXPECT_EQ(FirstSlotY(), 0.0f);
    for (std::size_t i = 1; i < lobby->Slots.size(); ++i) EXPECT_FALSE(lobby->Slots[i]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(lobby->SearchFrame->ActiveSelf());
    EXPECT_TRUE(lobby->OpponentPictureContainer->ActiveSelf());
    EXPECT_TRUE(lobby->OpponentWeaponContainer->ActiveSelf());
    EXPECT_TRUE(lobby->OpponentFlag->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(lobby->OpponentLevel->GetGameObject().ActiveInHierarchy());

    // 29 frames are 1.45 s, just short of the wait; 25 more make 2.7 s, well past it.
    Frames(29);
    EXPECT_TRUE(lobby->Beams->GetGameObject().ActiveSelf()) << "the start animation waits 1.5 s";
    Frames(25);
    EXPECT_FALSE(lobby->Beams->GetGameObject().ActiveSelf());
}

TEST_F(LobbyTest, AHumanOpponentIsNotMarkedAsTheComputer) {
    Match(std::make_shared<MultiplayerMode>());
    // The event carries no sign of who is playing, so this flag in the match alone decides whether
    // the computer label shows. It is set before the lobby opens.
    MatchInformation::Instance()->Players[1].IsAI = false;
    Open();
    Ravenshot::ApplicationManager::PlayerFound().Raise("Rival", 7, 52, 101);
    EXPECT_EQ(lobby->OpponentName->GetText(), "Rival");
    EXPECT_FALSE(lobby->OpponentKind->GetGameObject().ActiveSelf());
}

TEST_F(LobbyTest, ClosingBeforeTheOpponentIsFoundCancelsTheSearch) {
    Match(std::make_shared<MultiplayerMode>());
    MenuManager::ShowWindow(Type::Modes, MenuManager::WindowShowMode::HidePrevious, {});
    Settle();
    Open();
    // Three frames are 0.15 s, so the back press comes while the boxes still slide in and no match
    // has been asked for.
    Frames(3);
    manager->OnBackPressed();
    Frames(10);
    EXPECT_FALSE(lobby->IsShown());
    EXPECT_FALSE(lobby->Searching());
    EXPECT_EQ(MenuManager::CurrentWindow(), Type::Modes);
}

TEST_F(LobbyTest, APracticeShowFillsTheLevelNameOnly) {
    Match(std::make_shared<PracticeMode>());
    // A marker: had the practice show written an opponent name, this text would be gone.
    lobby->OpponentName->SetText("untouched");
    Open();
    EXPECT_EQ(lobby->LevelName->GetText(), "Meadow");
    EXPECT_TRUE(lobby->ModeContainers[1]->ActiveSelf());
    EXPECT_FALSE(lobby->ModeContainers[0]->ActiveSelf());
    EXPECT_EQ(lobby->OpponentName->GetText(), "untouched");
    const float before = FirstSlotY();
    Frames(5);
    EXPECT_EQ(FirstSlotY(), before) << "no search animation";
}

TEST_F(LobbyTest, TheWeaponViewShowsOneStarPerClassStep) {
    struct Case {
        Weapon::WeaponClass weaponClass;
        int stars;
    };
    for (const Case c : {Case{Weapon::WeaponClass::Common, 1}, Case{Weapon::WeaponClass::Epic, 3},
                         Case{Weapon::WeaponClass::Legendary, 4}}) {
        lobby->ConfigurateWeaponView(lobby->PlayerWeapon, MakeWeapon(1, c.weaponClass));
        int shown = 0;
        // ActiveSelf is added as 0 or 1, so the sum is the number of stars switched on among the
        // image's children.
        for (auto* child : lobby->PlayerWeapon.ClassImage->GetGameObject().Children()) shown += child->ActiveSelf();
        EXPECT_EQ(shown, c.stars);
        // The colours are looked up by the class's numeric value, so their order has to follow the
        // WeaponClass enum.
        EXPECT_EQ(lobby->PlayerWeapon.ClassImage->GetColor(), lobby->ClassColors[static_cast<int>(c.weaponClass)]);
    }
    EXPECT_EQ(lobby->PlayerWeapon.Range->GetText(), "400");
    EXPECT_EQ(lobby->PlayerWeapon.ShotTime->GetText(), "2.5");
}

TEST_F(LobbyTest, ASearchWithoutAnApplicationManagerEndsWithTheErrorBoxAndLeaves) {
    // A precondition of the test: the search can fail only while no application manager exists.
    ASSERT_EQ(Ravenshot::ApplicationManager::Instance(), nullptr);
    Match(std::make_shared<MultiplayerMode>());
    MenuManager::ShowWindow(Type::Modes, MenuManager::WindowShowMode::HidePrevious, {});
    Settle();
    Open();
    Frames(12);  // the boxes slide in for 0.5 s, then the search asks for the match
    EXPECT_FALSE(lobby->Searching());
    EXPECT_TRUE(MessageBoxManager::BoxesShown());
    EXPECT_TRUE(info->IsShowing());
    // One second leaves room for the lobby to close and for the modes below it to show again.
    Frames(20);
    EXPECT_FALSE(lobby->IsShown()) << "the lobby does not spin on behind the box";
    EXPECT_EQ(MenuManager::CurrentWindow(), Type::Modes);
}

}  // namespace
