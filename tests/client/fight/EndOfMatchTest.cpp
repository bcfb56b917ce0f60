// The end of a fighting match: who won on each device, the platform's confirmation and verdict,
// and the texts shown.
#include <gtest/gtest.h>

#include <algorithm>

#include "client/fight/FightDevices.h"

namespace fight_test {
namespace {

// Builds the body of a platform answer to a report, in the same shape as FightTest::Pending.
// Verdict({2, 0}, {40, 25}) gives the statuses [2,0] and the scores [40.000000,25.000000], because
// std::to_string writes a double with six decimals.
std::string Verdict(const std::vector<int>& statuses, const std::vector<double>& scores, bool ended = true) {
    // Generic so that it serves both the integer statuses and the double scores. The comma goes
    // before every element but the first, and an empty list becomes [].
    auto list = [](const auto& values) {
        std::string out = "[";
        for (std::size_t i = 0; i < values.size(); ++i) out += (i ? "," : "") + std::to_string(values[i]);
        return out + "]";
    };
    return std::string(R"({"Done":true,"GameEnded":)") + (ended ? "true" : "false") + R"(,"AllUsersWinningStatuses":)" +
           list(statuses) + R"(,"AllUsersScores":)" + list(scores) + R"(,"ServerCode":1,"GameCanceled":false})";
}

int Reports(const std::vector<std::string>& paths) {
    return static_cast<int>(
        std::count_if(paths.begin(), paths.end(), [](const std::string& p) { return p.ends_with("/UpdateSession"); }));
}

class EndOfMatch : public FightTest {
protected:
    // Both devices fight a short round without blows; at its middle the lives are set as given.
    void FightTo(std::int32_t life1, std::int32_t life2) {
        // The limit has to be set before Add, which copies it into each device's record. Two
        // seconds let the timer end the round soon after the lives are changed.
        match.maxPlay = 2;
        Add(match, 0);
        Add(match, 1);
        ASSERT_TRUE(
            PumpUntil([&] { return devices[0]->Manager()->GameStarted && devices[1]->Manager()->GameStarted; }));
        // Both fighters get an empty input for every frame, so no blow can change the lives once
        // they are set.
        for (auto& d : devices) d->KitComponent().HumanInput = [](std::int32_t) { return kit::fight::FrameInput{}; };
        // More than 60 network frames is just over one second of the two-second round. Both
        // devices must get there, since each runs its own copy of the battle.
        ASSERT_TRUE(PumpUntil([&] {
            Play(Frame);
            return devices[0]->Kit().NetworkFrame() > 60 && devices[1]->Kit().NetworkFrame() > 60;
        }));
        // The same lives are set on both devices; otherwise their copies of the battle would
        // disagree on who won.
        for (auto& d : devices) {
            d->Kit().CurrentBattle()->LowerLife(1, life1);
            d->Kit().CurrentBattle()->LowerLife(2, life2);
        }
    }
    // Plays until both devices show a result, waiting on the sockets between frames.
    bool UntilResults() {
        return PumpUntil([&] {
            Play(Frame);
            return std::all_of(devices.begin(), devices.end(),
                               [](const auto& d) { return d->Manager()->WinningMessageShown(); });
        });
    }
    // A member, so a test can change the settings before it adds devices.
    Match match;
};

TEST_F(EndOfMatch, FortyAgainstTwentyFiveWinsForUserZeroOnceThePlatformConfirms) {
    FightTo(40, 25);
    // This message is shown only between the end of the round and the result, so it is looked for
    // after every single frame.
    ASSERT_TRUE(PumpUntil([&] {
        Play(Frame);
        return devices[0]->Manager()->MessageText() == "Updating server, please wait...";
    }));
    EXPECT_TRUE(devices[0]->Manager()->ProgressShown());
    EXPECT_FALSE(devices[0]->Manager()->CloseButtonShown());
    ASSERT_TRUE(UntilResults());
    for (auto& d : devices) {
        // Each device keeps its own session, and both must reach the same statuses whichever user
        // sits at the device.
        const GameSession& s = d->Manager()->GameSession;
        EXPECT_EQ(s.Session(0).WinningStatus, GamesWinningStatus::Win);
        EXPECT_EQ(s.Session(1).WinningStatus, GamesWinningStatus::Lose);
        EXPECT_TRUE(s.Session(0).GameSessionEnded && s.Session(1).GameSessionEnded);
        EXPECT_TRUE(d->Manager()->CloseButtonShown());
        // The number is the fighter's place counted from 1, not the user's name: user 0 is fighter
        // 1, although MakeRecord names that user "Player 0".
        EXPECT_EQ(d->Kit().RoundEndText(), "Player 1 wins");
    }
    EXPECT_EQ(devices[0]->Manager()->MessageText(), "Congratulations, you won!");
    EXPECT_EQ(devices[1]->Manager()->MessageText(), "You Lose.");
    // The reported score is the life left at the end of the round.
    EXPECT_EQ(devices[0]->Manager()->GameSession.GetCurrentUserSession().UserScore, 40);
    EXPECT_EQ(devices[0]->Kit().LastAnnouncement(), "announcer_you_win");
    EXPECT_EQ(devices[1]->Kit().LastAnnouncement(), "announcer_you_lose");  // fighter 1 won, user 1 lost
}

TEST_F(EndOfMatch, EqualLivesAreATieAndTheDisplayShowsADraw) {
    FightTo(300, 300);
    ASSERT_TRUE(UntilResults());
    for (auto& d : devices) {
        EXPECT_EQ(d->Manager()->MessageText(), "Game over with a tie.");
        EXPECT_EQ(d->Kit().RoundEndText(), "Draw");
        EXPECT_EQ(d->Manager()->GameSession.Session(1).WinningStatus, GamesWinningStatus::Tie);
    }
}

TEST_F(EndOfMatch, AgainstTheComputerTheResultComesAtOnceWithoutAReport) {
    match.vsComp = true;
    match.maxPlay = 3;
    FightDevice& d = Add(match, 0);
    ASSERT_TRUE(PumpUntil([&] { return d.Manager()->GameStarted; }));
    d.KitComponent().HumanInput = [](std::int32_t) { return kit::fight::FrameInput{}; };
    // Remembered across all frames, because the updating state could come and go before the result
    // is shown.
    bool sawUpdating = false;
    ASSERT_TRUE(PumpUntil([&] {
        Play(Frame);
        sawUpdating = sawUpdating || d.Manager()->UpdatingServer();
        return d.Manager()->WinningMessageShown();
    }));
    EXPECT_FALSE(sawUpdating);
    EXPECT_EQ(Reports(SeenPaths()), 0);
    const std::string text = d.Manager()->MessageText();
    // The computer really fights here, so any of the three outcomes is accepted.
    EXPECT_TRUE(text == "You Lose." || text == "Congratulations, you won!" || text == "Game over with a tie.") << text;
    // Ten more seconds of game time would bring out a report sent late.
    Play(10);
    EXPECT_EQ(Reports(SeenPaths()), 0);
}

TEST_F(EndOfMatch, APlatformVerdictWithAStatusZeroChangesNothingAndAValidOneShowsAtOnce) {
    // A long limit keeps the timer from ending the battle, so any result must come from the
    // platform's verdict.
    match.maxPlay = 100;
    // This replaces the pending answer of SetUp before the devices exist. Its first status is
    // valid and only the second is 0.
    Reply(200, Verdict({2, 0}, {40, 25}));
    Add(match, 0);
    Add(match, 1);
    ASSERT_TRUE(PumpUntil([&] { return devices[0]->Manager()->GameStarted && devices[1]->Manager()->GameStarted; }));
    FightDevice& d = *devices[0];
    ASSERT_TRUE(PumpUntil([&] {
        Play(Frame);
        return d.Logged("Invalid end game request.") > 0;
    }));
    // A reference to the live session, so the same name shows the new scores after the second
    // verdict.
    const GameSession& s = d.Manager()->GameSession;
    EXPECT_EQ(s.Session(0).WinningStatus, GamesWinningStatus::None);
    EXPECT_FALSE(s.Session(0).GameSessionEnded);
    EXPECT_FALSE(d.Holder().ServerUpdatedAfterGameEnded);

    // The platform settles while the battle still runs (the opponent left, say).
    Reply(200, Verdict({1, 2}, {10, 90}));
    ASSERT_TRUE(PumpUntil([&] {
        Play(Frame);
        return d.Manager()->WinningMessageShown();
    }));
    // The message is up although the battle itself has not ended. Status 1 stands for a loss for
    // user 0, and the 90 goes to user 1.
    EXPECT_FALSE(d.Manager()->GameEnded);
    EXPECT_EQ(d.Manager()->MessageText(), "You Lose.");
    EXPECT_EQ(s.Session(1).UserScore, 90);
}

TEST(FightSession, TheFinalStateIsTakenWholeOrNotAtAll) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> statuses;
        std::vector<double> scores;
        bool valid;
    };
    // Statuses are accepted from 1 to 3, and both lists need exactly one entry per session.
    const std::vector<Case> cases{
        {"two valid statuses", {2, 1}, {40, 25}, true},
        {"a tie", {3, 3}, {5, 5}, true},
        {"the second status 0", {2, 0}, {40, 25}, false},
        {"a status beyond tie", {4, 1}, {40, 25}, false},
        {"one status for two players", {2}, {40, 25}, false},
        {"three scores", {2, 1}, {40, 25, 1}, false},
        {"no lists", {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameSession session;
        for (int i = 0; i < 2; ++i) {
            session.AllUsersSessions.push_back(std::make_shared<UserSession>());
            // The score of 7 appears in no case, so any write by a refused call would be noticed.
            session.AllUsersSessions.back()->UserScore = 7;
        }
        if (c.valid) {
            session.EndUserGameAndSetFinalState(c.statuses, c.scores);
            EXPECT_EQ(static_cast<int>(session.Session(1).WinningStatus), c.statuses[1]);
            EXPECT_EQ(session.Session(1).UserScore, c.scores[1]);
            EXPECT_TRUE(session.Session(0).GameSessionEnded);
        } else {
            EXPECT_THROW(session.EndUserGameAndSetFinalState(c.statuses, c.scores), std::invalid_argument);
            // Both sessions are checked because {2, 0} starts with a valid status: setting them
            // one by one would leave the first session ended before the second is refused.
            for (int i = 0; i < 2; ++i) {
                EXPECT_FALSE(session.Session(i).GameSessionEnded);
                EXPECT_EQ(session.Session(i).WinningStatus, GamesWinningStatus::None);
                EXPECT_EQ(session.Session(i).UserScore, 7);
            }
        }
    }
}

}  // namespace
}  // namespace fight_test
