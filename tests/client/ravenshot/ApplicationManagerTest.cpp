/*
 * Drives the rifle game's application manager through the life of a match on a simulated device,
 * from the game-start record to the final result and the return to the start scene. Most tests
 * make a manager in "splash", pass it a record with Init, call ConnectToGame and then step frames,
 * because a scene change shows only after a step. Score reports go to a script that stores what
 * was sent and hands out prepared replies in turn. Static helpers for scores, results, names and
 * peer data are tested directly, without a match.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "client/ravenshot/AppFixture.h"
#include "client/ravenshot/app/InitGameRequestExtensions.h"
#include "client/ravenshot/app/Initializable.h"
#include "client/ravenshot/app/TargetController.h"
#include "client/ravenshot/common/CameraRotationSync.h"
#include "client/ravenshot/common/CommonUtils.h"
#include "engine/ui/Camera.h"
#include "client/ravenshot/common/LevelTable.h"
#include "client/ravenshot/events/Observer.h"
#include "client/ravenshot/service/NetworkingObserver.h"
#include "engine/Prefs.h"
#include "engine/Utf8.h"

namespace {

using Ravenshot::ApplicationManager;
using rifle_test::ReportScript;

// The reporter set up for the device keeps a reference to this script, so replies queued in the
// middle of a test are used by the next report.
class ApplicationManagerTest : public rifle_test::RifleDevice {
protected:
    void SetUp() override { rifle_test::SetUpRifleDevice(device, script); }
    // Steps of zero length let scene loads and next-frame waits go on without moving the game
    // clock.
    void Frames(int n = 3) {
        for (int i = 0; i < n; ++i) device.Step(0.0);
    }
    ReportScript script;
};

TEST_F(ApplicationManagerTest, AgainstTheComputerTheMatchIsBuiltLocally) {
    ApplicationManager& app = rifle_test::MakeManager(device);
    std::vector<int> found;
    std::string botName;
    // The event is static and the lambda writes to locals. The subscription is declared after
    // them, so it ends before they do.
    auto listening = ApplicationManager::PlayerFound().Add([&](const std::string& name, int, int country, int weapon) {
        botName = name;
        found = {country, weapon};
    });
    app.Init(rifle_test::MakeRecord(2, 0, true));
    EXPECT_TRUE(ApplicationManager::IsReady());
    EXPECT_EQ(app.Client(), nullptr);  // no room for a match against the computer
    app.ConnectToGame(true);
    Frames();
    EXPECT_EQ(device.Scenes().ActiveSceneName(), "main");
    EXPECT_TRUE(MainSceneManager::Playing());
    MatchInformation* match = MatchInformation::Instance();
    ASSERT_NE(match, nullptr);
    ASSERT_EQ(match->Players.size(), 2u);
    EXPECT_FALSE(match->Players[0].IsAI);
    EXPECT_EQ(match->Players[0].WeaponID, 101);
    EXPECT_TRUE(match->Players[1].IsAI);
    EXPECT_EQ(match->Players[1].WeaponID, 205);  // the record's first instruction
    EXPECT_EQ(match->Players[1].Name, botName);
    EXPECT_EQ(botName.rfind("Guest", 0), 0u);
    // The test does not fix which country the computer player gets; it only requires one from this
    // list.
    const std::vector<int> countries{271, 245, 237, 216, 186, 269, 255, 234, 23, 44,
                                     52,  93,  73,  109, 115, 135, 129, 151, 170};
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NE(std::find(countries.begin(), countries.end(), found[0]), countries.end());
    EXPECT_EQ(found[1], 205);
    EXPECT_FALSE(MainSceneManager::Online());
}

TEST_F(ApplicationManagerTest, PracticeLevelsFollowTheWeaponsSight) {
    ApplicationManager& app = rifle_test::MakeManager(device);
    app.Init(rifle_test::MakeRecord(2, 0, true));
    // The hundreds of a weapon number decide its sight, and the sight picks the level registered
    // by the fixture: 250 is a Marksman weapon and leads to level 6, 305 a Ravenshot one and leads
    // to 11, while 101 and 199 are IronSight and lead to 1.
    for (const auto& [weapon, level] : std::vector<std::pair<int, int>>{{250, 6}, {305, 11}, {101, 1}, {199, 1}}) {
        app.GoToPractice(weapon);
        Frames();
        EXPECT_EQ(MatchInformation::Instance()->Level.ID, level) << weapon;
        EXPECT_EQ(MatchInformation::Instance()->GameMode->Type, ModeType::Practice);
        EXPECT_EQ(MatchInformation::Instance()->Players.at(0).WeaponID, weapon);
        EXPECT_EQ(device.Scenes().ActiveSceneName(), "main");
    }
    // Must be set before the tutorial is made: with no matches played, bot games are to follow it.
    device.Prefs().SetInt("matches", 0);
    app.GoToTutorial();
    // No frame is stepped first, because the match information is already replaced when
    // GoToTutorial returns. The cast gives null for any other game mode.
    auto* tutorial = dynamic_cast<Tutorial*>(MatchInformation::Instance()->GameMode.get());
    ASSERT_NE(tutorial, nullptr);
    EXPECT_TRUE(tutorial->StartBotGamesAfterTutorial);
    EXPECT_EQ(MatchInformation::Instance()->Players.at(0).WeaponID, 101);
}

TEST_F(ApplicationManagerTest, InitNeedsTheStartOrMenuScene) {
    device.Scenes().LoadScene("main");
    // The load takes effect in a step, so one frame has to pass before Init can find the wrong
    // scene active.
    Frames(1);
    ApplicationManager& app = rifle_test::MakeManager(device);
    // Caught by hand rather than with a throw macro, so that the message can be compared as well.
    try {
        app.Init(rifle_test::MakeRecord(2, 0, true));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Must be in menu or StartRavenshot scene.");
    }
}

TEST_F(ApplicationManagerTest, AFailedConnectDoesNotLeaveThePlayerStuck) {
    ApplicationManager& app = rifle_test::MakeManager(device);
    // No frame runs between Init and the connect attempts, so the client has had no chance to
    // reach the lobby.
    app.Init(rifle_test::MakeRecord(2, 0, false, "127.0.0.1:1"));
    for (int attempt = 0; attempt < 2; ++attempt) {  // the second call is tried, not ignored
        // Without clearing, the error logged by the first attempt would satisfy the check in the
        // second.
        device.Log().Clear();
        try {
            app.ConnectToGame(false);
            FAIL() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Not in lobby.");
        }
        EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Error, "Error connecting to game: Not in lobby."));
        // The connecting flag has to be dropped on the failure path too; left set, it would make
        // the manager ignore every later attempt.
        EXPECT_FALSE(app.IsConnecting());
    }
}

TEST_F(ApplicationManagerTest, ReportedScores) {
    struct Case {
        bool splash;
        float score, local, other;
        double reported;
    };
    // The score is cut to a whole number, and 10 is added only when the local count is strictly
    // higher: 37.9 with 5 against 3 gives 37 + 10 = 47, while 3 against 3 stays at 37. In the
    // splash case 0 is reported whatever the score, and 0.5 is cut to 0.
    const std::vector<Case> cases{{true, 37.9f, 5, 3, 0},
                                  {false, 37.9f, 5, 3, 47},
                                  {false, 37.9f, 3, 3, 37},
                                  {false, 37.9f, 2, 3, 37},
                                  {false, 0.5f, 0, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(ApplicationManager::ReportedScore(c.splash, c.score, c.local, c.other), c.reported);
    }
}

TEST_F(ApplicationManagerTest, TheResultIsThePlatformsStatusAtTheLocalPlayersIndex) {
    using S = GamesWinningStatus;
    // One row of the table; the text names the row when a check fails, and an empty reply stands
    // for a report that got no answer.
    struct Case {
        const char* what;
        std::optional<UpdateSessionResponseMessage> reply;
        int index;
        S expected;
    };
    // Without the platform's status at the local index the result is pending (None), never a
    // guess from the local totals.
    const std::vector<Case> cases{
        {"lost though the game ended", ReportScript::Reply(true, {2, 1}), 1, S::Lose},
        {"won", ReportScript::Reply(true, {1, 2}), 1, S::Win},
        {"won before the other's report", ReportScript::Reply(false, {2, 1}), 0, S::Win},
        {"a tie", ReportScript::Reply(true, {3, 3}), 0, S::Tie},
        {"cancelled", ReportScript::Reply(true, {2, 1}, true), 0, S::None},
        {"no statuses yet", ReportScript::Reply(false), 0, S::None},
        {"ended without statuses", ReportScript::Reply(true), 0, S::None},
        {"status none", ReportScript::Reply(true, {0, 2}), 0, S::None},
        {"status out of range", ReportScript::Reply(true, {7, 1}), 0, S::None},
        {"negative status", ReportScript::Reply(true, {-1, 1}), 0, S::None},
        {"index past the list", ReportScript::Reply(true, {2}), 3, S::None},
        {"no local index", ReportScript::Reply(true, {2, 1}), -1, S::None},
        {"no reply", std::nullopt, 0, S::None},
    };
    for (const auto& c : cases) {
        // In the lists 1 reads as Lose, 2 as Win and 3 as Tie; other numbers give None. So {2, 1}
        // is a win at index 0 and a loss at index 1. Cancelling overrides a valid status, whereas
        // a game that has not ended does not hold one back.
        EXPECT_EQ(ApplicationManager::ResultOf(c.reply, c.index), c.expected) << c.what;
    }
}

TEST_F(ApplicationManagerTest, TheFinalReportIsSentAgainUntilThePlatformConfirmsIt) {
    ApplicationManager& app = rifle_test::MakeManager(device);
    // The local user sits at index 1 of the record but at index 0 of the match's own player list.
    // The score below is therefore set on Players[0], while the result is read from the second
    // status.
    auto record = rifle_test::MakeRecord(2, 1, true);
    app.Init(record);
    app.ConnectToGame(true);
    Frames();
    // Gives the reported 47: 37.9 is cut to 37, and 9 decisive shots against 4 add 10.
    MatchInformation::Instance()->Players[0].CurrentScore = 37.9f;
    MatchInformation::Instance()->Players[0].DecisiveShot = 9;
    MatchInformation::Instance()->Players[1].DecisiveShot = 4;
    UpdateSessionResponseMessage refused = ReportScript::Reply(true, {2, 1});
    // This reply carries usable statuses, but its error code means the report was not confirmed,
    // so it must be repeated and its result not passed on.
    refused.ServerCode = ErrorCodes::GENERAL_ERROR;
    script.replies = {std::nullopt, refused, ReportScript::Reply(true, {2, 1})};
    std::vector<GamesWinningStatus> results;
    app.ForceVelmoraUpdate([&](GamesWinningStatus s) { results.push_back(s); });
    // Forty steps of a quarter second make 10 seconds, which leaves room for the waits between
    // attempts and would also show a fourth report sent after the confirmation.
    for (int i = 0; i < 40; ++i) device.Step(0.25);
    ASSERT_EQ(script.sent.size(), 3u);
    for (const auto& sent : script.sent) {
        EXPECT_EQ(sent.score, 47);
        EXPECT_TRUE(sent.ended);
    }
    // The callback waits for the confirmed reply and runs once, not once for each attempt.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], GamesWinningStatus::Lose);  // index 1 of the record's players lost
    EXPECT_FALSE(app.ReporterRunning());
}

TEST_F(ApplicationManagerTest, APlatformEndOfTheGameFinishesTheMatch) {
    ApplicationManager& app = rifle_test::MakeManager(device);
    app.Init(rifle_test::MakeRecord(2, 0, true));
    app.ConnectToGame(true);
    Frames();
    int finished = 0;
    Observer::Subscribe(GameEvent::MatchFinished, {this, 0}, [&](const realtime::Value& v) {
        EXPECT_EQ(v, realtime::Value(true));
        ++finished;
    });
    // Paused on purpose: finishing the match has to lift the pause and bring the time scale back
    // to 1, or the game would stay frozen after the end.
    ApplicationManager::SetIsPaused(true);
    script.replies = {ReportScript::Reply(true, {2, 1})};
    app.ForceVelmoraUpdate([](GamesWinningStatus) {});
    Frames();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(ApplicationManager::IsPaused());
    EXPECT_EQ(device.Time().TimeScale(), 1.0f);
}

TEST_F(ApplicationManagerTest, PeerValuesAreCheckedBeforeUse) {
    // The second argument of PeerWeapon is the sight, from 0 to 2, and it admits one block of a
    // hundred numbers: 1xx for 0, 2xx for 1, 3xx for 2. A number from another block, or none at
    // all, falls back to the first of the block, such as 301 for sight 2.
    const std::int32_t known = 203, otherSight = 305, unknown = 150;
    EXPECT_EQ(ApplicationManager::PeerWeapon(&known, 0), 101);  // a weapon of another sight
    EXPECT_EQ(ApplicationManager::PeerWeapon(&otherSight, 2), 305);
    EXPECT_EQ(ApplicationManager::PeerWeapon(nullptr, 2), 301);
    // With this list in place a number must also be in it. 203 is then accepted for sight 1,
    // although the same number was refused for sight 0.
    DataHolder::GameWeapons() =
        std::vector<Weapon>{MakeWeapon(101, AimType::IronSight), MakeWeapon(203, AimType::Marksman)};
    EXPECT_EQ(ApplicationManager::PeerWeapon(&unknown, 0), 101);  // in range, but no such weapon
    EXPECT_EQ(ApplicationManager::PeerWeapon(&known, 1), 203);

    EXPECT_EQ(ApplicationManager::PeerAvatar(nullptr), nullptr);
    const realtime::Bytes junk{1, 2, 3, 4};
    EXPECT_EQ(ApplicationManager::PeerAvatar(&junk), nullptr);
    // 70 KB of zeros stands for oversized data; like the four junk bytes, it must give null rather
    // than an exception.
    const realtime::Bytes huge(70 * 1024, 0);
    EXPECT_EQ(ApplicationManager::PeerAvatar(&huge), nullptr);
    // A real 128 by 128 picture shows that the checks let good data through with its size
    // unchanged.
    const auto png = engine::Texture(128, 128, engine::Color32{1, 2, 3, 255}).EncodeToPNG();
    const auto avatar = ApplicationManager::PeerAvatar(&png);
    ASSERT_NE(avatar, nullptr);
    EXPECT_EQ(avatar->Width(), 128);

    // A peer's name may not bring markup into the texts that show it, so '<' is replaced. Line
    // ends and control characters are dropped, and a long plain name is cut to exactly the cap.
    EXPECT_EQ(ApplicationManager::SafeNickName("<b>Boss</b>").find('<'), std::string::npos);
    EXPECT_EQ(ApplicationManager::SafeNickName(std::string(200, 'x')).size(), ApplicationManager::MaxNickNameBytes);
    EXPECT_EQ(ApplicationManager::SafeNickName("Ann\n\x01"), "Ann");
}

// The cap counts bytes, not characters, and is 64 here: 60 letters and a four-byte character just
// fit, while 63 letters and a two-byte one would make 65.
TEST(SafeNickNameTest, TheCapCutsOnWholeCharactersAndNeverPassesIt) {
    const std::size_t cap = ApplicationManager::MaxNickNameBytes;
    // The replacement for '<' is one character of three bytes, so a name can grow while it is
    // cleaned. The cap has to be applied to the output, not to the input.
    const std::string fullWidthLess = "\xEF\xBC\x9C";
    struct Case {
        std::string name;
        std::string expected;
    };
    // The cut ends the name and does not skip ahead: in the first row the 'z' would still fit as
    // byte 64, yet it is left out with the letter before it. In the fourth row 61 + 3 reaches 64,
    // so the second '<' is dropped. Each broken byte gets its own replacement, so two bytes give
    // two.
    const Case cases[] = {
        // 63 bytes, then a two-byte letter that would end at 65: it is left out whole.
        {std::string(63, 'a') + "\xC3\xA9z", std::string(63, 'a')},
        // A four-byte character ending exactly at the cap is kept.
        {std::string(60, 'a') + "\xF0\x9F\x8E\xAF" + "b", std::string(60, 'a') + "\xF0\x9F\x8E\xAF"},
        // 62 bytes, then '<' whose replacement takes three: it would pass the cap.
        {std::string(62, 'a') + "<<", std::string(62, 'a')},
        {std::string(61, 'a') + "<<", std::string(61, 'a') + fullWidthLess},
        // Broken bytes read as U+FFFD, never copied raw.
        {"Ann\xC3", "Ann\xEF\xBF\xBD"},
        {"\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        const std::string safe = ApplicationManager::SafeNickName(c.name);
        EXPECT_EQ(safe, c.expected) << c.name.size() << " bytes";
        EXPECT_LE(safe.size(), cap);
        EXPECT_TRUE(engine::Utf8::IsValid(safe));
    }
    // Every cut of a long mixed name stays valid and within the cap.
    std::string mixed;
    // Each round adds 2 + 1 + 3 = 6 bytes, 240 in total, mixing character lengths with the '<'
    // that grows to three bytes.
    for (int i = 0; i < 40; ++i) mixed += "\xD0\x96<\xE6\x97\xA5";
    // The cut moves byte by byte, from the empty name to the full one, so many inputs end inside a
    // character.
    for (std::size_t n = 0; n <= mixed.size(); ++n) {
        const std::string safe = ApplicationManager::SafeNickName(mixed.substr(0, n));
        EXPECT_LE(safe.size(), cap);
        EXPECT_TRUE(engine::Utf8::IsValid(safe)) << n;
    }
}

TEST(InitGameRequestExtensionsTest, TheLocalUserIsTheLastCurrentOneElseTheFirst) {
    // An index of -1 matches no player, so nobody is marked as current and the first entry is
    // used.
    auto record = rifle_test::MakeRecord(3, -1, false);
    EXPECT_EQ(InitGameRequestExtensions::GetLocalUser(*record)->UserId, "user-0");
    record->UsersSessions[1]->CurrentUser = true;
    record->UsersSessions[2]->CurrentUser = true;
    EXPECT_EQ(InitGameRequestExtensions::GetLocalUser(*record)->UserId, "user-2");
    // The record's instructions are {205, 1, 0}: the second is the level, and the first is the
    // computer's weapon, which is given only while VsComp is set.
    EXPECT_EQ(InitGameRequestExtensions::GetLevelID(*record), 1);
    EXPECT_EQ(InitGameRequestExtensions::GetCompWeaponID(*record), -1);
    record->VsComp = true;
    EXPECT_EQ(InitGameRequestExtensions::GetCompWeaponID(*record), 205);
    // Missing data gives a value the caller can test, -1 for the level and null for the user, and
    // not an exception.
    record->GameInstructions.clear();
    EXPECT_EQ(InitGameRequestExtensions::GetLevelID(*record), -1);
    record->UsersSessions.clear();
    EXPECT_EQ(InitGameRequestExtensions::GetLocalUser(*record), nullptr);
}

// Controllers of a match scene: each notes what it was given and when it finished.
struct Journal {
    std::vector<std::string> lines;
};

// The manager picks controllers by their kind and decides from it what each receives, so one fake
// class with a settable kind can stand for all of them. The journal is not owned and has to be set
// before Init runs.
class FakeController : public Initializable {
public:
    Kind kind = Kind::Other;
    std::string name;
    Journal* journal = nullptr;
    Kind InitKind() const override { return kind; }
    engine::Task Init(std::any arg) override {
        // Stays "none" when the argument is empty or of a type not looked for. The pointer form of
        // any_cast returns null on a mismatch instead of throwing.
        std::string given = "none";
        if (const auto* v = std::any_cast<realtime::Value>(&arg)) given = realtime::Describe(*v);
        if (const auto* t = std::any_cast<engine::Transform*>(&arg)) given = *t ? "transform" : "no transform";
        journal->lines.push_back(name + " " + given);
        // The wait spreads each controller over several frames. If the next one were started
        // before this one had finished, its line would land between the two lines written here.
        co_await engine::Seconds(0.5);
        journal->lines.push_back(name + " done");
    }
};

TEST_F(ApplicationManagerTest, TheMatchSceneInitialisesItsControllersInOrder) {
    ApplicationManager& app = rifle_test::MakeManager(device);
    app.Init(rifle_test::MakeRecord(2, 0, true));
    Journal journal;
    // Registering "main" again puts this builder in place of the fixture's, so it has to happen
    // before ConnectToGame loads the scene.
    device.Scenes().Register("main", [&journal](engine::Device& d) {
        engine::GameObject* root = d.CreateObject("Main");
        auto add = [&](const char* name, Initializable::Kind kind, bool active) {
            engine::GameObject* child = d.CreateObject(name, root);
            child->SetActive(active);
            auto& c = child->AddComponent<FakeController>();
            c.kind = kind;
            c.name = name;
            c.journal = &journal;
        };
        add("ai", Initializable::Kind::AI, true);
        add("shots", Initializable::Kind::ShootController, false);
        add("hud", Initializable::Kind::Other, true);
        TargetController::SetTargetGO(d.CreateObject("Target"));
        engine::GameObject* camera = d.CreateObject("Camera");
        camera->SetTag(engine::Camera::kMainCameraTag);
        camera->AddComponent<engine::Camera>();
        // Added only so that its removal in an offline match can be checked below.
        camera->AddComponent<CameraRotationSync>();
        // Added last, when the controllers, the target and the camera already exist for it to
        // find.
        root->AddComponent<MainSceneManager>();
    });
    std::vector<GameEvent> raised;
    for (const GameEvent e : {GameEvent::InitStarted, GameEvent::ControlPlayerUI, GameEvent::StartOfflineMatch}) {
        // The event number is part of the subscriber key, which keeps the three subscriptions of
        // this one object apart.
        Observer::Subscribe(e, {this, static_cast<int>(e)},
                            [&raised, e](const realtime::Value&) { raised.push_back(e); });
    }
    // Set before connecting, because the difficulty handed to the computer player is worked out
    // from the experience when the scene starts.
    DataHolder::Player()->Experience = CommonUtils::Levels().Start(6);  // level 6: difficulty 1.75
    app.ConnectToGame(true);
    // Five seconds in all, while three controllers waiting half a second each need at least 1.5.
    for (int i = 0; i < 20; ++i) device.Step(0.25);
    // Two lines for each of the three controllers; this stops the test before the indexing below
    // could run past the end.
    ASSERT_GE(journal.lines.size(), 6u);
    EXPECT_EQ(journal.lines[0].rfind("ai ", 0), 0u);
    EXPECT_NE(journal.lines[0].find("true"), std::string::npos);  // offline: the computer plays
    EXPECT_NE(journal.lines[0].find("1.75"), std::string::npos);
    EXPECT_EQ(journal.lines[1], "ai done");
    EXPECT_EQ(journal.lines[2], "shots transform");  // inactive ones too, each after the one before
    EXPECT_EQ(journal.lines[3], "shots done");
    EXPECT_EQ(journal.lines[4], "hud none");
    // Offline the camera streams nothing.
    EXPECT_EQ(engine::Camera::Main()->GetGameObject().GetComponent<CameraRotationSync>(), nullptr);
    // The whole list is compared, so a repeated, missing or early event fails as well as a wrong
    // order.
    EXPECT_EQ(raised, (std::vector<GameEvent>{GameEvent::InitStarted, GameEvent::ControlPlayerUI,
                                              GameEvent::StartOfflineMatch}));
    // The value falls as the level rises: 4 at levels 2 and 3, 2.5 at level 4 and 1.75 at level 6.
    EXPECT_FLOAT_EQ(MainSceneManager::Difficulty(2), 4.0f);
    EXPECT_FLOAT_EQ(MainSceneManager::Difficulty(3), 4.0f);
    EXPECT_FLOAT_EQ(MainSceneManager::Difficulty(4), 2.5f);
    EXPECT_FLOAT_EQ(MainSceneManager::Difficulty(6), 1.75f);
}

TEST_F(ApplicationManagerTest, OfflineDuringAMatchDoesNotThrowTheMatchAway) {
    ApplicationManager& app = rifle_test::MakeManager(device);
    app.Init(rifle_test::MakeRecord(2, 0, true));
    app.ConnectToGame(true);
    // Runs 2.5 seconds into the match, so the disconnect arrives while it is being played.
    for (int i = 0; i < 10; ++i) device.Step(0.25);
    ASSERT_TRUE(MainSceneManager::Playing());
    NetworkingObserver::Dispatch(NetworkingEvent::Disconnect, RequestType::None, {});
    Frames();
    // A match against the computer needs no connection, so both the scene and the manager must
    // survive the event.
    EXPECT_EQ(device.Scenes().ActiveSceneName(), "main");
    EXPECT_NE(ApplicationManager::Instance(), nullptr);
    // Once the match is over, being offline restarts the game.
    Observer::DispatchGameEvent(GameEvent::MatchFinished, false, true);
    // Playing goes false during the dispatch itself, without a frame in between. The same
    // disconnect that was ignored before now leads back to the start.
    EXPECT_FALSE(MainSceneManager::Playing());
    NetworkingObserver::Dispatch(NetworkingEvent::Disconnect, RequestType::None, {});
    Frames();
    EXPECT_EQ(device.Scenes().ActiveSceneName(), "splash");
    // The restart also discards the earlier Init, so the game is not ready until a new record is
    // given.
    EXPECT_FALSE(ApplicationManager::IsReady());
}

}  // namespace
