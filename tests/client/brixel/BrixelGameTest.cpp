// The match-3 game scene on one device without a room: board order, what the room may and may not
// do to the boards, connection changes, the score reports, the verdict, the popups and the way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "client/brixel/BoardFixture.h"
#include "client/brixel/BoardMove.h"
#include "client/brixel/BoardState.h"
#include "client/brixel/BrixelCommunication.h"
#include "client/brixel/BrixelSceneManager.h"
#include "client/brixel/GameBoard.h"
#include "client/brixel/GameScene.h"
#include "client/brixel/LevelResultPopup.h"
#include "client/brixel/LevelToJson.h"
#include "client/brixel/MultiplayerManager.h"
#include "client/brixel/OnlineInput.h"
#include "client/brixel/PlayerUI.h"
#include "client/brixel/RandomSeed.h"
#include "client/brixel/TileView.h"
#include "client/brixel/TimesUpPopup.h"
#include "client/catalogue/NetworkManager.h"
#include "client/core/CountryDB.h"
#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/hosting/VelmoraDataManager.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/image/SpriteRenderer.h"
#include "engine/ui/Driver.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/web/DeviceWebClient.h"
#include "scenes/BrixelScenes.h"
#include "support/PlatformStub.h"

namespace {

// One event the device tried to send, as caught by the subscription made in Start. With no room
// behind the manager, this list is how the tests learn what would have gone out.
struct Sent {
    std::uint8_t code = 0;
    realtime::Value payload;
};

// Start builds the game, Receive plays the other devices, `sent` holds what this device answers,
// and `stub` stands for the platform's web service. Start must run first in each test, because the
// pointers below stay null until then.
class BrixelGameTest : public ::testing::Test {
protected:
    // A game of `players` at the table, this device playing `local`; the scene is built for
    // `boards` players (the record's count when 0).
    void Start(int local, bool vsComp = false, int players = 2, int playTime = 60, int boards = 0) {
        engine::Device::Scope scope(device);
        data = &device.CreateObject("Data")->AddComponent<VelmoraDataManager>();
        record = std::make_shared<InitGameRequest>();
        // The level is copied into the record here, so a test that wants another one sets
        // `levelNumber` before it calls Start.
        record->GameInstructions = {levelNumber, 2024};
        record->GroupId = "group";
        record->VsComp = vsComp;
        record->MaxPlayTimeSeconds = playTime;
        // Sessions are made for the boards, not the players: Start(2, false, 3, 60, 4) makes user0
        // to user3, builds the scene from those four, and then cuts the record back to three.
        for (int i = 0; i < (boards ? boards : players); ++i) {
            auto session = std::make_shared<UserSession>();
            session->Index = i;
            session->UserId = "user" + std::to_string(i);
            session->PlayerName = "Player" + std::to_string(i);
            // At most one session is the current user, and that is how the game learns which board
            // is the local one.
            session->CurrentUser = i == local;
            record->UsersSessions.push_back(session);
        }
        data->SetInitGame(record);
        engine::GameObject* session = device.CreateObject("Session");
        manager = &session->AddComponent<MultiplayerManager>();
        device.CreateObject("RefillStream", session)->AddComponent<Brixel::RandomSeed>().Initialize();
        manager->Initiate();  // waits for a room name that never comes: no connection
        // Subscribed before the scene is built and before the first frame, so the entry that the
        // device announces at its start is caught too; the board order test reads it as the first
        // item of `sent`.
        _sent = manager->OnSend.Add([this](std::uint8_t code, const realtime::Value& v) { sent.push_back({code, v}); });
        scenes::BuildBrixelGame(device);
        // The record may name fewer players than the scene was built for.
        record->UsersSessions.resize(static_cast<std::size_t>(players));
        // The first frame runs only after the record has its final player count. The sync and
        // scene pointers are looked up after it, once the scene's objects have had their start.
        device.Step();
        sync = OnlineInput::instance(device);
        scene = device.FindObjectOfType<GameScene>();
    }
    void TearDown() override {
        engine::Device::Scope scope(device);
        // The session data is global and would outlive this fixture's device, so it is cleared
        // while the device still exists. The call is made for tests without a session as well.
        GlobalUIManager::SetSessionData(nullptr);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) device.Step();
    }
    // A frame is 0.02 seconds, so 0.2 seconds is 10 frames. Rounding matters: the quotient of two
    // decimals may land just under a whole number, and a plain cast would then drop a frame.
    void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / 0.02))); }
    // Counts the calls of one operation the platform has seen, giving the web client up to 300
    // rounds to deliver `wanted` of them. To prove that no extra call goes out, ask for one more
    // than expected: the loop then runs to its end and the true count comes back.
    int Requests(const std::string& operation, int wanted) {
        auto count = [&] {
            int n = 0;
            for (const std::string& path : stub.SeenPaths()) n += path.ends_with("/" + operation) ? 1 : 0;
            return n;
        };
        for (int i = 0; i < 300 && count() < wanted; ++i) {
            // Frames of zero length let replies be handled without moving the game's clocks, so
            // waiting for a request never brings the next report closer.
            device.Step(0.0);
            engine::web::DeviceWebClient::Of(device).Poll(5);
        }
        return count();
    }
    // Only for players who take part: a board left out of the game is a null pointer in `sync`,
    // and this would dereference it.
    GameBoard& Board(int player) { return *sync->Board(player); }
    // An event as the room delivers it, stamped with the sender's user id.
    void Receive(std::uint8_t code, realtime::Value payload, const std::string& fromUser) {
        engine::Device::Scope scope(device);
        realtime::EventData event;
        event.code = code;
        // Every event carries sender number 7, which is no player's index in these tests. Whether
        // an event is accepted therefore shows what the user id alone decides.
        event.sender = 7;
        event.parameters[245] = std::move(payload);
        manager->EventRecieved(event, EventSender{7, fromUser});
    }
    int CountSent(std::uint8_t code) const {
        return static_cast<int>(std::count_if(sent.begin(), sent.end(), [&](const Sent& s) { return s.code == code; }));
    }
    bool Quiet(GameBoard& board) { return board.IsQuiet(); }
    // The board's position as level text. It serves both to make a state that will load and to
    // compare two boards, since equal text means the same position.
    std::string Text(GameBoard& board) {
        engine::Device::Scope scope(device);
        return LevelToJson::GetJson(board);
    }
    // A popup that exists but is switched off counts as no result. Only the desktop layout is
    // looked up; the mobile one has its own key.
    TimesUpPopup* Result() {
        engine::GameObject* popup = scene->popupObjects[GameScene::kTimesUpPopup].Get();
        return popup && popup->ActiveSelf() ? popup->GetComponent<TimesUpPopup>() : nullptr;
    }
    // Hidden lines are left out, so comparing the whole list also proves that no spare line is
    // showing.
    std::vector<std::string> Lines(TimesUpPopup& popup) {
        std::vector<std::string> out;
        for (const auto& line : popup.scoreTexts) {
            if (line.Get() && line.Get()->GetGameObject().ActiveSelf()) out.push_back(line.Get()->GetText());
        }
        return out;
    }
    void WithSession() {
        engine::Device::Scope scope(device);
        engine::GameObject* boot = device.CreateObject("Boot");
        boot->DontDestroyOnLoad();
        // The session needs a network component to be built on, but the component is disabled so
        // that its own frame updates do not run in these tests. Its object is kept over scene
        // loads, as the session is.
        auto& network = boot->AddComponent<NetworkManager>();
        network.SetEnabled(false);
        session = std::make_shared<SessionData>(network, CountryDB::Load(device.Resources()));
        // The group id is filled in so that the close test can see the exit clear it.
        session->GroupGameID = "group";
        GlobalUIManager::SetSessionData(session);
    }
    static UpdateSessionResponseMessage Ended(std::vector<double> scores, std::vector<std::int32_t> statuses) {
        UpdateSessionResponseMessage reply;
        reply.Done = true;
        reply.GameEnded = true;
        reply.ServerCode = ErrorCodes::GENERAL_OK;
        reply.AllUsersScores = std::move(scores);
        // An empty list leaves the field unset instead of setting it to an empty list. That is the
        // case in which the verdict has to come from the scores.
        if (!statuses.empty()) reply.AllUsersWinningStatuses = std::move(statuses);
        return reply;
    }

    // The level every board loads (instruction 0).
    int levelNumber = 1;
    support::PlatformStub stub;
    // The device takes its options from the stub, so the stub must be declared first. Members are
    // destroyed in reverse order, so the stub also outlives the device that talks to it.
    engine::Device device{stub.DeviceOptions()};
    VelmoraDataManager* data = nullptr;
    std::shared_ptr<InitGameRequest> record;
    MultiplayerManager* manager = nullptr;
    OnlineInput* sync = nullptr;
    GameScene* scene = nullptr;
    std::shared_ptr<SessionData> session;
    std::vector<Sent> sent;

private:
    // Declared after `sent` and the device, so it is destroyed before both and its callback cannot
    // write to a list that has gone.
    engine::Subscription _sent;
};

TEST_F(BrixelGameTest, BoardsSortByIndexTheLocalOneStartsAndOnlyThePlayersCountTakesPart) {
    Start(2, false, 3, 60, 4);
    ASSERT_EQ(sync->PlayerCount(), 3);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(sync->Board(p)->playerId, p);
    EXPECT_EQ(sync->Board(3), nullptr) << "a fourth board without a player takes no part";
    EXPECT_EQ(scene->gameBoard.Get(), sync->Board(2)) << "the scene's input board is the local player's";
    EXPECT_TRUE(Board(2).Initialized);
    EXPECT_FALSE(Board(0).Initialized);
    ASSERT_EQ(CountSent(BrixelCommunication::EnterScene), 1);
    // The entry's payload is the bare player index as a 32-bit integer, here 2 for the local
    // player.
    EXPECT_EQ(*sent.front().payload.TryGet<std::int32_t>(), 2);
}

TEST_F(BrixelGameTest, EventsThatDoNotComeFromThePlayerTheyNameAreDropped) {
    // Three players are needed: user2 is a real member of the game and still not the owner of
    // board 1, which is a different case from a stranger or an empty sender.
    Start(0, false, 3);
    Step(30);
    const BoardMove move{1, 50, 0, 0, 1, 0, 0};
    BoardState state;
    // The state is built from a level that really loads, so in each case below the sender or the
    // one altered field is the only reason to drop it.
    state.levelJson = Text(Board(0));
    state.randomSeeds.assign(12, 0);
    state.player = 1;
    BoardState lateClock = state;
    lateClock.time = -5;
    BoardState hugeScore = state;
    // The largest 32-bit integer: any points added to such a score would overflow it.
    hugeScore.score = 2147483647;
    struct Case {
        const char* what;
        std::uint8_t code;
        realtime::Value payload;
        std::string from;
    };
    const std::vector<Case> cases = {
        {"a move on player 1's board from player 2", BrixelCommunication::Move, move.ToText(), "user2"},
        {"player 1's board from player 2", BrixelCommunication::BoardState, state.ToText(), "user2"},
        {"player 1's entry from player 2", BrixelCommunication::EnterScene, std::int32_t{1}, "user2"},
        {"a request from someone outside the game", BrixelCommunication::AskForBoard, std::int32_t{1}, "stranger"},
        {"a move without a sender", BrixelCommunication::Move, move.ToText(), ""},
        {"a move text that does not parse", BrixelCommunication::Move, std::string("1,2,x"), "user1"},
        {"an entry without its index", BrixelCommunication::EnterScene, std::string("1"), "user1"},
        {"player 1's board with a negative clock", BrixelCommunication::BoardState, lateClock.ToText(), "user1"},
        {"player 1's board with a score no board holds", BrixelCommunication::BoardState, hugeScore.ToText(), "user1"},
    };
    // Board 1 is shared by all the cases and must stay unstarted through them, so each case checks
    // three things: exactly one more drop, nothing sent, and no board begun.
    for (const Case& c : cases) {
        const int dropped = sync->DroppedEvents();
        const std::size_t before = sent.size();
        Receive(c.code, c.payload, c.from);
        Step(10);
        EXPECT_EQ(sync->DroppedEvents(), dropped + 1) << c.what;
        EXPECT_EQ(sent.size(), before) << c.what << ": nothing answered";
        EXPECT_FALSE(Board(1).Initialized) << c.what;
    }
    // The player's own entry starts its board here, and the local board goes out in answer.
    Receive(BrixelCommunication::EnterScene, std::int32_t{1}, "user1");
    // The same kind of event that was dropped above is accepted once index 1 comes from user1,
    // which shows that the drops were not caused by the setup.
    EXPECT_TRUE(Board(1).Initialized);
    Step(120);
    EXPECT_EQ(CountSent(BrixelCommunication::BoardState), 1);
    Receive(BrixelCommunication::EnterScene, std::int32_t{1}, "user1");
    Step(120);
    EXPECT_EQ(CountSent(BrixelCommunication::BoardState), 1) << "a repeated entry is ignored";
}

TEST_F(BrixelGameTest, AMoveForABoardNotStartedAsksForBoardsAndAStateFromItsOwnerInstallsIt) {
    // Player 1 never sends an entry here, so its board is not started when the move arrives.
    Start(0);
    Step(30);
    Receive(BrixelCommunication::Move, BoardMove{1, 50, 0, 0, 1, 0, 0}.ToText(), "user1");
    EXPECT_EQ(CountSent(BrixelCommunication::AskForBoard), 1);
    EXPECT_FALSE(Board(1).Initialized) << "the move itself is dropped";

    BoardState state;
    state.levelJson = Text(Board(0));
    state.score = 1200;
    state.time = 45;
    // Twelve entries, as in every state these tests send. Two of them are not zero, so a state
    // whose seeds were ignored on arrival could not pass the comparison below.
    state.randomSeeds = {0, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    state.player = 1;
    Receive(BrixelCommunication::BoardState, state.ToText(), "user1");
    // Installing a board takes some frames. The loop ends as soon as the board is started and at
    // rest, and gives up after 300 frames so that a failure cannot hang the test.
    for (int i = 0; i < 300 && !(Board(1).Initialized && Quiet(Board(1))); ++i) Step();
    EXPECT_TRUE(Board(1).Initialized);
    EXPECT_EQ(Board(1).gameState.score, 1200);
    // At most 45 and not equal to it, because the installed clock already runs during the frames
    // waited above.
    EXPECT_LE(Board(1).currentLimit, 45);
    // Player 1's seeds are the sent list as a whole, and loading the position must not have
    // advanced them.
    EXPECT_EQ(Brixel::RandomSeed::instance(device)->players[1], state.randomSeeds);
    EXPECT_EQ(Text(Board(1)), Text(Board(0))) << "the same position as sent";
    // The installed board runs, and its player's loss still stops it.
    EXPECT_FALSE(Board(1).ended);
    // The second argument is true when the player's connection is lost and false when it is back.
    sync->OnConnectionEvent(1, true);
    const int left = Board(1).currentLimit;
    StepSeconds(3.0);
    EXPECT_EQ(Board(1).currentLimit, left);
}

// A request from an installed board could be answered with the very same position and so repeat
// without end; this guards against such a loop.
TEST_F(BrixelGameTest, AnInstalledBoardWithoutASwapDoesNotAskAgain) {
    Start(0);
    Step(30);
    // No swap makes a line of three here.
    const std::string text = kit::match3::LevelJson::Write(brixel_test::LevelOf({"RBGR", "GRBG", "BGRB", "RBGR"}));
    BoardState state;
    state.levelJson = text;
    state.time = 40;
    state.randomSeeds.assign(12, 0);
    state.player = 1;
    Receive(BrixelCommunication::BoardState, state.ToText(), "user1");
    // Waits only for the start and not for the board to come to rest, since the checks below need
    // just the loaded position.
    for (int i = 0; i < 300 && !Board(1).Initialized; ++i) Step();
    ASSERT_TRUE(Board(1).Initialized);
    EXPECT_TRUE(Board(1).possibleSwaps.empty());
    EXPECT_EQ(CountSent(BrixelCommunication::AskForBoard), 0) << "only a start load asks";
}

TEST_F(BrixelGameTest, ADisconnectStopsThatClockShowsTheNoteAndTheReconnectResendsAndAsks) {
    Start(0);
    Receive(BrixelCommunication::EnterScene, std::int32_t{1}, "user1");
    Step(120);
    // Taken after the local board has gone out in answer to the entry, so the final count covers
    // only what the connection changes caused.
    const std::size_t before = sent.size();
    engine::GameObject* note = Board(1).GetGameObject().GetComponent<PlayerUI>()->disconnectedMessage.Get();
    sync->OnConnectionEvent(1, true);
    EXPECT_TRUE(Board(1).ended);
    EXPECT_TRUE(note->ActiveSelf());
    const int left = Board(1).currentLimit;
    StepSeconds(3.0);
    EXPECT_EQ(Board(1).currentLimit, left) << "its clock stands";
    // Player 1 coming back restarts its clock and hides the note, but sends nothing from here; the
    // total at the end would show it.
    sync->OnConnectionEvent(1, false);
    EXPECT_FALSE(Board(1).ended);
    EXPECT_FALSE(note->ActiveSelf());

    // Now the local player's own connection. The boards may have moved on without this device, so
    // its return has to both send its board and ask for the others.
    sync->OnConnectionEvent(0, true);
    EXPECT_TRUE(Board(0).ended);
    EXPECT_TRUE(Board(0).connectionLocked);
    EXPECT_FALSE(Board(0).inputLocked) << "the cascade lock is another flag";
    sync->OnConnectionEvent(0, false);
    EXPECT_FALSE(Board(0).connectionLocked);
    EXPECT_FALSE(Board(0).ended);
    Step(60);
    EXPECT_EQ(CountSent(BrixelCommunication::AskForBoard), 1);
    EXPECT_EQ(CountSent(BrixelCommunication::BoardState), 2) << "the entry's answer and the resend";
    // Exactly two more events over both disconnects and both returns: one request and one board.
    EXPECT_EQ(sent.size(), before + 2);
}

TEST_F(BrixelGameTest, ReportsGoAtSixSecondsThenEveryThreeAndNeverMoreThanTwoAtOnce) {
    Start(0);
    // The checks stand just before and just after each due time: 5.9 and 6.1 seconds for the first
    // report, 8.9 and 9.1 for the second.
    StepSeconds(5.9);
    EXPECT_EQ(Requests("UpdateSession", 1), 0);
    StepSeconds(0.2);
    EXPECT_EQ(Requests("UpdateSession", 1), 1);
    StepSeconds(2.8);
    EXPECT_EQ(Requests("UpdateSession", 2), 1);
    StepSeconds(0.2);
    EXPECT_EQ(Requests("UpdateSession", 2), 2);
    // A platform that does not answer: two go out, the next wait for them.
    stub.Stall(true);
    // From 9.1 to 21.1 seconds, reports fall due at 12, 15, 18 and 21. The first two go out and
    // stay unanswered, so the count stops at 4 and the later ones are held back.
    StepSeconds(12.0);
    EXPECT_EQ(Requests("UpdateSession", 5), 4);
    EXPECT_EQ(sync->ReportsInFlight(), 2);
    // The one waiting goes out once a reply frees its place, with the score of that moment: the
    // ticks skipped meanwhile lose nothing.
    Board(0).gameState.score = 4321;
    stub.Stall(false);
    // Ending the stall lets new requests through; opening the gate releases those already held.
    stub.stall.Open();
    EXPECT_EQ(Requests("UpdateSession", 5), 5);
    const std::vector<support::Seen> seen = stub.SeenRequests();
    std::vector<std::string> reports;
    for (const support::Seen& request : seen) {
        if (request.path.ends_with("/UpdateSession")) reports.push_back(request.body);
    }
    ASSERT_EQ(reports.size(), 5u);
    EXPECT_NE(reports[4].find("4321"), std::string::npos) << reports[4];
    StepSeconds(0.1);
    // The clock is now near 21.2 seconds and the next report is due at 24, so a sixth request here
    // could only be a leftover of a skipped tick.
    EXPECT_EQ(Requests("UpdateSession", 6), 5) << "no backlog of skipped ticks follows";
}

TEST_F(BrixelGameTest, TheEndedReplyShowsOnePopupWithThePlatformsVerdictAndEndsTheTasks) {
    Start(1, false, 3);
    // Not-a-number stands as the local player's own score. Converting it straight to an integer is
    // undefined in C++, so it has to be caught and read as 0.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The scores say lose; the platform's word is a win.
    sync->OnUpdateSessionDataCallback(Ended(
        {300.0, nan, 900.7}, {static_cast<int>(GamesWinningStatus::Lose), static_cast<int>(GamesWinningStatus::Win),
                              static_cast<int>(GamesWinningStatus::Lose)}));
    TimesUpPopup* popup = Result();
    ASSERT_NE(popup, nullptr);
    // The local player's line comes first and the others follow by index. Fractions are cut and
    // not rounded: 900.7 shows as 900.
    EXPECT_EQ(Lines(*popup), (std::vector<std::string>{"Your score is: 0", "Player0: 300", "Player2: 900"}));
    EXPECT_EQ(popup->winLoseText.Get()->GetText(), "You Won!");
    EXPECT_TRUE(popup->winPanel.Get()->ActiveSelf());
    for (int p = 0; p < 3; ++p) EXPECT_EQ(Board(p).currentLimit, 0);
    // Over the waiting popup that the local end opened.
    EXPECT_EQ(scene->Popups().Open(), (std::vector<std::string>{GameScene::kWaitingPopup, GameScene::kTimesUpPopup}));
    // Handled once: a later reply changes nothing, and no report goes out any more.
    sync->OnUpdateSessionDataCallback(Ended({1.0, 2.0, 3.0}, {}));
    EXPECT_EQ(Lines(*popup)[1], "Player0: 300");
    EXPECT_EQ(scene->Popups().Open().size(), 2u);
    // Twelve seconds are well past the first report at six, so a count of 0 shows that the report
    // task has ended.
    StepSeconds(12.0);
    EXPECT_EQ(Requests("UpdateSession", 1), 0);
}

TEST_F(BrixelGameTest, WithoutStatusesTheVerdictFollowsTheScoresAndShortListsReadAsZero) {
    Start(0, false, 3);
    // Two scores for three players: the missing third reads as 0, and the two equal 500s at the
    // top make a tie for the local player.
    sync->OnUpdateSessionDataCallback(Ended({500.0, 500.0}, {}));
    TimesUpPopup* popup = Result();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Lines(*popup), (std::vector<std::string>{"Your score is: 500", "Player1: 500", "Player2: 0"}));
    EXPECT_EQ(popup->winLoseText.Get()->GetText(), "Game over with a tie.");
}

TEST_F(BrixelGameTest, ARepliesWithoutTheEndChangeNothing) {
    Start(0);
    // Each reply breaks just one of the three conditions for an end: done, game ended, and an OK
    // code. All three must hold together before a result shows.
    auto notDone = Ended({1.0, 2.0}, {});
    notDone.Done = false;
    auto notEnded = Ended({1.0, 2.0}, {});
    notEnded.GameEnded = false;
    auto refused = Ended({1.0, 2.0}, {});
    refused.ServerCode = ErrorCodes{};
    for (const auto& reply : {notDone, notEnded, refused}) sync->OnUpdateSessionDataCallback(reply);
    EXPECT_EQ(Result(), nullptr);
    EXPECT_FALSE(sync->ResultShown());
}

TEST_F(BrixelGameTest, AtTheEndOfItsClockAGroupGameWaitsForThePlatform) {
    Start(0, false, 2, 2);
    // Past the two-second clock but short of the first report at six seconds, so no reply from the
    // platform can be what finished the game.
    StepSeconds(3.5);
    EXPECT_TRUE(scene->gameFinished);
    EXPECT_TRUE(scene->Popups().IsOpen(GameScene::kWaitingPopup));
    EXPECT_EQ(Result(), nullptr) << "the result waits for the platform";
}

TEST_F(BrixelGameTest, APracticeGameEndsWithItsOwnScoreAndNeverReports) {
    Start(0, true, 1, 2);
    // Eight seconds cover both the two-second game and the six-second mark at which a group game
    // would have reported.
    StepSeconds(8.0);
    TimesUpPopup* popup = Result();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Lines(*popup), std::vector<std::string>{"Your score is: " + std::to_string(Board(0).gameState.score)});
    EXPECT_EQ(popup->winLoseText.Get()->GetText(), "You Won!");
    EXPECT_TRUE(popup->winPanel.Get()->ActiveSelf());
    EXPECT_EQ(Requests("UpdateSession", 1), 0);
    EXPECT_EQ(CountSent(BrixelCommunication::EnterScene), 0);
}

TEST_F(BrixelGameTest, TheMobileLayoutOpensOnMobile) {
    Start(0);
    // Set after the scene was built, so the layout has to be chosen when the popup opens and not
    // at the start.
    data->isMobile = true;
    scene->OpenWinLose({1}, {"Your score is"});
    EXPECT_TRUE(scene->Popups().IsOpen(GameScene::kTimesUpPopupMobile));
    EXPECT_FALSE(scene->Popups().IsOpen(GameScene::kTimesUpPopup));
}

TEST_F(BrixelGameTest, PauseClosesTheTopPopupOrOpensTheSettings) {
    Start(0);
    scene->OnPauseButtonPressed();
    EXPECT_TRUE(scene->Popups().IsOpen(GameScene::kSettingsPopup));
    // Two popups are now open. The next pause must close only the result on top and leave the
    // settings under it.
    scene->OpenWinLose({1}, {"Your score is"});
    scene->OnPauseButtonPressed();
    EXPECT_EQ(scene->Popups().Open(), std::vector<std::string>{GameScene::kSettingsPopup});
    EXPECT_FALSE(scene->popupObjects[GameScene::kTimesUpPopup].Get()->ActiveSelf());
}

TEST_F(BrixelGameTest, ABoardsPassingNoticeDoesNotHoldTheInput) {
    Start(0);
    // The notice is recorded in `notices` and stays off the popup stack; on the stack it would
    // block the board with no button to remove it.
    scene->OpenPopup("Popups/RegenLevelPopup");
    EXPECT_TRUE(scene->Popups().Empty()) << "nothing would ever close it";
    EXPECT_EQ(scene->notices, std::vector<std::string>{"Popups/RegenLevelPopup"});
}

TEST_F(BrixelGameTest, StarsFollowTheMarksAndABetterEarlierCountIsKept) {
    Start(0);
    // The level id becomes part of the stored keys, here level_stars_7 and level_score_7.
    scene->level.id = 7;
    scene->level.score1 = 100;
    scene->level.score2 = 200;
    scene->level.score3 = 300;
    engine::Prefs& prefs = device.Prefs();
    struct Case {
        int score;
        int shown;
        int stored;
    };
    // In this order: the third star is kept when a later game earns fewer.
    for (const Case& c : std::vector<Case>{{50, 0, 0}, {150, 1, 1}, {300, 3, 3}, {250, 2, 3}}) {
        // A mark counts when it is just reached: 300 against marks of 100, 200 and 300 gives three
        // stars. Then 250 shows two, while the stored three stay.
        Board(0).gameState.score = c.score;
        scene->OpenWinPopup();
        EXPECT_EQ(scene->shownStars, c.shown) << c.score;
        EXPECT_EQ(prefs.GetInt("level_stars_7", 0), c.stored) << c.score;
        // Closed each round so that the popups of the four cases do not pile up.
        scene->CloseTopPopup();
    }
    EXPECT_EQ(prefs.GetInt("level_score_7", 0), 300) << "the best score stays";
}

TEST_F(BrixelGameTest, TheBoosterBarPicksABoosterThatAPressOnTheLocalBoardThenUses) {
    // Stored before Start so that the bar already finds two bombs when the scene comes up.
    device.Prefs().SetInt("num_boosters_1", 2);
    Start(0);
    Step(30);
    engine::Device::Scope scope(device);
    engine::ui::Driver driver(device);
    EXPECT_EQ(driver.ReadText("BoosterBar/Bomb/Amount"), "2");
    EXPECT_EQ(driver.ReadText("BoosterBar/Lollipop/Amount"), "0");
    ASSERT_NE(driver.Click("BoosterBar/Bomb"), nullptr);
    EXPECT_TRUE(scene->boosterMode);
    EXPECT_EQ(scene->currentBoosterButton, kit::match3::BoosterType::Bomb);
    EXPECT_EQ(scene->ingameBoosterText.Get()->GetText(), "Select a tile for the bomb:");

    GameBoard& own = Board(0);
    ASSERT_TRUE(own.IsQuiet());
    const kit::match3::Tile* pressed = own.GetTile(4, 4);
    // Tile positions are stored row by row, index x + y * width. On this board, nine wide, tile
    // (4, 4) is number 40.
    const engine::Vec3 at = engine::Camera::MainOf(device)->WorldToScreenPoint(own.tilePositions[4 + 4 * 9]);
    driver.ClickAt({at.x, at.y});
    // Only the pointers are compared. The pressed tile may be gone after the bomb, so it must not
    // be read through.
    EXPECT_NE(own.GetTile(4, 4), pressed) << "the bomb went off there";
    EXPECT_FALSE(scene->boosterMode);
    EXPECT_EQ(device.Prefs().GetInt("num_boosters_1", -1), 1);
    // The stored count drops with the press itself, but the bar's text is read only after one more
    // frame.
    Step();
    EXPECT_EQ(driver.ReadText("BoosterBar/Bomb/Amount"), "1");
}

// The camera draws to the screen itself: a point of its view lands where the screen shows it, so a
// person's pointer on a tile's piece picks that tile, and every tile has its piece in its colour.
TEST_F(BrixelGameTest, EveryTileIsShownInItsColourAndAPointerOnItsPiecePicksIt) {
    Start(0);
    Step(30);
    engine::Device::Scope scope(device);
    GameBoard& own = Board(0);
    ASSERT_TRUE(own.IsQuiet());
    const engine::Camera* camera = engine::Camera::MainOf(device);
    ASSERT_NE(camera, nullptr);
    const engine::Vec2 screen = engine::Screen::Of(device).Size();
    // Where the screen shows a world point: its place in the view, over the whole screen.
    auto onScreen = [&](engine::Vec3 world) {
        // The view runs from 0 to 1 on both axes, so multiplying by the screen size gives pixels.
        // The point is worked out here by hand, as a check on the camera's drawing that does not
        // lean on its own screen conversion.
        const engine::Vec3 v = camera->WorldToViewportPoint(world);
        return engine::Vec2{v.x * screen.x, v.y * screen.y};
    };

    TileView* view = device.FindObjectOfType<TileView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->board.Get(), &own);
    const auto pieces = view->GetGameObject().GetComponentsInChildren<engine::SpriteRenderer>();
    int tiles = 0;
    for (int y = 0; y < own.Height(); ++y) {
        for (int x = 0; x < own.Width(); ++x) {
            const kit::match3::Tile* tile = own.GetTile(x, y);
            // A level may have holes, which have no tile and so need no piece.
            if (!tile) continue;
            ++tiles;
            const engine::Vec3 at = tile->GetGameObject().GetTransform().Position();
            const auto piece = std::find_if(pieces.begin(), pieces.end(), [&](const engine::SpriteRenderer* r) {
                // The positions must match exactly, which holds only because the board was checked
                // to be at rest.
                return r->GetGameObject().GetTransform().Position() == at;
            });
            ASSERT_NE(piece, pieces.end()) << x << "," << y;
            EXPECT_EQ((*piece)->GetColor(), TileView::ColorOf(*tile)) << x << "," << y;
            const engine::Vec2 point = onScreen(at);
            EXPECT_TRUE(point.x > 0.0f && point.x < screen.x && point.y > 0.0f && point.y < screen.y)
                << x << "," << y << " is off the screen";
        }
    }
    // Each tile has found a piece above, so equal numbers also rule out stray pieces left on the
    // board.
    EXPECT_EQ(static_cast<int>(pieces.size()), tiles) << "one piece per tile";

    auto& events = engine::ui::EventSystem::Of(device);
    const int w = own.Width();
    const int h = own.Height();
    // The four corners and the middle: an offset, a wrong scale or a flipped axis would miss at
    // least one corner.
    const std::vector<std::pair<int, int>> cells = {{0, 0}, {w - 1, 0}, {w / 2, h / 2}, {0, h - 1}, {w - 1, h - 1}};
    for (const auto& [x, y] : cells) {
        GameBoard::Tile* tile = own.GetTile(x, y);
        ASSERT_NE(tile, nullptr);
        events.PointerDown(onScreen(own.tilePositions[static_cast<std::size_t>(x + y * w)]));
        // The press is read by the board in its next frame. The release below gets a frame of its
        // own too, so that each press is a new one and not a drag from the last tile.
        Step();
        EXPECT_EQ(own.selectedTile, tile) << x << "," << y;
        events.PointerUp();
        Step();
    }
}

TEST_F(BrixelGameTest, ABoosterTheLevelDoesNotOfferCannotBePicked) {
    levelNumber = 5;  // lollipop and bomb only
    Start(0);
    Step(30);
    engine::Device::Scope scope(device);
    engine::ui::Driver driver(device);
    for (const char* name : {"Switch", "ColorBomb"}) {
        EXPECT_FALSE(driver.Get<engine::ui::Button>(std::string("BoosterBar/") + name).Interactable()) << name;
        // The driver returns null when the button does not take the click, so this covers the
        // press itself as well as the button's look.
        EXPECT_EQ(driver.Click(std::string("BoosterBar/") + name), nullptr) << name;
        EXPECT_FALSE(scene->boosterMode) << name;
    }
    EXPECT_NE(driver.Click("BoosterBar/Lollipop"), nullptr);
    EXPECT_EQ(scene->ingameBoosterText.Get()->GetText(), "Select a tile for the lollipop:");
}

TEST_F(BrixelGameTest, TheWinAndLosePopupsShowTheLevelTheScoreTheGoalsAndTheStars) {
    Start(0);
    Step(5);
    scene->level.id = 7;
    scene->level.score1 = 100;
    scene->level.score2 = 200;
    scene->level.score3 = 300;
    Board(0).gameState.score = 250;
    engine::Device::Scope scope(device);
    engine::ui::Driver driver(device);
    // Read from the running game's panel first, so both popups are compared with what the player
    // saw and not with a fixed text.
    const std::string goals = Board(0).gameUi->goalTexts.front();
    ASSERT_FALSE(goals.empty());

    scene->OpenWinPopup();
    EXPECT_EQ(driver.ReadText("WinPopup/Level"), "Level 7");
    EXPECT_EQ(driver.ReadText("WinPopup/Score"), "250");
    EXPECT_EQ(driver.ReadText("WinPopup/Goals"), goals);
    auto& win = driver.Get<LevelResultPopup>("WinPopup");
    EXPECT_EQ(win.ShownStars(), 2);
    // The first star's colour serves as the reference, so the test holds whatever colours the
    // popup uses for earned and greyed stars.
    const engine::Color earned = win.stars[0].Get()->GetColor();
    EXPECT_EQ(win.stars[1].Get()->GetColor(), earned);
    EXPECT_NE(win.stars[2].Get()->GetColor(), earned) << "the third star is greyed";
    scene->CloseTopPopup();

    Board(0).gameState.score = 40;
    scene->OpenLosePopup();
    EXPECT_TRUE(scene->Popups().IsOpen(GameScene::kLosePopup));
    EXPECT_EQ(driver.ReadText("LosePopup/Level"), "Level 7");
    EXPECT_EQ(driver.ReadText("LosePopup/Score"), "40");
    EXPECT_EQ(driver.ReadText("LosePopup/Goals"), goals);
}

// The popup is built by hand without a game: three score lines, a verdict text and a win panel are
// all that SetScores needs here.
TEST(BrixelResultPopup, TheVerdictFollowsTheScoresUnlessThePlatformGaveOne) {
    engine::Device device;
    engine::Device::Scope scope(device);
    engine::GameObject* object = device.CreateObject("Popup");
    auto& popup = object->AddComponent<TimesUpPopup>();
    popup.winLoseText = &device.CreateObject("Verdict", object)->AddComponent<engine::ui::Text>();
    for (int i = 0; i < 3; ++i)
        popup.scoreTexts.push_back(&device.CreateObject("Line", object)->AddComponent<engine::ui::Text>());
    popup.winPanel = device.CreateObject("Win", object);
    struct Case {
        std::vector<int> scores;
        std::optional<GamesWinningStatus> verdict;
        const char* text;
    };
    // The local player's score is the first of each list. Only a shared top score is a tie: {500,
    // 500, 700} is a loss, although two scores are equal. A verdict from the platform overrides
    // the scores, except None, which leaves the decision to them.
    const std::vector<Case> cases = {
        {{500, 700, 500}, std::nullopt, "You Lose."},
        {{500, 500, 300}, std::nullopt, "Game over with a tie."},
        {{500, 500, 700}, std::nullopt, "You Lose."},
        {{500, 300}, std::nullopt, "You Won!"},
        {{500}, std::nullopt, "You Won!"},
        {{500, 700}, GamesWinningStatus::Win, "You Won!"},
        {{900, 300}, GamesWinningStatus::Tie, "Game over with a tie."},
        {{900, 300}, GamesWinningStatus::None, "You Won!"},
        // More scores than lines: the missing line is left out, the verdict still counts it.
        {{500, 300, 200, 800}, std::nullopt, "You Lose."},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names(c.scores.size(), "P");
        popup.SetScores(c.scores, names, c.verdict);
        EXPECT_EQ(popup.winLoseText.Get()->GetText(), c.text) << c.scores.size() << " scores";
        // One popup serves all the cases, so the panel must also be switched off again when a loss
        // or tie follows a win.
        EXPECT_EQ(popup.winPanel.Get()->ActiveSelf(), std::string(c.text) == "You Won!");
        EXPECT_EQ(popup.scoreTexts[0].Get()->GetText(), "P: " + std::to_string(c.scores[0]));
    }
}

class BrixelCloseTest : public BrixelGameTest {
protected:
    BrixelSceneManager& Manager() { return *device.FindObjectOfType<BrixelSceneManager>(); }
    // Call it after Start, because the scene manager must already exist, and before the exit,
    // because a request for the menu made earlier would be missed.
    void Watch() {
        Manager().Init();
        _menu = Manager().SceneChangeRequest.Add([this](SceneManager&, SceneType s) { requests.push_back(s); });
    }
    void BoardFails(bool vsComp, bool onEntry, int abandons);
    std::vector<SceneType> requests;

private:
    // Declared after `requests` and destroyed before it, and before the base fixture's device.
    engine::Subscription _menu;
};

TEST_F(BrixelCloseTest, AnAbandonAsksThePlatformOnceAndClosesOnItsAnswerInOrder) {
    Start(0);
    WithSession();
    Watch();
    stub.SetReply("AbandonGame", R"({"Done":true,"ServerCode":1})");
    engine::Device::Scope scope(device);
    BrixelSceneManager::ExitGame(device, true);
    BrixelSceneManager::ExitGame(device, true);
    BrixelSceneManager::ExitGame(device, false);
    // Three exits were asked for, two with an abandon and one without. Waiting for a second
    // request gives a duplicate the time to show up.
    EXPECT_EQ(Requests("AbandonGame", 2), 1) << "a second press is ignored";
    for (int i = 0; i < 300 && !Manager().Closed(); ++i) {
        // Zero-length frames keep the exit's ten-second limit from running, so the close can come
        // only from the platform's answer.
        device.Step(0.0);
        engine::web::DeviceWebClient::Of(device).Poll(5);
    }
    EXPECT_TRUE(Manager().Closed());
    EXPECT_EQ(requests, std::vector<SceneType>{SceneType::Menu});
    EXPECT_FALSE(session->GroupGameID);
    EXPECT_TRUE(Manager().BlackScreen.Get()->ActiveSelf());
    // Objects are removed over the following frames, so the manager is looked for only after two
    // of them.
    Step(2);
    EXPECT_EQ(MultiplayerManager::instance(device), nullptr) << "its handle reads none once it has gone";
}

TEST_F(BrixelCloseTest, AnAbandonWithoutAnswerStillClosesWithinTenSeconds) {
    Start(0);
    WithSession();
    Watch();
    stub.Stall(true);
    {
        engine::Device::Scope scope(device);
        BrixelSceneManager::ExitGame(device, true);
    }
    EXPECT_EQ(Requests("AbandonGame", 1), 1);
    // The limit is checked from both sides, at 9.5 and at 10.1 seconds. Waiting for the request
    // above used no game time.
    StepSeconds(9.5);
    EXPECT_FALSE(Manager().Closed());
    StepSeconds(0.6);
    EXPECT_TRUE(Manager().Closed());
    EXPECT_EQ(requests, std::vector<SceneType>{SceneType::Menu});
    stub.Stall(false);
}

TEST_F(BrixelCloseTest, APracticeGameLeavesWithoutAnAbandon) {
    Start(0, true, 1);
    WithSession();
    Watch();
    engine::Device::Scope scope(device);
    BrixelSceneManager::ExitGame(device, true);
    // No frame has passed since the exit: with no platform answer to wait for, a practice game
    // closes inside the call.
    EXPECT_TRUE(Manager().Closed());
    EXPECT_EQ(Requests("AbandonGame", 1), 0);
    EXPECT_EQ(requests, std::vector<SceneType>{SceneType::Menu});
}

// A board that cannot be built shows the error, then gives the game up from the next frame.
void BrixelCloseTest::BoardFails(bool vsComp, bool onEntry, int abandons) {
    // Level 999 makes a build fail. For the entry case the game starts on level 1, so that the
    // local board loads well and only the entering player's board fails later.
    levelNumber = onEntry ? 1 : 999;
    Start(0, vsComp, vsComp ? 1 : 2);
    WithSession();
    Watch();
    stub.SetReply("AbandonGame", R"({"Done":true,"ServerCode":1})");
    if (onEntry) {
        // The entering player's board is loaded by the room event's handler, inside the room
        // client's callback.
        record->GameInstructions[0] = 999;
        Receive(BrixelCommunication::EnterScene, std::int32_t{1}, "user1");
        EXPECT_FALSE(Manager().Closing()) << "nothing leaves from inside the event's handler";
    }
    ASSERT_EQ(scene->errors.size(), 1u);
    EXPECT_TRUE(scene->Popups().IsOpen(GameScene::kErrorPopup));
    EXPECT_NE(scene->errorText.Get()->GetText().find("BrixelLevels/999"), std::string::npos);
    // One frame later the exit begins, without any press from the player.
    Step();
    EXPECT_TRUE(Manager().Closing());
    // Asking for one more than expected catches a second abandon, and in the practice case, where
    // 0 are expected, a first one.
    EXPECT_EQ(Requests("AbandonGame", abandons + 1), abandons);
    for (int i = 0; i < 300 && !Manager().Closed(); ++i) {
        device.Step(0.0);
        engine::web::DeviceWebClient::Of(device).Poll(5);
    }
    EXPECT_TRUE(Manager().Closed());
    EXPECT_EQ(requests, std::vector<SceneType>{SceneType::Menu});
}

TEST_F(BrixelCloseTest, AnOwnBoardThatCannotBeBuiltShowsTheErrorAndAbandons) { BoardFails(false, false, 1); }

// The one case in which the failure happens inside the room event's handler, so it alone runs the
// check that the exit has not begun there.
TEST_F(BrixelCloseTest, AnEnteringPlayersBoardThatCannotBeBuiltLeavesOnlyFromTheNextFrame) {
    BoardFails(false, true, 1);
}

TEST_F(BrixelCloseTest, APracticeBoardThatCannotBeBuiltLeavesWithoutAnAbandon) { BoardFails(true, false, 0); }

}  // namespace
