// The rifle match's display on its own scene objects, against a match record and the event bus,
// on the manual clock: banners and their times, whose controls are live, the after-shot words,
// the connection countdown, and the end of the match.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/hosting/VelmoraDataManager.h"
#include "client/ravenshot/AppFixture.h"
#include "client/ravenshot/RifleDevice.h"
#include "client/ravenshot/app/MainSceneManager.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/display/MatchResultWindow.h"
#include "client/ravenshot/display/UIController.h"
#include "client/ravenshot/events/Observer.h"
#include "client/ravenshot/match/MatchController.h"
#include "client/ravenshot/menu/widgets/BarFiller.h"
#include "client/ravenshot/match/RavenshotGameSceneManager.h"
#include "engine/GameObject.h"
#include "engine/image/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "scenes/RavenshotHudBuilder.h"

namespace {

using realtime::Array;
using realtime::Value;

// Records the bus events a display sends, with their game time, so the tests can check both that
// something happened and when. The helpers read the state of scene objects, and every test makes
// its display through Build.
class DisplayTest : public rifle_test::RifleDevice {
protected:
    // The observer is created before the subscriptions that need it. Turn state, the online flag
    // and the playing flag are static, so they are set here for each test and do not carry over
    // from the one before.
    void SetUp() override {
        Observer::CreateInstance(nullptr);
        MatchController::ResetTurnState();
        auto player = std::make_shared<PlayerData>();
        player->Name = "me";
        DataHolder::SetPlayer(player);
        MainSceneManager::SetOnline(false);
        MainSceneManager::SetPlaying(true);
        Observer::Subscribe(GameEvent::MatchFinished, {&events, 0}, [this](const Value& v) {
            events.push_back("MatchFinished " + realtime::Describe(v) + " at " + Now());
        });
        Observer::Subscribe(GameEvent::ShowWeapon, {&events, 0},
                            [this](const Value&) { events.push_back("ShowWeapon at " + Now()); });
        Observer::Subscribe(GameEvent::MatchStarted, {&events, 0},
                            [this](const Value&) { events.push_back("MatchStarted at " + Now()); });
    }
    // The callbacks capture this fixture, so they must be gone before it is destroyed. The address
    // of events serves as the subscriber's key, the same one used in SetUp.
    void TearDown() override { Observer::Unsubscribe({&events, 0}); }

    // Game time since Build with two decimals, which lets a test compare an event as text, such as
    // "ShowWeapon at 3.00".
    std::string Now() {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", device.Time().FrameGameTime() - start);
        return text;
    }

    // A match of the mode: the local player first, the computer second; the display initialised.
    UIController& Build(std::shared_ptr<BaseMode> mode) {
        MatchInformation& match = MatchInformation::Create();
        match.GameMode = std::move(mode);
        match.Players.emplace_back(std::nullopt, false, 101, 1);
        match.Players.emplace_back(std::nullopt, true, 101, 1);
        match.Players[0].Name = "me";
        match.Players[1].Name = "Guest 7";
        engine::GameObject* controllers = device.CreateObject("Match");
        UIController& display = scenes::BuildRavenshotHud(device, *controllers);
        display.StartTask(display.Init({}));
        device.Step(0.0);
        start = device.Time().FrameGameTime();
        return display;
    }

    // Steps whole frames until the time is covered. The 1e-9 absorbs rounding: sixty steps of 1/60
    // may add up to a hair under 1.0, which would otherwise cost an extra frame.
    void Run(double seconds, double frame = 1.0 / 60) {
        // Real time: it runs on while game time stands still.
        const double until = device.Time().UnscaledTime() + seconds;
        while (device.Time().UnscaledTime() + 1e-9 < until) device.Step(frame);
    }

    // An empty reference counts as not active. Only the object's own flag is read, so an active
    // child of an inactive parent still gives true.
    static bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->ActiveSelf(); }
    template <class T>
    static bool ActiveOf(const engine::Ref<T>& c) {
        return c && c->GetGameObject().ActiveSelf();
    }
    // Alpha and Interactable read the object's CanvasGroup, so they suit only objects that carry
    // one; a control may be visible and still take no input.
    static float Alpha(const engine::Ref<engine::GameObject>& object) {
        return object->GetComponent<engine::ui::CanvasGroup>()->Alpha();
    }
    static bool Interactable(const engine::Ref<engine::GameObject>& object) {
        return object->GetComponent<engine::ui::CanvasGroup>()->Interactable();
    }

    std::vector<std::string> events;
    double start = 0;
};

// Negative scores are time-outs, and the pairs 6.9 and 7, 9.99 and 10 sit on either side of a
// border: a border belongs to the higher word. From 12 upwards the word stays the same.
TEST_F(DisplayTest, AfterShotWordsFollowTheScoreTable) {
    struct Case {
        float score;
        const char* word;
    };
    const Case cases[] = {{-1, "TIME OUT"},  {-0.5f, "TIME OUT"}, {0, "MISS"},        {0.4f, "MISS"},
                          {2, "BAD"},        {6.9f, "BAD"},       {7, "NOT BAD"},     {8.5f, "GOOD"},
                          {9.99f, "GREAT"},  {10, "EXCELLENT!"},  {11, "FANTASTIC!"}, {12, "PERFECT!!!"},
                          {15, "PERFECT!!!"}};
    UIController& display = Build(std::make_shared<MultiplayerMode>());
    for (const Case& c : cases) EXPECT_EQ(display.GetMessageForScore(c.score), c.word) << c.score;
}

// Only the words for a miss change in this mode; a negative score is still a time-out.
TEST_F(DisplayTest, InTheTutorialAMissIsTryAgain) {
    UIController& display = Build(std::make_shared<Tutorial>());
    EXPECT_EQ(display.GetMessageForScore(0), "TRY AGAIN");
    EXPECT_EQ(display.GetMessageForScore(0.4f), "TRY AGAIN");
    EXPECT_EQ(display.GetMessageForScore(-1), "TIME OUT");
}

TEST_F(DisplayTest, TheAfterShotPanelShowsTheValueOnlyAboveZeroAndIsGoneAfterThreeSeconds) {
    struct Case {
        float score;
        bool circle;
        const char* value;
    };
    for (const Case& c : {Case{-1, false, ""}, Case{0, false, ""}, Case{0.4f, true, "0.4"}, Case{8.5f, true, "8.5"}}) {
        UIController& display = Build(std::make_shared<MultiplayerMode>());
        display.ShowAfterShotMessage(Array{Value(true), Value(std::int32_t{0}), Value(c.score)});
        // The panel is the parent of the message text, so it is reached from there.
        engine::GameObject& panel = display.AfterShotMessage->GetGameObject().GetTransform().Parent()->GetGameObject();
        Run(0.3);
        // The circle follows the score and not the word: 0.4 is still a miss but has a value to
        // show, while 0 has none.
        EXPECT_EQ(Active(display.CircleForValue), c.circle) << c.score;
        if (c.circle) {
            EXPECT_EQ(display.AfterShotScoreValue->GetText(), c.value);
        }
        // 0.3 + 2.6 = 2.9 seconds, just before the panel goes; the next run ends at 3.05, just
        // after.
        Run(2.6);
        EXPECT_TRUE(panel.ActiveSelf()) << c.score;
        Run(0.15);
        EXPECT_FALSE(panel.ActiveSelf()) << c.score;
        // The old display is destroyed and a frame run before the next case builds another, so
        // that two displays do not answer the same calls and events.
        device.Destroy(&display.GetGameObject());
        device.Step(0.0);
    }
}

TEST_F(DisplayTest, TheLoadingScreenStaysUntilBothPlayersAreReady) {
    UIController& display = Build(std::make_shared<MultiplayerMode>());
    // A full second without the ready event changes nothing, so the screen waits for the event and
    // not for a time.
    Run(1.0);
    EXPECT_TRUE(Active(display.LoadingScreen));
    EXPECT_TRUE(events.empty());
    Observer::DispatchGameEvent(GameEvent::OfflinePlayerReady, true);
    Run(0.26);
    EXPECT_FALSE(Active(display.LoadingScreen));
    EXPECT_FALSE(Active(display.EnemyPlayerInfo));
    ASSERT_EQ(events.size(), 1u);
    // A prefix test: the entry must begin with the event's name, and the time after it is left
    // open.
    EXPECT_EQ(events[0].rfind("MatchStarted", 0), 0u);
}

TEST_F(DisplayTest, TheMoveBannerNamesTheMoveAndShowsTheWeaponAfterThreeSeconds) {
    UIController& display = Build(std::make_shared<MultiplayerMode>());
    // The turn order and the active player are set first, since the banner's words and move number
    // depend on whose turn it is.
    MatchController::PlayerIds() = {0, 1};
    MatchController::SetActivePlayerID(0);
    display.ShowBeforeMoveUI(0);
    EXPECT_EQ(display.MessageText->GetText(), "YOUR MOVE");
    EXPECT_EQ(display.MessageMoveNumber->GetText(), "1");
    EXPECT_TRUE(Active(display.MessageContainer));
    EXPECT_TRUE(Active(display.Blackout));
    // 2.9 seconds is before the end of the banner and 2.9 + 0.15 = 3.05 after it. The recorded
    // "3.00" then fixes the moment itself.
    Run(2.9);
    EXPECT_TRUE(events.empty());
    Run(0.15);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "ShowWeapon at 3.00");
    EXPECT_FALSE(Active(display.MessageContainer));
    EXPECT_FALSE(Active(display.Blackout));

    // The computer's move of the same round shows the same number.
    display.ShowBeforeMoveUI(1);
    EXPECT_EQ(display.MessageText->GetText(), "OPPONENT'S MOVE");
    EXPECT_EQ(display.MessageMoveNumber->GetText(), "1");
}

// The extra banner comes before the ordinary three-second one: nothing is sent at 5.4 seconds, and
// ShowWeapon has come by 5.4 + 0.15 = 5.55. The second player's move skips it and needs only the
// usual 3.
TEST_F(DisplayTest, ADecisiveRoundOpensWithItsBannerBeforeTheFirstMoveOnly) {
    UIController& display = Build(std::make_shared<MultiplayerMode>());
    MatchInformation::Instance()->AdditionalRound = true;
    MatchController::PlayerIds() = {0, 1};
    MatchController::SetActivePlayerID(0);
    display.ShowBeforeMoveUI(0);
    EXPECT_TRUE(Active(display.DecisiveShotMessage));
    Run(5.4);
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(Active(display.ShootOffIcon));
    // In a decisive round the icon stands where the move number would be.
    EXPECT_FALSE(ActiveOf(display.MessageMoveNumber));
    Run(0.15);
    ASSERT_EQ(events.size(), 1u);

    MatchController::SetActivePlayerID(1);
    display.ShowBeforeMoveUI(1);
    EXPECT_FALSE(Active(display.DecisiveShotMessage));
    Run(3.05);
    // The list still holds the first move's event, so 2 means one more.
    EXPECT_EQ(events.size(), 2u);
    display.ShowAfterShotMessage(Array{Value(true), Value(std::int32_t{5}), Value(7.5f)});
    // Words after a decisive shot have a font size of their own.
    EXPECT_EQ(display.AfterShotMessage->FontSize(), 120);
}

// The first value names whose move it is, with -1 for nobody, and the second says whether the
// shared elements show. During the opponent's move, id 1, the shared elements are visible while
// the controls are not.
TEST_F(DisplayTest, OnlyTheLocalPlayersMoveMakesTheControlsLive) {
    struct Case {
        std::int32_t id;
        bool shared;
        bool controls;
    };
    UIController& display = Build(std::make_shared<MultiplayerMode>());
    for (const Case& c : {Case{-1, false, false}, Case{0, true, true}, Case{1, true, false}, Case{-1, true, false}}) {
        display.ControlPlayerUI(Array{Value(c.id), Value(c.shared)});
        for (const auto& control : display.Controls) {
            EXPECT_EQ(Alpha(control), c.controls ? 1.0f : 0.0f) << c.id;
            EXPECT_EQ(Interactable(control), c.controls) << c.id;
        }
        for (const auto& shared : display.BothPlayersUI) {
            EXPECT_EQ(Alpha(shared), c.shared ? 1.0f : 0.0f) << c.id;
            // The shared elements are hidden through their alpha only and stay active, unlike in
            // practice, where they are switched off.
            EXPECT_TRUE(shared->ActiveSelf());
        }
    }
    // A time-out takes the input away until the next move's controls.
    display.ControlPlayerUI(Array{Value(std::int32_t{0}), Value(true)});
    display.OnShot(Value(true));
    // The controls stay visible at full alpha and only stop taking input.
    EXPECT_FALSE(Interactable(display.Controls[0]));
    EXPECT_EQ(Alpha(display.Controls[0]), 1.0f);
}

// Here the mode decides: the shared elements are inactive as objects, and the practice HUD stands
// in for the multiplayer one.
TEST_F(DisplayTest, InPracticeTheSharedElementsAreHidden) {
    UIController& display = Build(std::make_shared<PracticeMode>());
    display.ControlPlayerUI(Array{Value(std::int32_t{-1}), Value(false)});
    for (const auto& shared : display.BothPlayersUI) EXPECT_FALSE(shared->ActiveSelf());
    EXPECT_TRUE(Active(display.PracticeHUD));
    EXPECT_FALSE(Active(display.MultiplayerHUD));
}

TEST_F(DisplayTest, TheConnectionCountdownCountsRealSecondsAndEndsThePlayedMatch) {
    struct Case {
        std::int32_t ttl;
        const char* firstText;
        double seconds;
    };
    const std::string trying = "Trying to connect. Please check your internet connection...";
    const Case cases[] = {{60000, " 60", 60.0}, {1500, " 1", 1.0}, {500, "", 0.0}, {-3000, "", 0.0}};
    for (const Case& c : cases) {
        // The record is shared by the cases, so each starts with an empty one.
        events.clear();
        UIController& display = Build(std::make_shared<MultiplayerMode>());
        // Set again for each case, so that an end reached by the one before does not change how
        // this one ends.
        MainSceneManager::SetPlaying(true);
        display.OnDisconnected(Value(c.ttl));
        EXPECT_TRUE(Active(display.DcCanvas));
        EXPECT_EQ(display.DcText->GetText(), trying + c.firstText) << c.ttl;
        // Game time stands still: the countdown goes on.
        device.Time().SetTimeScale(0);
        if (c.seconds > 0) {
            // Stops a tenth of a second early to show that the end does not come too soon; the run
            // of 0.2 below crosses it.
            Run(c.seconds - 0.1);
            EXPECT_TRUE(events.empty()) << c.ttl;
        }
        Run(0.2);
        ASSERT_EQ(events.size(), 1u) << c.ttl;
        EXPECT_EQ(events[0].rfind("MatchFinished true", 0), 0u);
        // The connection notice stays up after the countdown has ended the match.
        EXPECT_TRUE(Active(display.DcCanvas));
        // The device is shared by the cases, so game time must run again before the next display
        // is built.
        device.Time().SetTimeScale(1);
        device.Destroy(&display.GetGameObject());
        device.Step(0.0);
    }
}

// Follows one countdown through every event that may touch it: another loss and a shot leave it
// alone, the other player's leave replaces it, and a reconnection removes it.
TEST_F(DisplayTest, ACountdownIsKeptThroughShotsRestartedByALeaveAndClearedByAReconnection) {
    UIController& display = Build(std::make_shared<MultiplayerMode>());
    display.OnDisconnected(Value(std::int32_t{10000}));
    Run(3.05);
    // Three whole seconds have passed: 10 - 3 = 7.
    EXPECT_EQ(display.DcText->GetText(), "Trying to connect. Please check your internet connection... 7");
    display.OnDisconnected(Value(std::int32_t{60000}));  // ignored while one runs
    display.OnShot(Value(realtime::FloatArray{0.5f, 0.5f}));
    Run(1.0);
    // One second further, 7 - 1 = 6. Had the second loss been taken up, the number would be near
    // 60.
    EXPECT_EQ(display.DcText->GetText(), "Trying to connect. Please check your internet connection... 6");
    // The leave takes over at once, with words and a time of its own.
    display.OnPlayerDisconnected(Value(std::int32_t{20000}));
    EXPECT_EQ(display.DcText->GetText(), "Waiting for other player to connect... 20");
    Observer::DispatchGameEvent(GameEvent::Connected, true);
    EXPECT_FALSE(Active(display.DcCanvas));
    EXPECT_FALSE(display.CountdownStored());
    // Longer than the 20 seconds of the replaced countdown, so one that was only hidden would have
    // ended the match here.
    Run(25.0);
    EXPECT_TRUE(events.empty());
}

TEST_F(DisplayTest, ALossAfterACountdownRanOutIsCountedAgain) {
    UIController& display = Build(std::make_shared<MultiplayerMode>());
    // With no match being played, a countdown that runs out has nothing to end; what counts here
    // is that it leaves nothing stored.
    MainSceneManager::SetPlaying(false);
    display.OnDisconnected(Value(std::int32_t{2000}));
    Run(2.5);
    EXPECT_FALSE(display.CountdownStored());
    display.OnDisconnected(Value(std::int32_t{5000}));
    // A countdown still held from the first loss would make the display ignore this one, as it
    // does while one is running.
    EXPECT_TRUE(display.CountdownRunning());
    EXPECT_EQ(display.DcText->GetText(), "Trying to connect. Please check your internet connection... 5");
}

TEST_F(DisplayTest, ACountdownWhoseEndTheRoomDropsEndsTheMatchOnThisDevice) {
    UIController& display = Build(std::make_shared<MultiplayerMode>());
    // Online without a room: the bus may not send MatchFinished for this client.
    MainSceneManager::SetOnline(true);
    display.OnDisconnected(Value(std::int32_t{1000}));
    Run(1.05);
    EXPECT_TRUE(events.empty());
    // The grace time starts at the end of the one-second countdown. 1.05 + grace - 0.1 is just
    // short of 1 + grace, and the next 0.2 seconds pass it.
    Run(UIController::LocalEndGraceSeconds - 0.1);
    EXPECT_TRUE(events.empty());
    Run(0.2);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].rfind("MatchFinished true", 0), 0u);
}

// An empty value and false leave the banner standing; only true clears it.
TEST_F(DisplayTest, OnlyAMatchFinishedTrueCleansUp) {
    UIController& display = Build(std::make_shared<MultiplayerMode>());
    // Another controller's motion, which the display's clean-up leaves alone.
    engine::GameObject* other = device.CreateObject("Other");
    // A two-second move to x = 10, still under way when the clean-up runs.
    engine::tween::MoveX(&other->GetTransform(), 10.0f, 2.0f);
    display.ShowBeforeMoveUI(0);
    for (const Value& content : {Value(), Value(false)}) {
        display.OnGameFinished(content);
        EXPECT_TRUE(Active(display.MessageContainer));
        EXPECT_TRUE(Active(display.Blackout));
    }
    // Started so that the clean-up has a running countdown to stop; the notice on DcCanvas is
    // expected to outlast it.
    display.OnDisconnected(Value(std::int32_t{30000}));
    display.OnGameFinished(Value(true));
    EXPECT_FALSE(Active(display.MessageContainer));
    EXPECT_FALSE(Active(display.Blackout));
    EXPECT_FALSE(display.CountdownRunning());
    EXPECT_TRUE(Active(display.DcCanvas));
    EXPECT_TRUE(engine::tween::IsMovedByTween(other));
    // Four seconds are enough for both: the banner's sequence would have sent ShowWeapon at 3, and
    // the other object's move is done at 2.
    Run(4.0);
    EXPECT_TRUE(events.empty());  // the banner's sequence went with the clean-up
    EXPECT_FLOAT_EQ(other->GetTransform().Position().x, 10.0f);
}

// A timed mode of a fixed move time.
class TimedMode : public MultiplayerMode {
public:
    float GetRoundTime() const override { return 2.5f; }
};

// The timer starts with the weapon being ready and not with the match.
TEST_F(DisplayTest, TheMoveTimerShowsTheTimeLeftWithTwoDecimalsUntilTheShot) {
    UIController& display = Build(std::make_shared<TimedMode>());
    Observer::DispatchGameEvent(GameEvent::WeaponReady, true);
    Run(0.05);
    // The text, the filler's maximum and its value all start from the 2.5 that the mode returns.
    EXPECT_EQ(display.TimerText->GetText(), "2.50");
    EXPECT_FLOAT_EQ(display.TimerFiller->MaxValue(), 2.5f);
    EXPECT_FLOAT_EQ(display.TimerFiller->Value(), 2.5f);
    EXPECT_TRUE(display.TimerRunning());
    // A float array as content stands for a real shot, where the value true stands for a time-out.
    Observer::DispatchGameEvent(GameEvent::OnShot, true, realtime::FloatArray{0.5f, 0.5f});
    EXPECT_FALSE(display.TimerRunning());
}

// Both modes skip the finish banner: the window is up right after the event, before any frame
// runs. What the event carries differs, nothing for practice and a number for the tutorial.
TEST_F(DisplayTest, PracticeAndTutorialHandOverToTheResultWindowAtOnce) {
    struct Case {
        std::shared_ptr<BaseMode> mode;
        Value content;
        bool practicePanel;
    };
    Case cases[] = {{std::make_shared<PracticeMode>(), Value(), true},
                    {std::make_shared<Tutorial>(), Value(42.5f), false}};
    for (Case& c : cases) {
        UIController& display = Build(c.mode);
        MatchResultWindow& window = *display.ResultWindow;
        Observer::DispatchGameEvent(GameEvent::MatchResultsReady, true, c.content);
        EXPECT_TRUE(window.GetGameObject().ActiveSelf());
        EXPECT_FALSE(Active(display.InGameUIContainer));
        EXPECT_FALSE(Active(display.MessageContainer));
        EXPECT_FALSE(display.FinishBannerShown());
        // The level names a background that is not there: the window shows without it.
        EXPECT_EQ(Active(window.PracticeResults), c.practicePanel);
        EXPECT_EQ(Active(window.TutorialResults), !c.practicePanel);
        // No leave request at 0.45 seconds and one at 0.55; two more seconds show that it is not
        // repeated.
        Run(0.45);
        EXPECT_EQ(window.LeaveRequests(), 0);
        Run(0.1);
        EXPECT_EQ(window.LeaveRequests(), 1);
        Run(2.0);
        EXPECT_EQ(window.LeaveRequests(), 1);
        device.Destroy(&display.GetGameObject());
        // The result window is destroyed besides the display, so the next case starts without the
        // old one.
        device.Destroy(&window.GetGameObject());
        device.Step(0.0);
    }
}

// A match against the computer sends no report to the platform, so neither the final panel nor the
// text about updating the server may appear.
TEST_F(DisplayTest, AgainstTheComputerTheBannerComesAtThreeQuartersOfASecondAndNothingFollows) {
    UIController& display = Build(std::make_shared<MultiplayerMode>());
    Observer::DispatchGameEvent(GameEvent::MatchResultsReady, true,
                                Array{Value(true), Value(realtime::FloatArray{}), Value(realtime::FloatArray{})});
    // The banner object is the parent of its background image.
    engine::GameObject& banner = display.WinLostBackground->GetGameObject().GetTransform().Parent()->GetGameObject();
    Run(0.7);
    EXPECT_FALSE(banner.ActiveSelf());
    Run(0.1);
    EXPECT_TRUE(banner.ActiveSelf());
    // Index 0 is the picture of a win, index 1 that of a loss.
    EXPECT_EQ(display.WinLostBackground->GetSprite(), display.WinLostBackgrounds[0]);
    EXPECT_FALSE(Active(display.EnemyLeftContainer));
    // Past the moment, nearly four seconds after the result, when a match against a human shows
    // its final panel.
    Run(4.0);
    EXPECT_FALSE(Active(display.GameEndMessage));
    EXPECT_NE(display.LoadingScreenText->GetText(), "Updating server, please wait...");
}

TEST_F(DisplayTest, APracticeGameOfThePlatformClosesIntoTheMenuWithTheBanner) {
    UIController& display = Build(std::make_shared<MultiplayerMode>());
    auto& data = device.CreateObject("VelmoraDataManager")->AddComponent<VelmoraDataManager>();
    data.InitGame = std::make_shared<InitGameRequest>();
    // Marks the platform's game as one against the computer, which is what sets this case apart
    // from the one above.
    data.InitGame->VsComp = true;
    engine::GameObject* root = device.CreateObject("RavenshotGameSceneManager");
    auto& scene = root->AddComponent<RavenshotGameSceneManager>();
    display.GameSceneManager = root;
    int menu = 0;
    // Counts only requests for the menu; a change to another scene would not show up here.
    auto hook = scene.SceneChangeRequest.Add([&](SceneManager&, SceneType type) {
        if (type == SceneType::Menu) ++menu;
    });
    Observer::DispatchGameEvent(GameEvent::MatchResultsReady, true,
                                Array{Value(false), Value(realtime::FloatArray{}), Value(realtime::FloatArray{})});
    Run(0.7);
    EXPECT_EQ(menu, 0);
    Run(0.1);
    // The request comes at the same three quarters of a second as the banner, and the later check
    // shows that it is made once.
    EXPECT_EQ(menu, 1);
    EXPECT_TRUE(display.FinishBannerShown());
    Run(4.0);
    EXPECT_EQ(menu, 1);
    EXPECT_FALSE(Active(display.GameEndMessage));
}

// The first look is at 0.75 seconds, then one every 0.5. A panel that moves until 0.8 + 0.75 =
// 1.55 is still moving at 1.25, so the banner comes at 1.75. The longest case stops waiting after
// six steps: 0.75 + 6 x 0.5 = 3.75.
TEST_F(DisplayTest, TheFinishBannerWaitsForASlidingPanelInHalfSecondStepsSixTimesAtMost) {
    struct Case {
        double panelSeconds;  // how long the after-shot panel keeps moving after the result
        double bannerAt;
    };
    for (const Case& c : {Case{0.0, 0.75}, Case{0.8, 1.75}, Case{2.2, 3.25}, Case{10.0, 3.75}}) {
        UIController& display = Build(std::make_shared<MultiplayerMode>());
        engine::Transform* panel = display.AfterShotMessage->GetGameObject().GetTransform().Parent();
        if (c.panelSeconds > 0) {
            // The extra 0.75 covers the time before the first look, so panelSeconds counts from
            // there.
            engine::tween::MoveLocalX(panel, 50.0f, static_cast<float>(c.panelSeconds + 0.75));
        }
        Observer::DispatchGameEvent(GameEvent::MatchResultsReady, true,
                                    Array{Value(false), Value(realtime::FloatArray{}), Value(realtime::FloatArray{})});
        // Checked 0.05 seconds before and after the expected time, far closer than the half-second
        // step, so a step too many or too few fails.
        Run(c.bannerAt - 0.05);
        EXPECT_FALSE(display.FinishBannerShown()) << c.panelSeconds;
        Run(0.1);
        EXPECT_TRUE(display.FinishBannerShown()) << c.panelSeconds;
        EXPECT_EQ(display.WinLostBackground->GetSprite(), display.WinLostBackgrounds[1]);
        // The longest move is still running here and would otherwise go on after its panel is
        // gone.
        engine::tween::KillAll();
        device.Destroy(&display.GetGameObject());
        device.Step(0.0);
    }
}

// Against a human: the final report to the platform after the banner, and its verdict.
class HumanEndTest : public DisplayTest {
protected:
    // The application manager and its record come before the display. Build fills in a computer
    // opponent, so the two human players replace its entries afterwards, and only then is the
    // match set online. An early end is round 2, any other the last round.
    UIController& StartHumanMatch(bool early) {
        rifle_test::SetUpRifleDevice(device, script);
        Ravenshot::ApplicationManager& manager = rifle_test::MakeManager(device);
        manager.Init(rifle_test::MakeRecord(2, 0, true));
        UIController& display = Build(std::make_shared<MultiplayerMode>());
        MatchInformation& match = *MatchInformation::Instance();
        realtime::Player me{1, "user-0", "me", false, true, {}};
        realtime::Player rival{2, "user-1", "Rival", false, false, {}};
        match.Players[0] = PlayerInfo(me, false, 101, 1);
        match.Players[1] = PlayerInfo(rival, false, 101, 1);
        MainSceneManager::SetOnline(true);
        MatchController::SetCurrentRound(early ? 2 : MatchController::Rounds());
        return display;
    }
    void Finish(bool won) {
        Observer::DispatchGameEvent(GameEvent::MatchResultsReady, true,
                                    Array{Value(won), Value(realtime::FloatArray{}), Value(realtime::FloatArray{})});
    }
    // Looks at the banner object itself. FinishBannerShown may be true while this is false, when
    // the banner's moment has come but the verdict is still awaited.
    bool BannerShown(UIController& display) const {
        return display.WinLostBackground->GetGameObject().GetTransform().Parent()->GetGameObject().ActiveSelf();
    }

    // Holds the replies to hand out and the reports received, so a test fills replies before the
    // match ends and reads sent afterwards.
    rifle_test::ReportScript script;
};

TEST_F(HumanEndTest, TheFinalPanelShowsThePlatformsVerdictAndTheReportedScore) {
    struct Case {
        std::vector<std::int32_t> statuses;
        bool modeWon;
        float current, mine, theirs;
        const char* verdict;
        const char* score;
        int banner;  // 0 won, 1 lost, -1 none
    };
    // The first status is the local player's: 2 wins, 1 loses, 3 draws. The score is cut to a
    // whole number, 47.9 to 47, and a decisive shot better than the rival's adds ten: 40 + 10 =
    // 50.
    const Case cases[] = {
        {{2, 1}, true, 47.9f, 0, 0, "You win!", "Your score is 47", 0},
        {{2, 1}, true, 40.0f, 7.5f, 6.0f, "You win!", "Your score is 50", 0},
        {{1, 2}, false, 38.2f, 0, 0, "You lose!", "Your score is 38", 1},
        // The mode's check said won; the platform decides.
        {{1, 2}, true, 38.2f, 0, 0, "You lose!", "Your score is 38", 1},
        {{3, 3}, false, 40.0f, 0, 0, "It's a draw!", "Your score is 40", -1},
    };
    for (const Case& c : cases) {
        UIController& display = StartHumanMatch(false);
        PlayerInfo& me = MatchInformation::Instance()->Players[0];
        me.CurrentScore = c.current;
        me.DecisiveShot = c.mine;
        MatchInformation::Instance()->Players[1].DecisiveShot = c.theirs;
        // The script is shared by the cases, so reports of the one before must not count.
        script.sent.clear();
        script.replies = {rifle_test::ReportScript::Reply(true, c.statuses)};
        Finish(c.modeWon);
        Run(0.8);
        // The banner first follows the mode's own result, even where the verdict will later turn
        // or remove it.
        EXPECT_TRUE(BannerShown(display));
        Run(2.9);
        // 0.8 + 2.9 = 3.7 seconds after the result nothing has been sent yet. The text about
        // updating appears by 3.8, and the report and its verdict are in by 3.9.
        EXPECT_TRUE(script.sent.empty());
        EXPECT_NE(display.LoadingScreenText->GetText(), "Updating server, please wait...");
        Run(0.1);
        EXPECT_EQ(display.LoadingScreenText->GetText(), "Updating server, please wait...");
        EXPECT_TRUE(Active(display.LoadingScreen));
        EXPECT_FALSE(Active(display.InGameUIContainer));
        Run(0.1);
        ASSERT_EQ(script.sent.size(), 1u);
        EXPECT_TRUE(script.sent[0].ended);
        EXPECT_TRUE(Active(display.GameEndMessage));
        EXPECT_EQ(display.GameEndText->GetText(), c.verdict);
        EXPECT_EQ(display.GameEndScoreValue->GetText(), c.score);
        EXPECT_TRUE(Active(display.LoadingScreen));
        // For a draw the banner shown earlier is taken away again; otherwise its picture is set to
        // match the verdict.
        EXPECT_EQ(BannerShown(display), c.banner >= 0) << c.verdict;
        if (c.banner >= 0) {
            EXPECT_EQ(display.WinLostBackground->GetSprite(), display.WinLostBackgrounds[c.banner]) << c.verdict;
        }
        EXPECT_FALSE(Active(display.EnemyLeftContainer));
        device.Destroy(&display.GetGameObject());
        device.Step(0.0);
    }
}

TEST_F(HumanEndTest, AnEarlyEndTheOtherPlayerDidNotCauseWaitsForTheVerdict) {
    UIController& display = StartHumanMatch(true);
    script.replies = {rifle_test::ReportScript::Reply(true, {1, 2})};
    Finish(true);
    Run(1.0);
    // The banner's step has been reached but its object stays hidden, because who won is not
    // settled before the platform answers.
    EXPECT_TRUE(display.FinishBannerShown());
    EXPECT_FALSE(BannerShown(display));
    Run(3.0);
    EXPECT_EQ(display.GameEndText->GetText(), "You lose!");
    // The verdict brings the banner up, with the picture of a loss although the mode had reported
    // a win.
    EXPECT_TRUE(BannerShown(display));
    EXPECT_EQ(display.WinLostBackground->GetSprite(), display.WinLostBackgrounds[1]);
    EXPECT_FALSE(Active(display.EnemyLeftContainer));
}

TEST_F(HumanEndTest, WithoutAVerdictTheResultIsPendingAndTheReportIsSentAgain) {
    UIController& display = StartHumanMatch(false);
    // The first reply carries no statuses and so no verdict; the second has one.
    script.replies = {rifle_test::ReportScript::Reply(true, {}, true), rifle_test::ReportScript::Reply(true, {2, 1})};
    Finish(true);
    Run(3.9);
    EXPECT_EQ(display.GameEndText->GetText(), "Result pending...");
    EXPECT_EQ(display.VerdictRequests(), 1);
    // The wait starts at the first answer, so one retry interval and a little more is enough for
    // exactly one further request.
    Run(UIController::VerdictRetrySeconds + 0.1);
    EXPECT_EQ(display.VerdictRequests(), 2);
    EXPECT_EQ(display.GameEndText->GetText(), "You win!");
    // Each request for a verdict sends the report again, so the two counts agree.
    EXPECT_EQ(script.sent.size(), 2u);
}

// These functions are static and need neither a device nor a match, so the test uses no fixture.
TEST(DisplayTextTest, TheFinalPanelsTextsFollowThePlatformAndTheDecisiveShot) {
    EXPECT_EQ(UIController::VerdictText(GamesWinningStatus::Win), "You win!");
    EXPECT_EQ(UIController::VerdictText(GamesWinningStatus::Lose), "You lose!");
    EXPECT_EQ(UIController::VerdictText(GamesWinningStatus::Tie), "It's a draw!");
    EXPECT_EQ(UIController::VerdictText(GamesWinningStatus::None), "Result pending...");
    EXPECT_EQ(UIController::FinalScore(47.9f, 0, 0), 47);
    // The ten points go only to the better decisive shot: 7.5 against 6.0 makes 50, while the
    // reverse below leaves 40.
    EXPECT_EQ(UIController::FinalScore(40.0f, 7.5f, 6.0f), 50);
    EXPECT_EQ(UIController::FinalScore(40.0f, 6.0f, 7.5f), 40);
    // Each character gets its own tag, with the colour as eight hex digits, the last two for full
    // opacity.
    EXPECT_EQ(UIController::CreateColoredString("ab", {engine::Color(1, 0, 0), engine::Color(0, 0, 1)}),
              "<color=#FF0000FF>a</color><color=#0000FFFF>b</color>");
    // With no colours given, the text falls back to opaque white.
    EXPECT_EQ(UIController::CreateColoredString("a", {}), "<color=#FFFFFFFF>a</color>");
}

}  // namespace
