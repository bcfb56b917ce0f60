// Two players of the bubble-shooter game on the in-process peer and room server: seated at a
// Plopwood table through the platform, each device runs the real scenes from the start scene, and
// the boards of both players must come out alike on both devices.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/core/SceneType.h"
#include "client/plopwood/ConnectBallObject.h"
#include "client/plopwood/GameEventCode.h"
#include "client/plopwood/OnlineControls.h"
#include "client/plopwood/PlayerInput.h"
#include "client/plopwood/PlayerObject.h"
#include "client/plopwood/PlopwoodMultiplayerManager.h"
#include "client/plopwood/RandomSeed.h"
#include "engine/Device.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Driver.h"
#include "harness/MatchHarness.h"
#include "kits/bubble/BubbleGameController.h"
#include "kits/bubble/BubbleGridBuilder.h"
#include "sandbox/rules/PlatformRules.h"
#include "scenes/GameSceneHost.h"
#include "scenes/PlopwoodScenes.h"
#include "support/TempFolder.h"

namespace {

using harness::MatchDevice;

// Returns an empty string when the catalog has no game of this name; SetUp stops on that.
std::string PlopwoodGameId(harness::MatchHarness& match) {
    for (const auto& game : match.Peer().Rules().Catalog().Games()) {
        if (game.Name() == "Plopwood") return game.Id();
    }
    return {};
}

// Each test begins with two seated players and four board copies, two per device, that agree and
// have been quiet for a long run of checks. Board(device, player) picks one of the four, and
// Settled compares them in pairs.
class PlopwoodMatchTest : public ::testing::Test {
protected:
    // The buy-in comes from the table, so the lookup precedes the funding, and seating follows it.
    // The scenes start only when both players are seated.
    void SetUp() override {
        ana = &match.AddDevice("ana");
        ben = &match.AddDevice("ben");
        match.SignUp(*ana, "ana");
        match.SignUp(*ben, "ben");
        const std::string gameId = PlopwoodGameId(match);
        ASSERT_FALSE(gameId.empty());
        table = match.CheapestTable(*ana, gameId, 2);
        for (MatchDevice* player : {ana, ben}) match.Fund(*player, table.buyIn);
        // Kept for the last test, which checks the payout against the prize in it.
        group = match.Seat({ana, ben}, table);
        // Read after seating, so a charge made by seating is not part of later differences: the
        // last test expects the winner to gain the whole prize and the loser's balance to stay as
        // it is here.
        anaBefore = match.Balance(*ana);
        benBefore = match.Balance(*ben);
        for (MatchDevice* player : {ana, ben}) {
            engine::Device::Scope scope(player->Device());
            hosts.push_back(std::make_unique<scenes::GameSceneHost>(player->Device(), SceneType::LobbyAndroid,
                                                                    scenes::RegisterPlopwoodScenes));
            hosts.back()->Start();
        }
        // Both in the game scene, each with both boards started.
        ASSERT_TRUE(match.StepUntil([&] { return Started(*ana) && Started(*ben) && Settled(); }, 200000));
        // The entry's board states may cross: quiet only once none is left on its way.
        int quiet = 0;
        ASSERT_TRUE(match.StepUntil(
            [&] {
                // The whole && chain is the condition of the ?:, so any unsettled check sets the
                // run back to 0. Settled comes first because it is false while a device lacks its
                // sync object, which keeps the calls after it from reaching through a null
                // pointer.
                quiet =
                    Settled() && !Sync(*ana)->SendingBoardState() && !Sync(*ben)->SendingBoardState() ? quiet + 1 : 0;
                // Takes 2000 good checks in a row; a board state still under way could otherwise
                // arrive in the middle of a test and change its request counts.
                return quiet >= 2000;
            },
            400000));
    }

    // Null until the device has its controls; Board passes that on as a missing board.
    static OnlineControls* Sync(MatchDevice& device) { return OnlineControls::instance(device.Device()); }
    static int Local(MatchDevice& device) { return device.Data().CurrentUser->Index; }
    static PlayerObject* Board(MatchDevice& device, int player) {
        OnlineControls* sync = Sync(device);
        return sync ? sync->Board(player) : nullptr;
    }
    static bool Started(MatchDevice& device) {
        for (int p = 0; p < 2; ++p) {
            PlayerObject* board = Board(device, p);
            if (!board || !board->gameStarted) return false;
        }
        return true;
    }
    // A board is also busy while either of its two waiting balls is missing, not just while a ball
    // flies. Shoot relies on this to fire only when both are in place.
    static bool Busy(PlayerObject& board) {
        return board.main->AnyInFlight() || !PlayerObject::Exists(board.launchingBall) ||
               !PlayerObject::Exists(board.basketBall);
    }
    // How far this device has advanced in the given player's seeds. Both devices must agree, or
    // the next balls could differ even though the grids are still equal.
    static int Counter(MatchDevice& device, int player) {
        return Plopwood::RandomSeed::instance(device.Device())->Counter(player);
    }
    // Every board the same on both devices, no ball on its way, the same seeds used.
    bool Settled() {
        // Compares both devices' copies of each player's board. A missing or busy copy ends the
        // check before anything is serialized.
        for (int p = 0; p < 2; ++p) {
            PlayerObject* a = Board(*ana, p);
            PlayerObject* b = Board(*ben, p);
            if (!a || !b || Busy(*a) || Busy(*b)) return false;
            if (a->GetJsonFromLevel() != b->GetJsonFromLevel() || a->GetHashFromBoard() != b->GetHashFromBoard()) {
                return false;
            }
            // Grids can match while one device has drawn a ball more or counted other points, so
            // the counters and scores are compared as well.
            if (Counter(*ana, p) != Counter(*ben, p) || a->Score() != b->Score()) return false;
        }
        return true;
    }
    // The player's next scripted shot: straight up through the columns in turn, then further
    // aims until one finds a target.
    bool Shoot(MatchDevice& device, int shot, int sweep = 0) {
        engine::Device::Scope scope(device.Device());
        PlayerObject* board = Board(device, Local(device));
        // False while the board is missing, has no input or is busy; the callers poll until a shot
        // goes off.
        if (!board || !board->input.Get() || Busy(*board)) return false;
        const float x0 = board->BoardPosition().x;
        for (int attempt = 0; attempt < 12; ++attempt) {
            // Shot 2 with sweep 0 starts at (2 * 3) % 10 = 6, so x is 6.75, then 7.75 and so on.
            // With sweep 1 it starts at (2 * 7 + 5) % 10 = 9, so x is 9.75. Steps of 3 and 7 share
            // no factor with 10, so ten shots in a row start in ten different columns, and twelve
            // attempts pass through all ten columns.
            const float x = 0.75f + static_cast<float>((shot * (3 + 4 * sweep) + attempt + 5 * sweep) % 10);
            // The aim is relative to the board's own position, since x0 shifts it. The first
            // accepted aim ends the search, so a call fires at most one shot.
            if (board->input.Get()->ShootAt({x0 + x, 5.0f})) return true;
        }
        return false;
    }

    // The harness works in this folder, so it is declared first and destroyed last; the hosts,
    // declared at the end, go before the devices they run on.
    support::TempFolder folder{"velmora-plopwood"};
    harness::MatchHarness match{harness::MatchOptions{.folder = folder.Path()}};
    MatchDevice* ana = nullptr;
    MatchDevice* ben = nullptr;
    harness::MatchTable table;
    GroupGameSessionMessage group;
    engine::Decimal anaBefore, benBefore;
    std::vector<std::unique_ptr<scenes::GameSceneHost>> hosts;
};

TEST_F(PlopwoodMatchTest, ScriptedShotsLeaveTheSameBoardsAndSeedCountersOnBothDevices) {
    EXPECT_NE(Local(*ana), Local(*ben));
    // Taken before the first shot, as the entry itself may already have used seeds or asked for
    // boards.
    const int anaSeeds = Counter(*ana, Local(*ana));
    const int anaAsked = Sync(*ana)->AskedForBoards();
    const int benAsked = Sync(*ben)->AskedForBoards();
    int shots = 0;
    // Sixteen shots, taken in turn. The round is the shot number, so the first aims are at 0.75,
    // 3.75, 6.75, 9.75, 2.75 and onward, and both players use the same series on their own boards.
    for (int round = 0; round < 8; ++round) {
        for (MatchDevice* player : {ana, ben}) {
            ASSERT_TRUE(match.StepUntil([&] { return Shoot(*player, round); }, 20000)) << player->Name();
            ++shots;
            // Settling after every shot pins a difference to the shot that caused it.
            ASSERT_TRUE(match.StepUntil([&] { return Settled(); }, 20000)) << "after shot " << shots;
        }
    }
    EXPECT_GT(Counter(*ana, Local(*ana)), anaSeeds) << "every new ball takes a seed";
    EXPECT_EQ(Sync(*ana)->AskedForBoards(), anaAsked) << "no repair needed";
    EXPECT_EQ(Sync(*ben)->AskedForBoards(), benAsked) << "no repair needed";
    for (MatchDevice* device : {ana, ben}) EXPECT_EQ(Sync(*device)->DroppedEvents(), 0) << device->Name();
    for (int p = 0; p < 2; ++p) {
        EXPECT_EQ(Board(*ana, p)->GetJsonFromLevel(), Board(*ben, p)->GetJsonFromLevel()) << "player " << p;
    }
}

TEST_F(PlopwoodMatchTest, AShotAimedWithThePointerOnTheScreenIsReplayedAlikeOnTheOtherDevice) {
    PlayerObject* own = Board(*ana, Local(*ana));
    const std::string before = own->GetJsonFromLevel();
    const int launched = Counter(*ana, Local(*ana));
    {
        engine::Device::Scope scope(ana->Device());
        const engine::Camera* camera = engine::Camera::MainOf(ana->Device());
        ASSERT_NE(camera, nullptr);
        // Pressed, held and released straight above the launcher.
        const engine::Vec2 launcher = kit::bubble::BubbleGameController::kCatapultPosition;
        // Only the launcher's x is used; the height of 5 puts the point above it, so the aim is
        // straight up. The board's position is added because the launcher's is relative to the
        // board.
        const engine::Vec3 screen =
            camera->WorldToScreenPoint(own->BoardPosition() + engine::Vec3{launcher.x, 5.0f, 0.0f});
        // Start and end are the same point, so the pointer is pressed and released without
        // changing the aim.
        engine::ui::Driver(ana->Device()).Drag({screen.x, screen.y}, {screen.x, screen.y}, 3);
    }
    // The boards were settled before the shot, so Settled alone could be true at once. The risen
    // seed counter shows that a new ball has been drawn.
    ASSERT_TRUE(match.StepUntil([&] { return Counter(*ana, Local(*ana)) > launched && Settled(); }, 40000))
        << "the shot landed and a new ball came on both devices";
    EXPECT_NE(own->GetJsonFromLevel(), before) << "the ball joined the grid";
    EXPECT_EQ(Board(*ben, Local(*ana))->GetJsonFromLevel(), own->GetJsonFromLevel());
    for (MatchDevice* device : {ana, ben}) EXPECT_EQ(Sync(*device)->DroppedEvents(), 0) << device->Name();
}

TEST_F(PlopwoodMatchTest, ABoardThatWentItsOwnWayAsksOnceAndIsRepairedFromItsOwner) {
    // Ben's copy of ana's board loses a ball that ana's board still has.
    PlayerObject* copy = Board(*ben, Local(*ana));
    kit::bubble::Square* taken = nullptr;
    // Without a break the last occupied cell wins. The loop goes by reference because the pointer
    // kept here has to lead into the grid itself.
    for (auto& cell : copy->gridBuilder->Cells()) {
        if (cell.Occupied()) taken = &cell;
    }
    ASSERT_NE(taken, nullptr);
    const int asked = Sync(*ben)->AskedForBoards();
    {
        engine::Device::Scope scope(ben->Device());
        // The ball is destroyed and then the cell's link to it is cleared, so the cell reads as
        // empty in the text and hash. Only ben's copy is touched.
        copy->gridBuilder->Destroy(taken->ball);
        taken->ball.reset();
    }
    // Ana's next shot is what brings the difference to light on ben's device.
    ASSERT_TRUE(match.StepUntil([&] { return Shoot(*ana, 0); }, 20000));
    // The removed ball keeps Settled false, so this wait can end only after the two copies agree
    // again.
    ASSERT_TRUE(match.StepUntil([&] { return Settled(); }, 40000));
    // Exactly one more: a second request for the same difference would fail here.
    EXPECT_EQ(Sync(*ben)->AskedForBoards(), asked + 1);
    EXPECT_EQ(Board(*ben, Local(*ana))->GetJsonFromLevel(), Board(*ana, Local(*ana))->GetJsonFromLevel());
}

TEST_F(PlopwoodMatchTest, ALostConnectionPausesThatPlayersBoardsUntilItsRetryRejoins) {
    using kit::bubble::GameStatus;
    const int benIndex = Local(*ben);
    ASSERT_GT(match.Rooms().DropUser(ben->userId), 0);
    // Both devices have to pause ben's board, his own as well as ana's copy; ana's board is
    // checked separately and must go on.
    ASSERT_TRUE(match.StepUntil([&] {
        return Board(*ben, benIndex)->Status() == GameStatus::Pause &&
               Board(*ana, benIndex)->Status() == GameStatus::Pause;
    }));
    EXPECT_EQ(Board(*ana, Local(*ana))->Status(), GameStatus::Playing) << "ana is still there";
    EXPECT_TRUE(PlopwoodMultiplayerManager::instance(ben->Device())->reconnecting);
    // Read while the board is paused, so the check at the end shows that the time away added
    // nothing to the clock.
    const int timeAway = Board(*ana, benIndex)->Time();
    ASSERT_TRUE(match.StepUntil([&] {
        return Board(*ben, benIndex)->Status() == GameStatus::Playing &&
               Board(*ana, benIndex)->Status() == GameStatus::Playing;
    }));
    // The same two loads as before the loss, so the rejoin went on in the running game scene.
    EXPECT_EQ(hosts[1]->Loaded().size(), 2u) << "a rejoin loads no scene again";
    // A board that shows as playing might still not take input or send it; a shot that settles on
    // both devices proves both.
    ASSERT_TRUE(match.StepUntil([&] { return Shoot(*ben, 1); }, 20000));
    ASSERT_TRUE(match.StepUntil([&] { return Settled(); }, 40000));
    EXPECT_LE(Board(*ana, benIndex)->Time(), timeAway);
}

TEST_F(PlopwoodMatchTest, AnEventSentAsTheOtherPlayerIsDropped) {
    PlayerObject* own = Board(*ben, Local(*ben));
    const std::string before = own->GetJsonFromLevel();
    const int dropped = Sync(*ben)->DroppedEvents();
    // Ana's client claims an attachment on ben's board, in ben's name.
    ConnectBallObject forged{Local(*ben), 5, 5, 1000, 100};
    {
        engine::Device::Scope scope(ana->Device());
        // The event names ben as its player but goes out through ana's manager, and this mismatch
        // is what ben's device has to notice.
        ASSERT_TRUE(PlopwoodMultiplayerManager::instance(ana->Device())
                        ->SendEvent(GameEventCode::ConnectBall, forged.ToString()));
    }
    // An unchanged board would prove nothing before the event arrived; the risen counter shows
    // that it came and was refused.
    ASSERT_TRUE(match.StepUntil([&] { return Sync(*ben)->DroppedEvents() > dropped; }, 20000));
    EXPECT_EQ(own->GetJsonFromLevel(), before);
    // Nobody shoots in this test, so any points could only come from the forged event.
    EXPECT_EQ(own->Score(), 0);
}

TEST_F(PlopwoodMatchTest, BothPlayUntilTheClockEndsAndThePlatformsVerdictAndPrizeFollow) {
    // One entry per player, measured in the game time of that player's own device.
    double nextShot[2] = {0.0, 0.0};
    int round = 0;
    const bool ended = match.StepUntil(
        [&] {
            int i = 0;
            for (MatchDevice* player : {ana, ben}) {
                const double now = player->Device().Time().GameTime();
                // The time is tested first, so the round rises only when a shot is due, and it
                // rises even if Shoot then fails, so the next try begins in another column. After
                // a shot at 10.0 the next is due at 11.5. Passing i as the sweep gives the two
                // players different series of aims.
                if (now >= nextShot[i] && Shoot(*player, ++round, i)) nextShot[i] = now + 1.5;
                ++i;
            }
            // A result below 0 means that no verdict has come. As the checks below show, 0 is a
            // win, 1 a loss and 2 a draw.
            return Sync(*ana)->Result() >= 0 && Sync(*ben)->Result() >= 0;
        },
        2000000);
    ASSERT_TRUE(ended) << "no verdict came";
    ASSERT_TRUE(match.StepUntil([&] { return Settled(); }, 20000));
    for (MatchDevice* device : {ana, ben}) {
        for (int p = 0; p < 2; ++p) EXPECT_EQ(Board(*device, p)->Time(), 0) << "the verdict ends every clock";
        EXPECT_EQ(Board(*device, Local(*device))->ClockText(), "0:00");
    }
    const int anaScore = Board(*ana, Local(*ana))->Score();
    const int benScore = Board(*ben, Local(*ben))->Score();
    EXPECT_GT(anaScore + benScore, 0) << "the scripted shots popped balls";
    // Each score is also read from the opponent's copy, since the platform's verdict below is
    // judged by these numbers.
    EXPECT_EQ(Board(*ben, Local(*ana))->Score(), anaScore);
    EXPECT_EQ(Board(*ana, Local(*ben))->Score(), benScore);

    const engine::Decimal anaAfter = match.Balance(*ana);
    const engine::Decimal benAfter = match.Balance(*ben);
    if (anaScore == benScore) {
        EXPECT_EQ(Sync(*ana)->Result(), 2);
        EXPECT_EQ(Sync(*ben)->Result(), 2);
        // In a draw only the sum is checked: with a prize of 10, gains of 5 and 5 pass, and so
        // does any other split that adds up to 10.
        EXPECT_EQ(*anaAfter.Subtract(anaBefore)->Add(*benAfter.Subtract(benBefore)), group.Prize);
    } else {
        MatchDevice* winner = anaScore > benScore ? ana : ben;
        MatchDevice* loser = winner == ana ? ben : ana;
        EXPECT_EQ(Sync(*winner)->Result(), 0);
        EXPECT_EQ(Sync(*loser)->Result(), 1);
        const engine::Decimal& before = winner == ana ? anaBefore : benBefore;
        // The gain is measured from the balance after seating: from 4 to 13 fits a prize of 9. The
        // loser's balance has to be exactly what it was.
        EXPECT_EQ(*(winner == ana ? anaAfter : benAfter).Subtract(before), group.Prize);
        EXPECT_EQ(loser == ana ? anaAfter : benAfter, loser == ana ? anaBefore : benBefore);
    }
}

}  // namespace
