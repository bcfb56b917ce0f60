// Three players of the match-3 game on the in-process peer and room server: seated at a Brixel
// table through the platform, each device runs the real scenes from the start scene, every device
// runs every player's board, and the boards must come out alike on all of them.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/core/SceneType.h"
#include "client/brixel/BoardMove.h"
#include "client/brixel/BoardState.h"
#include "client/brixel/BrixelCommunication.h"
#include "client/brixel/GameBoard.h"
#include "client/brixel/GameScene.h"
#include "client/brixel/LevelToJson.h"
#include "client/brixel/MultiplayerManager.h"
#include "client/brixel/OnlineInput.h"
#include "client/brixel/PlayerUI.h"
#include "client/brixel/RandomSeed.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Driver.h"
#include "harness/MatchHarness.h"
#include "kits/match3/Tile.h"
#include "sandbox/rules/PlatformRules.h"
#include "scenes/BrixelScenes.h"
#include "scenes/GameSceneHost.h"
#include "support/TempFolder.h"

namespace {

using harness::MatchDevice;
// Has to match the number of names signed up in SetUp: it is the table size asked for there, and
// it bounds the board indices that Settled and the tests walk.
constexpr int kPlayers = 3;

// Looks the game up by its catalog name. With no such entry it returns an empty string, which
// SetUp checks before it asks for a table.
std::string BrixelGameId(harness::MatchHarness& match) {
    for (const auto& game : match.Peer().Rules().Catalog().Games()) {
        if (game.Name() == "Brixel") return game.Id();
    }
    return {};
}

// Every test starts from the state SetUp leaves: three seated players, each device running its
// scenes, and all nine board copies (three boards on three devices) equal and at rest. Baselines
// such as texts and counters can therefore be read on a test's first lines without another wait.
class BrixelMatchTest : public ::testing::Test {
protected:
    // The order matters: the table is looked up first because its buy-in is the amount each player
    // is funded with, and seating comes after the funding. The scenes start only once all three
    // are seated. A failed ASSERT here also keeps the test body from running.
    void SetUp() override {
        for (const char* name : {"ana", "ben", "cai"}) {
            players.push_back(&match.AddDevice(name));
            match.SignUp(*players.back(), name);
        }
        const std::string gameId = BrixelGameId(match);
        ASSERT_FALSE(gameId.empty());
        const harness::MatchTable table = match.CheapestTable(*players[0], gameId, kPlayers);
        for (MatchDevice* player : players) match.Fund(*player, table.buyIn);
        match.Seat(players, table);
        for (MatchDevice* player : players) {
            // Opened anew for each device, so it covers the building and the start of this
            // device's host and ends before the next device's turn.
            engine::Device::Scope scope(player->Device());
            hosts.push_back(std::make_unique<scenes::GameSceneHost>(player->Device(), SceneType::ConnectionSceneAndroid,
                                                                    scenes::RegisterBrixelScenes));
            hosts.back()->Start();
        }
        ASSERT_TRUE(match.StepUntil([&] { return Settled(); }, 400000)) << "every board started everywhere";
    }

    // May be null while a device has no such object yet; Board and Settled test for that, so both
    // can be polled from the first step on.
    static OnlineInput* Sync(MatchDevice& device) { return OnlineInput::instance(device.Device()); }
    // The index the platform gave the player. It doubles as the board number, so Board(x,
    // Local(y)) is device x's copy of y's board.
    static int Local(MatchDevice& device) { return device.Data().CurrentUser->Index; }
    static GameBoard* Board(MatchDevice& device, int player) {
        OnlineInput* sync = Sync(device);
        return sync ? sync->Board(player) : nullptr;
    }
    // An empty string stands for a missing board; Settled counts it as not settled, so two missing
    // boards never pass as equal.
    static std::string Text(MatchDevice& device, int player) {
        engine::Device::Scope scope(device.Device());
        GameBoard* board = Board(device, player);
        return board ? LevelToJson::GetJson(*board) : std::string();
    }
    // The board's own flag is not enough here: a tile that a tween still moves also counts as
    // unrest. Empty tile slots are skipped.
    static bool Quiet(GameBoard& board) {
        if (!board.IsQuiet()) return false;
        for (kit::match3::Tile* tile : board.tiles) {
            if (tile && engine::tween::IsMovedByTween(&tile->GetGameObject())) return false;
        }
        return true;
    }
    // Every board started, quiet and byte-identical on every device, nothing left on its way.
    bool Settled() {
        // The cheap checks on each device come first, and a missing or busy sync object ends the
        // check before any board is turned into text.
        for (MatchDevice* device : players) {
            OnlineInput* sync = Sync(*device);
            if (!sync || !sync->Started() || sync->Busy()) return false;
        }
        for (int p = 0; p < kPlayers; ++p) {
            // Begins empty for each player, so boards are compared across devices and not between
            // players. With texts A, A, B for one player, the first is stored, the second matches
            // and the third returns false.
            std::optional<std::string> first;
            for (MatchDevice* device : players) {
                GameBoard* board = Board(*device, p);
                if (!board || !board->Initialized || !Quiet(*board)) return false;
                const std::string text = Text(*device, p);
                if (text.empty() || (first && *first != text)) return false;
                first = text;
            }
        }
        return true;
    }
    bool SettledFor(int frames) {
        int quiet = 0;
        // Counts checks in a row and falls back to 0 at the first unsettled one: with frames at
        // 30, 29 good checks and a bad one start over. A single true could fall in a gap between
        // two steps of the game.
        return match.StepUntil([&] { return (quiet = Settled() ? quiet + 1 : 0) >= frames; }, 200000);
    }
    // The player drags the first swap its board offers, through the device's pointer.
    bool Move(MatchDevice& device) {
        engine::Device::Scope scope(device.Device());
        GameBoard* board = Board(device, Local(device));
        // Returning false means "not now", so callers wrap Move in StepUntil and it is tried again
        // until the board rests and a swap can be dragged.
        if (!board || !Quiet(*board)) return false;
        for (const GameBoard::Swap& swap : board->possibleSwaps) {
            // A possible swap may involve a tile this script won't drag: a missing one, a block,
            // or one whose cell is ice. Both ends have to pass, or the next swap is tried.
            auto pickable = [&](const kit::match3::Tile* t) {
                return t && !kit::match3::IsBlock(t) &&
                       board->level.At(t->x, t->y).elementType != kit::match3::ElementType::Ice;
            };
            if (!pickable(swap.tileA) || !pickable(swap.tileB)) continue;
            engine::ui::Driver driver(device.Device());
            // The drag runs from the cell of one tile to the cell of the other. True says that the
            // drag was made, not that the board took it; the tests judge that by the boards
            // afterwards.
            driver.Drag(Point(device, *board, swap.tileA->x, swap.tileA->y),
                        Point(device, *board, swap.tileB->x, swap.tileB->y), 3);
            return true;
        }
        return false;
    }
    static engine::Vec2 Point(MatchDevice& device, GameBoard& board, int x, int y) {
        // Positions are stored row by row: on a board 9 wide, cell (2, 3) is entry 2 + 3 * 9 = 29.
        // The device's own main camera then turns the world position into the screen point the
        // driver needs.
        const engine::Vec3 world = board.tilePositions[static_cast<std::size_t>(x + y * board.level.width)];
        const engine::Vec3 screen = engine::Camera::MainOf(device.Device())->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    static std::string Dump(MatchDevice& device) {
        std::string out;
        const auto& entries = device.Device().Log().Entries();
        // Keeps the last 40 entries: with 100 it starts at 60, with 25 at 0. The size is compared
        // first because the unsigned subtraction would wrap around on a short log.
        for (std::size_t i = entries.size() > 40 ? entries.size() - 40 : 0; i < entries.size(); ++i)
            out += entries[i].text + "\n";
        return out;
    }
    // Needs a sync object on every device, which SetUp has waited for.
    int TotalAsked() {
        int n = 0;
        for (MatchDevice* device : players) n += Sync(*device)->AskedForBoards();
        return n;
    }

    // Declared before the harness, which takes its path, and so destroyed after it. The hosts come
    // last and go first, while the devices they were built on still exist.
    support::TempFolder folder{"velmora-brixel"};
    harness::MatchHarness match{harness::MatchOptions{.folder = folder.Path()}};
    std::vector<MatchDevice*> players;
    std::vector<std::unique_ptr<scenes::GameSceneHost>> hosts;
};

TEST_F(BrixelMatchTest, ScriptedMovesOnEveryDeviceLeaveByteIdenticalBoardsEverywhere) {
    for (std::size_t i = 0; i < players.size(); ++i) {
        EXPECT_EQ(hosts[i]->Loaded().size(), 2u) << players[i]->Name();
        EXPECT_EQ(Board(*players[i], Local(*players[i]))->isLocal, true) << players[i]->Name();
    }
    // Baselines: requests made during the entry may already be counted, so the test compares with
    // this number and not with zero.
    const std::string before = Text(*players[0], 0);
    const int asked = TotalAsked();
    // Nine moves in all, three rounds of three players. Each has to settle everywhere before the
    // next is made, so a failure names the move that split the boards.
    for (int round = 0; round < 3; ++round) {
        for (MatchDevice* device : players) {
            ASSERT_TRUE(match.StepUntil([&] { return Move(*device); }, 20000)) << device->Name();
            ASSERT_TRUE(SettledFor(30)) << "after " << device->Name() << "'s move " << round;
        }
    }
    // Without this the test would also pass if no drag had any effect.
    EXPECT_NE(Text(*players[0], 0), before) << "the moves changed the boards";
    EXPECT_EQ(TotalAsked(), asked) << "nothing to repair";
    for (int p = 0; p < kPlayers; ++p) {
        for (MatchDevice* device : players) {
            // A BoardState carries the score and the seeds beside the level text, so equal texts
            // alone don't vouch for them; both are compared with the first device.
            EXPECT_EQ(Board(*device, p)->gameState.score, Board(*players[0], p)->gameState.score) << p;
            EXPECT_EQ(Brixel::RandomSeed::instance(device->Device())->players[static_cast<std::size_t>(p)],
                      Brixel::RandomSeed::instance(players[0]->Device())->players[static_cast<std::size_t>(p)]);
        }
    }
    for (MatchDevice* device : players) EXPECT_EQ(Sync(*device)->DroppedEvents(), 0) << device->Name();
}

TEST_F(BrixelMatchTest, ACopyThatWentItsOwnWayIsRepairedFromItsOwnerAtTheNextMove) {
    MatchDevice& owner = *players[0];
    MatchDevice& other = *players[2];
    const int p = Local(owner);
    // The third device's copy of the first player's board takes a move its owner never made.
    {
        engine::Device::Scope scope(other.Device());
        GameBoard* copy = Board(other, p);
        // Taken by value, since the move below acts on the very board that owns the list.
        const GameBoard::Swap swap = copy->possibleSwaps.front();
        ASSERT_TRUE(copy->RecieveOnlineMove(swap.tileA->x, swap.tileA->y, swap.tileB->x, swap.tileB->y));
    }
    // Waits for a real difference at rest, so the owner's move below meets a copy that has already
    // diverged.
    ASSERT_TRUE(match.StepUntil([&] { return Quiet(*Board(other, p)) && Text(other, p) != Text(owner, p); }, 20000));
    const int asked = Sync(other)->AskedForBoards();
    ASSERT_TRUE(match.StepUntil([&] { return Move(owner); }, 20000));
    ASSERT_TRUE(SettledFor(30));
    // More than one request is accepted; what counts is that the count rose and that the copy
    // matches its owner again.
    EXPECT_GT(Sync(other)->AskedForBoards(), asked) << "the missed hash asked for the boards";
    EXPECT_EQ(Text(other, p), Text(owner, p));
    EXPECT_EQ(Board(other, p)->gameState.score, Board(owner, p)->gameState.score);
}

TEST_F(BrixelMatchTest, EventsSentAsAnotherPlayerAreDroppedEverywhere) {
    MatchDevice& forger = *players[1];
    const int victim = Local(*players[0]);
    const std::string victimText = Text(*players[0], victim);
    std::vector<int> dropped;
    // One baseline per device, in the order of players, so dropped[2] belongs to players[2].
    for (MatchDevice* device : players) dropped.push_back(Sync(*device)->DroppedEvents());
    {
        engine::Device::Scope scope(forger.Device());
        GameBoard* copy = Board(forger, victim);
        // The swap comes from the forger's copy of the victim's board, so it is one that board
        // offers and the sender is what is wrong with it.
        const GameBoard::Swap swap = copy->possibleSwaps.front();
        // A move on the victim's board, and a whole board for it, both in the victim's name.
        const BoardMove move{victim, 100, swap.tileA->x, swap.tileA->y, swap.tileB->x, swap.tileB->y, 0};
        BoardState state;
        state.levelJson = Text(forger, Local(forger));
        // A marker no board should reach: had the state been taken over anywhere, the score check
        // at the end would show it.
        state.score = 99999;
        state.time = 100;
        state.randomSeeds.assign(12, 0);
        state.player = victim;
        MultiplayerManager* manager = MultiplayerManager::instance(forger.Device());
        ASSERT_TRUE(manager->SendEvent(BrixelCommunication::Move, move.ToText()));
        ASSERT_TRUE(manager->SendEvent(BrixelCommunication::BoardState, state.ToText()));
    }
    ASSERT_TRUE(match.StepUntil(
        [&] {
            // Two events were sent, so each of the other two devices has to drop two more: from 0
            // the wait ends at 2. Waiting on the counters also proves that the events arrived
            // before the boards are examined.
            return Sync(*players[0])->DroppedEvents() >= dropped[0] + 2 &&
                   Sync(*players[2])->DroppedEvents() >= dropped[2] + 2;
        },
        20000));
    ASSERT_TRUE(SettledFor(30));
    for (MatchDevice* device : players) {
        EXPECT_EQ(Text(*device, victim), victimText) << device->Name();
        EXPECT_LT(Board(*device, victim)->gameState.score, 99999) << device->Name();
    }
}

TEST_F(BrixelMatchTest, ALostPlayerStopsItsClockEverywhereUntilItsRetryRejoinsAndTheGameGoesOn) {
    MatchDevice& lost = *players[1];
    MatchDevice& watcher = *players[0];
    const int p = Local(lost);
    // Reads the disconnected message beside player p's board on the given device.
    auto note = [&](MatchDevice& device) {
        return Board(device, p)->GetGameObject().GetComponent<PlayerUI>()->disconnectedMessage.Get()->ActiveSelf();
    };
    // Cuts the connection on the server's side; a result above 0 confirms that there was one to
    // cut.
    ASSERT_GT(match.Rooms().DropUser(lost.userId), 0);
    ASSERT_TRUE(match.StepUntil([&] { return Board(watcher, p)->ended && note(watcher); }, 200000));
    // Read while the clock stands, to show later that the rejoin gave no time back.
    const int left = Board(watcher, p)->currentLimit;
    EXPECT_FALSE(Board(watcher, Local(watcher))->ended) << "the others play on";
    // The retry brings it back: its board goes on everywhere from the seconds it had.
    ASSERT_TRUE(match.StepUntil(
        [&] {
            // Both devices have to run the board again, the returned player must be unlocked, and
            // the watcher's message must be gone; any one of these alone could come before the
            // others.
            return !Board(watcher, p)->ended && !Board(lost, p)->ended && !Board(lost, p)->connectionLocked &&
                   !note(watcher);
        },
        400000))
        << Board(watcher, p)->ended << Board(lost, p)->ended << Board(lost, p)->connectionLocked << note(watcher)
        << Dump(lost) << "\n----\n"
        << Dump(watcher);
    EXPECT_LE(Board(watcher, p)->currentLimit, left);
    EXPECT_EQ(hosts[1]->Loaded().size(), 2u) << "a rejoin loads no scene again";
    ASSERT_TRUE(SettledFor(30));
    ASSERT_TRUE(match.StepUntil([&] { return Move(lost); }, 20000));
    ASSERT_TRUE(SettledFor(30));
}

TEST_F(BrixelMatchTest, AJoinReportsOnlyThePlayersInTheRoomNotTheOnesItStillHolds) {
    MatchDevice& watcher = *players[0];
    MatchDevice& gone = *players[1];
    MatchDevice& back = *players[2];
    const int goneIndex = Local(gone);
    const int backIndex = Local(back);
    // One player leaves for good (the room holds it as inactive for a while), another loses its
    // connection and rejoins.
    {
        engine::Device::Scope scope(gone.Device());
        // This player leaves through its own client, while the other one below is cut off by the
        // server and comes back.
        MultiplayerManager::instance(gone.Device())->DropClient();
    }
    ASSERT_TRUE(match.StepUntil([&] { return Board(watcher, goneIndex)->ended; }, 200000));
    ASSERT_GT(match.Rooms().DropUser(back.userId), 0);
    // Seeing the clock stop first is needed: otherwise the next wait would be met at once, before
    // the connection was even lost.
    ASSERT_TRUE(match.StepUntil([&] { return Board(watcher, backIndex)->ended; }, 200000));
    ASSERT_TRUE(match.StepUntil([&] { return !Board(watcher, backIndex)->ended; }, 400000)) << "the rejoin";
    // The condition is never true, so this runs its full 600 steps and the result is ignored. It
    // leaves time for a late event to restart the departed player's clock wrongly.
    match.StepUntil([] { return false; }, 600);
    EXPECT_TRUE(Board(watcher, goneIndex)->ended) << "the departed player's clock still stands";
    EXPECT_TRUE(
        Board(watcher, goneIndex)->GetGameObject().GetComponent<PlayerUI>()->disconnectedMessage.Get()->ActiveSelf());
}

}  // namespace
