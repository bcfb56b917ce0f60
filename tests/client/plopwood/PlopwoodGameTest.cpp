// The bubble-shooter game scene on one device, fed room events by hand: the boards' order, the
// replays and repairs, the checks of what arrives, the clock, the stuck check, pause and resume,
// and the verdict.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "client/hosting/VelmoraDataManager.h"
#include "client/plopwood/BoardStateObject.h"
#include "client/plopwood/BoardView.h"
#include "client/plopwood/ConnectBallObject.h"
#include "client/plopwood/CreateBallObject.h"
#include "client/plopwood/EnterSceneObject.h"
#include "client/plopwood/GameEventCode.h"
#include "client/plopwood/LaunchBallObject.h"
#include "client/plopwood/OnlineControls.h"
#include "client/catalogue/NetworkManager.h"
#include "client/core/CountryDB.h"
#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/plopwood/PlayerIndicator.h"
#include "client/plopwood/PlayerInput.h"
#include "client/plopwood/PlopwoodGameSceneManager.h"
#include "client/plopwood/PlayerObject.h"
#include "client/plopwood/PlopwoodMultiplayerManager.h"
#include "client/plopwood/RandomSeed.h"
#include "client/plopwood/SwitchBallObject.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/audio/AudioSource.h"
#include "engine/image/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Driver.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/web/DeviceWebClient.h"
#include "engine/LineRenderer.h"
#include "engine/Transform.h"
#include "scenes/PlopwoodScenes.h"
#include "support/PlatformStub.h"

namespace {

using kit::bubble::BubbleGridBuilder;

// A sent event is kept as its code and the exact text, so tests can compare the JSON literally.
struct Sent {
    std::uint8_t code;
    std::string text;
};

// One device in the game scene as player `localIndex` of two, its room client replaced by a
// record of what it sends.
class PlopwoodGameTest : public ::testing::Test {
protected:
    // The order matters. The record is set first, so that the session objects and the scene find
    // their players, and the sessions come before the scene that uses them. `localIndex` decides
    // which single session is flagged as the current user.
    void Start(int localIndex, bool vsComp = false, int players = 2) {
        engine::Device::Scope scope(device);
        data = &device.CreateObject("Data")->AddComponent<VelmoraDataManager>();
        auto record = std::make_shared<InitGameRequest>();
        record->GameInstructions = {0, 2024};
        record->GroupId = "group";
        record->VsComp = vsComp;
        for (int i = 0; i < players; ++i) {
            auto session = std::make_shared<UserSession>();
            session->Index = i;
            session->UserId = "user" + std::to_string(i);
            session->PlayerName = "Player" + std::to_string(i);
            session->CurrentUser = i == localIndex;
            record->UsersSessions.push_back(session);
        }
        data->SetInitGame(record);
        engine::GameObject* session = device.CreateObject("Session");
        manager = &session->AddComponent<PlopwoodMultiplayerManager>();
        stream = &session->AddComponent<Plopwood::RandomSeed>();
        manager->Initiate();  // waits for a room name that never comes: no connection
        stream->Initialize();
        // Must be attached before the scene is built and stepped, because the scene announces its
        // player during that start and the announcement would otherwise go unrecorded.
        _sent = manager->OnSend.Add([this](std::uint8_t code, const std::string& text) {
            sent.push_back({code, text});
        });
        scenes::BuildPlopwoodGame(device);
        device.Step();
        // Fetched after the first step, once the scene's objects exist; the tests reach the boards
        // through this pointer.
        sync = OnlineControls::instance(device);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) device.Step();
    }
    // A frame lasts 0.02 s, so 2.9 s makes 145 frames. Rounding is needed because the
    // floating-point quotient may fall just under the whole number and be cut to 144.
    void StepSeconds(double seconds) { Step(static_cast<int>(std::lround(seconds / 0.02))); }
    // Steps until the platform has seen that many requests of the operation, or a while has passed.
    int Requests(const std::string& operation, int wanted) {
        // Counts by the last part of the path, so the address in front of the operation's name
        // does not matter.
        auto count = [&] {
            int n = 0;
            for (const std::string& path : stub.SeenPaths()) n += path.ends_with("/" + operation) ? 1 : 0;
            return n;
        };
        // Gives up after 300 rounds. A test that expects fewer requests than it asks for, such as
        // wanting 2 and expecting 1, uses up all the rounds and so gives a surplus request time to
        // appear.
        for (int i = 0; i < 300 && count() < wanted; ++i) {
            // A step of zero length lets the requests move without advancing the game's clock, so
            // waiting here triggers no further periodic report.
            device.Step(0.0);
            engine::web::DeviceWebClient::Of(device).Poll(5);
        }
        return count();
    }
    PlayerObject& Board(int player) { return *sync->Board(player); }
    // Swaps 0 and 1, so it holds only for games of two players.
    int Other() const { return 1 - data->CurrentUser->Index; }
    // An event as the room delivers it, stamped with the sender's user id.
    void Receive(std::uint8_t code, const std::string& text, int fromPlayer) {
        engine::Device::Scope scope(device);
        realtime::EventData event;
        event.code = code;
        // Room senders are numbered from one and players from zero: player 1 arrives as sender 2
        // with the user id "user1". Tests forge an event by passing a `fromPlayer` that does not
        // match the `playerId` in the text.
        event.sender = fromPlayer + 1;
        event.parameters[245] = realtime::Value(text);
        manager->EventRecieved(event, EventSender{fromPlayer + 1, "user" + std::to_string(fromPlayer)});
    }
    int CountSent(std::uint8_t code) const {
        return static_cast<int>(std::count_if(sent.begin(), sent.end(), [&](const Sent& s) { return s.code == code; }));
    }
    // A board state of the other player: its board text and balls.
    std::string State(const std::string& map, int score = 0, int time = 170, int randomIndex = 40) {
        // The defaults describe a running game: a green ball to launch, a red one waiting and 170
        // s left of the 180.
        BoardStateObject state;
        state.playerId = Other();
        state.boardMap = map;
        state.basketColor = "RED";
        state.launchingColor = "GREEN";
        state.score = score;
        state.time = time;
        state.randomIndex = randomIndex;
        return state.ToString();
    }

    // The platform: it answers nothing the game acts on unless a test says so.
    support::PlatformStub stub;
    // Built from the stub's options, so the stub has to be declared first; it is then also
    // destroyed after the device that talks to it.
    engine::Device device{stub.DeviceOptions()};
    VelmoraDataManager* data = nullptr;
    PlopwoodMultiplayerManager* manager = nullptr;
    Plopwood::RandomSeed* stream = nullptr;
    OnlineControls* sync = nullptr;
    std::vector<Sent> sent;

private:
    // Keeps the listener of Start attached. It captures the fixture, and as the last member it is
    // dropped before the vector it writes to.
    engine::Subscription _sent;
};

TEST_F(PlopwoodGameTest, TheInputBoardBelongsToTheLocalPlayerAndTheBoardsSortByIndex) {
    // The local player is deliberately not player 0, so the order of the scene's boards and the
    // order by index differ.
    Start(1);
    ASSERT_EQ(sync->playerObjects.size(), 2u);
    EXPECT_EQ(sync->playerObjects[0].Get()->id, 0);
    EXPECT_EQ(sync->playerObjects[1].Get()->id, 1);
    EXPECT_TRUE(sync->playerObjects[1].Get()->isLocal) << "the scene's first board, now player 1's";
    // The scene's board "0" ends up at sorted position 1, since it takes the local player's id.
    EXPECT_EQ(sync->playerObjects[1].Get()->GetGameObject().Name(), std::string(scenes::kPlopwoodBoard) + "0");
    EXPECT_TRUE(Board(1).gameStarted);
    EXPECT_FALSE(Board(0).gameStarted) << "the other board waits for its player";
    ASSERT_EQ(CountSent(GameEventCode::EnterScene), 1);
    EXPECT_EQ(sent.front().text, R"({"playerId":1})");
    EXPECT_EQ(Board(1).ClockText(), "2:59") << "a 180 s clock first shows 2:59";
}

TEST_F(PlopwoodGameTest, EventsForABoardThatHasNotStartedAreIgnoredUntilItsEntryOrBoardState) {
    Start(0);
    const std::vector<std::pair<std::uint8_t, std::string>> early{
        {GameEventCode::CreateBasketBall, R"({"playerId":1,"position":{"x":3,"y":-15,"z":0},"color":"RED"})"},
        {GameEventCode::LaunchBall, R"({"playerId":1,"path":[{"x":5,"y":-15,"z":0}],"row":2,"column":2})"},
        {GameEventCode::ConnectBall, R"({"playerId":1,"row":2,"column":2,"score":0,"time":100})"},
        {GameEventCode::SwitchBall, R"({"playerId":1})"},
    };
    for (const auto& [code, text] : early) Receive(code, text, 1);
    Step(5);
    // All four events are well formed and come from the right player; the board's not having
    // started is the only reason they have no effect.
    EXPECT_FALSE(Board(1).gameStarted);
    EXPECT_EQ(Board(1).gridBuilder->BallsInGrid(), 0);
    EXPECT_EQ(sync->DroppedEvents(), 0) << "ignored, not refused";

    // A board state starts the board from its text, its clock at the received time.
    Receive(GameEventCode::BoardState, State("3 0 1\n0 2\n", 30, 150, 12), 1);
    EXPECT_TRUE(Board(1).gameStarted);
    // The text is filled up to ten columns: ten digits, nine spaces and a line break make 20
    // characters a row, so 40 characters are the first two rows.
    EXPECT_EQ(Board(1).GetJsonFromLevel().substr(0, 40), "3 0 1 0 0 0 0 0 0 0\n0 2 0 0 0 0 0 0 0 0\n");
    EXPECT_EQ(Board(1).Time(), 150);
    EXPECT_EQ(Board(1).Score(), 30);
    EXPECT_EQ(Board(1).launchingBall->color, kit::bubble::ItemColor::GREEN);
    EXPECT_EQ(Board(1).basketBall->color, kit::bubble::ItemColor::RED);
    // The counter jumps to the received index, so the copy draws its next colours from the same
    // place in the stream as its owner.
    EXPECT_EQ(stream->Counter(1), 12);
    // Every board state rebuilds the grid, so a second repair takes as well.
    Receive(GameEventCode::BoardState, State("0 0 4\n", 30, 140, 13), 1);
    EXPECT_EQ(Board(1).GetJsonFromLevel().substr(0, 20), "0 0 4 0 0 0 0 0 0 0\n");
}

TEST_F(PlopwoodGameTest, AnEnteringPlayerGetsOurBoardAndIsAskedForItsOwnWithTwoStartBallsFromItsSeeds) {
    Start(0);
    // Taken before the entry, since the stream may already have been used when the scene started;
    // only the difference of two is tested.
    const int before = stream->Counter(1);
    Receive(GameEventCode::EnterScene, R"({"playerId":1})", 1);
    EXPECT_TRUE(Board(1).gameStarted);
    EXPECT_EQ(stream->Counter(1), before + 2) << "a replayed board's two start balls take a seed each";
    EXPECT_EQ(CountSent(GameEventCode::AskForBoard), 1);
    EXPECT_EQ(sent.back().text, R"({"playerId":1})");
    // Our own board state is looked for a few frames after the entry, not straight after the call.
    Step(3);
    ASSERT_EQ(CountSent(GameEventCode::BoardState), 1);

    // The owner answers a request only for its own board.
    Receive(GameEventCode::AskForBoard, R"({"playerId":1})", 1);
    Step(3);
    // Still one: the request named player 1's board, and this device owns only player 0's.
    EXPECT_EQ(CountSent(GameEventCode::BoardState), 1);
    Receive(GameEventCode::AskForBoard, R"({"playerId":0})", 1);
    Step(3);
    EXPECT_EQ(CountSent(GameEventCode::BoardState), 2);
    // The answer is parsed back and compared with the live board, so the text format is tested in
    // both directions along with the content.
    const auto state = BoardStateObject::FromString(sent.back().text);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->boardMap, Board(0).GetJsonFromLevel());
    EXPECT_EQ(state->randomIndex, stream->Counter(0));
    EXPECT_EQ(state->launchingColor, kit::bubble::ColorName(Board(0).launchingBall->color));
}

// Starts every test with the other player's board already running, so that its events are replayed
// instead of ignored.
class PlopwoodReplayTest : public PlopwoodGameTest {
protected:
    void SetUp() override {
        Start(0);
        Receive(GameEventCode::BoardState, State("1 1 0 2 2\n"), 1);
    }
    std::string Launch(int row, int column, int hash, int score = 0) {
        // Builds a launch as the other player would send it: from the launcher to the centre of
        // the target cell. `hash` is the sender's sum of its board before the shot, which the copy
        // compares with its own.
        const engine::Vec2 cell = BubbleGridBuilder::CellPosition(row, column);
        LaunchBallObject launch;
        launch.playerId = 1;
        launch.path = {{5.25, -15.0, 0.0}, {cell.x, cell.y, 0.0}};
        launch.row = row;
        launch.column = column;
        launch.score = score;
        // Below the 170 s of the starting state, as time left can only shrink.
        launch.time = 160;
        launch.boardHash = hash;
        return launch.ToString();
    }
};

TEST_F(PlopwoodReplayTest, EachShotReplaysInOrderAndAHashThatDiffersAsksOnceForTheBoard) {
    PlayerObject& copy = Board(1);
    // Read before any event arrives, so it fits the first launch; by the second one the board has
    // gained a ball.
    const int hash = copy.GetHashFromBoard();
    // Two launches back to back: the second waits behind the first instead of replacing it.
    Receive(GameEventCode::LaunchBall, Launch(1, 1, hash), 1);
    Receive(GameEventCode::ConnectBall, R"({"playerId":1,"row":1,"column":1,"score":0,"time":160})", 1);
    Receive(GameEventCode::CreateBasketBall, R"({"playerId":1,"position":{"x":3.25,"y":-15.5,"z":0},"color":"BLUE"})",
            1);
    // This launch carries a sum that is not the copy's, and no ConnectBall follows it, so its ball
    // has nowhere to attach yet.
    Receive(GameEventCode::LaunchBall, Launch(1, 3, 12345), 1);
    // 80 frames are 1.6 s: long enough for the first flight to finish and the second to begin.
    Step(80);
    // The new 2 in the second row, second column is the green ball of the starting state, at the
    // row 1, column 1 that the ConnectBall event named.
    EXPECT_EQ(copy.GetJsonFromLevel().substr(0, 40), "1 1 0 2 2 0 0 0 0 0\n0 2 0 0 0 0 0 0 0 0\n")
        << "the first launch (the green launcher ball) attached where its owner said";
    EXPECT_TRUE(copy.launchingBall->InFlight()) << "the second launch flies, waiting for its attachment";
    // The red ball was waiting in the basket and moved up after the first shot; the blue one
    // created in between takes its place in the basket.
    EXPECT_EQ(copy.launchingBall->color, kit::bubble::ItemColor::RED);
    EXPECT_EQ(sync->AskedForBoards(), 1) << "only the second launch's board sum differed";
    EXPECT_EQ(sent.back().text, R"({"playerId":1})");
}

TEST_F(PlopwoodReplayTest, WhatArrivesIsCheckedAndABadEventChangesNothing) {
    // Joins 65 path points with commas, with none before the first, so the text is valid JSON and
    // only its length can be the reason to refuse it.
    const std::string path64 = [] {
        std::string points;
        for (int i = 0; i < 65; ++i) points += std::string(i ? "," : "") + R"({"x":1,"y":-1,"z":0})";
        return points;
    }();
    struct Case {
        std::uint8_t code;
        std::string text;
        int from;
    };
    // Each case breaks one rule: row 100, column 10 of ten (0 to 9), a negative score, a time
    // outside 0 to 180, an unknown player, a sender who is not the board's owner, an empty,
    // overlong or absurdly far path, an unknown colour, a board text with a letter, a lower-case
    // colour, a random index of 10000, cut-off JSON, and a sender who is not at the table.
    const std::vector<Case> cases{
        {GameEventCode::ConnectBall, R"({"playerId":1,"row":100,"column":0,"score":0,"time":10})", 1},
        {GameEventCode::ConnectBall, R"({"playerId":1,"row":0,"column":10,"score":0,"time":10})", 1},
        {GameEventCode::ConnectBall, R"({"playerId":1,"row":1,"column":1,"score":-5,"time":10})", 1},
        {GameEventCode::ConnectBall, R"({"playerId":1,"row":1,"column":1,"score":0,"time":181})", 1},
        {GameEventCode::ConnectBall, R"({"playerId":1,"row":1,"column":1,"score":0,"time":-1})", 1},
        {GameEventCode::ConnectBall, R"({"playerId":7,"row":1,"column":1,"score":0,"time":1})", 1},
        {GameEventCode::ConnectBall, R"({"playerId":1,"row":1,"column":1,"score":0,"time":1})", 0},
        {GameEventCode::LaunchBall, R"({"playerId":1,"path":[],"row":1,"column":1})", 1},
        {GameEventCode::LaunchBall, R"({"playerId":1,"path":[)" + path64 + R"(],"row":1,"column":1})", 1},
        {GameEventCode::LaunchBall, R"({"playerId":1,"path":[{"x":1e300,"y":0,"z":0}],"row":1,"column":1})", 1},
        {GameEventCode::CreateBasketBall, R"({"playerId":1,"position":{"x":1,"y":1,"z":0},"color":"PINK"})", 1},
        {GameEventCode::BoardState, R"({"playerId":1,"boardMap":"1 x\n","basketColor":"RED","launchingColor":"RED"})",
         1},
        {GameEventCode::BoardState, R"({"playerId":1,"boardMap":"1\n","basketColor":"RED","launchingColor":"red"})", 1},
        {GameEventCode::BoardState,
         R"({"playerId":1,"boardMap":"1\n","basketColor":"RED","launchingColor":"RED","randomIndex":10000})", 1},
        {GameEventCode::SwitchBall, R"({"playerId":1,)", 1},
        {GameEventCode::AskForBoard, R"({"playerId":0})", 5},
    };
    const std::string board = Board(1).GetJsonFromLevel();
    const int counter = stream->Counter(1);
    // Raised by one before each comparison, so every case must be refused exactly once, neither
    // ignored silently nor counted twice.
    int dropped = sync->DroppedEvents();
    for (const Case& c : cases) {
        Receive(c.code, c.text, c.from);
        Step(2);
        EXPECT_EQ(sync->DroppedEvents(), ++dropped) << c.text;
    }
    // Compared once after all the cases: a single one that changed the grid or the seed counter
    // would show here.
    EXPECT_EQ(Board(1).GetJsonFromLevel(), board);
    EXPECT_EQ(stream->Counter(1), counter);
    EXPECT_EQ(CountSent(GameEventCode::BoardState), 0) << "the forged request got no board";

    // A score below the last one is refused as well.
    Receive(GameEventCode::ConnectBall, R"({"playerId":1,"row":1,"column":1,"score":50,"time":100})", 1);
    Receive(GameEventCode::ConnectBall, R"({"playerId":1,"row":1,"column":1,"score":40,"time":99})", 1);
    // Only one more refusal for two events, so the score of 50 was accepted and the 40 after it
    // was not, although its cell and time are valid.
    EXPECT_EQ(sync->DroppedEvents(), dropped + 1);
}

TEST_F(PlopwoodGameTest, TheStuckCheckAsksForTheBoardOnlyAfterFiveSecondsWithoutItsBalls) {
    Start(0);
    Receive(GameEventCode::BoardState, State("1 1\n"), 1);
    PlayerObject& copy = Board(1);
    // A baseline, so the checks below count only what the stuck check itself asks for.
    const int asked = sync->AskedForBoards();
    // A board whose next ball never came: idle once it comes within the five seconds.
    copy.gridBuilder->Destroy(copy.basketBall);
    // Not a plain query: testing a board that lacks a ball also starts the five-second check,
    // which is why the result is examined right after the ball is destroyed.
    EXPECT_FALSE(copy.isBoardIdle());
    StepSeconds(3.0);
    // Puts a ball back after 3 s. The following 4 s carry the time to 7 s, past the check's limit,
    // to show that it found the board whole and did not ask.
    copy.basketBall = copy.gridBuilder->NewBall(kit::bubble::ItemColor::RED, {});
    StepSeconds(4.0);
    EXPECT_EQ(sync->AskedForBoards(), asked);
    EXPECT_FALSE(copy.stuckChecking);

    copy.gridBuilder->Destroy(copy.basketBall);
    EXPECT_FALSE(copy.isBoardIdle());
    // Together with the next wait this brackets the limit: nothing at 4.9 s, one request by 5.1 s.
    StepSeconds(4.9);
    EXPECT_EQ(sync->AskedForBoards(), asked);
    StepSeconds(0.2);
    EXPECT_EQ(sync->AskedForBoards(), asked + 1);
    EXPECT_EQ(sent.back().text, R"({"playerId":1})");
}

TEST(PlopwoodStuckCheck, WithoutARoomTheCheckEndsWithoutAskingAndALaterOneCanRun) {
    // The game scene on its own: no session manager, so no room to ask for a board.
    engine::Device device;
    engine::Device::Scope scope(device);
    scenes::BuildPlopwoodGame(device);
    device.Step();
    OnlineControls* sync = OnlineControls::instance(device);
    // Without a session manager the scene runs offline, and player 1's board starts by itself
    // instead of waiting for an entry.
    ASSERT_FALSE(sync->isOnline);
    PlayerObject& board = *sync->Board(1);
    ASSERT_TRUE(board.gameStarted);
    board.gridBuilder->Destroy(board.basketBall);
    EXPECT_FALSE(board.isBoardIdle());
    EXPECT_TRUE(board.stuckChecking);
    // 260 frames are 5.2 s, just past the five-second limit.
    for (int i = 0; i < 260; ++i) device.Step();
    EXPECT_FALSE(board.stuckChecking) << "the check ended although it could ask nobody";
    EXPECT_EQ(sync->AskedForBoards(), 0);
    // Two messages that differ in one word: "its board" comes from the check giving up in an
    // orderly way, while "the board" would mean that the request was attempted and threw.
    EXPECT_TRUE(device.Log().Contains("no room to ask for its board"));
    EXPECT_FALSE(device.Log().Contains("no room to ask for the board")) << "nothing was thrown";
    // The board is still stuck: the next idle test starts a new check.
    EXPECT_FALSE(board.isBoardIdle());
    // The flag must have been reset by the first check; if it stayed set, no later check could
    // begin.
    EXPECT_TRUE(board.stuckChecking);
}

TEST_F(PlopwoodGameTest, AnEndedClockKeepsZeroAndTheFinalScoreAgainstLateTimes) {
    Start(0);
    Receive(GameEventCode::BoardState, State("1 1\n", 20, 10), 1);
    PlayerObject& copy = Board(1);
    // One second more than the 10 s the board state left on the clock.
    StepSeconds(11.0);
    ASSERT_EQ(copy.Time(), 0);
    ASSERT_EQ(copy.ClockText(), "0:00");
    const int dropped = sync->DroppedEvents();
    // Late messages with time left on them: an attachment, a launch and a whole board state.
    Receive(GameEventCode::ConnectBall, R"({"playerId":1,"row":1,"column":1,"score":50,"time":100})", 1);
    LaunchBallObject launch;
    launch.playerId = 1;
    launch.path = {{5.25f, -15.0f, 0.0f}, {1.0f, -1.4f, 0.0f}};
    launch.row = 1;
    launch.column = 2;
    launch.score = 60;
    launch.time = 90;
    Receive(GameEventCode::LaunchBall, launch.ToString(), 1);
    Receive(GameEventCode::BoardState, State("1 1\n", 70, 80), 1);
    Step(120);
    // The late messages are valid and count as accepted; only the time and score they carry are
    // ignored.
    EXPECT_EQ(sync->DroppedEvents(), dropped);
    EXPECT_EQ(copy.Time(), 0) << "no late time revives an ended clock";
    // Stays at the 20 of the first state although 50, 60 and 70 arrived afterwards.
    EXPECT_EQ(copy.Score(), 20) << "the score froze with the clock";
    EXPECT_EQ(copy.ClockText(), "0:00");

    // The verdict's 0 ends a running clock at once: a time that arrives before its next tick is late.
    PlayerObject& local = Board(0);
    local.Score(30);
    // Zero ends the clock immediately, without waiting for a tick, so the two setter calls that
    // follow have no effect.
    local.Time(0);
    local.Time(100);
    local.Score(40);
    EXPECT_EQ(local.Time(), 0);
    EXPECT_EQ(local.Score(), 30);
    // 60 frames are 1.2 s, enough for the next one-second tick to bring the shown text and the
    // status up to date.
    Step(60);
    EXPECT_EQ(local.ClockText(), "0:00");
    EXPECT_EQ(local.Status(), kit::bubble::GameStatus::WinProcess);
}

TEST_F(PlopwoodGameTest, ABoardPausedWhenItsClockIsEndedResumesWithoutAClockAndTheLocalOneTakesNoShots) {
    Start(0);
    PlayerObject& local = Board(0);
    local.Disconnect();
    ASSERT_EQ(local.Status(), kit::bubble::GameStatus::Pause);
    local.Time(0);  // the verdict while away
    local.Reconnect();
    // The board goes from paused straight to the finished state, not to playing, because its clock
    // ended in between.
    EXPECT_EQ(local.Status(), kit::bubble::GameStatus::WinProcess);
    StepSeconds(3.0);
    EXPECT_EQ(local.Time(), 0) << "no new full-length clock";
}

TEST_F(PlopwoodGameTest, TheChangeControlSwapsTheTwoBallsAndTellsTheOthersButNotWhilePaused) {
    Start(0);
    Receive(GameEventCode::BoardState, State("1\n"), 1);
    PlayerObject& local = Board(0);
    // Both balls are kept before the click, so the checks can tell a real exchange from two new
    // balls of the right colours.
    const auto launcher = local.launchingBall;
    const auto next = local.basketBall;
    local.changeControl.Get()->onClick.Invoke();
    EXPECT_EQ(local.launchingBall, next);
    EXPECT_EQ(local.basketBall, launcher);
    // The ball has to be moved to the launcher as well; swapping only the two pointers would leave
    // it lying in the basket.
    EXPECT_EQ(local.launchingBall->position, kit::bubble::BubbleGameController::kCatapultPosition);
    ASSERT_EQ(CountSent(GameEventCode::SwitchBall), 1);
    EXPECT_EQ(sent.back().text, R"({"playerId":0})");
    local.Disconnect();
    local.changeControl.Get()->onClick.Invoke();
    // Calls the method directly too, so the pause has to hold in the swap itself and not only in
    // the button.
    local.SwitchBall();
    EXPECT_EQ(local.launchingBall, next) << "a paused board swaps nothing";
    EXPECT_EQ(CountSent(GameEventCode::SwitchBall), 1);

    // The other player's swap, replayed.
    PlayerObject& copy = Board(1);
    const auto copyLauncher = copy.launchingBall;
    Receive(GameEventCode::SwitchBall, R"({"playerId":1})", 1);
    EXPECT_EQ(copy.basketBall, copyLauncher);
}

TEST_F(PlopwoodGameTest, TheClockRunsInRealTimeAndTheScoreFreezesWhenItEnds) {
    Start(0);
    PlayerObject& local = Board(0);
    EXPECT_EQ(local.ClockText(), "2:59");
    StepSeconds(60.0);
    EXPECT_EQ(local.ClockText(), "1:59");
    local.Score(70);
    EXPECT_EQ(local.Score(), 70);
    // 60 s and 121 s make 181 s, one more than the whole clock.
    StepSeconds(121.0);
    EXPECT_EQ(local.Time(), 0);
    EXPECT_EQ(local.ClockText(), "0:00");
    local.Score(500);
    // The score can arrive by two ways, the board's setter and the game controller behind it. Both
    // have to be frozen.
    local.main->SetScore(600);
    Step(60);
    EXPECT_EQ(local.Score(), 70) << "the score froze with the clock";
    EXPECT_TRUE(local.waitForOthersPanel.Get()->ActiveSelf());
    EXPECT_EQ(local.Status(), kit::bubble::GameStatus::WinProcess);

    // A disconnection after the end pauses nothing, and no reconnection restarts the clock.
    local.Disconnect();
    local.Reconnect();
    StepSeconds(2.0);
    EXPECT_EQ(local.Time(), 0);
    EXPECT_EQ(local.Status(), kit::bubble::GameStatus::WinProcess);
}

TEST_F(PlopwoodGameTest, APausedBoardResumesWithTheTimeAwayCountedAndOnlyAPausedOneResumes) {
    Start(0);
    Receive(GameEventCode::BoardState, State("1\n", 0, 100), 1);
    PlayerObject& copy = Board(1);
    copy.Reconnect();  // not paused: nothing to resume
    EXPECT_EQ(copy.Status(), kit::bubble::GameStatus::Playing);
    // Raises the event as the session manager would: player 1, with true for having gone away and
    // false below for having returned.
    manager->OnConnectionEvent.Raise(1, true);
    EXPECT_EQ(copy.Status(), kit::bubble::GameStatus::Pause);
    StepSeconds(10.0);
    EXPECT_EQ(copy.Time(), 100) << "a paused clock does not tick";
    manager->OnConnectionEvent.Raise(1, false);
    // The return is looked at a couple of frames later, not inside the event.
    Step(2);
    EXPECT_EQ(copy.Status(), kit::bubble::GameStatus::Playing);
    // The clock stood at 100 during the 10 s pause, and those 10 s are taken off when it resumes:
    // 100 - 10 = 90.
    EXPECT_EQ(copy.Time(), 90) << "the time away counts";
}

// One entry per player in both lists. The verdict is seen from player 0: 0 shows the win panel, 1
// the lose panel and 2 the tie panel.
struct VerdictCase {
    std::vector<double> scores;
    std::vector<std::int32_t> statuses;
    int verdict;
};

class PlopwoodVerdictTest : public PlopwoodGameTest, public ::testing::WithParamInterface<VerdictCase> {};

// Sets everything that makes a reply final: done, ended and a good server code. Tests spoil one of
// these to get a reply that must not count.
UpdateSessionResponseMessage Ended(std::vector<double> scores, std::vector<std::int32_t> statuses) {
    UpdateSessionResponseMessage reply;
    reply.Done = true;
    reply.GameEnded = true;
    reply.ServerCode = ErrorCodes::GENERAL_OK;
    reply.AllUsersScores = std::move(scores);
    reply.AllUsersWinningStatuses = std::move(statuses);
    return reply;
}

// Scores are compared as whole numbers: 100 against 100.9 is a tie, and 90.7 against 100 a loss. A
// status named by the platform outranks them, so 100 against 90 with statuses {1, 2} is still a
// loss. With zeros or no statuses the scores decide.
TEST_P(PlopwoodVerdictTest, TheVerdictComparesTheFinalScoresUnlessThePlatformNamesItAndEveryClockEnds) {
    Start(0);
    // Gives the other board 95 points, which stand in for its final score when the reply lists
    // only one: 100 against 95 is a win.
    Receive(GameEventCode::BoardState, State("1\n", 95, 100), 1);
    sync->OnUpdateDone(Ended(GetParam().scores, GetParam().statuses));
    EXPECT_EQ(sync->Result(), GetParam().verdict);
    PlayerObject& local = Board(0);
    EXPECT_EQ(local.winPanel.Get()->ActiveSelf(), GetParam().verdict == 0);
    EXPECT_EQ(local.losePanel.Get()->ActiveSelf(), GetParam().verdict == 1);
    EXPECT_EQ(local.tiePanel.Get()->ActiveSelf(), GetParam().verdict == 2);
    EXPECT_FALSE(local.waitForOthersPanel.Get()->ActiveSelf());
    Step(60);
    for (int p = 0; p < 2; ++p) EXPECT_EQ(Board(p).Time(), 0) << "player " << p;
    EXPECT_EQ(local.ClockText(), "0:00");
    // The received score is cut to a whole number, so 100.9 becomes 100; with no second score the
    // board keeps its 95.
    EXPECT_EQ(Board(1).Score(), GetParam().scores.size() > 1 ? static_cast<int>(GetParam().scores[1]) : 95);
}

// Player 0 is local; statuses 1 lose, 2 win, 3 tie.
INSTANTIATE_TEST_SUITE_P(Replies, PlopwoodVerdictTest,
                         ::testing::Values(VerdictCase{{100, 90}, {0, 0}, 0}, VerdictCase{{90.7, 100}, {0, 0}, 1},
                                           VerdictCase{{100, 100.9}, {0, 0}, 2}, VerdictCase{{100, 90}, {1, 2}, 1},
                                           VerdictCase{{90, 100}, {2, 1}, 0}, VerdictCase{{90, 100}, {3, 3}, 2},
                                           VerdictCase{{100}, {}, 0}));

TEST_F(PlopwoodGameTest, AReplyThatDoesNotEndTheGameChangesNothingAndTheReportsGoOn) {
    Start(0);
    // Scores and statuses both say that player 0 has lost, so a reply taken by mistake would show
    // the lose panel. Each of the three replies misses a different condition.
    auto notEnded = Ended({0, 50}, {1, 2});
    notEnded.GameEnded = false;
    auto refused = Ended({0, 50}, {1, 2});
    refused.ServerCode = static_cast<ErrorCodes>(5);
    auto notDone = Ended({0, 50}, {1, 2});
    notDone.Done = false;
    for (const auto& reply : {notEnded, refused, notDone}) sync->OnUpdateDone(reply);
    // -1 means no verdict has been reached.
    EXPECT_EQ(sync->Result(), -1);
    EXPECT_FALSE(Board(0).losePanel.Get()->ActiveSelf());
    EXPECT_GT(Board(0).Time(), 0);
}

}  // namespace

namespace {

class PlopwoodAimTest : public PlopwoodGameTest {
protected:
    void SetUp() override { Start(0); }
    // Gives the local board a new grid and a new ball to launch, and returns its indicator
    // switched on. The bodies are synchronised right after the grid is replaced, so that the rays
    // meet the new balls. Every call returns the same indicator, so an earlier reference sees the
    // later grid.
    PlayerIndicator& Aim(const std::string& grid,
                         engine::Vec2 launcher = kit::bubble::BubbleGameController::kCatapultPosition) {
        PlayerObject& local = Board(0);
        local.gridBuilder->ResetLevelFromJson(grid);
        local.SyncBodies();
        local.launchingBall = local.gridBuilder->NewBall(kit::bubble::ItemColor::GREEN, launcher);
        PlayerIndicator& aim = *local.indicator.Get();
        // The indicator keeps its own pointer to the ball, so it has to be given the one just
        // created.
        aim.catapultBall = local.launchingBall;
        aim.TurnOn();
        return aim;
    }
};

TEST_F(PlopwoodAimTest, AWallHitAddsThePointNinetyFivePercentOfTheWayAndTheRayGoesOnMirrored) {
    engine::Device::Scope scope(device);
    PlayerIndicator& aim = Aim("1 1 1 1 1 1 1 1 1 1\n");
    // The argument is the point aimed at, not a vector: from the launcher at (5.25, -15) it gives
    // the ray (9.75, 10).
    aim.SetDirection({15.0f, -5.0f});
    ASSERT_TRUE(aim.targetPath);
    const std::vector<engine::Vec3>& path = *aim.targetPath;
    ASSERT_EQ(path.size(), 3u) << "the launcher, the point before the right wall, the ball hit";
    // The right wall stands at x = 10.5: the ray from (5.25, -15) along (9.75, 10) meets it 5.25 across.
    EXPECT_NEAR(path[1].x, 5.25f + 0.95f * 5.25f, 1e-4f);
    // With numbers: 0.95 of 5.25 is 4.9875 across, which puts the point at x = 10.2375 and,
    // climbing 10 for every 9.75, at about y = -9.885.
    EXPECT_NEAR(path[1].y, -15.0f + 0.95f * 5.25f * 10.0f / 9.75f, 1e-4f);
    EXPECT_LT(path[2].x, path[1].x) << "mirrored: on to the left";
    // The counter adds up the wall hits of the centre ray and both side rays; it does not describe
    // the one path shown.
    EXPECT_EQ(aim.pathPointsSize, 3) << "one wall hit for each of the three rays";
    ASSERT_NE(aim.targetSquare, nullptr);
    EXPECT_EQ(aim.targetSquare->row, 1);
    EXPECT_EQ(aim.lineRenderer.Get()->Positions(), path);
    EXPECT_EQ(aim.lineRenderer.Get()->StartColor(), PlayerIndicator::ItemColorToColor(kit::bubble::ItemColor::GREEN));
}

TEST_F(PlopwoodAimTest, TheSixthWallHitOfOneUpdateLeavesNoTarget) {
    engine::Device::Scope scope(device);
    PlayerIndicator& aim = Aim("1 1 1 1 1 1 1 1 1 1\n");
    // Alone the centre ray reaches the balls after three wall hits ...
    kit::bubble::Square* hit = nullptr;
    // The counter is shared by all rays of an update, and a direct call to FindPath bypasses that
    // update, so it is set to zero by hand.
    aim.pathPointsSize = 0;
    ASSERT_TRUE(aim.FindPath({{5.25f, -15.0f, 0.0f}}, {15.25f, -9.25f, 0.0f}, nullptr, hit));
    EXPECT_EQ(aim.pathPointsSize, 3);
    // ... but the side rays need as many, and the sixth of the update ends the left one.
    aim.SetDirection({15.25f, -9.25f});
    // Three hits for the centre ray and three for the left one use up the allowance, although no
    // ray on its own hits that many walls.
    EXPECT_GT(aim.pathPointsSize, PlayerIndicator::kMaxWallHits);
    EXPECT_EQ(aim.targetSquare, nullptr);
    EXPECT_FALSE(aim.targetPath);
}

TEST_F(PlopwoodAimTest, EqualSidePathsTakeTheLeftOneAndAShorterRightOneWins) {
    engine::Device::Scope scope(device);
    struct Case {
        float launcherX;
        int column;
    };
    // Balls at (0, 4), (0, 5), (0, 6); side rays 0.75 either side of the launcher.
    for (const Case& c : {Case{5.5f, 4}, Case{5.6f, 5}}) {
        SCOPED_TRACE(c.launcherX);
        PlayerIndicator& aim = Aim("0 0 0 0 1 1 1 0 0 0\n", {c.launcherX, -15.0f});
        // The side rays start half the scale away from the centre, so 1.5 gives 0.75. From 5.5
        // they rise at 4.75 and 6.25 and are equally long, so the left one wins with column 4;
        // from 5.6 they rise at 4.85 and 6.35, the right one is shorter, and column 5 results.
        aim.ballScale = 1.5f;
        aim.SetDirection({c.launcherX, 5.0f});
        ASSERT_NE(aim.targetSquare, nullptr);
        EXPECT_EQ(aim.targetSquare->row, 1) << "the row below the ball hit";
        EXPECT_EQ(aim.targetSquare->col, c.column);
        ASSERT_TRUE(aim.targetPath);
        EXPECT_EQ(aim.targetPath->size(), 2u) << "straight up: the launcher and the hit point";
    }
}

TEST_F(PlopwoodAimTest, NoFreeNeighbourCellMeansNoTargetAndTheMarkerStaysOutOfSight) {
    engine::Device::Scope scope(device);
    // The only ball is in the corner; the cell the aim picks lies left of the grid.
    PlayerIndicator& aim = Aim("1 0 0 0 0 0 0 0 0 0\n", {0.3f, -15.0f});
    aim.SetDirection({0.3f, 5.0f});
    // A path can exist without a cell to land in, so a caller has to check the square as well as
    // the path.
    EXPECT_TRUE(aim.targetPath);
    EXPECT_EQ(aim.targetSquare, nullptr);
    EXPECT_EQ(aim.finalIndicaotor.Get()->GetTransform().Position().x, 999.0f);
    // And a ray that ends on nothing gives no path, its line untouched.
    PlayerIndicator& empty = Aim("0\n");
    empty.SetDirection({5.25f, 5.0f});
    // This is the same indicator as before, so the path found by the previous aim must have been
    // cleared.
    EXPECT_FALSE(empty.targetPath);
    EXPECT_EQ(empty.targetSquare, nullptr);
}

TEST_F(PlopwoodAimTest, ALaunchSoundsOnTheLocalBoardOnlyWhileTheVolumePreferenceIsOne) {
    engine::Device::Scope scope(device);
    struct Case {
        const char* stored;  // null: not stored
        int value;
        bool heard;
    };
    for (const Case& c :
         {Case{nullptr, 0, true}, Case{"volume", 1, true}, Case{"volume", 0, false}, Case{"volume", 2, false}}) {
        SCOPED_TRACE(c.value);
        // Clears what the previous case stored; without this the case with no stored preference
        // would read an old volume.
        device.Prefs().DeleteAll();
        if (c.stored) device.Prefs().SetInt(c.stored, c.value);
        PlayerObject& local = Board(0);
        engine::AudioSource& sounds = *local.launchSource.Get();
        // Drops the sounds of earlier rounds, so the list holds only those of this launch.
        sounds.ClearEvents();
        auto ball = local.gridBuilder->NewBall(kit::bubble::ItemColor::RED,
                                               kit::bubble::BubbleGameController::kCatapultPosition);
        local.main->FollowPath(ball, {ball->position, {4.5f, -5.0f}}, local.gridBuilder->GetSquare(5, 4));
        // Sound needs exactly 1: a stored 2 is as silent as 0, while a missing preference counts
        // as on.
        EXPECT_EQ(sounds.PlayedClips(),
                  c.heard ? std::vector<std::string>{"plopwood_launch"} : std::vector<std::string>{});
    }
    // The other player's board replays its launches in silence, even with a source of its own.
    device.Prefs().DeleteAll();
    PlayerObject& copy = Board(1);
    auto& copySounds = copy.GetGameObject().AddComponent<engine::AudioSource>();
    // Keeps the new source from playing by itself, which would disturb a test that expects
    // silence.
    copySounds.SetPlayOnAwake(false);
    copy.launchSource = &copySounds;
    // The copy gets a real clip too, so its silence comes from not being the local board and not
    // from having nothing to play.
    copy.launchClip = Board(0).launchClip;
    Receive(GameEventCode::BoardState, State("1 1\n"), 1);
    copy.LaunchBallRecieve({{5.25f, -15.0f, 0.0f}, {1.0f, -1.4f, 0.0f}}, 2, 1);
    EXPECT_TRUE(copy.launchingBall->InFlight());
    EXPECT_TRUE(copySounds.PlayedClips().empty());
}

TEST_F(PlopwoodAimTest, ThePointerPressedHeldAndReleasedOnTheScreenLaunchesTowardsThatPoint) {
    engine::Device::Scope scope(device);
    const engine::Camera* camera = engine::Camera::MainOf(device);
    ASSERT_NE(camera, nullptr) << "the game scene has a main camera";
    PlayerObject& local = Board(0);
    PlayerInput& input = *local.input.Get();
    const engine::Vec2 launcher = kit::bubble::BubbleGameController::kCatapultPosition;
    // Board-relative aims: straight up, up to the left, up to the right; none reaches a wall.
    for (const engine::Vec2 aimAt : {engine::Vec2{5.25f, 5.0f}, engine::Vec2{3.0f, 5.0f}, engine::Vec2{8.0f, 0.0f}}) {
        SCOPED_TRACE(testing::Message() << aimAt.x << ", " << aimAt.y);
        // The flag that blocks input is kept per device, so it is cleared for every round and a
        // previous launch cannot hold up this one.
        PlayerInput::StopControl(device) = false;
        PlayerIndicator& aim = Aim("1 1 1 1 1 1 1 1 1 1\n");
        // Aim switches the indicator on; it is switched off again so that the press itself has to
        // do it.
        aim.TurnOff();
        const auto ball = local.launchingBall;
        // The input holds its own pointer to the ball to shoot, separate from those of the board
        // and the indicator.
        input.catapultBall = ball;
        // Board coordinates become world coordinates by adding the board's position, and the
        // camera then turns them into the screen point that the pointer needs.
        const engine::Vec3 world = local.BoardPosition() + engine::Vec3{aimAt.x, aimAt.y, 0.0f};
        const engine::Vec3 screen = camera->WorldToScreenPoint(world);
        const engine::Vec2 size = engine::Screen::Of(device).Size();
        ASSERT_TRUE(screen.x >= 0.0f && screen.x <= size.x && screen.y >= 0.0f && screen.y <= size.y);
        const int launches = CountSent(GameEventCode::LaunchBall);

        // Starts and ends at the same point, which makes it a press held in place for a few frames
        // and then released.
        engine::ui::Driver(device).Drag({screen.x, screen.y}, {screen.x, screen.y}, 3);

        EXPECT_EQ(CountSent(GameEventCode::LaunchBall), launches + 1);
        // A short flight may already have ended while the pointer was driven, so a ball attached
        // to the grid counts as launched too.
        EXPECT_TRUE(ball->InFlight() || ball->state == kit::bubble::BallState::InGrid);
        ASSERT_GE(ball->path.size(), 2u);
        EXPECT_FALSE(aim.IsOn);
        // The first leg leaves the launcher towards the pressed point (it ends at the centre of
        // the cell taken, a little off the line).
        const engine::Vec2 leg = ball->path[1] - ball->path[0];
        const engine::Vec2 wanted = aimAt - launcher;
        EXPECT_NEAR(ball->path[0].x, launcher.x, 1e-3f);
        EXPECT_NEAR(ball->path[0].y, launcher.y, 1e-3f);
        // The cross product over both lengths is the sine of the angle between them; a limit of
        // 0.1 allows about 5.7 degrees.
        EXPECT_NEAR(leg.x * wanted.y - leg.y * wanted.x, 0.0f, 0.1f * leg.Magnitude() * wanted.Magnitude());
        // The cross product is also near zero for the opposite direction, so a positive dot
        // product is needed to rule that out.
        EXPECT_GT(leg.x * wanted.x + leg.y * wanted.y, 0.0f);
        // And it is the very path an aim at that world point gives.
        const std::vector<engine::Vec2> flown = ball->path;
        PlayerIndicator& direct = Aim("1 1 1 1 1 1 1 1 1 1\n");
        direct.SetDirection({world.x, world.y});
        ASSERT_TRUE(direct.targetPath);
        ASSERT_NE(direct.targetSquare, nullptr);
        ASSERT_EQ(flown.size(), direct.targetPath->size());
        // Leaves out the last point: the flight ends at the centre of the cell and the aim at the
        // hit point, so the end is compared with the cell below.
        for (std::size_t i = 0; i + 1 < flown.size(); ++i) {
            // The aim's path is in world coordinates. Subtracting `world` and adding `aimAt` takes
            // off the board's position and gives board coordinates.
            EXPECT_NEAR(flown[i].x, (*direct.targetPath)[i].x - world.x + aimAt.x, 1e-3f) << i;
            EXPECT_NEAR(flown[i].y, (*direct.targetPath)[i].y - world.y + aimAt.y, 1e-3f) << i;
        }
        EXPECT_NEAR(flown.back().x, direct.targetSquare->position.x, 1e-3f);
        EXPECT_NEAR(flown.back().y, direct.targetSquare->position.y, 1e-3f);
        direct.TurnOff();
    }
}

TEST_F(PlopwoodAimTest, APressOnTheChangeControlDoesNotAimAndAPressOnTheBoardAimsAndShoots) {
    engine::Device::Scope scope(device);
    const engine::Camera* camera = engine::Camera::MainOf(device);
    ASSERT_NE(camera, nullptr);
    PlayerObject& local = Board(0);
    Aim("1 1 1 1 1 1 1 1 1 1\n").TurnOff();
    local.input.Get()->catapultBall = local.launchingBall;
    engine::ui::Driver driver(device);
    // Held on the "Change" control: the press is the control's, no aim comes on.
    engine::ui::EventSystem& events = engine::ui::EventSystem::Of(device);
    const engine::Vec2 change = driver.CenterOf(driver.Get("Change"));
    events.PointerDown(change);
    // A frame between press and release lets the input see the pointer held down; both in one
    // frame would not test the hold.
    Step();
    EXPECT_FALSE(local.indicator.Get()->IsOn);
    events.PointerUp(change);
    Step();
    EXPECT_EQ(CountSent(GameEventCode::LaunchBall), 0);
    // Pressed above the grid, on no control: the aim comes on and follows the pointer.
    const engine::Vec3 above = camera->WorldToScreenPoint(local.BoardPosition() + engine::Vec3{5.25f, 2.0f, 0.0f});
    events.PointerDown({above.x, above.y});
    Step();
    EXPECT_TRUE(local.indicator.Get()->IsOn);
    // Moves to the same point, so the aim has a pointer position to follow before the target is
    // read.
    events.PointerMove({above.x, above.y});
    Step();
    ASSERT_NE(local.indicator.Get()->targetSquare, nullptr);
    EXPECT_EQ(local.indicator.Get()->targetSquare->row, 1) << "straight up, under the top row";
    events.PointerUp({above.x, above.y});
    Step();
    EXPECT_EQ(CountSent(GameEventCode::LaunchBall), 1);
}

TEST_F(PlopwoodAimTest, APointerThatSelectedAWidgetDoesNotAimOrShoot) {
    engine::Device::Scope scope(device);
    Aim("1 1 1 1 1 1 1 1 1 1\n");
    PlayerObject& local = Board(0);
    PlayerInput& input = *local.input.Get();
    input.catapultBall = local.launchingBall;
    engine::ui::Driver driver(device);
    // Drives the input component directly, with a frame after each stage, so no pointer event can
    // change the selected widget on the way.
    auto shoot = [&] {
        input.Press();
        Step();
        input.Hold({5.25f, 5.0f});
        Step();
        input.Release();
        Step();
    };
    // Pressing "Change" selects it: that press and hold belong to the button, not to the aim.
    ASSERT_TRUE(driver.Click("Change"));
    // Makes sure the click really left a widget selected, as otherwise the first shot would be
    // testing nothing.
    ASSERT_TRUE(engine::ui::EventSystem::Of(device).Selected());
    // Read after the click, because "Change" has just swapped the two balls; input and indicator
    // are then given the new one.
    const auto launcher = local.launchingBall;
    input.catapultBall = launcher;
    local.indicator.Get()->catapultBall = launcher;
    shoot();
    EXPECT_FALSE(launcher->InFlight());
    EXPECT_FALSE(local.indicator.Get()->IsOn);
    EXPECT_EQ(CountSent(GameEventCode::LaunchBall), 0);

    // A press on the board itself selects nothing, and the shot goes.
    engine::ui::EventSystem::Of(device).SetSelected(nullptr);
    shoot();
    EXPECT_TRUE(launcher->InFlight() || launcher->state == kit::bubble::BallState::InGrid);
    EXPECT_EQ(CountSent(GameEventCode::LaunchBall), 1);
}

// The main camera shows every board whole, however many players sit at the table, with each
// board's texts above it and the "Change" control below the launcher.
class PlopwoodCameraTest : public PlopwoodGameTest, public ::testing::WithParamInterface<int> {};

TEST_P(PlopwoodCameraTest, TheMainCameraFramesEveryBoardWithItsTextsAboveIt) {
    Start(0, false, GetParam());
    engine::Device::Scope scope(device);
    const engine::Camera* camera = engine::Camera::MainOf(device);
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetGameObject().Tag(), "MainCamera");
    const engine::Vec2 size = engine::Screen::Of(device).Size();
    // Starts left of the screen, so the first board passes the comparison that keeps each board to
    // the right of the one before.
    float lastRight = -1.0f;
    for (int position = 0; position < GetParam(); ++position) {
        SCOPED_TRACE(position);
        engine::GameObject* object = device.FindObject(scenes::kPlopwoodBoard + std::to_string(position));
        ASSERT_NE(object, nullptr);
        const engine::Vec3 origin = object->GetTransform().Position();
        // The lowest edge of a board is the underside of the ball in the basket, not the last row
        // of the grid.
        const float bottom = kit::bubble::BubbleGameController::kBasketPosition.y - BubbleGridBuilder::kBallRadius;
        const engine::Vec3 topLeft = camera->WorldToScreenPoint(origin);
        const engine::Vec3 bottomRight =
            camera->WorldToScreenPoint(origin + engine::Vec3{BubbleGridBuilder::kWidth, bottom, 0.0f});
        EXPECT_GE(topLeft.x, 0.0f);
        EXPECT_LE(bottomRight.x, size.x);
        EXPECT_GT(bottomRight.y, 0.0f);
        EXPECT_LT(topLeft.y, size.y);
        EXPECT_GT(topLeft.x, lastRight) << "side by side, none over another";
        lastRight = bottomRight.x;
        // Its clock, the lowest of its texts, stands above its grid and over its middle.
        const auto* clock = device.FindObject(scenes::kPlopwoodBoard + std::to_string(position))
                                ->GetComponent<PlayerObject>()
                                ->timeText.Get();
        ASSERT_NE(clock, nullptr);
        const auto* rect = clock->GetGameObject().GetComponent<engine::RectTransform>();
        // The anchored position is measured from the middle of the screen; half the screen size
        // turns it into the corner-based pixels that the camera returns.
        const engine::Vec2 at = rect->AnchoredPosition() + size * 0.5f;
        EXPECT_NEAR(at.x, (topLeft.x + bottomRight.x) / 2.0f, 1.0f);
        // Subtracts half the text's height: its lower edge, not just its middle, has to clear the
        // top of the grid.
        EXPECT_GT(at.y - rect->SizeDelta().y / 2.0f, topLeft.y);
        EXPECT_LT(at.y + rect->SizeDelta().y / 2.0f, size.y);
    }
}

INSTANTIATE_TEST_SUITE_P(Players, PlopwoodCameraTest, ::testing::Values(2, 3, 5));

TEST_F(PlopwoodAimTest, EveryBallOfABoardIsShownInItsColourWhereItIsAndAGoneOneIsNot) {
    engine::Device::Scope scope(device);
    PlayerObject& local = Board(0);
    local.gridBuilder->ResetLevelFromJson("1 0 2\n");
    local.gridBuilder->NewBall(kit::bubble::ItemColor::GREEN, kit::bubble::BubbleGameController::kCatapultPosition);
    Step();
    // The discs shown, by board-relative place.
    auto shown = [&] {
        std::vector<const engine::SpriteRenderer*> discs;
        const BoardView* view = local.GetGameObject().GetComponentInChildren<BoardView>();
        if (!view) return discs;
        for (const engine::GameObject* child : view->GetGameObject().Children()) {
            if (child->ActiveSelf()) discs.push_back(child->GetComponent<engine::SpriteRenderer>());
        }
        return discs;
    };
    auto at = [&](engine::Vec2 position) -> const engine::SpriteRenderer* {
        for (const engine::SpriteRenderer* disc : shown()) {
            const engine::Vec3 p = disc->GetTransform().LocalPosition();
            if (std::fabs(p.x - position.x) < 1e-4f && std::fabs(p.y - position.y) < 1e-4f) return disc;
        }
        return nullptr;
    };
    int balls = 0;
    for (const auto& ball : local.gridBuilder->Balls()) {
        // The builder's list may still hold balls that have been destroyed; they must not be
        // expected on the screen.
        if (!ball->Exists()) continue;
        ++balls;
        const engine::SpriteRenderer* disc = at(ball->position);
        ASSERT_NE(disc, nullptr) << "a ball at " << ball->position.x << ", " << ball->position.y;
        const engine::Color colour = PlayerIndicator::ItemColorToColor(ball->color);
        EXPECT_EQ(disc->GetColor().r, colour.r);
        EXPECT_EQ(disc->GetColor().g, colour.g);
        EXPECT_EQ(disc->GetColor().b, colour.b);
        EXPECT_NEAR(disc->WorldBounds().size.x, 2.0f * BubbleGridBuilder::kBallRadius, 1e-4f) << "a ball wide";
    }
    EXPECT_EQ(balls, 3) << "two in the grid and one in the launcher";
    // Equal counts complete the loop above: every ball has its disc, and no disc is left without a
    // ball.
    EXPECT_EQ(static_cast<int>(shown().size()), balls);
    // A ball that leaves the grid leaves the screen with it.
    kit::bubble::Square& corner = *local.gridBuilder->GetSquare(0, 0);
    // Copied first, so the lookup after the step does not depend on the cell that is being
    // emptied.
    const engine::Vec2 place = corner.position;
    local.gridBuilder->Destroy(corner.ball);
    // The cell holds its own pointer to the ball, so it is released here in addition to the ball
    // being destroyed.
    corner.ball.reset();
    Step();
    EXPECT_EQ(at(place), nullptr);
    EXPECT_EQ(static_cast<int>(shown().size()), balls - 1);
}

}  // namespace

namespace {

TEST_F(PlopwoodGameTest, ReportsGoEveryThreeSecondsAndAfterEachShotButNeverMoreThanTwoAtOnce) {
    Start(0);
    StepSeconds(2.9);
    // Waiting for one request that should not exist runs through all the rounds, so a report sent
    // too early would be caught.
    EXPECT_EQ(Requests("UpdateSession", 1), 0) << "the first periodic report comes at 3 s";
    StepSeconds(0.2);
    EXPECT_EQ(Requests("UpdateSession", 1), 1);
    // A platform that does not answer: launches and attachments still report, two at a time.
    stub.Stall(true);
    for (int i = 0; i < 5; ++i) sync->ConnectBallSend(0, i, 0, 100);
    // The third to fifth attachment start no further report while two are unanswered, so a silent
    // platform cannot pile up requests.
    EXPECT_EQ(sync->ReportsInFlight(), 2);
    EXPECT_EQ(CountSent(GameEventCode::ConnectBall), 5) << "every attachment still goes to the room";
    stub.Stall(false);
}

TEST_F(PlopwoodGameTest, AGameAgainstTheComputerReportsOnlyItsShots) {
    Start(0, true);
    StepSeconds(7.0);
    // Seven seconds would have brought two periodic reports in a game between players.
    EXPECT_EQ(Requests("UpdateSession", 1), 0);
    sync->ConnectBallSend(0, 0, 10, 170);
    EXPECT_EQ(Requests("UpdateSession", 1), 1);
}

class PlopwoodCloseTest : public PlopwoodGameTest {
protected:
    PlopwoodGameSceneManager& Manager() { return *device.FindObjectOfType<PlopwoodGameSceneManager>(); }
    // Creates the session that abandoning needs, with its group id. Called after Start, and left
    // out by the test that wants the session to be missing.
    void WithSession() {
        engine::Device::Scope scope(device);
        engine::GameObject* boot = device.CreateObject("Boot");
        boot->DontDestroyOnLoad();
        auto& network = boot->AddComponent<NetworkManager>();
        // Only the session needs this component; disabled, it does no work of its own during the
        // steps.
        network.SetEnabled(false);
        session = std::make_shared<SessionData>(network, CountryDB::Load(device.Resources()));
        session->GroupGameID = "group";
        GlobalUIManager::SetSessionData(session);
    }
    // The session is reached through a static call, so it is taken back under the device's scope
    // before the fixture's members are destroyed.
    void TearDown() override {
        engine::Device::Scope scope(device);
        GlobalUIManager::SetSessionData(nullptr);
    }
    std::shared_ptr<SessionData> session;
};

TEST_F(PlopwoodCloseTest, ExitClosesAtOnceAndAbandonAsksThePlatformOnceExceptAgainstTheComputer) {
    Start(0);
    WithSession();
    engine::Device::Scope scope(device);
    // Hides the fixture's member of the same name: in this test `manager` is the scene's manager,
    // not the room session's.
    PlopwoodGameSceneManager& manager = Manager();
    // Without an answer from the platform the scene stays, and a second yes asks nothing more.
    stub.Stall(true);
    manager.OnAbandonClicked();
    EXPECT_TRUE(manager.AbandonMessage.Get()->ActiveSelf());
    manager.OnAbandonYesClicked();
    manager.OnAbandonClicked();
    manager.OnAbandonYesClicked();
    // Asks for two and expects one, so the wait runs to its end and a second request from the
    // repeated yes would be counted.
    EXPECT_EQ(Requests("AbandonGame", 2), 1);
    EXPECT_TRUE(manager.LoadingBar.Get()->ActiveSelf());
    EXPECT_FALSE(manager.Closed());
    stub.Stall(false);

    // The exit control closes at once: the group id, the session manager and its room client go.
    manager.OnExitClicked();
    EXPECT_TRUE(manager.Closed());
    // Clearing the group id detaches the shared session from this game, although the abandon
    // request was never answered.
    EXPECT_FALSE(session->GroupGameID);
    Step(2);
    EXPECT_EQ(PlopwoodMultiplayerManager::instance(device), nullptr) << "its handle reads none once it has gone";
}

TEST_F(PlopwoodCloseTest, AbandonAgainstTheComputerClosesAtOnceWithoutThePlatform) {
    Start(0, true);
    WithSession();
    engine::Device::Scope scope(device);
    Manager().OnAbandonYesClicked();
    EXPECT_TRUE(Manager().Closed());
    EXPECT_EQ(Requests("AbandonGame", 1), 0);
}

TEST_F(PlopwoodCloseTest, AbandonWithoutTheSessionLeavesThePlayerInTheGame) {
    Start(0);
    engine::Device::Scope scope(device);
    // WithSession was not called, so there is no group to abandon. The loading bar must stay
    // hidden too, or the player would be stuck behind it.
    Manager().OnAbandonYesClicked();
    EXPECT_FALSE(Manager().Closed());
    EXPECT_FALSE(Manager().LoadingBar.Get()->ActiveSelf());
}

TEST_F(PlopwoodCloseTest, TheQuitControlOpensItsPanelAndLeavesTheRoomThroughThePlatformsExit) {
    Start(0);
    engine::Device::Scope scope(device);
    // Gives the room session a client that was never connected, so that its removal by the exit
    // can be seen.
    manager->client = std::make_unique<RealTimeClient>(device);
    std::vector<bool> exits;
    engine::Subscription exitHeard = data->OnExitGame.Add([&](bool abandon) { exits.push_back(abandon); });
    engine::ui::Driver driver(device);
    EXPECT_FALSE(driver.IsShown("QuitPanel"));
    ASSERT_TRUE(driver.Click("MenuButton"));
    ASSERT_TRUE(driver.IsShown("QuitPanel"));
    // Opening the panel is not yet a decision: the exit is raised only by the button inside it.
    EXPECT_TRUE(exits.empty());
    ASSERT_TRUE(driver.Click("QuitPanel/QuitButton"));
    EXPECT_EQ(exits, std::vector<bool>{false}) << "a plain exit, not an abandon";
    EXPECT_FALSE(manager->client) << "the game's room client is gone";
    // Leaving the room and closing the scene are two separate steps, and the quit button performs
    // only the first.
    EXPECT_FALSE(Manager().Closed()) << "the scene is left through its own exit control";
    EXPECT_TRUE(driver.Click("ExitButton"));
    EXPECT_TRUE(Manager().Closed());
}

}  // namespace
