// Two players fight a Kordax match for money through the real platform peer and room server.
#include <gtest/gtest.h>

#include "client/core/SceneType.h"
#include "client/fight/FightGameSceneManager.h"
#include "client/fight/FightKitComponent.h"
#include "client/fight/GameManager.h"
#include "client/fight/ScriptedFighter.h"
#include "engine/Decimal.h"
#include "engine/Scenes.h"
#include "harness/MatchHarness.h"
#include "scenes/TrainingRoomScene.h"
#include "support/TempFolder.h"

namespace {

constexpr const char* kKordax = "6220FD5C-43F5-4556-8D1F-BAE8CFAB5ED7";

// The fighting scene on a seated player's device, its manager initialised as the loader would.
void LoadTrainingRoom(harness::MatchDevice& player, FightScript script) {
    engine::Device& device = player.Device();
    engine::Device::Scope scope(device);
    device.Scenes().Register(SceneTypeName(SceneType::TrainingRoom), scenes::BuildTrainingRoom);
    device.Scenes().LoadScene(SceneTypeName(SceneType::TrainingRoom));
    device.Step(0.0);
    device.FindObjectOfType<FightGameSceneManager>()->Init();
    auto* kit = device.FindObject("Main Camera")->GetComponent<FightKitComponent>();
    kit->HumanInput = [kit, script](std::int32_t player) {
        return ScriptedInput(script, player, kit->Kit().NetworkFrame());
    };
}

GameManager* Manager(harness::MatchDevice& player) { return player.Device().FindObjectOfType<GameManager>(); }

TEST(FightMatch, AKnockOutForMoneyIsSettledByThePlatformAndPaysTheWinner) {
    support::TempFolder folder{"velmora-fight"};
    harness::MatchHarness match(harness::MatchOptions{.folder = folder.Path()});
    harness::MatchDevice& ana = match.AddDevice("ana");
    harness::MatchDevice& ben = match.AddDevice("ben");
    match.SignUp(ana, "ana");
    match.SignUp(ben, "ben");
    // The cheapest table with money at stake.
    const harness::MatchTable table{kKordax, *engine::Decimal::Parse("2.00"), 2};
    for (auto* player : {&ana, &ben}) match.Fund(*player, table.buyIn);
    const engine::Decimal anaBefore = match.Balance(ana);
    const engine::Decimal benBefore = match.Balance(ben);
    match.Seat({&ana, &ben}, table);

    // Whoever is user 0 attacks; the other mostly steps back.
    const bool anaFirst = ana.Data().CurrentUser->Index == 0;
    LoadTrainingRoom(ana, anaFirst ? FightScript::Attacker : FightScript::Defender);
    LoadTrainingRoom(ben, anaFirst ? FightScript::Defender : FightScript::Attacker);
    ASSERT_TRUE(match.StepUntil([&] { return Manager(ana)->GameStarted && Manager(ben)->GameStarted; }));
    ASSERT_TRUE(
        match.StepUntil([&] { return Manager(ana)->WinningMessageShown() && Manager(ben)->WinningMessageShown(); }));

    harness::MatchDevice& winner = anaFirst ? ana : ben;
    harness::MatchDevice& loser = anaFirst ? ben : ana;
    EXPECT_EQ(Manager(winner)->MessageText(), "Congratulations, you won!");
    EXPECT_EQ(Manager(loser)->MessageText(), "You Lose.");
    for (auto* player : {&ana, &ben}) {
        const kit::fight::FightKit& kit =
            player->Device().FindObject("Main Camera")->GetComponent<FightKitComponent>()->Kit();
        EXPECT_EQ(kit.CurrentBattle()->Winner(), 1);
        EXPECT_EQ(kit.Life(2), 0);  // a knock-out, not the timer
        EXPECT_EQ(Manager(*player)->GameSession.Session(0).WinningStatus, GamesWinningStatus::Win);
        EXPECT_EQ(Manager(*player)->GameSession.Session(1).WinningStatus, GamesWinningStatus::Lose);
    }
    const engine::Decimal winnerBefore = anaFirst ? anaBefore : benBefore;
    const engine::Decimal loserBefore = anaFirst ? benBefore : anaBefore;
    EXPECT_GT(match.Balance(winner), winnerBefore);
    EXPECT_EQ(match.Balance(loser), *loserBefore.Subtract(table.buyIn));
}

}  // namespace
