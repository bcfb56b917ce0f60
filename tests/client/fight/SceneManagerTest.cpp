// The fighting scene manager: its score reports, the abandon, and the messages it lets through.
#include <gtest/gtest.h>

#include <algorithm>

#include "client/catalogue/NetworkManager.h"
#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/fight/FightDevices.h"
#include "engine/ui/Button.h"
#include "kits/fight/MergedInputBufferMessage.h"

namespace fight_test {
namespace {

// Done is false while the reply itself is well formed, so the report fails by the platform's
// answer and not by a broken body.
const std::string kFailed = R"({"Done":false,"GameEnded":false,"AllUsersWinningStatuses":[0,0],"AllUsersScores":[0,0],)"
                            R"("ServerCode":2,"GameCanceled":false})";

// The slash in front keeps longer names out: "/x/AbandonGame" counts for "AbandonGame",
// "/x/PreAbandonGame" does not.
int Count(const std::vector<std::string>& paths, const std::string& operation) {
    return static_cast<int>(
        std::count_if(paths.begin(), paths.end(), [&](const std::string& p) { return p.ends_with("/" + operation); }));
}

class FightNetworkTest : public FightTest {
protected:
    // Settings such as maxPlay must be in match before this call, since both devices are added
    // from it here.
    void StartBoth() {
        Add(match, 0);
        Add(match, 1);
        ASSERT_TRUE(
            PumpUntil([&] { return devices[0]->Manager()->GameStarted && devices[1]->Manager()->GameStarted; }));
    }
    Match match;
};

// When each report of device 0 left and when its request was over, in game seconds.
struct ReportTimes {
    // Entry i of both lists belongs to the same report, because a finish is noted only after a
    // send. While a request is open, finished is one entry shorter.
    std::vector<double> sent;
    std::vector<double> finished;
};

TEST_F(FightNetworkTest, ReportsComeSixSecondsAfterTheStartThenEverySixOrThreeAfterAFailure) {
    match.maxPlay = 200;
    StartBoth();
    FightDevice& d = *devices[0];
    const double start = d.device->Time().FrameGameTime();
    ReportTimes times;
    int sent = 0;
    bool inFlight = false;
    // Notes changes by comparing the scene's counters with what was last seen. It has to run every
    // frame, since two sends between two calls would be noted as one. Sending and finishing are
    // checked in that order, so a report that does both before one call still gets both entries.
    auto watch = [&] {
        FightGameSceneManager* scene = d.SceneManager();
        const double now = d.device->Time().FrameGameTime() - start;
        if (scene->ReportsSent() > sent) {
            sent = scene->ReportsSent();
            times.sent.push_back(now);
            inFlight = true;
        }
        if (inFlight && scene->ReportsInFlight() == 0) {
            inFlight = false;
            times.finished.push_back(now);
        }
    };
    // Frames of game time, each also waiting for the sockets, so that a reply takes no game time.
    auto play = [&](double seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame, so a product just under a whole
        // number loses none: 19.0 s gives 1140 frames.
        for (int f = 0; f < static_cast<int>(seconds * 60 + 0.5); ++f) {
            for (auto& device : devices) device->Step(Frame);
            watch();
            if (inFlight) {
                PumpUntil([&] { return d.SceneManager()->ReportsInFlight() == 0; });
                // The finish is noted now, before the next step moves game time on, so it carries
                // the time of the frame that sent the report.
                watch();
            }
        }
    };
    // Reports leave at about 6, 12 and 18 s, so 19 s covers three normal ones. The failing reply
    // then meets the fourth at about 24 s, and the fifth follows at about 27 s, inside the 28 s
    // played in all.
    play(19.0);
    Reply(200, kFailed);
    play(9.0);
    ASSERT_GE(times.sent.size(), 5u);
    EXPECT_NEAR(times.sent[0], 6.0, 0.05);
    // Gaps run from the end of one request to the sending of the next, since the interval starts
    // only when the request is over.
    EXPECT_NEAR(times.sent[1] - times.finished[0], 6.0, 0.05);
    EXPECT_NEAR(times.sent[2] - times.finished[1], 6.0, 0.05);
    EXPECT_NEAR(times.sent[3] - times.finished[2], 6.0, 0.05);  // the failed one
    EXPECT_NEAR(times.sent[4] - times.finished[3], 3.0, 0.05);
    EXPECT_LE(d.SceneManager()->ReportsInFlight(), 1);
    EXPECT_GT(d.Logged("Error while updating velmora server"), 0);
    // Each report carries the player's own fighter's life.
    EXPECT_EQ(d.Manager()->GameSession.GetCurrentUserSession().UserScore, d.Kit().Life(1));
}

TEST_F(FightNetworkTest, AReportLoopStoppedWhileItsRequestWaitsLeavesNoPlaceTaken) {
    match.maxPlay = 200;
    StartBoth();
    FightDevice& d = *devices[0];
    Stall();  // no report is ever answered
    // Twice: a report goes out, then its loop stops before the request is over (its owner
    // stopped it) and the match manager starts a new loop.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // 6.1 s is just over the six-second interval, enough for one report and too short for two.
        ASSERT_TRUE(Play(6.1, [&] { return d.SceneManager()->ReportsInFlight() == 1; }));
        EXPECT_EQ(d.SceneManager()->ReportsSent(), round);
        engine::Device::Scope scope(*d.device);
        d.Manager()->StopTask(d.SceneManager()->ReportLoop);
        // Stopping the loop must give its place back at once, although the request was never
        // answered. A place kept in each of the two rounds would leave none for the third loop.
        EXPECT_EQ(d.SceneManager()->ReportsInFlight(), 0);
        // Clearing the flag by hand lets the match manager start the next loop; while it stays
        // set, a loop counts as running.
        d.SceneManager()->UpdateIsRunning = false;
    }
    Stall(false);
    stall.Open();
    // Both places are free again: the third loop reports, and its reply comes.
    ASSERT_TRUE(Play(6.1, [&] { return d.SceneManager()->ReportsSent() == 3; }));
    EXPECT_TRUE(PumpUntil([&] { return d.SceneManager()->ReportsInFlight() == 0; }));
}

TEST_F(FightNetworkTest, OnlyTheOpponentMayMoveItsFighterAndAnEmptyEventIsIgnored) {
    StartBoth();
    FightDevice& d = *devices[0];
    FightGameSceneManager& scene = *d.SceneManager();
    // The content is a proper serialized batch, so a drop can only be due to who sent it.
    kit::fight::InputBufferMessage input(0, {{}, std::vector<kit::fight::FrameInput>{{200, 1, 0, 0}}});
    realtime::EventData event;
    event.code = FightGameSceneManager::VelmoraSyncMessage;
    event.parameters[realtime::EventParam::Content] =
        realtime::Value(realtime::Bytes(kit::fight::MergedInputBufferMessage(-1, {input}).Serialize()));
    engine::Device::Scope scope(*d.device);
    const std::size_t before = d.device->Log().Entries().size();
    scene.EventRecieved(event, EventSender{.actorNumber = 1, .userId = UserIdOf(0)});  // itself
    scene.EventRecieved(event, EventSender{.actorNumber = 7, .userId = "intruder"});
    EXPECT_EQ(d.Logged("who is not the opponent, was dropped"), 2);
    realtime::EventData empty;
    empty.code = FightGameSceneManager::VelmoraSyncMessage;
    // This sender is the real opponent, so the event gets past the sender check and only its
    // missing content is tested.
    EXPECT_NO_THROW(scene.EventRecieved(empty, EventSender{.actorNumber = 2, .userId = UserIdOf(1)}));
    // Exactly two new lines, one for each dropped sender: the empty event is ignored without a log
    // entry.
    EXPECT_EQ(d.device->Log().Entries().size(), before + 2);
}

class AbandonTest : public FightNetworkTest {
protected:
    // Gives the device a platform session with a running group game. The boot object survives
    // scene changes, as SessionData is built on its NetworkManager and is still read after the
    // fight has closed to the menu.
    void StartSession(FightDevice& d) {
        engine::Device::Scope scope(*d.device);
        engine::GameObject* boot = d.device->CreateObject("Boot");
        boot->DontDestroyOnLoad();
        auto& network = boot->AddComponent<NetworkManager>();
        network.SetEnabled(false);  // no probe: the abandon only needs it to run its request
        auto session = std::make_shared<SessionData>(network, nullptr);
        session->GroupGameID = "group-1";
        GlobalUIManager::SetSessionData(session);
    }
    // Invokes the handler directly instead of simulating a touch, so a click gets through whatever
    // covers the button. That lets a test confirm a second time while the first request is still
    // open.
    void Click(FightDevice& d, const std::string& name) {
        engine::Device::Scope scope(*d.device);
        d.device->FindObject(name)->GetComponent<engine::ui::Button>()->onClick.Invoke();
    }
    int menuRequests = 0;
};

TEST_F(AbandonTest, TwoConfirmationsSendOneAbandonAndItsReplyClosesToTheMenu) {
    StartBoth();
    FightDevice& d = *devices[0];
    StartSession(d);
    engine::Subscription menu = d.SceneManager()->SceneChangeRequest.Add([&](SceneManager&, SceneType type) {
        if (type == SceneType::Menu) ++menuRequests;
    });
    // The reply is set before the clicks, because the request goes out on the confirmation.
    ReplyFor("/" + std::string(sandbox::kGamesMetadataService) + "/AbandonGame", R"({"Done":true,"ServerCode":1})");
    Click(d, "AbandonButton");
    EXPECT_TRUE(d.device->FindObject("AbandonMessage")->ActiveSelf());
    Click(d, "YesButton");
    // The second round comes while the first request is still open. It must find the abandon
    // running and send nothing, which the count of one request below proves.
    Click(d, "AbandonButton");
    Click(d, "YesButton");
    EXPECT_TRUE(d.Holder().IsAbandonRunning);
    EXPECT_TRUE(d.device->FindObject("LoadingBar")->ActiveSelf());
    ASSERT_TRUE(PumpUntil([&] { return menuRequests > 0; }));
    EXPECT_EQ(Count(SeenPaths(), "AbandonGame"), 1);
    EXPECT_EQ(menuRequests, 1);
    {
        engine::Device::Scope scope(*d.device);
        // The reply must also clear the group game, or the session would still point to the game
        // just left.
        EXPECT_FALSE(GlobalUIManager::SessionData()->GroupGameID);
    }
    // The scene change is asked for first and carried out by the next frame, after which the match
    // manager is gone.
    Play(Frame);
    EXPECT_EQ(d.Manager(), nullptr);
}

TEST_F(AbandonTest, AnAbandonWithoutAReplyClosesAfterTenSeconds) {
    StartBoth();
    FightDevice& d = *devices[0];
    StartSession(d);
    engine::Subscription menu =
        d.SceneManager()->SceneChangeRequest.Add([&](SceneManager&, SceneType) { ++menuRequests; });
    // A body that cannot be read as a reply counts as no reply, so only the time limit can close
    // the game.
    ReplyFor("/" + std::string(sandbox::kGamesMetadataService) + "/AbandonGame", "not a reply");
    Click(d, "AbandonButton");
    Click(d, "YesButton");
    // Waiting until the server has seen the request makes sure the abandon is really under way
    // before game time is played.
    ASSERT_TRUE(PumpUntil([&] { return Count(SeenPaths(), "AbandonGame") == 1; }));
    // 9.9 s and then 0.2 s more make 10.1 s, which puts the ten-second limit between the two
    // checks.
    Play(9.9);
    EXPECT_EQ(menuRequests, 0);
    Play(0.2);
    EXPECT_EQ(menuRequests, 1);
    EXPECT_GT(d.Logged("The abandon got no reply in time"), 0);
}

TEST_F(AbandonTest, AgainstTheComputerAnAbandonClosesAtOnceWithoutAskingThePlatform) {
    match.vsComp = true;
    FightDevice& d = Add(match, 0);
    StartSession(d);
    ASSERT_TRUE(PumpUntil([&] { return d.Manager()->GameStarted; }));
    engine::Subscription menu =
        d.SceneManager()->SceneChangeRequest.Add([&](SceneManager&, SceneType) { ++menuRequests; });
    Click(d, "AbandonButton");
    Click(d, "YesButton");
    // Nothing is played between the click and this check, so the close has to happen inside the
    // click itself.
    EXPECT_EQ(menuRequests, 1);
    // Seven seconds is longer than the six-second wait before a first report, so a report sent
    // against the computer would show up.
    Play(7);
    EXPECT_EQ(Count(SeenPaths(), "AbandonGame"), 0);
    EXPECT_EQ(Count(SeenPaths(), "UpdateSession"), 0);
}

}  // namespace
}  // namespace fight_test

namespace fight_test {
namespace {

TEST_F(FightNetworkTest, TheBatchLeavesOncePerFrameOnlyWithInputsAndOnlyInTheRoom) {
    match.maxPlay = 2;
    Add(match, 0);
    int received = 0;
    std::vector<engine::Subscription> hooks;
    Add(match, 1);
    ASSERT_TRUE(PumpUntil([&] { return devices[1]->SceneManager()->Client != nullptr; }));
    // The hook needs the client to exist, hence the wait above, and it is added before the wait
    // for the start so that the first batches are counted too.
    hooks.push_back(devices[1]->SceneManager()->Client->OnEventRecieved.Add(
        [&](const realtime::EventData& e, const EventSender&) { received += e.code == 199 ? 1 : 0; }));
    ASSERT_TRUE(PumpUntil([&] { return devices[0]->Manager()->GameStarted && devices[1]->Manager()->GameStarted; }));
    ASSERT_TRUE(PumpUntil([&] {
        Play(Frame);
        return devices[0]->Manager()->GameEnded && devices[1]->Manager()->GameEnded;
    }));
    // More than 60 batches shows a steady flow. The sender's frame count is the upper limit, since
    // a frame may send at most one.
    EXPECT_GT(received, 60);
    EXPECT_LE(received, devices[0]->device->Time().FrameCount());
    // The battle is over: nothing is appended, and an empty batch is never sent.
    PumpUntil([&] { return false; }, 2000);
    const int after = received;
    // If empty batches were sent, one second of frames would raise the count clearly.
    Play(1);
    PumpUntil([&] { return false; }, 2000);
    EXPECT_EQ(received, after);
    EXPECT_EQ(devices[0]->KitComponent().NetworkAPI()->BatchSize(), 0u);
}

TEST(FightBatch, OutsideTheRoomTheBatchIsKeptAndCappedToItsNewestMessages) {
    engine::Device device;
    engine::Device::Scope scope(device);
    VelmoraNetworkAPI api;
    api.Initialize("Kordax");
    // The 40 messages must be no fewer than MaxBatchMessages, or the batch would never reach the
    // cap that is checked below.
    for (int frame = 0; frame < 40; ++frame) {
        api.QueueInputMessage(kit::fight::InputBufferMessage(frame, {}));
    }
    api.Dispatch();  // no room: nothing leaves
    EXPECT_EQ(api.BatchSize(), VelmoraNetworkAPI::MaxBatchMessages);
    // A direct send outside the room throws, whereas Dispatch() keeps the batch and returns
    // quietly.
    EXPECT_THROW(api.SendNetworkMessage(kit::fight::Bytes{4}, false), std::runtime_error);
}

}  // namespace
}  // namespace fight_test

namespace fight_test {
namespace {

TEST_F(FightTest, ALostRoomIsRetriedEveryTenSecondsByOneRetryAlone) {
    Match match;
    match.vsComp = true;
    FightDevice& d = Add(match, 0);
    ASSERT_TRUE(PumpUntil([&] { return d.Manager()->GameStarted; }));
    // With the room server stopped, each later attempt to connect must fail.
    rooms->Stop();
    ASSERT_TRUE(PumpUntil([&] { return d.SceneManager()->ConnectionError; }));
    Play(Frame);
    EXPECT_EQ(d.Manager()->MessageText(), "Trying to connect. Please check your network connection.");
    EXPECT_FALSE(d.Manager()->GameSession.IsGameRunning);
    EXPECT_TRUE(d.SceneManager()->IsReconnecting());
    // Each attempt fails into a new disconnection; none of them starts a second retry.
    for (int second = 0; second < 25; ++second) {
        Play(1);
        // The short wait lets a failed attempt come back as a disconnection before the next second
        // is played.
        PumpUntil([] { return false; }, 200);
    }
    EXPECT_EQ(d.Logged("Retry connection"), 3);
}

TEST(FightScreens, TheKitsMenusNeverStayOnScreen) {
    engine::Device device;
    engine::Device::Scope scope(device);
    auto& component = device.CreateObject("Main Camera")->AddComponent<FightKitComponent>();
    kit::fight::FightKit& kit = component.Kit();
    // Both ways to a menu are tried, enabling the kit and calling GoToMainMenu(), and each must
    // leave no current screen.
    kit.SetEnabled(true);
    EXPECT_EQ(kit.CurrentScreen(), nullptr);
    EXPECT_FALSE(kit.introScreen->visible);
    EXPECT_FALSE(kit.mainMenuScreen->visible);
    kit.GoToMainMenu();
    EXPECT_EQ(kit.CurrentScreen(), nullptr);
    EXPECT_EQ(FightKitComponent::Instance(device), &component);
}

}  // namespace
}  // namespace fight_test
