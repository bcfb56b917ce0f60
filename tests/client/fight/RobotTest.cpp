// Robot play: a robot's device is silent, draws nothing, fights at its session's level and quits
// once the platform has taken the result; the peer seats a robot only where no money is at stake.
#include <gtest/gtest.h>

#include "client/fight/FightDevices.h"
#include "client/fight/MyGifAnimator.h"
#include "client/fight/ScriptedFighter.h"
#include "engine/Prefs.h"
#include "engine/Renderer.h"
#include "engine/audio/AudioSource.h"
#include "engine/image/Texture.h"
#include "engine/ui/Graphic.h"
#include "harness/MatchHarness.h"
#include "kits/fight/Roster.h"
#include "sandbox/PlatformServer.h"
#include "sandbox/rules/Catalogue.h"
#include "sandbox/rules/PlatformRules.h"
#include "scenes/TrainingRoomScene.h"
#include "support/TempFolder.h"

namespace fight_test {
namespace {

// Only the first two statuses are read, so the vector must hold at least two. Settled({2, 1})
// gives "AllUsersWinningStatuses":[2,1], while the scores stay [10,0] whatever the statuses are.
std::string Settled(const std::vector<int>& statuses) {
    return R"({"Done":true,"GameEnded":true,"AllUsersWinningStatuses":[)" + std::to_string(statuses[0]) + "," +
           std::to_string(statuses[1]) + R"(],"AllUsersScores":[10,0],"ServerCode":1,"GameCanceled":false})";
}

int VisibleRenderers(engine::Device& device) {
    int n = 0;
    for (auto* graphic : device.FindObjectsOfType<engine::ui::Graphic>(true)) n += graphic->Enabled() ? 1 : 0;
    return n;
}

class RobotDevice : public FightTest {
protected:
    // The robot flag goes on a copy, so the human's record does not carry it. The copy is taken
    // here, so a test must set aiDifficulty or maxPlay on match before calling, or neither device
    // gets the value.
    FightDevice& StartWithRobot() {
        Match robot = match;
        robot.robot = true;
        Add(match, 0);
        FightDevice& bot = Add(robot, 1);
        // EXPECT_TRUE, since ASSERT_TRUE does not compile in a function that returns a value. A
        // timeout is recorded as a failure and the test still goes on.
        EXPECT_TRUE(PumpUntil([&] { return devices[0]->Manager()->GameStarted && bot.Manager()->GameStarted; }));
        return bot;
    }
    Match match;
};

TEST_F(RobotDevice, IsSilentDrawsNothingAndFightsAtItsSessionsLevel) {
    match.aiDifficulty = 2;
    FightDevice& bot = StartWithRobot();
    // Until the robot's inputs have carried the opponent's battle some way.
    ASSERT_TRUE(PumpUntil([&] {
        // The condition plays one frame each time it is checked, so the battle moves on while the
        // wait lasts.
        Play(Frame);
        return devices[0]->Kit().NetworkFrame() > 20;
    }));
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(bot.device->Prefs().GetInt(GameManager::SoundsOnKey, -1), 0);
    EXPECT_EQ(bot.Manager()->Music()->Volume(), 0.0f);
    EXPECT_FALSE(bot.Manager()->Music()->IsPlaying());
    EXPECT_FALSE(bot.Kit().soundEffectsOn);
    EXPECT_EQ(VisibleRenderers(*bot.device), 0);
    EXPECT_FALSE(bot.Manager()->interfaceCanvas->ActiveSelf());
    EXPECT_EQ(bot.Manager()->MessageText(), "");
    EXPECT_EQ(bot.Kit().aiLevel, kit::fight::AILevel::Normal);
    // The kit counts fighters from 1 and sessions are added from 0, so fighter 2 is the robot's
    // own. Fighter 1 belongs to the human and must not be played by the computer here.
    EXPECT_TRUE(bot.Kit().IsComputerControlled(2));
    EXPECT_FALSE(bot.Kit().IsComputerControlled(1));
    EXPECT_TRUE(bot.Kit().skipStageScenery);
    EXPECT_EQ(bot.Kit().SceneryObject(), "");
    EXPECT_GT(bot.Logged("Stage not found"), 0);
    // The opponent sees an ordinary player: the robot session's name on its fighter, its inputs
    // arriving as anybody's.
    FightDevice& human = *devices[0];
    EXPECT_EQ(human.Kit().CurrentBattle()->Player(2).character.name, "Player 1");
    EXPECT_FALSE(human.Kit().IsComputerControlled(2));
    // The human's count must be above zero, which also shows that the robot's zero comes from its
    // being a robot and not from a count that finds nothing.
    EXPECT_GT(VisibleRenderers(*human.device), 0);
}

TEST_F(RobotDevice, QuitsRightAfterThePlatformConfirmsEvenBeforeItsBattleEnded) {
    // A limit of 200 keeps the battle going well past the few seconds played, so the quit can only
    // follow from the reply.
    match.maxPlay = 200;
    FightDevice& bot = StartWithRobot();
    Play(3);
    EXPECT_FALSE(bot.device->HasQuit());
    // The second status is the robot's; the next test reads the same 1 back as
    // GamesWinningStatus::Lose.
    Reply(200, Settled({2, 1}));
    ASSERT_TRUE(PumpUntil([&] {
        Play(Frame);
        // The null check comes first and ends the wait, so a vanished manager is reported by the
        // assertion below instead of being dereferenced.
        return bot.Manager() == nullptr || bot.Manager()->CloseRequested();
    }));
    ASSERT_NE(bot.Manager(), nullptr) << "the robot's match manager went away instead of quitting";
    EXPECT_FALSE(bot.Manager()->GameEnded);
    // The request to close and the quit are two steps: CloseRequested() is seen first, and one
    // more frame carries it out.
    Play(Frame);
    EXPECT_TRUE(bot.device->HasQuit());
    EXPECT_FALSE(devices[0]->device->HasQuit());
}

TEST_F(RobotDevice, StaysOnAVerdictThatIsThrownOutAndQuitsOnTheNextThatConfirms) {
    match.maxPlay = 200;
    FightDevice& bot = StartWithRobot();
    // The platform says the game ended, but with a status no session may take.
    Reply(200, Settled({0, 1}));
    ASSERT_TRUE(PumpUntil([&] {
        Play(Frame);
        return bot.Logged("Invalid end game request.") > 0;
    }));
    // One more second of play gives a late quit the time to show before its absence is checked.
    Play(1);
    EXPECT_FALSE(bot.Manager()->CloseRequested());
    EXPECT_FALSE(bot.device->HasQuit());
    EXPECT_FALSE(bot.Holder().ServerUpdatedAfterGameEnded);
    EXPECT_FALSE(bot.Manager()->GameSession.GetCurrentUserSession().GameSessionEnded);

    // Only the first status differs from the rejected reply, 2 in place of 0. That 0 was the
    // human's, so a bad status on one session throws out the whole verdict, the robot's own valid
    // 1 included.
    Reply(200, Settled({2, 1}));
    ASSERT_TRUE(PumpUntil([&] {
        Play(Frame);
        return bot.device->HasQuit();
    }));
    EXPECT_TRUE(bot.Holder().ServerUpdatedAfterGameEnded);
    ASSERT_NE(bot.Manager(), nullptr);
    EXPECT_EQ(bot.Manager()->GameSession.GetCurrentUserSession().WinningStatus, GamesWinningStatus::Lose);
}

TEST_F(RobotDevice, QuitsOnTheFirstConfirmationAfterItsOwnEnd) {
    // With a limit of 2 the battle ends by itself, so here the robot's own end comes before the
    // platform's confirmation.
    match.maxPlay = 2;
    FightDevice& bot = StartWithRobot();
    ASSERT_TRUE(PumpUntil([&] {
        Play(Frame);
        return bot.Manager()->GameEnded && bot.Manager()->GameSession.GetCurrentUserSession().GameSessionEnded;
    }));
    // Its own end is not enough: without a confirmation the robot must not even ask to close.
    EXPECT_FALSE(bot.Manager()->CloseRequested());
    ASSERT_TRUE(PumpUntil([&] {
        Play(Frame);
        return bot.device->HasQuit();
    }));
    EXPECT_TRUE(bot.Holder().ServerUpdatedAfterGameEnded);
}

TEST(FightAnimator, ShowsFrameThreeOfFourAtTwoPointThreeFiveSecondsAtTenFramesASecond) {
    engine::Device device;
    engine::Device::Scope scope(device);
    auto& animator = device.CreateObject("Animation")->AddComponent<MyGifAnimator>();
    // With no frames there is no index to give and no count to divide by, so the answer is
    // nullopt.
    EXPECT_EQ(animator.FrameAt(2.35), std::nullopt);
    for (int i = 0; i < 4; ++i) animator.gifFrames.push_back(std::make_shared<engine::Texture>(2, 2));
    // 2.35 s at ten frames a second is 23.5, cut to 23, and 23 mod 4 is 3.
    EXPECT_EQ(animator.FrameAt(2.35), 3u);
    EXPECT_EQ(animator.FrameAt(0.0), 0u);
    EXPECT_EQ(animator.FrameAt(0.45), 0u);  // int(4.5) = 4, 4 mod 4
}

constexpr const char* kKordax = "6220FD5C-43F5-4556-8D1F-BAE8CFAB5ED7";

// The ranges include both ends, hence size() - 1: a kit with three stages would need {0, 2}. The
// comparison is exact, so adding a stage or character to the kit without widening the catalogue's
// range fails here.
TEST(FightCatalogue, ThePeersInstructionsNameAStageAndTwoCharactersOfTheKit) {
    support::TempFolder folder{"velmora-fight-catalogue"};
    harness::MatchHarness match(harness::MatchOptions{.folder = folder.Path()});
    const sandbox::CatalogueGame* game = match.Peer().Rules().Catalog().FindGame(kKordax);
    ASSERT_NE(game, nullptr);
    // Every value the peer can draw starts a battle, and every stage and character can be drawn.
    const std::vector<std::pair<std::int32_t, std::int32_t>> whole{
        {0, static_cast<std::int32_t>(kit::fight::Stages().size()) - 1},
        {0, static_cast<std::int32_t>(kit::fight::VersusModeSelectableCharacters().size()) - 1},
        {0, static_cast<std::int32_t>(kit::fight::VersusModeSelectableCharacters().size()) - 1}};
    EXPECT_EQ(game->instructions, whole);
}

TEST(FightRobotSeat, ThePeerSeatsARobotOnlyAtTheFreeTableAndMarksItsSession) {
    support::TempFolder folder{"velmora-robot-seat"};
    harness::MatchHarness match(harness::MatchOptions{.folder = folder.Path()});
    harness::MatchDevice& ada = match.AddDevice("ada");
    harness::MatchDevice& bot = match.AddDevice("bot");
    match.SignUp(ada, "ada");
    match.SignUp(bot, "bot");
    // Level 4 is accepted, while 6 and an unknown user are refused. The refused call for the same
    // user must leave 4 in place, as the sessions checked at the end still carry it.
    match.Peer().Rules().Groups().RobotAccounts().Mark(bot.userId, 4);
    EXPECT_THROW(match.Peer().Rules().Groups().RobotAccounts().Mark(bot.userId, 6), std::invalid_argument);
    EXPECT_THROW(match.Peer().Rules().Groups().RobotAccounts().Mark("nobody", 1), std::invalid_argument);
    // The balance covers either buy-in, so the refusals below cannot come from a lack of money.
    match.Fund(bot, *engine::Decimal::Parse("5.00"));
    const engine::Decimal before = match.Balance(bot);
    for (const char* buyIn : {"2.00", "5.00"}) {
        SCOPED_TRACE(buyIn);
        EXPECT_THROW(match.Seat({&bot}, harness::MatchTable{kKordax, *engine::Decimal::Parse(buyIn), 2}),
                     harness::MatchError);
    }
    // A refused seat must cost nothing, even though two were tried.
    EXPECT_EQ(match.Balance(bot), before);

    const harness::MatchTable free = match.CheapestTable(ada, kKordax, 2);
    EXPECT_EQ(free.buyIn, engine::Decimal());
    match.Seat({&ada, &bot}, free);
    for (auto* player : {&ada, &bot}) {
        const InitGameRequest& record = *player->Data().InitGame;
        for (const auto& session : record.UsersSessions) {
            SCOPED_TRACE(session->UserId);
            // Comparing the two booleans checks both directions, in both players' records: the
            // robot is marked and the human is not.
            EXPECT_EQ(session->IsRobot, session->UserId == bot.userId);
            if (session->IsRobot) {
                EXPECT_EQ(session->AIDifficulty, 4);
            }
        }
    }
    EXPECT_TRUE(bot.Data().CurrentUser->IsRobot);
    EXPECT_FALSE(ada.Data().CurrentUser->IsRobot);
    EXPECT_EQ(match.Balance(bot), before);
}

}  // namespace
}  // namespace fight_test
