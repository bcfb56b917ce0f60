/*
 * Plays a two-player bubble-shooter match by script and checks that both devices and the peer
 * agree on its outcome. RunBubbleRoad seats the players, starts a scene host on each device and
 * steps the match, calling Play for both seats on every poll until both report a result. It then
 * waits for SameEverywhere, and only after that takes the scores from which the verdicts and
 * balance changes are judged. Each Seat carries its device, host and shot pacing through the whole
 * run.
 */
#include "apps/velmora/BubbleRoad.h"

#include "apps/velmora/TwoAtATable.h"
#include "apps/velmora/Snapshots.h"

#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/core/SceneType.h"
#include "client/plopwood/OnlineControls.h"
#include "client/plopwood/PlayerInput.h"
#include "client/plopwood/PlayerObject.h"
#include "client/plopwood/RandomSeed.h"
#include "engine/Device.h"
#include "harness/MatchHarness.h"
#include "sandbox/rules/PlatformRules.h"
#include "scenes/GameSceneHost.h"
#include "scenes/PlopwoodScenes.h"

namespace {

using harness::MatchDevice;

// One player's side of the match. The device is borrowed from the harness and the host is owned
// here; nextShot is in game time, and shots counts only the shots the board accepted.
struct Seat {
    MatchDevice* device = nullptr;
    std::unique_ptr<scenes::GameSceneHost> host;
    double nextShot = 0.0;
    int shots = 0;

    OnlineControls* Sync() const { return OnlineControls::instance(device->Device()); }
    // Needs a user on the device, so it is called only after seating.
    int Local() const { return device->Data().CurrentUser->Index; }
    // A device holds a board for each player, so this serves for its own board and for its copy of
    // the opponent's. Null while the controls are absent.
    PlayerObject* Board(int player) const {
        OnlineControls* sync = Sync();
        return sync ? sync->Board(player) : nullptr;
    }
};

bool Busy(PlayerObject& board) {
    // A missing launching or basket ball counts as busy too, so neither shots nor comparisons
    // happen while the balls are being replaced.
    return board.main->AnyInFlight() || !PlayerObject::Exists(board.launchingBall) ||
           !PlayerObject::Exists(board.basketBall);
}

// A scripted shot every 1.5 s of game time, sweeping the columns; each player sweeps its own way.
void Play(Seat& seat, int player) {
    const double now = seat.device->Device().Time().GameTime();
    PlayerObject* board = seat.Board(seat.Local());
    // The board is tested for null before its input and state are read. A skipped call changes
    // nothing and is simply repeated at the next poll.
    if (now < seat.nextShot || !board || !board->input.Get() || Busy(*board)) return;
    engine::Device::Scope scope(seat.device->Device());
    // Targets are offsets from the board's own position, so the sweep works wherever the board
    // stands in the scene.
    const float x0 = board->BoardPosition().x;
    for (int attempt = 0; attempt < 12; ++attempt) {
        // Player 0 aims its first two shots at offsets 0.75 and 3.75, player 1 at 5.75 and 2.75
        // (5, then 12 modulo 10). Each further attempt moves one column on, so twelve attempts
        // reach all ten columns.
        const float x = 0.75f + static_cast<float>((seat.shots * (3 + 4 * player) + attempt + 5 * player) % 10);
        // Only an accepted shot advances the count and the clock. If all twelve are refused, the
        // next poll starts the same sweep again.
        if (board->input.Get()->ShootAt({x0 + x, 5.0f})) {
            ++seat.shots;
            seat.nextShot = now + 1.5;
            return;
        }
    }
}

bool SameEverywhere(const std::vector<Seat>& seats) {
    for (int p = 0; p < 2; ++p) {
        PlayerObject* a = seats[0].Board(p);
        PlayerObject* b = seats[1].Board(p);
        // Boards still in motion are not compared, since the two devices may be at different
        // moments of the same shot.
        if (!a || !b || Busy(*a) || Busy(*b)) return false;
        if (a->GetJsonFromLevel() != b->GetJsonFromLevel() || a->Score() != b->Score()) return false;
        auto* seedsA = Plopwood::RandomSeed::instance(seats[0].device->Device());
        auto* seedsB = Plopwood::RandomSeed::instance(seats[1].device->Device());
        // The random counters must agree as well as level and score: equal boards with different
        // counters would not count as the same state.
        if (!seedsA || !seedsB || seedsA->Counter(p) != seedsB->Counter(p)) return false;
    }
    return true;
}

}  // namespace

void RunBubbleRoad(const std::filesystem::path& folder, int& steps) {
    harness::MatchHarness match(harness::MatchOptions{.folder = folder});
    const std::string gameId = GameIdOf(match, "Plopwood");

    std::cout << "bubble: two players at a Plopwood table\n";
    std::vector<Seat> seats(2);
    seats[0].device = &match.AddDevice("cleo");
    seats[1].device = &match.AddDevice("dev");
    // The result carries the group with its prize and the balances from before the game, in the
    // order the devices are passed; the settlement check needs both.
    const TwoAtATable seated = SeatTwo(match, *seats[0].device, *seats[1].device, gameId, RoadTag());
    const GroupGameSessionMessage& group = seated.group;
    const std::vector<engine::Decimal>& before = seated.before;
    ++steps;

    std::cout << "bubble: both devices run the game and play scripted shots until the clock ends\n";
    for (Seat& s : seats) {
        // The host is created and started inside its own device's scope, which ends before the
        // next seat's turn.
        engine::Device::Scope scope(s.device->Device());
        s.host = std::make_unique<scenes::GameSceneHost>(s.device->Device(), SceneType::LobbyAndroid,
                                                         scenes::RegisterPlopwoodScenes);
        s.host->Start();
    }
    bool started = false;
    const bool ended = match.StepUntil(
        [&] {
            // The start snapshot waits until both hosts have at least two scenes loaded, and the
            // flag keeps it to one per device.
            if (!started && seats[0].host->Loaded().size() >= 2 && seats[1].host->Loaded().size() >= 2) {
                started = true;
                for (Seat& s : seats) Snapshots::TakeIfActive(s.device->Device(), "Plopwood-start");
            }
            // Called on every poll; Play itself holds back until a shot is due.
            for (int i = 0; i < 2; ++i) Play(seats[static_cast<std::size_t>(i)], i);
            // A negative result means no verdict yet, so the match counts as ended only when both
            // devices have one.
            return seats[0].Sync() && seats[1].Sync() && seats[0].Sync()->Result() >= 0 &&
                   seats[1].Sync()->Result() >= 0;
        },
        3'000'000);
    if (!ended) throw std::runtime_error("the bubble match never ended with a verdict");
    for (Seat& s : seats) Snapshots::TakeIfActive(s.device->Device(), "Plopwood-result");
    // The verdict can arrive while balls are still moving, so the boards get a further wait to
    // come to rest and match.
    if (!match.StepUntil([&] { return SameEverywhere(seats); }, 50'000)) {
        throw std::runtime_error("the two devices show different bubble boards");
    }
    std::vector<int> scores;
    // Each score is taken from the player's own device; the wait above has shown that the other
    // device holds the same one.
    for (Seat& s : seats) scores.push_back(s.Board(s.Local())->Score());
    for (std::size_t i = 0; i < seats.size(); ++i) {
        std::cout << "  " << seats[i].device->userName << ": " << seats[i].shots << " shots, score " << scores[i]
                  << " on both devices\n";
    }
    ++steps;

    std::cout << "bubble: the peer settled the game\n";
    // The order follows the values of Result(): 0 is a win, 1 a loss, 2 a tie.
    const char* verdicts[] = {"win", "loss", "tie"};
    for (std::size_t i = 0; i < seats.size(); ++i) {
        const engine::Decimal after = match.Balance(*seats[i].device);
        const engine::Decimal gained = *after.Subtract(before[i]);
        std::cout << "  " << seats[i].device->userName << ": " << verdicts[seats[i].Sync()->Result()] << ", balance "
                  << after.ToString() << " (+" << gained.ToString() << ")\n";
        const bool won = scores[i] > scores[1 - i];
        const bool tie = scores[i] == scores[1 - i];
        // Scores of 300 and 250 require result 0 on the first device and 1 on the second; equal
        // scores require 2 on both.
        const int verdict = tie ? 2 : (won ? 0 : 1);
        if (seats[i].Sync()->Result() != verdict) throw std::runtime_error("a device shows the wrong verdict");
        // The gain is compared exactly with the group's prize. A tie passes without a money check.
        if (won && gained != group.Prize) throw std::runtime_error("the winner's balance did not grow by the prize");
        if (!won && !tie && gained != engine::Decimal()) throw std::runtime_error("the loser's balance changed");
    }
    ++steps;
}
