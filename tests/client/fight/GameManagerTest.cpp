// The fighting match manager on one or two devices in a real room: the launch check, the record
// it refuses, the order of the sessions, sound, the countdowns and the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "engine/Prefs.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Toggle.h"
#include "client/fight/FightDevices.h"

namespace fight_test {
namespace {

// This is also the first line of the text below. The tests compare whole messages, so a refused
// record and a wrong launch marker cannot be mistaken for each other.
const std::string kRefused = "Game wasn't started correctly.";
const std::string kNotFromPlatform =
    "Game wasn't started correctly.\nPlease start the game from Velmora main application.";

std::string Lower(std::string s) {
    // The parameter is an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

TEST_F(FightTest, TheLaunchMarkerMatchesInAnyCaseAndNothingElseStarts) {
    struct Case {
        std::string marker;
        bool starts;
    };
    const std::string marker(ClientConfig::DefaultLaunchMarker);
    std::string mixed = Lower(marker);
    mixed[0] = static_cast<char>(std::toupper(mixed[0]));
    for (const Case& c : {Case{marker, true}, Case{Lower(marker), true}, Case{mixed, true},
                          Case{"00000000-0000-0000-0000-000000000000", false}, Case{"", false}}) {
        SCOPED_TRACE(c.marker);
        devices.clear();
        Match match;
        // Against the computer a single device is enough to start, so only the marker decides the
        // outcome.
        match.vsComp = true;
        match.marker = c.marker;
        // The list has just been cleared, so the number is 0 each time and the marker itself tells
        // the rooms apart.
        match.room = "room-" + std::to_string(devices.size()) + c.marker;
        FightDevice& d = Add(match, 0);
        // The result is not checked, because the refused markers are expected to use up all the
        // rounds. The lower limit keeps those cases short.
        PumpUntil([&] { return Joined(d) && d.Manager()->GameStarted; }, 20000);
        EXPECT_EQ(d.Manager()->LaunchCheckPassed(), c.starts);
        EXPECT_EQ(d.Manager()->GameStarted, c.starts);
        if (!c.starts) {
            EXPECT_EQ(d.Manager()->MessageText(), kNotFromPlatform);
            EXPECT_TRUE(d.Manager()->MessageFrameShown());
            EXPECT_TRUE(d.Manager()->CloseButtonShown());
            EXPECT_FALSE(d.Manager()->ProgressShown());
        }
    }
}

TEST_F(FightTest, ARecordThatCannotMakeABattleIsRefusedWithAMessage) {
    struct Case {
        const char* what;
        std::vector<std::int32_t> instructions;
        std::function<void(InitGameRequest&)> spoil;
        bool instructionsLogged;
    };
    // The functions address the list by position, and MakeRecord lists it in reverse: entry 0 is
    // user 1 and entry 1 is user 0. Flagging entry 0 therefore adds a second current user, and
    // clearing entry 1 leaves none.
    const std::vector<Case> cases{
        {"two instructions", {0, 0}, nullptr, true},
        {"four instructions", {0, 0, 0, 0}, nullptr, true},
        {"no such stage", {3, 0, 0}, nullptr, true},
        {"no such character", {0, 0, 4}, nullptr, true},
        {"a negative character", {0, -1, 0}, nullptr, true},
        {"two current users", {0, 0, 0}, [](InitGameRequest& r) { r.UsersSessions[0]->CurrentUser = true; }, false},
        {"no current user", {0, 0, 0}, [](InitGameRequest& r) { r.UsersSessions[1]->CurrentUser = false; }, false},
        {"index 0 twice", {0, 0, 0}, [](InitGameRequest& r) { r.UsersSessions[0]->Index = 0; }, false},
        {"a third player",
         {0, 0, 0},
         [](InitGameRequest& r) {
             // A copy of the session, not a second pointer to it; otherwise the changes below
             // would alter user 1 as well.
             auto third = std::make_shared<UserSession>(*r.UsersSessions[0]);
             third->Index = 2;
             third->CurrentUser = false;
             r.UsersSessions.push_back(third);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        devices.clear();
        Match match;
        match.vsComp = true;
        match.instructions = c.instructions;
        match.room = std::string("refused-") + c.what;
        auto record = MakeRecord(match, 0, rooms->Address());
        // Cases without a function hold an empty one, which tests as false. The change must come
        // before the device is built, since its constructor already reads the current user.
        if (c.spoil) c.spoil(*record);
        devices.push_back(std::make_unique<FightDevice>(DeviceOptions("refused"), record));
        FightDevice& d = *devices.back();
        d.Load();
        PumpUntil([&] { return Joined(d); }, 20000);
        // One second of game time after the wait gives a wrongly accepted record the chance to
        // start a battle.
        Play(1.0);
        EXPECT_FALSE(d.Manager()->InitDone);
        EXPECT_FALSE(d.Manager()->GameStarted);
        EXPECT_EQ(d.Kit().CurrentBattle(), nullptr);
        EXPECT_EQ(d.Manager()->MessageText(), kRefused);
        EXPECT_TRUE(d.Manager()->CloseButtonShown());
        // Only bad instructions write this line; a bad list of users is refused with the same
        // message on screen but without it.
        EXPECT_EQ(d.Logged("Invalid instructions") > 0, c.instructionsLogged);
        // A refused record leaves the session without its users, so asking for the other player is
        // a logic error.
        EXPECT_THROW(d.Manager()->GameSession.GetOtherPlayerIndex(), std::logic_error);
    }
}

TEST_F(FightTest, SessionsAreOrderedByIndexAndTheFlaggedOneIsTheCurrentUser) {
    // The device belongs to user 1, who comes first in the record. Passing therefore needs real
    // sorting as well as finding the flagged user afterwards.
    FightDevice& d = Add(Match{}, 1);
    const GameSession& session = d.Manager()->GameSession;
    ASSERT_TRUE(d.Manager()->InitDone);
    ASSERT_EQ(session.AllUsersSessions.size(), 2u);
    EXPECT_EQ(session.AllUsersSessions[0]->UserId, UserIdOf(0));
    EXPECT_EQ(session.AllUsersSessions[1]->UserId, UserIdOf(1));
    EXPECT_EQ(session.CurrentUserIndex, 1);
    EXPECT_FALSE(session.IsServer());
    EXPECT_EQ(session.GetOtherPlayerIndex(), 0);
    // The record's entries themselves: the platform reads the scores set here.
    EXPECT_EQ(session.AllUsersSessions[1].get(), d.data->CurrentUser.get());
}

TEST(FightLevels, AIDifficultyPicksTheKitLevelAndAnythingElseIsImpossible) {
    using kit::fight::AILevel;
    // The values 0 to 4 have levels of their own; 5, anything larger and negative numbers all give
    // the highest one.
    const std::vector<std::pair<int, AILevel>> table{
        {0, AILevel::VeryEasy}, {1, AILevel::Easy},       {2, AILevel::Normal},     {3, AILevel::Hard},
        {4, AILevel::VeryHard}, {5, AILevel::Impossible}, {7, AILevel::Impossible}, {-1, AILevel::Impossible}};
    for (const auto& [difficulty, level] : table) EXPECT_EQ(GameManager::LevelOf(difficulty), level) << difficulty;
}

TEST_F(FightTest, SoundIsOnUnlessStoredOffAndOffMutesMusicAndEffects) {
    Match match;
    match.vsComp = true;
    FightDevice& fresh = Add(match, 0);
    // The default of -1 would show a key that was never written, so a 1 here proves that starting
    // the scene stores the setting.
    EXPECT_EQ(fresh.device->Prefs().GetInt(GameManager::SoundsOnKey, -1), 1);
    EXPECT_TRUE(fresh.device->FindObject("SoundToggle")->GetComponent<engine::ui::Toggle>()->IsOn());

    match.room = "quiet";
    auto record = MakeRecord(match, 0, rooms->Address());
    devices.push_back(std::make_unique<FightDevice>(DeviceOptions("quiet"), record));
    FightDevice& quiet = *devices.back();
    // Stored between building the device and loading it, because the scene reads the setting as it
    // starts.
    quiet.device->Prefs().SetInt(GameManager::SoundsOnKey, 0);
    quiet.Load();
    ASSERT_TRUE(PumpUntil([&] { return quiet.Manager()->GameStarted && fresh.Manager()->GameStarted; }));
    // Six frames let the setting reach the music and the kit before they are checked.
    Play(0.1);
    EXPECT_FALSE(quiet.device->FindObject("SoundToggle")->GetComponent<engine::ui::Toggle>()->IsOn());
    EXPECT_EQ(quiet.Manager()->Music()->Volume(), 0.0f);
    EXPECT_FALSE(quiet.Kit().soundEffectsOn);
    // Music that is switched on plays at a volume of 0.1, not at full volume.
    EXPECT_FLOAT_EQ(fresh.Manager()->Music()->Volume(), 0.1f);
    EXPECT_TRUE(fresh.Kit().soundEffectsOn);
    EXPECT_TRUE(fresh.Manager()->Music()->IsPlaying());
}

TEST_F(FightTest, AloneInANetworkRoomTheCountdownRunsFromTheStartLimitAndNothingStarts) {
    Match match;
    match.maxStart = 60;
    FightDevice& d = Add(match, 0);
    ASSERT_TRUE(PumpUntil([&] { return d.Manager()->MessageText().starts_with("Waiting"); }));
    // The count starts at 80, which is the start limit of 60 plus 20. Waiting for the room takes
    // no game time, so nothing has been counted off yet.
    EXPECT_EQ(d.Manager()->MessageText(), "Waiting for other player to connect\n80");
    EXPECT_TRUE(d.Manager()->ProgressShown());
    EXPECT_FALSE(d.Manager()->CloseButtonShown());
    Play(30.5);
    // 80 - 30.5 leaves 49.5, shown without its fraction. After 60 more seconds the count would be
    // negative, and it stays at 0.
    EXPECT_EQ(d.Manager()->MessageText(), "Waiting for other player to connect\n49");
    Play(60);
    EXPECT_EQ(d.Manager()->MessageText(), "Waiting for other player to connect\n0");
    EXPECT_FALSE(d.Manager()->GameStarted);
    EXPECT_FALSE(d.Manager()->GameSession.IsGameRunning);
}

TEST_F(FightTest, AgainstTheComputerTheBattleStartsOnceTheRoomIsJoined) {
    Match match;
    match.vsComp = true;
    FightDevice& d = Add(match, 0);
    ASSERT_TRUE(PumpUntil([&] { return d.Manager()->GameStarted; }));
    EXPECT_EQ(d.Manager()->MessageText(), "");
    EXPECT_TRUE(d.Manager()->GameSession.IsGameRunning);
    EXPECT_TRUE(d.Kit().IsComputerControlled(2));
    EXPECT_FALSE(d.Kit().IsComputerControlled(1));
    EXPECT_EQ(d.Kit().gameMode, kit::fight::GameMode::VersusMode);
    EXPECT_EQ(d.Kit().aiLevel, kit::fight::AILevel::Normal);
    {
        engine::Device::Scope scope(*d.device);
        // The kit sees no network although the device is in a room: a match against the computer
        // is played locally. The device is made current for this call only.
        EXPECT_EQ(d.KitComponent().NetworkAPI()->GetConnectionState(), kit::fight::NetworkState::Disconnected);
    }
    const std::int64_t before = d.Kit().NetworkFrame();
    Play(1.0);
    // One second is 60 frames; a difference of one is allowed.
    EXPECT_GE(d.Kit().NetworkFrame(), before + 59);
}

TEST_F(FightTest, AnOpponentWhoLeavesFreezesTheBattleAndCannotComeBackIntoIt) {
    Match match;
    FightDevice& first = Add(match, 0);
    Add(match, 1);
    ASSERT_TRUE(PumpUntil([&] { return first.Manager()->GameStarted && devices[1]->Manager()->GameStarted; }));
    ASSERT_TRUE(PumpUntil([&] {
        Play(Frame);
        return first.Kit().NetworkFrame() > 60;
    }));
    // Fighters are counted from 1 and users from 0, and each fighter carries the name of its user.
    EXPECT_EQ(first.Kit().CurrentBattle()->Player(1).character.name, "Player 0");
    EXPECT_EQ(first.Kit().CurrentBattle()->Player(2).character.name, "Player 1");

    // The opponent's device goes away; the room keeps its actor as inactive.
    devices.pop_back();
    ASSERT_TRUE(PumpUntil([&] { return first.Manager()->MessageText().starts_with("Waiting"); }));
    // The count is the resume limit of 20 plus 20 more, not the start limit used before the
    // battle.
    EXPECT_EQ(first.Manager()->MessageText(), "Waiting for other player to connect\n40");
    EXPECT_FALSE(first.Manager()->GameSession.IsGameRunning);
    const std::int64_t frozen = first.Kit().NetworkFrame();
    Play(4.5);
    EXPECT_EQ(first.Kit().NetworkFrame(), frozen);
    // 40 - 4.5 leaves 35.5, shown as 35. The countdown goes on while the battle's own frames stand
    // still.
    EXPECT_EQ(first.Manager()->MessageText(), "Waiting for other player to connect\n35");

    // It comes back: its own actor already started this battle, so it may not play it again.
    FightDevice& back = Add(match, 1);
    ASSERT_TRUE(PumpUntil([&] { return back.Manager()->PlayerTriesToResume(); })) << back.LogText();
    EXPECT_EQ(back.Manager()->MessageText(), "Game over. This type of game cannot be resumed.");
    EXPECT_FALSE(back.Manager()->GameStarted);
    // The waiting device runs on as soon as the opponent is back in the room, even though that
    // opponent may not play.
    ASSERT_TRUE(PumpUntil([&] { return first.Manager()->GameSession.IsGameRunning; }));
    EXPECT_FALSE(first.Manager()->MessageFrameShown());

    // A second drop counts down from the whole limit again.
    devices.pop_back();
    ASSERT_TRUE(PumpUntil([&] { return !first.Manager()->GameSession.IsGameRunning; }));
    // The first wait had got down to 35, so 40 shows that the countdown was set anew and not
    // continued.
    EXPECT_EQ(first.Manager()->MessageText(), "Waiting for other player to connect\n40");
}

}  // namespace
}  // namespace fight_test

namespace fight_test {
namespace {

// The platform's user ids are matched as it gives them, by the opponent watch as by the check on
// every fighting message: an id that differs in letter case is somebody else.
TEST_F(FightTest, ARoomPlayerWhoseUserIdDiffersOnlyInCaseIsNotTheOpponent) {
    Match match;
    // Not loaded yet, so the opponent's id can be changed before the match manager reads the
    // record.
    FightDevice& first = Add(match, 0, false);
    for (const auto& session : first.data->InitGame->UsersSessions) {
        if (session->Index == 1) session->UserId = "FIGHTER-1";
    }
    first.Load();
    Add(match, 1);
    // Both devices still start, because both are in the room. The wrong id only shows once the
    // opponent watch runs in the frames played next.
    ASSERT_TRUE(PumpUntil([&] { return first.Manager()->GameStarted && devices[1]->Manager()->GameStarted; }));
    Play(0.5);
    {
        engine::Device::Scope scope(*first.device);
        // The player in the room is called "fighter-1" while this record expects "FIGHTER-1", so
        // no actor is found.
        EXPECT_EQ(first.Manager()->GetNetworkActorNumber(1), std::nullopt);
    }
    EXPECT_TRUE(first.Manager()->MessageText().starts_with("Waiting for other player to connect"));
    EXPECT_FALSE(first.Manager()->GameSession.IsGameRunning);
    // The other device names its opponent exactly and finds it.
    engine::Device::Scope scope(*devices[1]->device);
    // Only the first device's record was changed, so the lookup works in this direction.
    EXPECT_TRUE(devices[1]->Manager()->GetNetworkActorNumber(0).has_value());
}

}  // namespace
}  // namespace fight_test
