/*
 * Plays two Kordax fights on one match harness and checks how each ends. In the first, two devices
 * run scripted fighters against each other, and the winner each computed is compared before the
 * balance is checked. In the second, a robot player takes one seat and a device the other. The
 * robot is not stepped by the harness, so the wait conditions step it themselves.
 */
#include "apps/velmora/FightRoad.h"

#include "apps/velmora/Snapshots.h"

#include <iostream>
#include <random>
#include <stdexcept>
#include <string>

#include "apps/velmora/RobotCommand.h"
#include "client/core/SceneType.h"
#include "client/fight/FightGameSceneManager.h"
#include "client/fight/FightKitComponent.h"
#include "client/fight/GameManager.h"
#include "client/fight/ScriptedFighter.h"
#include "engine/Decimal.h"
#include "engine/GameObject.h"
#include "engine/Scenes.h"
#include "harness/MatchHarness.h"
#include "sandbox/rules/PlatformRules.h"
#include "scenes/TrainingRoomScene.h"

namespace {

// Both fights find their table by this game id.
constexpr const char* kKordax = "6220FD5C-43F5-4556-8D1F-BAE8CFAB5ED7";

void LoadTrainingRoom(harness::MatchDevice& player, FightScript script) {
    engine::Device& device = player.Device();
    engine::Device::Scope scope(device);
    device.Scenes().Register(SceneTypeName(SceneType::TrainingRoom), scenes::BuildTrainingRoom);
    device.Scenes().LoadScene(SceneTypeName(SceneType::TrainingRoom));
    // A step of no time lets the requested scene come up before its objects are looked up below.
    device.Step(0.0);
    auto* scene = device.FindObjectOfType<FightGameSceneManager>();
    if (!scene) throw std::runtime_error("the fighting scene did not load on " + player.Name());
    scene->Init();
    auto* kit = device.FindObject("Main Camera")->GetComponent<FightKitComponent>();
    // Input is chosen by the network frame, not by the clock, so a device's speed does not shift
    // the script. The callback is stored in the same component it points to, so the captured
    // pointer stays good while it can be called.
    kit->HumanInput = [kit, script](std::int32_t fighter) {
        return ScriptedInput(script, fighter, kit->Kit().NetworkFrame());
    };
}

GameManager& Manager(harness::MatchDevice& player) {
    auto* manager = player.Device().FindObjectOfType<GameManager>();
    if (!manager) throw std::runtime_error("the fighting scene of " + player.Name() + " has no match manager");
    return *manager;
}

const kit::fight::FightKit& Kit(harness::MatchDevice& player) {
    return player.Device().FindObject("Main Camera")->GetComponent<FightKitComponent>()->Kit();
}

std::string Lives(harness::MatchDevice& player) {
    const auto& kit = Kit(player);
    return std::to_string(kit.Life(1)) + " to " + std::to_string(kit.Life(2)) + " after " +
           std::to_string(kit.NetworkFrame()) + " frames";
}

}  // namespace

void RunFightRoad(const std::filesystem::path& folder, int& steps) {
    harness::MatchHarness match(harness::MatchOptions{.folder = folder});
    std::random_device seed;
    // One tag serves all four accounts of this road: 48213 gives ana48213, ben48213, cal48213 and
    // bot48213.
    const std::string tag = std::to_string(std::uniform_int_distribution<int>(10000, 99999)(seed));

    std::cout << "fight: two funded players fight a Kordax match for money\n";
    harness::MatchDevice& ana = match.AddDevice("ana");
    harness::MatchDevice& ben = match.AddDevice("ben");
    match.SignUp(ana, "ana" + tag);
    match.SignUp(ben, "ben" + tag);
    const harness::MatchTable table{kKordax, *engine::Decimal::Parse("2.00"), 2};
    for (auto* player : {&ana, &ben}) match.Fund(*player, table.buyIn);
    // Balances are read after funding but before seating, so a stake taken by Seat counts against
    // the winner. With 2.00 taken, the prize has to be more than 2.00 for the later check to hold.
    const engine::Decimal anaBefore = match.Balance(ana);
    const engine::Decimal benBefore = match.Balance(ben);
    match.Seat({&ana, &ben}, table);
    // Known only once Seat has run. Index 0 plays fighter 1 and gets the attacker's script; the
    // other seat plays fighter 2 and defends.
    const bool anaFirst = ana.Data().CurrentUser->Index == 0;
    LoadTrainingRoom(ana, anaFirst ? FightScript::Attacker : FightScript::Defender);
    LoadTrainingRoom(ben, anaFirst ? FightScript::Defender : FightScript::Attacker);
    for (auto* player : {&ana, &ben}) Snapshots::TakeIfActive(player->Device(), "Kordax-start");
    // Each device reaches its result on its own, so both messages are awaited before anything is
    // compared.
    if (!match.StepUntil([&] { return Manager(ana).WinningMessageShown() && Manager(ben).WinningMessageShown(); })) {
        throw std::runtime_error("the fight for money never reached its result");
    }
    for (auto* player : {&ana, &ben}) Snapshots::TakeIfActive(player->Device(), "Kordax-result");
    for (auto* player : {&ana, &ben}) {
        std::cout << "  " << player->userName << ": \"" << Manager(*player).MessageText() << "\" (lives "
                  << Lives(*player) << ")\n";
    }
    // Each device works out the fight for itself, so the same winner on both shows that they
    // stayed in step. Fighter 0 means a draw.
    const std::int32_t fighter = Kit(ana).CurrentBattle()->Winner();
    if (fighter != Kit(ben).CurrentBattle()->Winner()) {
        throw std::runtime_error("the two devices disagree on the winner");
    }
    if (fighter == 0) {
        // Equal life at the bell: nobody won, and the peer shares the prize between the two.
        std::cout << "  a draw; the peer settled " << ana.userName << ": " << anaBefore.ToString() << " -> "
                  << match.Balance(ana).ToString() << ", " << ben.userName << ": " << benBefore.ToString() << " -> "
                  << match.Balance(ben).ToString() << "\n";
    } else {
        // Maps the fighter's number back to a player. If ana has index 1 and fighter 1 won, the
        // comparison is 1 == 2, so the winner is ben.
        harness::MatchDevice& winner = fighter == (anaFirst ? 1 : 2) ? ana : ben;
        const engine::Decimal before = &winner == &ana ? anaBefore : benBefore;
        const engine::Decimal after = match.Balance(winner);
        std::cout << "  the peer paid " << winner.userName << ": " << before.ToString() << " -> " << after.ToString()
                  << "\n";
        if (!(after > before)) throw std::runtime_error("the winner's balance did not grow");
    }
    ++steps;

    std::cout << "fight: a player fights a robot at the free table\n";
    harness::MatchDevice& cal = match.AddDevice("cal");
    harness::MatchDevice& botAccount = match.AddDevice("bot-account");
    match.SignUp(cal, "cal" + tag);
    match.SignUp(botAccount, "bot" + tag);
    // The account is marked as a robot's before the robot is created with its credentials.
    match.Peer().Rules().Groups().RobotAccounts().Mark(botAccount.userId, 2);
    RobotPlayer::Options options;
    options.settingsFile = match.SettingsFile();
    // The robot runs on a data folder of its own, apart from the device that signed its account
    // up.
    options.dataDir = folder / "robot";
    options.userName = botAccount.userName;
    options.password = botAccount.password;
    RobotPlayer robot(std::move(options));
    // An error ends the wait as well as a seat does, so the error is tested again afterwards to
    // tell the two apart.
    if (!match.StepUntil([&] {
            robot.Step();
            return robot.Seated() || !robot.Error().empty();
        }) ||
        !robot.Error().empty()) {
        throw std::runtime_error("the robot did not sit down: " + robot.Error());
    }
    const harness::MatchTable free = match.CheapestTable(cal, kKordax, 2);
    // The robot already sits, so seating cal alone should fill the table for two.
    match.Seat({&cal}, free);
    LoadTrainingRoom(cal, FightScript::Attacker);
    Snapshots::TakeIfActive(cal.Device(), "Kordax-robot-start");
    // The robot has to be stepped until it is done, not merely until cal sees the result, because
    // it still waits for the platform's reply.
    const bool done = match.StepUntil([&] {
        robot.Step();
        return robot.Done() && Manager(cal).WinningMessageShown();
    });
    // Tested before the timeout, so that a robot that gave up is reported with its own reason.
    if (!robot.Error().empty()) throw std::runtime_error("the robot gave up: " + robot.Error());
    if (!done) throw std::runtime_error("the fight against the robot never reached its result");
    Snapshots::TakeIfActive(cal.Device(), "Kordax-robot-result");
    std::cout << "  " << cal.userName << ": \"" << Manager(cal).MessageText() << "\" (lives " << Lives(cal)
              << "); the robot quit after the platform's reply\n";
    ++steps;
}
