// Two players fight a Kordax match for money through the real platform peer and room server.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/core/SceneType.h"
#include "client/fight/FightGameSceneManager.h"
#include "client/fight/FightKitComponent.h"
#include "client/fight/GameManager.h"
#include "client/fight/ScriptedFighter.h"
#include "engine/Decimal.h"
#include "engine/Scenes.h"
#include "harness/MatchHarness.h"
#include "kits/fight/FightKit.h"
#include "kits/fight/MergedInputBufferMessage.h"
#include "kits/fight/MultiplayerAPI.h"
#include "kits/fight/Roster.h"
#include "scenes/TrainingRoomScene.h"
#include "support/TempFolder.h"

namespace {

constexpr const char* kKordax = "6220FD5C-43F5-4556-8D1F-BAE8CFAB5ED7";

// The fighting scene on a seated player's device, its manager initialised as the loader would.
void LoadTrainingRoom(harness::MatchDevice& player, FightScript script) {
    // Takes the same steps as the fight fixture's Load, but on a device whose platform data comes
    // from the harness: the player must be seated first.
    engine::Device& device = player.Device();
    engine::Device::Scope scope(device);
    device.Scenes().Register(SceneTypeName(SceneType::TrainingRoom), scenes::BuildTrainingRoom);
    device.Scenes().LoadScene(SceneTypeName(SceneType::TrainingRoom));
    device.Step(0.0);
    device.FindObjectOfType<FightGameSceneManager>()->Init();
    auto* kit = device.FindObject("Main Camera")->GetComponent<FightKitComponent>();
    // The script works from the network frame, so the same frame gets the same input however often
    // it is asked for. The lambda's own parameter is the fighter's number and hides the device of
    // the same name.
    kit->HumanInput = [kit, script](std::int32_t player) {
        return ScriptedInput(script, player, kit->Kit().NetworkFrame());
    };
}

// Gives null until the scene is loaded, so call it only after LoadTrainingRoom.
GameManager* Manager(harness::MatchDevice& player) { return player.Device().FindObjectOfType<GameManager>(); }

TEST(FightMatch, AKnockOutForMoneyIsSettledByThePlatformAndPaysTheWinner) {
    // Declared before the harness that works in it, so the folder is removed only after the
    // harness is gone.
    support::TempFolder folder{"velmora-fight"};
    harness::MatchHarness match(harness::MatchOptions{.folder = folder.Path()});
    harness::MatchDevice& ana = match.AddDevice("ana");
    harness::MatchDevice& ben = match.AddDevice("ben");
    match.SignUp(ana, "ana");
    match.SignUp(ben, "ben");
    // The cheapest table with money at stake.
    const harness::MatchTable table{kKordax, *engine::Decimal::Parse("2.00"), 2};
    for (auto* player : {&ana, &ben}) match.Fund(*player, table.buyIn);
    // The balances are taken after funding and before seating, because the buy-in is charged from
    // then on. The checks at the end compare against these figures.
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
        // Checked on both devices, as each works out the battle for itself. Fighter 1 of the kit
        // is user 0 of the session, so the two numberings differ by one.
        EXPECT_EQ(kit.CurrentBattle()->Winner(), 1);
        EXPECT_EQ(kit.Life(2), 0);  // a knock-out, not the timer
        EXPECT_EQ(Manager(*player)->GameSession.Session(0).WinningStatus, GamesWinningStatus::Win);
        EXPECT_EQ(Manager(*player)->GameSession.Session(1).WinningStatus, GamesWinningStatus::Lose);
    }
    const engine::Decimal winnerBefore = anaFirst ? anaBefore : benBefore;
    const engine::Decimal loserBefore = anaFirst ? benBefore : anaBefore;
    // The winner only has to end above the starting balance, which leaves the exact payout open.
    // The loser is checked to the cent: exactly the buy-in of 2.00 is gone.
    EXPECT_GT(match.Balance(winner), winnerBefore);
    EXPECT_EQ(match.Balance(loser), *loserBefore.Subtract(table.buyIn));
}

}  // namespace

namespace {

// Two kits in a network battle whose messages arrive at the other's next frame, nothing lost.
class Loopback : public kit::fight::MultiplayerAPI {
public:
    Loopback* peer = nullptr;
    bool server = false;
    // One map shared by both links plays the part of the room's properties: the seed one side
    // publishes is what the other side reads.
    std::map<std::string, std::int32_t>* room = nullptr;
    std::vector<kit::fight::Bytes> outgoing;

    int Connections() const override { return 2; }
    kit::fight::NetworkState GetConnectionState() const override {
        return server ? kit::fight::NetworkState::Server : kit::fight::NetworkState::Client;
    }
    int GetLastPing() const override { return 0; }
    bool SendNetworkMessage(const kit::fight::Bytes& bytes, bool) override {
        // Messages are only stored here, so sending never runs the other kit's code in the middle
        // of this kit's frame.
        outgoing.push_back(bytes);
        return true;
    }
    // Each input message in a batch of its own, as a device sends once per frame.
    void QueueInputMessage(kit::fight::InputBufferMessage message) override {
        // The base class is named because the override above hides its other overloads of
        // SendNetworkMessage.
        MultiplayerAPI::SendNetworkMessage(kit::fight::MergedInputBufferMessage(-1, {std::move(message)}), false);
    }
    bool IsServer() const override { return server; }
    bool IsConnected() const override { return true; }
    bool GameStarted() const override { return true; }
    std::optional<std::int32_t> RoomSeed() const override {
        // There is no seed until one side publishes it, and the empty result lets a kit tell that
        // apart from a seed of 0.
        if (auto it = room->find("randomSeed"); it != room->end()) return it->second;
        return std::nullopt;
    }
    // Only the presence of the key counts, not its value.
    bool RoomSeedSynchronized() const override { return room->contains("seedSynchronized"); }
    void PublishSeed(std::int32_t seed) override { (*room)["randomSeed"] = seed; }
    void PublishSeedSynchronized() override { (*room)["seedSynchronized"] = 1; }
    // A fixed seed makes each run of the battle the same.
    std::int32_t NewSeed() const override { return 99; }
    void Deliver() {
        // Whatever the peer sends in response goes into its own queue, so this list does not
        // change while it is walked.
        for (auto& bytes : outgoing) peer->RaiseOnMessageReceived(std::move(bytes));
        outgoing.clear();
    }
};

// The platform draws the characters of a match; the money match's test above and the demo rely on
// the scripted attacker (user 0) knocking out the scripted defender whichever it draws.
TEST(FightScript, TheAttackerKnocksOutTheDefenderWithEveryPairOfCharacters) {
    const auto& roster = kit::fight::VersusModeSelectableCharacters();
    // Every ordered pair is played, including a character against itself, since attacking and
    // defending are different parts.
    for (std::size_t first = 0; first < roster.size(); ++first) {
        for (std::size_t second = 0; second < roster.size(); ++second) {
            SCOPED_TRACE(roster[first].name + " against " + roster[second].name);
            // Each pair gets a fresh room, links and kits. The order matters at the end: kits are
            // destroyed first, then the links they point to, then the room the links point to.
            std::map<std::string, std::int32_t> room;
            Loopback links[2];
            kit::fight::FightKit kits[2];
            const FightScript scripts[2] = {FightScript::Attacker, FightScript::Defender};
            for (int i = 0; i < 2; ++i) {
                links[i].peer = &links[1 - i];
                // Exactly one of the two links acts as the server; the other reports itself as a
                // client.
                links[i].server = i == 0;
                links[i].room = &room;
                kit::fight::FightKit& kit = kits[i];
                kit.roundTimer = 240;  // the catalogue's round for Kordax
                kit.SetMultiplayerAPI(&links[i]);
                // Both kits get the same two characters in the same places, as each runs the full
                // battle. Only the script differs between them.
                kit.SetPlayerCharacter(1, roster[first]);
                kit.SetPlayerCharacter(2, roster[second]);
                const FightScript script = scripts[i];
                kit.HumanInput = [&kit, script](std::int32_t player) {
                    return ScriptedInput(script, player, kit.NetworkFrame());
                };
                kit.SetEnabled(true);
            }
            // A separate loop, so that both kits are wired and enabled before either starts. Kit 0
            // plays fighter 1 and kit 1 plays fighter 2.
            for (int i = 0; i < 2; ++i) kits[i].VelmoraStartNetworkGame(0, i + 1, true);
            // The bound is 15000 frames: 14400 for a full round of 240 seconds at 60 a second, and
            // 600 more for the rest.
            for (int frame = 0; frame < 240 * 60 + 600; ++frame) {
                // 16667 microseconds is one frame at 60 a second. Both kits advance before either
                // link delivers, so neither side sees a message a frame earlier than the other.
                for (auto& kit : kits) kit.Advance(16'667);
                for (auto& link : links) link.Deliver();
                // One kit may finish some frames after the other, so both must have ended.
                if (kits[0].CurrentBattle()->Ended() && kits[1].CurrentBattle()->Ended()) break;
            }
            for (const auto& kit : kits) {
                // Stops at the first pair that fails, and the trace above names its characters.
                ASSERT_TRUE(kit.CurrentBattle()->Ended());
                EXPECT_EQ(kit.CurrentBattle()->Winner(), 1);
                EXPECT_EQ(kit.Life(2), 0);
            }
        }
    }
}

}  // namespace
