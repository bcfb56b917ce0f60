// The rifle match's rules without a scene: the record and its room state, the modes, scoring by
// colour, the weapon's numbers, the shot's drop, the score bar and the statistics.

#include <gtest/gtest.h>

#include <cmath>

#include "client/ravenshot/RifleDevice.h"
#include "client/ravenshot/app/MainSceneManager.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/app/PlayerStats.h"
#include "client/ravenshot/app/TargetController.h"
#include "client/ravenshot/data/Globals.h"
#include "client/ravenshot/events/Observer.h"
#include "client/ravenshot/match/MatchController.h"
#include "client/ravenshot/match/RotationController.h"
#include "client/ravenshot/match/ScoreController.h"
#include "engine/spline/Spline.h"
#include "client/ravenshot/match/ScoreItem.h"
#include "client/ravenshot/match/ShootController.h"
#include "client/ravenshot/match/WeaponController.h"
#include "client/ravenshot/data/DataHolder.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using Keys = Misc::Globals::RoomKeys;

// Each test starts from the same offline two-player multiplayer match of five rounds, rebuilt in
// SetUp and disposed in TearDown. The round, the active player, the online flag, the match record
// and the observer are reached through static calls, so a test that changes them acts on shared
// state. Both players carry weapon 101, the id the weapon test later gives to its own weapon.
class MatchRulesTest : public rifle_test::RifleDevice {
protected:
    // The observer exists before anything else is touched, and the turn state is cleared before
    // the new record is filled. The level lists differ in length on purpose: five distances for
    // five rounds, but two positions and a single rotation and scale, so later rounds have to fall
    // back to the last entry.
    void SetUp() override {
        Observer::CreateInstance(nullptr);
        MainSceneManager::SetOnline(false);
        MatchController::ResetTurnState();
        MatchInformation& match = MatchInformation::Create();
        match.GameMode = std::make_shared<MultiplayerMode>();
        match.Level.Distances = {30, 40, 50, 60, 70};
        match.Level.TargetPositions = {{0, 0}, {1, 2}};
        match.Level.TargetRotations = {{0, 0, 0}};
        match.Level.TargetScales = {{1, 1, 1}};
        match.Players.emplace_back(std::nullopt, false, 101, 1);
        match.Players.emplace_back(std::nullopt, true, 101, 1);
        MatchController::SetRounds(5);
        MatchController::PlayerIds() = {0, 1};
    }
    // Disposes in the reverse order of SetUp, the match record first and the observer it was
    // created after last.
    void TearDown() override {
        MatchInformation::Dispose();
        Observer::Dispose();
    }
    // Dereferences the singleton unchecked, so it is valid only between SetUp and TearDown.
    MatchInformation& Match() { return *MatchInformation::Instance(); }

    static realtime::Player Member(std::int32_t actor, bool local) {
        realtime::Player p;
        p.actorNumber = actor;
        p.isLocal = local;
        return p;
    }
};

// Offline the argument is an index into Players, online it is an actor number. Actors 7 and 3 sit
// at indices 0 and 1, so the two readings can't be confused: online, 3 finds index 1, while 1
// finds nobody although index 1 exists.
TEST_F(MatchRulesTest, GetPlayerByIndexOfflineAndByActorOnline) {
    EXPECT_EQ(Match().GetPlayer(1), &Match().Players[1]);
    EXPECT_EQ(Match().GetPlayer(2), nullptr);
    EXPECT_EQ(Match().GetPlayer(-1), nullptr);
    Match().Players[0].AssosiatedNetworkPlayer = Member(7, true);
    Match().Players[1].AssosiatedNetworkPlayer = Member(3, false);
    MainSceneManager::SetOnline(true);
    EXPECT_EQ(Match().GetPlayer(3), &Match().Players[1]);
    EXPECT_EQ(Match().GetPlayer(1), nullptr);
    EXPECT_EQ(&Match().GetLocalPlayer(), &Match().Players[0]);
    // With one player left the second-player lookup throws instead of returning null, and the
    // local player must still be found.
    Match().Players.pop_back();
    EXPECT_THROW(Match().GetSecondPlayer(), std::runtime_error);
    EXPECT_EQ(&Match().GetLocalPlayer(), &Match().Players[0]);
    MainSceneManager::SetOnline(false);
}

TEST_F(MatchRulesTest, ARoomStateIsRestoredOnlyWhenItChecksOut) {
    // Builds a fresh table on every call, so a broken case differs from the valid state in one key
    // only. The valid state is itself an edge: round 5 of a five-round match is the decisive
    // round, and the two score lists may have different lengths.
    const auto good = [] {
        return realtime::Table{{std::string(Keys::CurrentRound), std::int32_t{5}},
                               {std::string(Keys::PlayerIds), realtime::IntArray{1, 2}},
                               {std::string(Keys::ActivePlayer), std::int32_t{2}},
                               {std::string(Keys::FirstPlayerScores), realtime::FloatArray{1, 2, 3, 4, 5}},
                               {std::string(Keys::SecondPlayerScores), realtime::FloatArray{5, 4}},
                               {std::string(Keys::IsDecisiveShot), true},
                               {std::string(Keys::DecisiveScores), realtime::FloatArray{7.5f, 0}}};
    };
    // The actors now in the room. The stored player ids and the active player are checked against
    // this list, which is why 9 is refused below.
    const std::vector<std::int32_t> members{1, 2};
    EXPECT_EQ(MatchInformation::CheckRoomState(good(), 5, members), "");
    struct Case {
        std::string_view key;
        realtime::Value value;
    };
    // One fault per row: a round outside 0 to 5, a value of the wrong type, duplicate, unknown or
    // too few player ids, more than five regular scores, scores that are not finite, and a
    // decisive pair with one entry. The null value in the last row stands for a key that is
    // absent.
    const Case broken[] = {
        {Keys::CurrentRound, std::int32_t{6}},
        {Keys::CurrentRound, std::int32_t{-1}},
        {Keys::CurrentRound, 5.0f},
        {Keys::PlayerIds, realtime::IntArray{1, 1}},
        {Keys::PlayerIds, realtime::IntArray{1, 9}},
        {Keys::PlayerIds, realtime::IntArray{1}},
        {Keys::ActivePlayer, std::int32_t{9}},
        {Keys::FirstPlayerScores, realtime::FloatArray{1, 2, 3, 4, 5, 6}},
        {Keys::SecondPlayerScores, realtime::FloatArray{NAN}},
        {Keys::SecondPlayerScores, std::string("5")},
        {Keys::IsDecisiveShot, std::int32_t{1}},
        {Keys::DecisiveScores, realtime::FloatArray{1}},
        {Keys::DecisiveScores, realtime::FloatArray{INFINITY, 0}},
        {Keys::ActivePlayer, realtime::Value()},
    };
    for (const Case& c : broken) {
        realtime::Table table = good();
        // A null value means the key is removed, not stored as null, so this branch tests absence.
        if (c.value.IsNull()) {
            table.erase(std::string(c.key));
        } else {
            table[std::string(c.key)] = c.value;
        }
        // CheckRoomState returns the reason for refusal as text, and an empty string means the
        // state is accepted.
        EXPECT_NE(MatchInformation::CheckRoomState(table, 5, members), "")
            << c.key << " " << realtime::Describe(c.value);
    }
}

// Round 5 is one past the five distances and gives 70, the last of them; with two positions it
// gives the second, {1, 2}. An emptied list has no last entry to fall back to, so the lookup
// throws.
TEST_F(MatchRulesTest, RoundLookupsPastTheListReadItsLastEntry) {
    const BaseMode& mode = *Match().GameMode;
    EXPECT_EQ(mode.GetRounds(), 5);
    EXPECT_FLOAT_EQ(mode.GetDistanceForRound(0), 30);
    EXPECT_FLOAT_EQ(mode.GetDistanceForRound(5), 70);
    EXPECT_FLOAT_EQ(mode.GetTargetPositionForRound(1).y, 2);
    EXPECT_FLOAT_EQ(mode.GetTargetPositionForRound(5).x, 1);
    EXPECT_FLOAT_EQ(mode.GetTargetScaleForRound(9).x, 1);
    Match().Level.Distances.clear();
    EXPECT_THROW(mode.GetDistanceForRound(0), std::runtime_error);
}

TEST_F(MatchRulesTest, FiveRoundsEndUnlessTiedThenDecisivePairsUntilTheTotalsDiffer) {
    struct Case {
        float first, second;         // regular totals after five rounds
        float decisive1, decisive2;  // decisive shots so far
        bool finished, additional;
    };
    const Case cases[] = {
        {24, 23, 0, 0, true, false},
        {23, 23, 0, 0, false, true},
        {23, 23, 7.5f, 7.5f, false, true},
        {23, 23, 7.5f, 9.1f, true, false},
    };
    // The second player is active, so the call closes the round and not just a turn. A non-zero
    // first decisive shot marks a row as already in the decisive phase, which starts at round 5
    // instead of 4. Either way the round afterwards is 5: a further decisive pair, as after 7.5
    // against 7.5, does not advance it. The turn returns to player 0.
    for (const Case& c : cases) {
        MatchController::SetCurrentRound(4);
        MatchController::SetActivePlayerID(1);
        Match().AdditionalRound = c.decisive1 != 0;
        if (Match().AdditionalRound) MatchController::SetCurrentRound(5);
        Match().Players[0].CurrentScore = c.first;
        Match().Players[1].CurrentScore = c.second;
        Match().Players[0].DecisiveShot = c.decisive1;
        Match().Players[1].DecisiveShot = c.decisive2;
        EXPECT_EQ(Match().GameMode->CheckTaskFinishedOrGoToNextRound(), c.finished) << c.first << " " << c.decisive2;
        EXPECT_EQ(Match().AdditionalRound, c.additional);
        EXPECT_EQ(MatchController::CurrentRound(), 5);
        EXPECT_EQ(MatchController::ActivePlayerID(), 0);
    }
    // The first player's move hands the turn on in the same round.
    MatchController::SetCurrentRound(2);
    // With player 0 active only the turn changes, so the round stays at 2 and nothing is compared.
    MatchController::SetActivePlayerID(0);
    EXPECT_FALSE(Match().GameMode->CheckTaskFinishedOrGoToNextRound());
    EXPECT_EQ(MatchController::CurrentRound(), 2);
    EXPECT_EQ(MatchController::ActivePlayerID(), 1);
}

TEST_F(MatchRulesTest, TheWinnerIsTheHigherSumThenTheBetterDecisiveShot) {
    // Twelve cells make two rows of six, five regular scores and one decisive: row(0, ...) fills
    // cells 0 to 5 and row(6, ...) cells 6 to 11. The vector is sized up front because the rows
    // hold pointers into it, which growth would invalidate.
    std::vector<ScoreItem> cells(12);
    const auto row = [&](std::size_t from, std::initializer_list<float> scores) {
        std::vector<ScoreItem*> out;
        for (float s : scores) {
            cells[from].SetScore(s, true);
            out.push_back(&cells[from++]);
        }
        return out;
    };
    MatchController::SetCurrentRound(5);
    // 25 against 24 is settled by the sum. The next two calls tie at 25 on the regular scores, so
    // the sixth cell decides: 7 loses to 8, and 8.2 beats 8.
    EXPECT_TRUE(MultiplayerMode::CheckLocalPlayerWon(row(0, {5, 5, 5, 5, 5}), row(6, {5, 5, 5, 5, 4})));
    EXPECT_FALSE(MultiplayerMode::CheckLocalPlayerWon(row(0, {5, 5, 5, 5, 5, 7}), row(6, {5, 5, 5, 5, 5, 8})));
    EXPECT_TRUE(MultiplayerMode::CheckLocalPlayerWon(row(0, {5, 5, 5, 5, 5, 8.2f}), row(6, {5, 5, 5, 5, 5, 8})));
    // Ended before the last round (the other player left): the local player wins.
    MatchController::SetCurrentRound(3);
    // Round 3 of 5 means the match was cut short, so the scores are ignored and 0 against 9 still
    // counts as a win.
    EXPECT_TRUE(MultiplayerMode::CheckLocalPlayerWon(row(0, {0}), row(6, {9})));
}

// Asking a mode for something it does not have is a logic error and throws, so callers have to
// check HasTime before asking for a round time.
TEST_F(MatchRulesTest, TheOtherModesKeepTheirRules) {
    PracticeMode practice;
    EXPECT_FALSE(practice.HasTime());
    EXPECT_THROW(practice.GetRoundTime(), std::logic_error);
    EXPECT_THROW(CareerMode(), std::logic_error);
    EndlessMode endless;
    EXPECT_FALSE(endless.IsTurnBased);
    EXPECT_THROW(endless.GetRounds(), std::logic_error);
    EXPECT_THROW(Match().GameMode->OnGameFinished(3.0f), std::logic_error);
    Tutorial tutorial;
    // Set after the tutorial was constructed, yet GetRounds returns it: the shot count is read
    // from the level at the time of the call.
    Match().Level.Shots = 3;
    EXPECT_EQ(tutorial.GetRounds(), 3);
    EXPECT_FALSE(tutorial.HasTime());
}

// A 20 x 20 colour map: ring 10 inside radius 4 round the centre, ring 7 (worth 7.9) out to 8,
// nothing beyond; one pixel of anti-aliasing on the border at (10, 14).
class ScoringTest : public MatchRulesTest {
protected:
    // The base SetUp runs first because it creates the match that scoring consults for the
    // decisive round.
    void SetUp() override {
        MatchRulesTest::SetUp();
        engine::Texture map(20, 20, white);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                const float d = std::hypot(static_cast<float>(x) - 10, static_cast<float>(y) - 10);
                // The comparisons are strict, so a pixel at exactly distance 4, such as (10, 14),
                // falls in the green ring until it is overwritten below.
                if (d < 4)
                    map.SetPixel(x, y, red);
                else if (d < 8)
                    map.SetPixel(x, y, green);
            }
        }
        // Grey is not a colour of the points table, so a hit on one of these pixels has to take
        // its points from the pixels around it.
        map.SetPixel(10, 14, grey);
        map.SetPixel(11, 15, grey);
        map.SetPixel(9, 15, grey);
        // A hit at 1.0 maps to pixel 20, one past the last. Clamping reads pixel 19 there, while
        // repeating would wrap round to pixel 0.
        map.wrapMode = engine::TextureWrap::Clamp;
        std::string error;
        // The id attribute holds the points and the value element the ring's colour as RRGGBB in
        // hex; the entries here have different element names, and both are read.
        auto points = TargetController::ReadPointsTable(
            "<pointsTable><a id=\"10\"><value>FF0000</value></a><b id=\"7.9\"><value>00FF00</value></b></pointsTable>",
            &error);
        // Stops the setup before the empty result would be dereferenced below.
        ASSERT_TRUE(points) << error;
        Target target;
        target.ID = 1;
        // The bull in picture coordinates from 0 to 1. Decisive rounds measure their distance from
        // it, so it has to agree with the centre of the rings drawn above.
        target.bullsEye = {0.5f, 0.5f};
        TargetController::SetScoring(target, std::move(map), std::move(*points));
    }
    const engine::Color32 white{255, 255, 255, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255},
        grey{128, 128, 128, 255};
};

TEST_F(ScoringTest, PointsFollowTheColourUnderTheHit) {
    struct Case {
        float u, v, points;
    };
    // u and v run from 0 to 1 and are scaled by the 20 pixels of the map: {0.5, 0.25} is pixel
    // (10, 5), 5 away from the centre and therefore green.
    const Case cases[] = {
        {0.5f, 0.5f, 10},   // the bull
        {0.5f, 0.25f, 7},   // 7.9 truncates to 7
        {0.02f, 0.02f, 0},  // outside every ring
        {1.0f, 1.0f, 0},    // the box's corner reads the last pixel, not the next picture over
        // Anti-aliased (10, 14): the scan's first known colour, from its lowest row: (8, 12) in the bull.
        {0.5f, 0.7f, 10},
        // Anti-aliased (11, 15): its own column (11, 13) and row are skipped; (9, 13) is in the bull.
        {0.55f, 0.75f, 10},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(TargetController::GetScoreForPoint(c.u, c.v), c.points) << c.u << "," << c.v;
}

// The same hit at {0.5, 0.25} that earns 7 in a regular round earns 7.5 here, because it lies a
// quarter of the picture from the bull. Fractions are kept, which makes a second tie less likely.
// A hit outside the rings still scores 0.
TEST_F(ScoringTest, DecisiveRoundsScoreByDistanceFromTheBull) {
    Match().AdditionalRound = true;
    EXPECT_FLOAT_EQ(TargetController::GetScoreForPoint(0.5f, 0.5f), 10);
    EXPECT_NEAR(TargetController::GetScoreForPoint(0.5f, 0.25f), 7.5f, 1e-5f);
    EXPECT_FLOAT_EQ(TargetController::GetScoreForPoint(0.02f, 0.02f), 0);
}

TEST_F(ScoringTest, BrokenPointsTablesAreRefused) {
    std::string error;
    // In order: malformed XML, a wrong root element, an entry without an id, an id that is not a
    // number, and a colour too short for RRGGBB.
    for (const char* xml : {"not xml <", "<other/>", "<pointsTable><a><value>FF0000</value></a></pointsTable>",
                            "<pointsTable><a id=\"x\"><value>FF0000</value></a></pointsTable>",
                            "<pointsTable><a id=\"3\"><value>F0</value></a></pointsTable>"}) {
        EXPECT_FALSE(TargetController::ReadPointsTable(xml, &error)) << xml;
    }
}

TEST_F(MatchRulesTest, WeaponNumbers) {
    EXPECT_FLOAT_EQ(WeaponController::ScopeFieldOfView(4), 12.475f);
    // A magnification this high would narrow the view to almost nothing, so the result is held at
    // 10 degrees.
    EXPECT_FLOAT_EQ(WeaponController::ScopeFieldOfView(400), 10.0f);
    EXPECT_FLOAT_EQ(WeaponController::CompensationFor(AimType::IronSight), 1.0f);
    EXPECT_FLOAT_EQ(WeaponController::CompensationFor(AimType::Marksman), 0.2f);
    EXPECT_FLOAT_EQ(WeaponController::CompensationFor(AimType::Ravenshot), 0.05f);
    // The width stays as it is and the height is divided by the pivot: 1080 / 0.25 = 4320.
    const engine::Vec2 size = WeaponController::ResizeWeapon({1920, 1080}, 1.0f, 0.25f);
    EXPECT_FLOAT_EQ(size.x, 1920);
    EXPECT_FLOAT_EQ(size.y, 1080 * 4.0f);
    // A pivot of 0 would divide by zero; it counts as the middle.
    EXPECT_FLOAT_EQ(WeaponController::ResizeWeapon({1920, 1080}, 1.0f, 0.0f).y, 2160);

    // The gun picture turns about the weapon's own pivot; a weapon without one keeps the centre.
    struct Pivot {
        float x, y;
        engine::Vec2 used;
    };
    // The two axes fall back differently. A Y of 0 becomes 0.5 even when X is set, as in {0.3, 0},
    // but an X of 0 is kept when Y is set, as in {0, 0.25}. Only when both are 0 does X become 0.5
    // too.
    for (const Pivot& p : {Pivot{0, 0, {0.5f, 0.5f}}, Pivot{0.3f, 0, {0.3f, 0.5f}}, Pivot{0.2f, 0.8f, {0.2f, 0.8f}},
                           Pivot{0, 0.25f, {0, 0.25f}}}) {
        Weapon weapon;
        weapon.PivotX = p.x;
        weapon.PivotY = p.y;
        const engine::Vec2 used = WeaponController::GunPivot(weapon);
        EXPECT_FLOAT_EQ(used.x, p.used.x) << p.x << "," << p.y;
        EXPECT_FLOAT_EQ(used.y, p.used.y) << p.x << "," << p.y;
    }
    // Loading the moving player's weapon puts its pivot on the gun picture.
    Weapon pivoted;
    // The id has to match the 101 given to the players in SetUp, since SetWeapon(0) takes a player
    // and looks for that player's weapon.
    pivoted.ID = 101;
    pivoted.PivotX = 0.3f;
    pivoted.PivotY = 0.7f;
    DataHolder::GameWeapons() = std::vector<Weapon>{pivoted};
    engine::GameObject* object = device.CreateObject("Weapons");
    auto& weapons = object->AddComponent<WeaponController>();
    auto& gun = engine::RectTransform::Create(device, "Gun", object).GetGameObject().AddComponent<engine::ui::Image>();
    weapons.Gun = &gun;
    weapons.SetWeapon(0);
    const engine::Vec2 pivot = engine::RectTransform::Of(gun.GetGameObject())->Pivot();
    EXPECT_FLOAT_EQ(pivot.x, 0.3f);
    EXPECT_FLOAT_EQ(pivot.y, 0.7f);
    // The weapon table is static and outlives the test, so it is emptied again for the tests that
    // follow.
    DataHolder::GameWeapons().reset();
}

TEST_F(MatchRulesTest, TheShotDropsOnlyPastTheSightingRange) {
    engine::GameObject* object = device.CreateObject("Shot");
    auto& shot = object->AddComponent<ShootController>();
    // At 40 with a sighting range of 50 there is no drop, or a small fixed one of -0.071 when the
    // flag is set. Past the range the drop is negative, meaning downwards, and the last argument
    // scales it: 0.2 leaves a fifth.
    EXPECT_FLOAT_EQ(shot.BulletDrop(40, 50, false, 1), 0);
    EXPECT_FLOAT_EQ(shot.BulletDrop(40, 50, true, 1), -0.071f);
    const float far = shot.BulletDrop(100, 50, false, 1);
    EXPECT_LT(far, 0);
    EXPECT_FLOAT_EQ(shot.BulletDrop(100, 50, false, 0.2f), far * 0.2f);
}

TEST_F(MatchRulesTest, AimingBandsAndDamping) {
    // The band widens as the target comes nearer, from 1 at 450 and beyond to 10 at 60. The cursor
    // threshold below grows the same way.
    const std::pair<float, float> bands[] = {{500, 1}, {450, 1}, {200, 4}, {150, 4}, {60, 10}};
    for (auto [distance, band] : bands) EXPECT_FLOAT_EQ(RotationController::ClampBand(distance), band) << distance;
    EXPECT_FLOAT_EQ(RotationController::CursorThreshold(500), 0.6f);
    EXPECT_FLOAT_EQ(RotationController::CursorThreshold(200), 1.5f);
    EXPECT_FLOAT_EQ(RotationController::CursorThreshold(60), 8.0f);
    // A damping time of 0 stays finite.
    float velocity = 0;
    const float next = RotationController::SmoothDamp(10, 0, velocity, 0, 30, 1.0f / 30);
    EXPECT_TRUE(std::isfinite(next));
    // The velocity is passed by reference and fed into the next call, so a non-finite value here
    // would spoil all later smoothing.
    EXPECT_TRUE(std::isfinite(velocity));
}

TEST_F(MatchRulesTest, TheArrowPointsFromTheAimPointTowardsTheTarget) {
    struct Case {
        engine::Vec2 target;
        bool ironSight;
        float degrees;
    };
    const engine::Vec2 screen{1080, 1920};
    // Turned counter-clockwise from up: right of the aim point is -90, left +90, below 180.
    const Case cases[] = {{{540, 1500}, false, 0},  {{1000, 960}, false, -90}, {{100, 960}, false, 90},
                          {{540, 200}, false, 180}, {{900, 1320}, false, -45}, {{540, 835.2f + 100}, true, 0},
                          {{540, 900}, true, 0},    {{540, 900}, false, 180}};
    for (const Case& c : cases) {
        const float got = RotationController::CursorAngle(c.target, screen, c.ironSight);
        // Compares angles modulo a full turn, so that -180 and 180, or 0 and 360, count as equal.
        EXPECT_NEAR(std::remainder(got - c.degrees, 360.0f), 0.0f, 0.01f) << c.target.x << ", " << c.target.y;
    }
}

// A career task's target moves on the task's own path and speed: one path per round when it
// counts shots, its one path when it runs against the clock; a still task shows the backing.
TEST_F(MatchRulesTest, CareerTasksMoveTheirTargetOnTheirOwnPaths) {
    engine::GameObject* target = device.CreateObject("Target");
    TargetController::SetTargetGO(target);
    engine::GameObject* curves = device.CreateObject("Curves");
    // The object names are the curve ids the task refers to. Path 7 runs towards positive x and
    // path 8 towards negative x, so the sign of the target's x tells which path was taken.
    for (const auto& [name, x] : {std::pair{"7", 1.0f}, std::pair{"8", -1.0f}}) {
        auto& path = device.CreateObject(name, curves)->AddComponent<engine::Spline>();
        path.AddPoint({0, 0, 0});
        path.AddPoint({x * 4, 0, 0});
    }
    auto& targets = device.CreateObject("TargetController")->AddComponent<TargetController>();
    targets.Wood = device.CreateObject("Wood", target);
    targets.CurvesContainer = curves;
    Match().GameMode = std::make_shared<Tutorial>();
    MultiplayerLevel task = Match().Level;
    task.Targets = {1};
    task.MovingTarget = true;
    task.TargetMoveSpeed = 0.5f;
    struct Case {
        int round;
        int shots;
        float time;
        bool moving;
        float direction;  // +1 along path 7, -1 along path 8, 0 standing
    };
    // With shots set the round indexes CurveIDs: round 0 takes path 7, round 1 path 8, and round 5
    // falls back to the last entry, 8. With no shots but a time of 20 the single CurveID, 8, is
    // used even in round 0.
    const Case cases[] = {
        {0, 3, 0, true, 1}, {1, 3, 0, true, -1}, {5, 3, 0, true, -1}, {0, 0, 20, true, -1}, {0, 3, 0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "round " << c.round << " shots " << c.shots << " moving " << c.moving);
        task.Shots = c.shots;
        task.Time = c.time;
        task.CurveIDs = {7, 8};
        task.CurveID = 8;
        task.MovingTarget = c.moving;
        Match().Level = task;
        MatchController::SetCurrentRound(c.round);
        // Puts the target back at the origin, so that its x below comes from this case's movement
        // alone.
        target->GetTransform().SetPosition({0, 0, 0});
        targets.InitTarget();
        EXPECT_EQ(TargetController::IsMovingTarget(), c.moving);
        // InitTarget has to come first, as it prepares the round's target and path. Ten steps of
        // 0.1 then give the target one second to move.
        targets.OnPlayerChanged(0);
        for (int i = 0; i < 10; ++i) device.Step(0.1);
        EXPECT_EQ(targets.Wood->ActiveSelf(), !c.moving);
        const float x = target->GetTransform().Position().x;
        if (c.direction == 0) {
            EXPECT_EQ(x, 0.0f);
        } else {
            EXPECT_GT(x * c.direction, 1.0f);
        }
        targets.OnShot();
    }
}

// The target's pose and asset per round: the practice distances by sight, a zero scale shown as
// 1, and a round with the target already loaded loading nothing.
TEST_F(MatchRulesTest, EachRoundPosesTheTargetAndLoadsOnlyANewOne) {
    engine::GameObject* target = device.CreateObject("Target");
    TargetController::SetTargetGO(target);
    int inited = 0;
    // The handler captures a local by reference, so it must be unsubscribed with the same key
    // before the test ends.
    Observer::Subscribe(GameEvent::TargetInited, {&inited, 0}, [&](const realtime::Value&) { ++inited; });
    // Makes a new controller for a given mode and sight. The sight is written to both the mode and
    // the level so that the two agree, whichever is read.
    const auto make = [&](std::shared_ptr<BaseMode> mode, AimType sight) -> TargetController& {
        Match().GameMode = std::move(mode);
        Match().GameMode->UsedAimType = sight;
        Match().Level.UsedAimType = sight;
        auto& targets = device.CreateObject("TargetController")->AddComponent<TargetController>();
        targets.StartTask(targets.Init({}));
        return targets;
    };
    struct Distance {
        AimType sight;
        int round;
        float metres;
    };
    // Practice ignores the level's own distances: round 3 would give 60 from that list, but the
    // marksman sight gives 225.
    for (const Distance& d : {Distance{AimType::Marksman, 3, 225}, Distance{AimType::IronSight, 0, 30},
                              Distance{AimType::Ravenshot, 4, 650}, Distance{AimType::Marksman, 0, 150}}) {
        TargetController& targets = make(std::make_shared<PracticeMode>(), d.sight);
        MatchController::SetCurrentRound(d.round);
        targets.InitTarget();
        EXPECT_FLOAT_EQ(TargetController::DistanceToTarget(), d.metres) << d.round;
        // Removes the controller, with a step of no time after it, before the next one is made, so
        // the cases don't share one.
        device.Destroy(&targets.GetGameObject());
        device.Step(0);
    }

    TargetController& targets = make(std::make_shared<MultiplayerMode>(), AimType::IronSight);
    Match().Level.TargetScales = {{0, 0, 0}, {2, 2, 2}};
    Match().Level.Targets = {1, 2};
    // The rounds at which the targets take over: target 1 from round 0, target 2 from round 2.
    // Rounds 1 and 3 keep the target they have, so the event count rises only at rounds 0 and 2.
    Match().Level.TargetChangeMoves = {0, 2};
    inited = 0;
    struct Round {
        int round;
        std::int32_t target;
        float scale;
        int inited;  // TargetInited raised so far
    };
    for (const Round& r : {Round{0, 1, 1, 1}, Round{1, 1, 2, 1}, Round{2, 2, 2, 2}, Round{3, 2, 2, 2}}) {
        MatchController::SetCurrentRound(r.round);
        targets.InitTarget();
        // Ends the test here if no target was loaded, before the next line reads its ID.
        ASSERT_NE(TargetController::CurrentTarget(), nullptr) << r.round;
        EXPECT_EQ(TargetController::CurrentTarget()->ID, r.target) << r.round;
        EXPECT_FLOAT_EQ(target->GetTransform().LocalScale().x, r.scale) << r.round;
        EXPECT_EQ(inited, r.inited) << r.round;
    }
    Observer::Unsubscribe({&inited, 0});
}

// "scores_first" and "scores_second" hold rounds 0 to the current one; in a decisive round all
// the regular rounds, the decisive scores travelling on their own.
TEST_F(MatchRulesTest, TheRoomStateCarriesTheRegularScoresUpToTheCurrentRound) {
    auto& scores = device.CreateObject("ScoreController")->AddComponent<ScoreController>();
    scores.StartTask(scores.Init({}));
    // One cell per regular round. The check has to pass before the loop below indexes five cells.
    ASSERT_EQ(scores.LocalCells().size(), 5u);
    for (int k = 0; k < 5; ++k) scores.LocalCells()[static_cast<std::size_t>(k)]->SetScore(k + 1.0f, true);
    struct Case {
        int round;
        std::size_t length;
    };
    // The length is the round plus one, capped at the five regular rounds: round 2 sends three
    // scores, while rounds 5 and 6 are decisive and still send five. The other player's list has
    // the same length although none of its cells was scored.
    for (const Case c : {Case{0, 1}, Case{2, 3}, Case{4, 5}, Case{5, 5}, Case{6, 5}}) {
        MatchController::SetCurrentRound(c.round);
        const realtime::FloatArray local = scores.GetPlayerScores(true);
        EXPECT_EQ(local.size(), c.length) << c.round;
        EXPECT_EQ(scores.GetPlayerScores(false).size(), c.length) << c.round;
        for (std::size_t k = 0; k < local.size(); ++k) EXPECT_FLOAT_EQ(local[k], static_cast<float>(k + 1));
    }
}

// A move starts only while the match is being played.
TEST_F(MatchRulesTest, ProceedStartsAMoveOnlyWhilePlaying) {
    auto& controller = device.CreateObject("MatchController")->AddComponent<MatchController>();
    controller.StartTask(controller.Init({}));
    int initiating = 0;
    Observer::Subscribe(GameEvent::PlayerInitiating, {&initiating, 0}, [&](const realtime::Value&) { ++initiating; });
    // The playing flag is static, so it is set explicitly before each call and cleared at the end.
    MainSceneManager::SetPlaying(false);
    controller.Proceed();
    EXPECT_EQ(initiating, 0);
    MainSceneManager::SetPlaying(true);
    controller.Proceed();
    EXPECT_EQ(initiating, 1);
    MainSceneManager::SetPlaying(false);
    Observer::Unsubscribe({&initiating, 0});
}

TEST_F(MatchRulesTest, ScoreCellsShowTheirScores) {
    ScoreItem cell;
    cell.Init();
    EXPECT_EQ(cell.Shown(), ScoreItem::Marker::Empty);
    cell.SetScore(7, false);
    EXPECT_EQ(cell.Text(), "7");
    EXPECT_EQ(cell.ColourIndex(), 1);
    ScoreItem decisive;
    decisive.SetAdditionalMove();
    // An ordinary move on a cell already marked for a decisive shot must not replace that marker.
    decisive.SetMove();
    EXPECT_EQ(decisive.Shown(), ScoreItem::Marker::AdditionalMove);
    decisive.SetScore(7.53f, true);
    EXPECT_EQ(decisive.Text(), "7.53");
}

TEST_F(MatchRulesTest, StatisticsCountTheLocalShooterOnly) {
    // Subscribing comes before the first event, since the counters change only through events. The
    // exact totals below also rely on the counters starting at zero.
    PlayerStats::Subscribe();
    const auto update = [](bool local, float score) {
        Observer::DispatchGameEvent(
            GameEvent::UpdateScores, true,
            realtime::Array{realtime::Value(local), realtime::Value(std::int32_t{0}), realtime::Value(score)});
    };
    update(true, -1);
    update(true, 10);
    update(true, 12);
    update(false, 10);
    Match().AdditionalRound = true;
    update(true, 10);
    Observer::DispatchGameEvent(GameEvent::MatchStarted, true);
    Observer::DispatchGameEvent(GameEvent::MatchResultsReady, true, realtime::Array{realtime::Value(true)});
    // The four local shots are -1, 10, 12 and the 10 of the decisive round; the other player's 10
    // is left out. The -1 is the one miss, and of the three local shots of 10 or more only two
    // count as bull's-eyes.
    EXPECT_EQ(PlayerStats::Shots(), 4);
    EXPECT_EQ(PlayerStats::Misses(), 1);
    EXPECT_EQ(PlayerStats::BullsEyeHits(), 2);
    EXPECT_EQ(PlayerStats::Matches(), 1);
    EXPECT_EQ(PlayerStats::Wins(), 1);
    // Done inside the test because TearDown disposes the observer.
    PlayerStats::Unsubscribe();
}

}  // namespace
