// Whole rifle matches, headless on the manual clock: against the computer on one device, and
// between two devices over an in-process room server.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "client/ravenshot/app/MainSceneManager.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/app/TargetController.h"
#include "client/ravenshot/common/CameraRotationSync.h"
#include "client/ravenshot/common/NetworkedView.h"
#include "client/ravenshot/events/Observer.h"
#include "client/ravenshot/match/FireControl.h"
#include "client/ravenshot/match/MatchController.h"
#include "client/ravenshot/match/RavenshotGameSceneManager.h"
#include "client/ravenshot/match/ScoreController.h"
#include "client/ravenshot/match/ScriptedShooter.h"
#include "client/ravenshot/match/ShootController.h"
#include "client/ravenshot/match/WeaponController.h"
#include "client/ravenshot/display/MatchResultWindow.h"
#include "client/ravenshot/display/UIController.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/random/Random.h"
#include "engine/ui/Text.h"
#include "scenes/RavenshotHeadlessMatch.h"
#include "scenes/RavenshotMatchScene.h"
#include "scenes/SceneRegistry.h"
#include "realtime/Client.h"
#include "realtime/Server.h"
#include "support/TempFolder.h"

namespace {

engine::DeviceOptions Options(const support::TempFolder& folder) {
    engine::DeviceOptions options;
    options.name = "rifle";
    options.dataDir = folder.Path();
    return options;
}

struct EventCount {
    int matchFinished = 0;
    int results = 0;
    bool won = false;
};

TEST(RavenshotMatchTest, AWholeMatchAgainstTheComputerEnds) {
    support::TempFolder folder("velmora-rifle-match");
    engine::Device device(Options(folder));
    engine::Device::Scope scope(device);
    scenes::RegisterAll(device);
    scenes::RavenshotMatchSetup setup;
    setup.script = {{{0, 0}, 0, 1.0}};
    scenes::StartRavenshotMatch(device, nullptr, setup);
    EventCount count;
    Observer::Subscribe(GameEvent::MatchFinished, {&count, 0}, [&](const realtime::Value&) { ++count.matchFinished; });
    Observer::Subscribe(GameEvent::MatchResultsReady, {&count, 0}, [&](const realtime::Value& v) {
        ++count.results;
        if (const auto* a = v.TryGet<realtime::Array>(); a && !a->empty()) count.won = *(*a)[0].TryGet<bool>();
    });
    if (getenv("RIFLE_TRACE"))
        for (int e = 0; e <= 30; ++e)
            Observer::Subscribe(static_cast<GameEvent>(e), {&count, 1}, [e, &device](const realtime::Value& v) {
                std::printf("%.2f event %d %s\n", device.Time().FrameGameTime(), e, realtime::Describe(v).c_str());
            });
    for (int i = 0; i < 20000 && count.matchFinished == 0; ++i) device.Step(1.0 / 30);
    ASSERT_EQ(count.matchFinished, 1);
    EXPECT_EQ(count.results, 1);
    MatchInformation* match = MatchInformation::Instance();
    ASSERT_NE(match, nullptr);
    EXPECT_GE(MatchController::CurrentRound(), 5);
    EXPECT_FALSE(MainSceneManager::Playing());
    const auto* scores = ScoreController::Instance();
    ASSERT_NE(scores, nullptr);
    float local = 0, other = 0;
    for (int k = 0; k < 5; ++k) {
        local += scores->LocalCells()[static_cast<std::size_t>(k)]->GetScore();
        other += scores->EnemyCells()[static_cast<std::size_t>(k)]->GetScore();
    }
    EXPECT_FLOAT_EQ(local, match->Players[0].CurrentScore);
    EXPECT_FLOAT_EQ(other, match->Players[1].CurrentScore);

    // The bar on screen shows what the cells hold: each row in the order its cells were made,
    // the local round 0 last (nearest the middle), and the totals under the rows.
    ASSERT_EQ(scores->LocalViews().size(), 5u);
    ASSERT_EQ(scores->EnemyViews().size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) {
        EXPECT_EQ(scores->LocalViews()[k].Label->GetText(), scores->LocalRow()[k]->Text()) << k;
        EXPECT_EQ(scores->EnemyViews()[k].Label->GetText(), scores->EnemyCells()[k]->Text()) << k;
        EXPECT_FALSE(scores->EnemyCells()[k]->Text().empty()) << k;
    }
    EXPECT_EQ(scores->LocalViews()[4].Label->GetText(), scores->LocalCells()[0]->Text());
    EXPECT_EQ(scores->LocalTotalScoreText->GetText(), scores->LocalTotalText());
    EXPECT_EQ(scores->EnemyTotalScoreText->GetText(), scores->EnemyTotalText());
    EXPECT_EQ(scores->EnemyTotalText(), std::to_string(static_cast<long long>(match->Players[1].CurrentScore)));
}

// A shot that strikes nothing leaves no hole, reports the hit point (0, 0) off the target and
// scores 0, whatever the colour map holds at its corner.
TEST(RavenshotMatchTest, AShotThatMissesEverythingLeavesNoHoleAndScoresNothing) {
    support::TempFolder folder("velmora-rifle-miss");
    engine::Device device(Options(folder));
    engine::Device::Scope scope(device);
    scenes::RegisterAll(device);
    scenes::RavenshotMatchSetup setup;
    setup.script = {{{0, 0}, 0, -1.0}};
    scenes::StartRavenshotMatch(device, nullptr, setup);
    const auto localMove = [] { return MatchController::CanShoot() && MatchController::ActivePlayerID() == 0; };
    for (int i = 0; i < 3000 && !localMove(); ++i) device.Step(1.0 / 30);
    ASSERT_TRUE(localMove());
    const ShootController* shots = device.FindObjectOfType<ShootController>();
    ASSERT_NE(shots, nullptr);
    const std::size_t holes = shots->Holes().size();
    std::vector<realtime::Value> verdicts, scores;
    int owner = 0;
    Observer::Subscribe(GameEvent::OnShot, {&owner, 0}, [&](const realtime::Value& v) { verdicts.push_back(v); });
    Observer::Subscribe(GameEvent::UpdateScores, {&owner, 0}, [&](const realtime::Value& v) { scores.push_back(v); });
    // Turned right round, away from the target and its backing.
    Observer::DispatchGameEvent(GameEvent::Shoot, false, realtime::FloatArray{0.0f, 180.0f, 0.0f});
    EXPECT_EQ(shots->Holes().size(), holes);
    EXPECT_FALSE(shots->HasLastHit());
    ASSERT_EQ(verdicts.size(), 1u);
    EXPECT_EQ(verdicts[0], realtime::Value(realtime::FloatArray{0.0f, 0.0f, 0.0f}));
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(*(*scores[0].TryGet<realtime::Array>())[2].TryGet<float>(), 0.0f);
    Observer::Unsubscribe({&owner, 0});
}

// Only a match that asked for a script plays the local player's shots by itself: the scene of a
// person's match has no scripted shooter.
TEST(RavenshotMatchTest, OnlyAScriptedMatchHasAScriptedShooter) {
    support::TempFolder folder("velmora-rifle-person");
    engine::Device device(Options(folder));
    engine::Device::Scope scope(device);
    scenes::BuildRavenshotMain(device);
    EXPECT_EQ(device.FindObjectOfType<ScriptedShooter>(), nullptr);
    // The abandon control is there and asks before it leaves.
    engine::GameObject* abandon = device.FindObject("AbandonButton");
    ASSERT_NE(abandon, nullptr);
    EXPECT_TRUE(abandon->ActiveInHierarchy());
    const auto* manager = device.FindObjectOfType<RavenshotGameSceneManager>();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->AbandonMessage);
    EXPECT_FALSE(manager->AbandonMessage->ActiveSelf());
    ASSERT_TRUE(manager->AbandonButton);
    EXPECT_EQ(&manager->AbandonButton->GetGameObject(), abandon);
    ScriptedShooter::SetDefaultScript({{{0, 0}, 0, 1.0}});
    scenes::BuildRavenshotMain(device);
    EXPECT_NE(device.FindObjectOfType<ScriptedShooter>(), nullptr);
}

// The match is played on the portrait screen: during the local player's move every control the
// player must reach and every box the player must read lies whole on the screen, none covers
// another, and a touch at a control's middle lands on that control.
TEST(RavenshotMatchTest, DuringAMoveEveryControlLiesOnThePortraitScreenUncovered) {
    support::TempFolder folder("velmora-rifle-layout");
    engine::Device device(Options(folder));
    engine::Device::Scope scope(device);
    scenes::RegisterAll(device);
    scenes::RavenshotMatchSetup setup;
    setup.script = {{{0, 0}, 0, -1.0}};
    scenes::StartRavenshotMatch(device, nullptr, setup);
    for (int i = 0; i < 20000 && !(MatchController::CanShoot() && MatchController::ActivePlayerID() == 0); ++i)
        device.Step(1.0 / 30);
    ASSERT_TRUE(MatchController::CanShoot());
    const auto* display = device.FindObjectOfType<UIController>();
    const auto* manager = device.FindObjectOfType<RavenshotGameSceneManager>();
    const auto* scores = ScoreController::Instance();
    ASSERT_TRUE(display && manager && scores);
    ASSERT_TRUE(display->ShootButton && display->PauseButton && manager->AbandonButton);
    ASSERT_TRUE(display->LocalPlayerInfo && display->EnemyPlayerInfo);
    ASSERT_TRUE(scores->LocalScoreTable && scores->EnemyScoreTable);
    ASSERT_TRUE(scores->LocalTotalScoreText && scores->EnemyTotalScoreText);
    const auto* joystick = device.FindObjectOfType<engine::ui::Joystick>();
    const auto* shots = device.FindObjectOfType<ShootController>();
    ASSERT_TRUE(joystick && shots && shots->ZoomedView);
    engine::GameObject* stick = &joystick->GetGameObject();
    engine::GameObject* zoomed = &shots->ZoomedView->GetGameObject();

    struct Item {
        const char* name;
        engine::GameObject* object;
        bool touched;
    };
    const std::vector<Item> items = {
        {"SHOOT", &display->ShootButton->GetGameObject(), true},
        {"pause", &display->PauseButton->GetGameObject(), true},
        {"LEAVE", &manager->AbandonButton->GetGameObject(), true},
        {"stick", stick, false},
        {"local player", display->LocalPlayerInfo.Get(), false},
        {"other player", display->EnemyPlayerInfo.Get(), false},
        {"local scores", scores->LocalScoreTable.Get(), false},
        {"other scores", scores->EnemyScoreTable.Get(), false},
        {"local total", &scores->LocalTotalScoreText->GetGameObject(), false},
        {"other total", &scores->EnemyTotalScoreText->GetGameObject(), false},
        {"zoomed view", zoomed, false},
    };
    const engine::Vec2 screen = engine::Screen::Of(device).Size();
    ASSERT_LT(screen.x, screen.y);
    struct Box {
        float left, bottom, right, top;
    };
    const auto boxOf = [](engine::GameObject& object) {
        const auto corners = engine::RectTransform::Of(object)->GetWorldCorners();
        return Box{corners[0].x, corners[0].y, corners[2].x, corners[2].y};
    };
    std::vector<Box> boxes;
    for (const Item& item : items) {
        const Box b = boxOf(*item.object);
        boxes.push_back(b);
        EXPECT_TRUE(b.left >= 0 && b.bottom >= 0 && b.right <= screen.x && b.top <= screen.y)
            << item.name << " reaches past the screen: " << b.left << ", " << b.bottom << " to " << b.right << ", "
            << b.top;
        if (!item.touched) continue;
        EXPECT_TRUE(item.object->ActiveInHierarchy()) << item.name;
        const engine::Vec2 middle{(b.left + b.right) / 2, (b.bottom + b.top) / 2};
        const engine::GameObject* hit = engine::ui::EventSystem::Current().Raycast(middle);
        bool onIt = false;
        for (const engine::Transform* t = hit ? &hit->GetTransform() : nullptr; t && !onIt; t = t->Parent()) {
            onIt = &t->GetGameObject() == item.object;
        }
        EXPECT_TRUE(onIt) << "a touch on " << item.name << " lands on " << (hit ? hit->Name() : "nothing");
    }
    for (std::size_t a = 0; a < boxes.size(); ++a) {
        for (std::size_t b = a + 1; b < boxes.size(); ++b) {
            const bool apart = boxes[a].right <= boxes[b].left || boxes[b].right <= boxes[a].left ||
                               boxes[a].top <= boxes[b].bottom || boxes[b].top <= boxes[a].bottom;
            EXPECT_TRUE(apart) << items[a].name << " overlaps " << items[b].name;
        }
    }
    // The controls of the pause dialog, the abandon question and the result window fit too.
    ASSERT_TRUE(display->ResumeButton && display->ExitButton && display->ResultWindow);
    ASSERT_TRUE(manager->AbandonYesButton && manager->AbandonNoButton);
    ASSERT_TRUE(display->ResultWindow->BackToMenu && display->ResultWindow->NextMatch);
    for (const engine::ui::Button* button :
         {display->ResumeButton.Get(), display->ExitButton.Get(), manager->AbandonYesButton.Get(),
          manager->AbandonNoButton.Get(), display->ResultWindow->BackToMenu.Get(),
          display->ResultWindow->NextMatch.Get()}) {
        const Box b = boxOf(button->GetGameObject());
        EXPECT_TRUE(b.left >= 0 && b.bottom >= 0 && b.right <= screen.x && b.top <= screen.y)
            << button->GetGameObject().Name();
    }
}

// The computer's scores over one whole match against a player who fires at once, from a seed.
std::vector<float> ComputerScores(std::uint32_t seed, std::int32_t experience, std::int32_t level,
                                  std::int32_t weapon) {
    support::TempFolder folder("velmora-rifle-computer");
    engine::Device device(Options(folder));
    engine::Device::Scope scope(device);
    engine::Random::Current().InitState(seed);
    scenes::RegisterAll(device);
    scenes::RavenshotMatchSetup setup;
    setup.levelId = level;
    setup.weaponId = weapon;
    setup.computerWeaponId = weapon;
    setup.experience = experience;
    setup.script = {{{0, 0}, 0, 0.3}};
    scenes::StartRavenshotMatch(device, nullptr, setup);
    int finished = 0;
    std::vector<float> scores;
    Observer::Subscribe(GameEvent::MatchFinished, {&finished, 0}, [&](const realtime::Value&) { ++finished; });
    Observer::Subscribe(GameEvent::UpdateScores, {&finished, 0}, [&](const realtime::Value& v) {
        const auto& parts = *v.TryGet<realtime::Array>();
        if (!*parts[0].TryGet<bool>()) scores.push_back(*parts[2].TryGet<float>());
    });
    for (int i = 0; i < 30 * 600 && finished == 0; ++i) device.Step(1.0 / 30);
    EXPECT_EQ(finished, 1) << "seed " << seed;
    return scores;
}

// The computer aims with the player's own stick, as a finger would: at its hardest it is a
// decent shot with every sight; at its easiest (against a beginner) it is not.
TEST(RavenshotMatchTest, TheComputerScoresLikeADecentShooterAtItsHardest) {
    struct Case {
        const char* name;
        std::int32_t experience, level, weapon;
        float leastMean;
    };
    // Experience 20000 is far past level 12: the hardest opponent. Meadow is the iron-sight
    // level, Ridge the marksman's, Canyon the long scope's.
    const Case cases[] = {
        {"iron sights", 20000, 1, 101, 7.0f}, {"marksman", 20000, 6, 201, 8.0f}, {"long scope", 20000, 11, 301, 8.5f}};
    for (const Case& c : cases) {
        float sum = 0;
        int shots = 0;
        for (std::uint32_t seed = 1; seed <= 3; ++seed) {
            for (const float score : ComputerScores(seed, c.experience, c.level, c.weapon)) {
                EXPECT_GT(score, 0.0f) << c.name << ": a miss or a time-out, seed " << seed;
                sum += score;
                ++shots;
            }
        }
        ASSERT_GE(shots, 15) << c.name;
        EXPECT_GE(sum / static_cast<float>(shots), c.leastMean) << c.name;
    }
    // Against a beginner it misses often.
    float easy = 0;
    int easyShots = 0;
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
        for (const float score : ComputerScores(seed, 0, 1, 101)) {
            easy += std::max(score, 0.0f);
            ++easyShots;
        }
    }
    ASSERT_GT(easyShots, 0);
    EXPECT_LT(easy / static_cast<float>(easyShots), 5.0f);
}

// The time between a time-out's score and the next move's start, as this device sees it.
double PauseAfterTimeOut(engine::Device& device, const std::function<void()>& step) {
    double timedOut = -1, next = -1;
    int owner = 0;
    Observer::Subscribe(GameEvent::UpdateScores, {&owner, 0}, [&](const realtime::Value& v) {
        const auto& parts = *v.TryGet<realtime::Array>();
        if (timedOut < 0 && *parts[2].TryGet<float>() == -1.0f) timedOut = device.Time().FrameGameTime();
    });
    Observer::Subscribe(GameEvent::PlayerInitiating, {&owner, 0}, [&](const realtime::Value&) {
        if (timedOut >= 0 && next < 0) next = device.Time().FrameGameTime();
    });
    for (int i = 0; i < 20000 && next < 0; ++i) step();
    Observer::Unsubscribe({&owner, 0});
    return next - timedOut;
}

TEST(RavenshotMatchTest, OfflineTheNextMoveStartsThreeSecondsAfterATimeOut) {
    support::TempFolder folder("velmora-rifle-timeout");
    engine::Device device(Options(folder));
    engine::Device::Scope scope(device);
    scenes::RegisterAll(device);
    scenes::RavenshotMatchSetup setup;
    setup.script = {{{0, 0}, 0, -1.0}};
    scenes::StartRavenshotMatch(device, nullptr, setup);
    const double pause = PauseAfterTimeOut(device, [&] { device.Step(1.0 / 30); });
    EXPECT_NEAR(pause, MatchController::TimeOutPause, 0.05);
}

// Two devices in one room of an in-process room server; the first to join is the master.
class RavenshotRoomMatch : public ::testing::Test {
protected:
    struct Side {
        explicit Side(const std::string& name) : folder("velmora-rifle-" + name), device(Options(folder)) {}
        support::TempFolder folder;
        engine::Device device;
        realtime::Client client;
        EventCount count;
        engine::Subscription markerHook;
        int markers = 0;
    };

    void SetUp() override {
        realtime::ServerOptions options;
        options.manualLifetimeClock = true;
        options.log = [](realtime::LogLevel, std::string_view) {};
        server = std::make_unique<realtime::Server>(options);
        server->Start();
        Join(master, "user-master");
        Join(other, "user-other");
        ASSERT_TRUE(PumpUntil([&] { return Members(master) == 2 && Members(other) == 2; }));
    }
    void TearDown() override {
        for (Side* side : {&master, &other}) {
            engine::Device::Scope scope(side->device);
            side->client.Disconnect();
        }
        server->Stop();
    }

    static std::size_t Members(Side& side) {
        return side.client.CurrentRoom() ? side.client.CurrentRoom()->players.size() : 0;
    }
    void Pump() {
        for (Side* side : {&master, &other}) {
            engine::Device::Scope scope(side->device);
            side->client.Service();
        }
    }
    // Bounded by wall time, not by a count of turns: the server relays from a thread of its own,
    // which a loaded machine may keep waiting far longer than a spin of turns lasts.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (;;) {
            Pump();
            if (done()) return true;
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
    }
    void Join(Side& side, const std::string& userId) {
        engine::Device::Scope scope(side.device);
        scenes::RegisterAll(side.device);
        side.client.SetAppId("velmora-test");
        side.client.SetMasterServerAddress(server->Address());
        side.client.SetUserId(userId);
        side.client.SetNickName(userId);
        ASSERT_TRUE(side.client.ConnectToMasterServer());
        ASSERT_TRUE(PumpUntil([&] { return side.client.State() == realtime::ClientState::ConnectedToMasterServer; }));
        realtime::RoomOptions room;
        room.maxPlayers = 2;
        ASSERT_TRUE(side.client.JoinOrCreateRoom("rifle", room));
        ASSERT_TRUE(PumpUntil([&] { return side.client.InRoom(); }));
    }
    void Start(Side& side, const scenes::RavenshotMatchSetup& setup) {
        scenes::StartRavenshotMatch(side.device, &side.client, setup);
        engine::Device::Scope scope(side.device);
        EventCount& count = side.count;
        Observer::Subscribe(GameEvent::MatchFinished, {&count, 0},
                            [&count](const realtime::Value&) { ++count.matchFinished; });
    }
    // Steps both devices a frame at a time and lets the room carry all that each frame sent before
    // the next: each side then raises a marker to everyone, and the room relays a sender's events
    // in order, so both markers arriving on both sides means the frame's traffic has arrived.
    bool StepBothUntil(const std::function<bool()>& done, int frames = 60000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            for (Side* side : {&master, &other}) {
                engine::Device::Scope scope(side->device);
                side->device.Step(1.0 / 30);
            }
            if (!Settle()) return false;
        }
        return done();
    }
    bool Settle() {
        ++marker;
        int inRoom = 0;
        for (Side* side : {&master, &other}) {
            engine::Device::Scope scope(side->device);
            side->markers = 0;
            if (!side->client.InRoom()) continue;
            ++inRoom;
            if (!side->markerHook.Active()) {
                side->markerHook = side->client.EventReceived.Add([this, side](const realtime::EventData& e) {
                    const auto* at = e.Content() ? e.Content()->TryGet<std::int64_t>() : nullptr;
                    if (e.code == MarkerCode && at && *at == marker) ++side->markers;
                });
            }
            realtime::RaiseOptions all;
            all.receivers = realtime::Receivers::All;
            if (!side->client.RaiseEvent(MarkerCode, realtime::Value(marker), all)) return false;
        }
        return PumpUntil([&] {
            return (!master.client.InRoom() || master.markers == inRoom) &&
                   (!other.client.InRoom() || other.markers == inRoom);
        });
    }
    // Above every game event, so the game takes no notice of it.
    static constexpr std::uint8_t MarkerCode = 150;
    std::int64_t marker = 0;
    struct Outcome {
        std::vector<float> first, second;
        float decisiveFirst = 0, decisiveSecond = 0;
    };
    // Both players' results by turn slot, as this device holds them.
    static Outcome OutcomeOf(Side& side) {
        engine::Device::Scope scope(side.device);
        Outcome o;
        MatchInformation* match = MatchInformation::Instance();
        const auto& ids = MatchController::PlayerIds();
        const PlayerInfo* a = match->GetPlayer(ids.at(0));
        const PlayerInfo* b = match->GetPlayer(ids.at(1));
        o.first = {a->CurrentScore};
        o.second = {b->CurrentScore};
        o.decisiveFirst = a->DecisiveShot;
        o.decisiveSecond = b->DecisiveShot;
        return o;
    }

    std::unique_ptr<realtime::Server> server;
    Side master{"master"};
    Side other{"other"};
};

TEST_F(RavenshotRoomMatch, FiveRoundsEndOnceWithEqualScoresOnBothDevices) {
    scenes::RavenshotMatchSetup aiming;
    // Raise the view onto the target, then fire.
    aiming.script = {{{0, 0}, 1.2, 1.6, 30.0f}};
    scenes::RavenshotMatchSetup hasty;
    // Fires where the move starts, and once in the very frame the clock runs out (a late shot).
    const double shotTime = [&] {
        engine::Device::Scope scope(other.device);
        const Weapon* weapon = WeaponController::FindWeapon(hasty.weaponId);
        return weapon ? static_cast<double>(weapon->ShotTime) : 0.0;
    }();
    ASSERT_GT(shotTime, 1.0);
    hasty.script = {{{0, 0}, 0, 1.0}, {{0, 0}, 0, shotTime - 0.001}, {{0, 100}, 0.5, 1.2}};
    Start(master, aiming);
    Start(other, hasty);
    ASSERT_TRUE(StepBothUntil([&] { return master.count.matchFinished > 0 && other.count.matchFinished > 0; }));
    // Let anything still on the way arrive.
    StepBothUntil([] { return false; }, 60);
    EXPECT_EQ(master.count.matchFinished, 1);
    EXPECT_EQ(other.count.matchFinished, 1);
    const Outcome m = OutcomeOf(master);
    const Outcome o = OutcomeOf(other);
    EXPECT_EQ(m.first, o.first);
    EXPECT_EQ(m.second, o.second);
    EXPECT_EQ(m.decisiveFirst, o.decisiveFirst);
    EXPECT_EQ(m.decisiveSecond, o.decisiveSecond);
    for (Side* side : {&master, &other}) {
        engine::Device::Scope scope(side->device);
        EXPECT_GE(MatchController::CurrentRound(), 5);
        EXPECT_FALSE(MainSceneManager::Playing());
    }
}

TEST_F(RavenshotRoomMatch, AfterAReconnectionTheWaitIsEightSecondsAndTheOtherCopiesTheMastersState) {
    scenes::RavenshotMatchSetup aiming;
    aiming.script = {{{0, 0}, 1.2, 1.6, 30.0f}};
    Start(master, aiming);
    Start(other, aiming);
    // Three moves played, the fourth under way on both devices.
    ASSERT_TRUE(StepBothUntil([&] {
        engine::Device::Scope a(master.device);
        const bool fourth = MatchController::CurrentRound() == 1 &&
                            MatchController::ActivePlayerID() == MatchController::PlayerIds()[1] &&
                            MatchController::CanShoot();
        engine::Device::Scope b(other.device);
        return fourth && MatchController::CanShoot();
    }));
    int initiating = 0;
    for (Side* side : {&master, &other}) {
        engine::Device::Scope scope(side->device);
        Observer::Subscribe(GameEvent::PlayerInitiating, {&initiating, 0},
                            [&](const realtime::Value&) { ++initiating; });
    }
    {
        // The other device lost its copy of the turn state.
        engine::Device::Scope scope(other.device);
        MatchController::SetCurrentRound(0);
        MatchController::SetActivePlayerID(MatchController::PlayerIds()[0]);
        MatchInformation::Instance()->Players[0].CurrentScore = 99;
        MatchInformation::Instance()->Players[1].CurrentScore = 99;
        realtime::RaiseOptions all;
        all.receivers = realtime::Receivers::All;
        ASSERT_TRUE(other.client.RaiseEvent(static_cast<std::uint8_t>(GameEvent::PlayerReconnected), nullptr, all));
    }
    const double start = [&] {
        engine::Device::Scope scope(master.device);
        return master.device.Time().UnscaledTime();
    }();
    const auto elapsed = [&] {
        engine::Device::Scope scope(master.device);
        return master.device.Time().UnscaledTime() - start;
    };
    ASSERT_TRUE(StepBothUntil([&] { return initiating >= 2; }));
    EXPECT_GE(elapsed(), MatchController::ResetSeconds);
    EXPECT_LT(elapsed(), MatchController::ResetSeconds + 1.0);
    const Outcome m = OutcomeOf(master);
    const Outcome o = OutcomeOf(other);
    EXPECT_EQ(m.first, o.first);
    EXPECT_EQ(m.second, o.second);
    int round[2], active[2];
    std::vector<std::int32_t> ids[2];
    int k = 0;
    for (Side* side : {&master, &other}) {
        engine::Device::Scope scope(side->device);
        round[k] = MatchController::CurrentRound();
        active[k] = MatchController::ActivePlayerID();
        ids[k] = MatchController::PlayerIds();
        Observer::Unsubscribe({&initiating, 0});
        ++k;
    }
    EXPECT_EQ(round[0], round[1]);
    EXPECT_EQ(active[0], active[1]);
    EXPECT_EQ(ids[0], ids[1]);
}

// The master reads its own shot from the room and judges it just before its move clock runs
// out, and the clock runs out before that verdict has come back: the shot's verdict ends the
// move, once, and no time-out follows it, on both devices alike.
TEST_F(RavenshotRoomMatch, AShotJudgedAsTheMastersClockRunsOutEndsTheMoveOnce) {
    scenes::RavenshotMatchSetup idle;
    idle.script = {{{0, 0}, 0, -1.0}};
    Start(master, idle);
    Start(other, idle);
    struct Seen {
        int ended = 0;
        int shots = 0;
        int animationsDone = 0;
        std::vector<float> scores;
    };
    std::map<Side*, Seen> seen;
    for (Side* side : {&master, &other}) {
        engine::Device::Scope scope(side->device);
        Seen* s = &seen[side];
        Observer::Subscribe(GameEvent::MoveEnded, {s, 0}, [s](const realtime::Value&) { ++s->ended; });
        Observer::Subscribe(GameEvent::Shoot, {s, 0}, [s](const realtime::Value&) { ++s->shots; });
        Observer::Subscribe(GameEvent::AfterShotAnimationsFinished, {s, 0},
                            [s](const realtime::Value&) { ++s->animationsDone; });
        Observer::Subscribe(GameEvent::UpdateScores, {s, 0}, [s](const realtime::Value& v) {
            s->scores.push_back(*(*v.TryGet<realtime::Array>())[2].TryGet<float>());
        });
    }
    const std::int32_t masterActor = master.client.LocalPlayer().actorNumber;
    // The master's own move, its clock less than two frames short of the limit (the weapon's).
    float limit = 0;
    ASSERT_TRUE(StepBothUntil([&] {
        engine::Device::Scope scope(master.device);
        if (!MatchController::CanShoot() || MatchController::ActivePlayerID() != masterActor) return false;
        limit = MatchInformation::Instance()->GameMode->GetRoundTime();
        return MatchController::MoveTimer() >= limit - 1.5f / 30;
    }));
    ASSERT_GT(limit, 1.0f);
    bool readEarly = false;
    {
        engine::Device::Scope scope(master.device);
        ASSERT_LT(MatchController::MoveTimer(), limit);
        FireControl::Fire();
        // Sends it. (The server may, rarely, relay it back before this call has finished reading:
        // the master then judges it here, and the frame below may already apply the verdict.)
        master.client.Service();
        readEarly = seen[&master].shots > 0;
    }
    // The room relays the shot to both: once the other device has read it and the server has
    // nothing left to write, the master's copy waits on its socket.
    {
        engine::Device::Scope scope(other.device);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (seen[&other].shots == 0 && std::chrono::steady_clock::now() < deadline) {
            other.client.Service();
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
        ASSERT_EQ(seen[&other].shots, 1);
        while (server->Stats().queuedBytes > 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
        ASSERT_EQ(server->Stats().queuedBytes, 0u);
    }
    {
        // The master reads the shot, judges it and sends the verdict; then, before it reads the
        // room again, a frame in which its move clock runs out.
        engine::Device::Scope scope(master.device);
        master.client.Service();
        ASSERT_EQ(seen[&master].shots, 1);
        master.device.Step(2.0 / 30);
        if (!readEarly) {
            EXPECT_GE(MatchController::MoveTimer(), limit);
            EXPECT_TRUE(MatchController::CanShoot()) << "the verdict is still on its way";
        }
    }
    // The shot's animations run out on both devices, and the other player's move opens.
    ASSERT_TRUE(StepBothUntil([&] {
        const auto openFor = [&](Side& side) {
            engine::Device::Scope scope(side.device);
            return MatchController::CanShoot() && MatchController::ActivePlayerID() != masterActor;
        };
        return seen[&master].animationsDone > 0 && seen[&other].animationsDone > 0 && openFor(master) &&
               openFor(other);
    }));
    StepBothUntil([] { return false; }, 5);
    for (Side* side : {&master, &other}) {
        engine::Device::Scope scope(side->device);
        EXPECT_EQ(seen[side].ended, 1);
        ASSERT_EQ(seen[side].scores.size(), 1u);
        EXPECT_NE(seen[side].scores[0], -1.0f) << "the shot counts, not a time-out";
        EXPECT_EQ(MatchController::CurrentRound(), 0);
        EXPECT_NE(MatchController::ActivePlayerID(), masterActor);
        EXPECT_TRUE(MatchController::CanShoot());
        Observer::Unsubscribe({&seen[side], 0});
    }
    EXPECT_EQ(seen[&master].scores, seen[&other].scores);
}

TEST_F(RavenshotRoomMatch, OnlineTheNextMoveStartsAtOnceAfterATimeOut) {
    scenes::RavenshotMatchSetup idle;
    idle.script = {{{0, 0}, 0, -1.0}};
    Start(master, idle);
    Start(other, idle);
    engine::Device::Scope scope(master.device);
    const double pause = PauseAfterTimeOut(master.device, [&] { StepBothUntil([] { return false; }, 1); });
    // The proceed handshake takes a few frames, not the offline 3 s.
    EXPECT_GE(pause, 0.0);
    EXPECT_LT(pause, 0.5);
}

// The master decides a time-out, and its verdict lowers the gun and hides the controls on both
// devices, on its own move and on the other player's alike.
TEST_F(RavenshotRoomMatch, ATimeOutLowersTheGunOnBothDevicesWhoeverWasMoving) {
    scenes::RavenshotMatchSetup idle;
    idle.script = {{{0, 0}, 0, -1.0}};
    Start(master, idle);
    Start(other, idle);
    struct Seen {
        bool moving = false;
        int hidden = 0;
        int controlsOff = 0;
    };
    std::map<Side*, Seen> seen;
    for (Side* side : {&master, &other}) {
        engine::Device::Scope scope(side->device);
        Seen* s = &seen[side];
        Observer::Subscribe(GameEvent::WeaponReady, {s, 0}, [s](const realtime::Value&) { s->moving = true; });
        Observer::Subscribe(GameEvent::WeaponHidden, {s, 0}, [s](const realtime::Value&) { ++s->hidden; });
        Observer::Subscribe(GameEvent::ControlPlayerUI, {s, 0}, [s](const realtime::Value& v) {
            const auto* parts = v.TryGet<realtime::Array>();
            if (s->moving && parts && parts->size() == 2 && (*parts)[0] == realtime::Value(std::int32_t{-1}) &&
                (*parts)[1] == realtime::Value(false)) {
                ++s->controlsOff;
            }
        });
    }
    // Both moves of round 0 run out, the master's and then the other player's.
    ASSERT_TRUE(StepBothUntil([&] {
        engine::Device::Scope a(master.device);
        const bool next = MatchController::CurrentRound() == 1 && MatchController::CanShoot();
        engine::Device::Scope b(other.device);
        return next && MatchController::CanShoot();
    }));
    for (Side* side : {&master, &other}) {
        engine::Device::Scope scope(side->device);
        EXPECT_EQ(seen[side].hidden, 2);
        EXPECT_EQ(seen[side].controlsOff, 2);
        // Nothing was refused on the way: no device sent a HideWeapon out of turn.
        EXPECT_FALSE(side->device.Log().Contains("room event 11 from actor"));
        Observer::Unsubscribe({&seen[side], 0});
    }
}

TEST_F(RavenshotRoomMatch, ForgedTurnEventsAndAShotOutOfTurnAreDropped) {
    scenes::RavenshotMatchSetup idle;
    idle.script = {{{0, 0}, 0, -1.0}};
    Start(master, idle);
    Start(other, idle);
    // The master's first move is running on both devices.
    ASSERT_TRUE(StepBothUntil([&] {
        engine::Device::Scope a(master.device);
        const bool masterRunning = MatchController::CanShoot();
        engine::Device::Scope b(other.device);
        return masterRunning && MatchController::CanShoot();
    }));
    int moveEnded = 0, shots = 0, markers = 0;
    for (Side* side : {&master, &other}) {
        engine::Device::Scope scope(side->device);
        Observer::Subscribe(GameEvent::Connected, {&moveEnded, 0}, [&](const realtime::Value&) { ++markers; });
        Observer::Subscribe(GameEvent::MoveEnded, {&moveEnded, 0}, [&](const realtime::Value&) { ++moveEnded; });
        Observer::Subscribe(GameEvent::OnShot, {&moveEnded, 0}, [&](const realtime::Value&) { ++shots; });
    }
    {
        engine::Device::Scope scope(other.device);
        realtime::RaiseOptions all;
        all.receivers = realtime::Receivers::All;
        // The waiting player forges the end of the move and a match end, and fires out of turn.
        ASSERT_TRUE(other.client.RaiseEvent(static_cast<std::uint8_t>(GameEvent::MoveEnded), true, all));
        ASSERT_TRUE(other.client.RaiseEvent(static_cast<std::uint8_t>(GameEvent::MatchFinished), true, all));
        const realtime::Value shot = realtime::Array{realtime::Value(realtime::FloatArray{0, 0, 0}),
                                                     realtime::Value(realtime::FloatArray{0, 0, 20})};
        ASSERT_TRUE(other.client.RaiseEvent(static_cast<std::uint8_t>(GameEvent::Shoot), shot, all));
        // And an event each device raises for itself only.
        ASSERT_TRUE(other.client.RaiseEvent(static_cast<std::uint8_t>(GameEvent::Connected), nullptr, all));
    }
    // Each stepped frame lets the room carry everything sent before it.
    StepBothUntil([] { return false; }, 2);
    EXPECT_EQ(markers, 0);
    EXPECT_EQ(moveEnded, 0);
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(master.count.matchFinished, 0);
    EXPECT_EQ(other.count.matchFinished, 0);
    for (Side* side : {&master, &other}) {
        engine::Device::Scope scope(side->device);
        EXPECT_TRUE(MatchController::CanShoot());
        EXPECT_TRUE(MainSceneManager::Playing());
        Observer::Unsubscribe({&moveEnded, 0});
    }
}

// The active player's device owns the camera's and the target's networked views; the waiting
// device follows the rotation and the moving target's position that they stream.
TEST_F(RavenshotRoomMatch, TheWaitingDeviceFollowsTheActivePlayersViewAndMovingTarget) {
    const auto camera = [](Side& side) {
        engine::Device::Scope scope(side.device);
        return engine::Camera::Main()->GetGameObject().GetTransform().Rotation();
    };
    const auto target = [](Side& side) {
        engine::Device::Scope scope(side.device);
        return TargetController::TargetGO()->GetTransform().Position();
    };
    const auto running = [&](int round) {
        engine::Device::Scope a(master.device);
        const bool mastersMove = MatchController::PlayerIds().size() == 2 && MatchController::CurrentRound() == round &&
                                 MatchController::ActivePlayerID() == MatchController::PlayerIds()[0] &&
                                 MatchController::CanShoot();
        engine::Device::Scope b(other.device);
        return mastersMove && MatchController::CanShoot();
    };
    scenes::RavenshotMatchSetup setup;
    // Riverside: its last round's target moves. The master aims for a second, then fires late.
    setup.levelId = 2;
    setup.script = {{{0, 0}, 1.2, 2.5, 30.0f}};
    Start(master, setup);
    Start(other, setup);
    ASSERT_TRUE(StepBothUntil([&] { return running(0); }));
    const engine::Quaternion start = camera(master);
    float moved = 0;
    // While the master turns the view (some 8 degrees), the other device turns after it, easing
    // in, and is close behind once the master's stick is let go.
    for (int frame = 0; frame < 70; ++frame) {
        StepBothUntil([] { return false; }, 1);
        moved = std::max(moved, CameraRotationSync::AngleBetween(start, camera(master)));
    }
    EXPECT_GT(moved, 5.0f);
    EXPECT_LT(CameraRotationSync::AngleBetween(camera(master), camera(other)), 0.6f);
    {
        // It is the stream that carries it, not the shot or the start offset.
        engine::Device::Scope scope(other.device);
        const auto* view = engine::Camera::Main()->GetGameObject().GetComponent<NetworkedView>();
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->IsMine());
        EXPECT_GT(view->StatesRead(), 10u);
        EXPECT_EQ(view->StatesDropped(), 0u);
    }

    ASSERT_TRUE(StepBothUntil([&] { return running(4); }));
    {
        engine::Device::Scope scope(master.device);
        ASSERT_TRUE(TargetController::IsMovingTarget());
    }
    const engine::Vec3 from = target(master);
    float travelled = 0, apart = 0;
    for (int frame = 0; frame < 45; ++frame) {
        StepBothUntil([] { return false; }, 1);
        travelled = std::max(travelled, (target(master) - from).Magnitude());
        if (frame >= 10) apart = std::max(apart, (target(master) - target(other)).Magnitude());
    }
    EXPECT_GT(travelled, 0.3f);
    EXPECT_LT(apart, 0.2f);
}

// The readiness wait needs both members of the room with "IsPlayerReady" true; a member without
// it, with anything but a bool there, or gone from the room is not ready, and after the longest
// start wait the match is over (from outside) without ever starting.
enum class OtherMember { NeverStarted, NotABool, Left };

class RavenshotReadiness : public RavenshotRoomMatch, public ::testing::WithParamInterface<OtherMember> {};

TEST_P(RavenshotReadiness, AMemberNotReadyEndsTheMatchAfterTheLongestStartWait) {
    scenes::RavenshotMatchSetup setup;
    setup.maxStartTimeSeconds = 4;
    Start(master, setup);
    switch (GetParam()) {
        case OtherMember::NeverStarted:
            break;
        case OtherMember::NotABool: {
            engine::Device::Scope scope(other.device);
            ASSERT_TRUE(other.client.SetLocalPlayerProperties(realtime::Table{{"IsPlayerReady", "yes"}}));
            break;
        }
        case OtherMember::Left: {
            engine::Device::Scope scope(other.device);
            ASSERT_TRUE(other.client.LeaveRoom());
            break;
        }
    }
    ASSERT_TRUE(PumpUntil([&] { return GetParam() != OtherMember::Left || Members(master) == 1; }));
    engine::Device::Scope scope(master.device);
    int ready = 0;
    double finishedAt = -1;
    bool fromOutside = false;
    Observer::Subscribe(GameEvent::BothPlayersReady, {&ready, 0}, [&](const realtime::Value&) { ++ready; });
    Observer::Subscribe(GameEvent::MatchFinished, {&ready, 0}, [&](const realtime::Value& v) {
        finishedAt = master.device.Time().FrameGameTime();
        fromOutside = v.TryGet<bool>() && *v.TryGet<bool>();
    });
    const double start = master.device.Time().FrameGameTime();
    ASSERT_TRUE(StepBothUntil([&] { return master.count.matchFinished > 0; }, 30 * 20));
    // Anything still on its way.
    StepBothUntil([] { return false; }, 30);
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(master.count.matchFinished, 1);
    EXPECT_TRUE(fromOutside);
    EXPECT_GE(finishedAt - start, 4.0);
    EXPECT_LT(finishedAt - start, 5.0);
    EXPECT_FALSE(MainSceneManager::Playing());
    EXPECT_FALSE(MatchController::CanShoot());
    Observer::Unsubscribe({&ready, 0});
}

INSTANTIATE_TEST_SUITE_P(OtherMembers, RavenshotReadiness,
                         ::testing::Values(OtherMember::NeverStarted, OtherMember::NotABool, OtherMember::Left));

// Both devices wait on their own clocks: a limit shorter than the 3 s a device takes to report
// itself ready ends the match on both; a longer one lets it start on both.
TEST_F(RavenshotRoomMatch, BothDevicesGiveUpOnTheirOwnClocksOrStartTogether) {
    struct Case {
        int maxStart;
        bool starts;
    };
    for (const Case c : {Case{2, false}, Case{10, true}}) {
        SCOPED_TRACE(c.maxStart);
        scenes::RavenshotMatchSetup setup;
        setup.maxStartTimeSeconds = c.maxStart;
        Start(master, setup);
        Start(other, setup);
        int ready[2] = {0, 0};
        int k = 0;
        for (Side* side : {&master, &other}) {
            engine::Device::Scope scope(side->device);
            int* counter = &ready[k++];
            Observer::Subscribe(GameEvent::BothPlayersReady, {counter, 0},
                                [counter](const realtime::Value&) { ++*counter; });
        }
        ASSERT_TRUE(StepBothUntil(
            [&] {
                return c.starts ? ready[0] > 0 && ready[1] > 0
                                : master.count.matchFinished > 0 && other.count.matchFinished > 0;
            },
            30 * 20));
        StepBothUntil([] { return false; }, 30);
        for (Side* side : {&master, &other}) {
            engine::Device::Scope scope(side->device);
            EXPECT_EQ(side->count.matchFinished, c.starts ? 0 : 1);
            EXPECT_EQ(MainSceneManager::Playing(), c.starts);
        }
        EXPECT_EQ(ready[0], c.starts ? 1 : 0);
        EXPECT_EQ(ready[1], c.starts ? 1 : 0);
        if (c.starts) break;
        // The second case plays in the same room from the start.
        for (Side* side : {&master, &other}) {
            engine::Device::Scope scope(side->device);
            Observer::Unsubscribe({&ready[0], 0});
            Observer::Unsubscribe({&ready[1], 0});
            side->count = EventCount{};
        }
    }
}

}  // namespace
