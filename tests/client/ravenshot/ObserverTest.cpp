/*
 * Checks which game events the bus lets through, first with two devices in one room and then on a
 * single device without one. Each device has its own bus and its own record of what its handlers
 * saw. Dispatch sends as the game does, through the bus and its send filter, while Forge raises
 * the event on the room client directly, so that only the receiving bus can drop it. As a dropped
 * event leaves nothing to wait for, tests send a marker afterwards and count once it has arrived
 * on both devices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "client/ravenshot/RoomPair.h"
#include "client/ravenshot/app/ApplicationManager.h"
#include "client/ravenshot/app/MainSceneManager.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "client/ravenshot/data/Globals.h"
#include "client/ravenshot/events/Observer.h"
#include "client/ravenshot/match/MatchController.h"
#include "client/ravenshot/match/MatchRoom.h"

namespace {

using rifle_test::RoomSide;

// What the handlers of one device saw, by event.
struct Seen {
    std::map<GameEvent, std::vector<realtime::Value>> events;
    // Looks the event up without inserting it, so asking for an event nobody saw leaves the record
    // unchanged.
    int Count(GameEvent e) const {
        const auto it = events.find(e);
        return it == events.end() ? 0 : static_cast<int>(it->second.size());
    }
};

void Listen(Seen& seen, std::initializer_list<GameEvent> events) {
    for (const GameEvent e : events) {
        // The handler keeps a reference to seen, which must therefore stay in place and outlive
        // the subscription. The event is captured by value because the loop variable is gone when
        // the handler runs.
        Observer::Subscribe(e, {&seen, 0}, [&seen, e](const realtime::Value& args) { seen.events[e].push_back(args); });
    }
}

// A well-formed shot: two groups of three finite floats. The angle lets a test tell one shot from
// another.
realtime::Value Shot(float angle = 10.0f) {
    return realtime::Array{realtime::Value(realtime::FloatArray{angle, 20.0f, 0.0f}),
                           realtime::Value(realtime::FloatArray{1.0f, 2.0f, 300.0f})};
}

class ObserverRoomTest : public ::testing::Test {
protected:
    void SetUp() override {
        room.JoinBoth();
        for (auto* side : {&room.master, &room.other}) {
            engine::Device::Scope scope(side->device);
            // Must come before Listen, because a handler subscribed while the device has no bus is
            // not kept.
            Observer::CreateInstance(&side->client);
            MainSceneManager::SetOnline(true);
            Listen(seen[side], {GameEvent::MatchFinished, GameEvent::Shoot, GameEvent::HideWeapon,
                                GameEvent::SyncViewRotation, GameEvent::PlayerReconnected, GameEvent::MoveEnded});
        }
    }
    // Disposes both buses while the room clients and the records their handlers write to still
    // exist.
    void TearDown() override {
        for (auto* side : {&room.master, &room.other}) {
            engine::Device::Scope scope(side->device);
            Observer::Dispose();
        }
    }

    void Dispatch(RoomSide& side, GameEvent e, realtime::Value args = {},
                  realtime::Receivers receivers = realtime::Receivers::All) {
        engine::Device::Scope scope(side.device);
        // Only hands the event over. Even the sender's handlers run later, when the room delivers
        // it, so callers pump before counting.
        Observer::DispatchGameEvent(e, false, args, receivers);
    }
    // Raised with the room client itself, past the bus's send filter: what a modified client sends.
    void Forge(RoomSide& side, GameEvent e, realtime::Value args = {}) {
        engine::Device::Scope scope(side.device);
        realtime::RaiseOptions options;
        options.receivers = realtime::Receivers::All;
        // The event's number is its code in the room. The assertion makes sure the raise was
        // accepted, so an event that is missing later was dropped on receipt.
        ASSERT_TRUE(side.client.RaiseEvent(static_cast<std::uint8_t>(e), std::move(args), options));
    }
    // Everything the side sent before has been handled on both devices once its marker arrived.
    void Marker(RoomSide& side) {
        // One count serves both sides, since every earlier marker was awaited on both.
        // PlayerReconnected fits as a marker because either player may send it, whoever has the
        // turn.
        const int before = seen[&room.master].Count(GameEvent::PlayerReconnected);
        // The marker must come from the side whose events are being checked, since it says nothing
        // about events still on their way from the other one.
        Dispatch(side, GameEvent::PlayerReconnected);
        ASSERT_TRUE(room.PumpUntil([&] {
            return seen[&room.master].Count(GameEvent::PlayerReconnected) > before &&
                   seen[&room.other].Count(GameEvent::PlayerReconnected) > before;
        }));
    }
    void SetTurn(RoomSide& side) {
        {
            // The turn is a room property, and the master writes it whoever is to move.
            engine::Device::Scope scope(room.master.device);
            room.master.client.SetRoomProperties(
                realtime::Table{{std::string(Misc::Globals::RoomKeys::ActivePlayer), room.Actor(side)}});
        }
        const std::int32_t actor = room.Actor(side);
        // The write has to travel through the server, so this waits until the other client's copy
        // of the room names the new player.
        ASSERT_TRUE(room.PumpUntil([&] {
            const auto& props = room.other.client.CurrentRoom()->properties;
            const auto it = props.find("activePlayer");
            return it != props.end() && it->second == realtime::Value(actor);
        }));
    }

    rifle_test::RoomPair room;
    // Handlers hold references into this map. Adding a second side does not move the first entry,
    // as std::map keeps its elements in place.
    std::map<RoomSide*, Seen> seen;
};

TEST_F(ObserverRoomTest, MasterOnlyEventsTravelFromTheMasterOnly) {
    // The other client's bus does not send it, and does not handle it either.
    Dispatch(room.other, GameEvent::MatchFinished, true);
    // A modified other client sends it anyway: both buses drop it on receipt.
    Forge(room.other, GameEvent::MatchFinished, true);
    Forge(room.other, GameEvent::MoveEnded, false);
    // Sent by the same side after its forgeries, so a count of zero below means dropped and not
    // merely late.
    Marker(room.other);
    EXPECT_EQ(seen[&room.master].Count(GameEvent::MatchFinished), 0);
    EXPECT_EQ(seen[&room.other].Count(GameEvent::MatchFinished), 0);
    EXPECT_EQ(seen[&room.master].Count(GameEvent::MoveEnded), 0);
    {
        engine::Device::Scope scope(room.master.device);
        EXPECT_TRUE(room.master.device.Log().Contains("only the master client sends it"));
    }
    // The master's reaches both, each when the room delivers it.
    Dispatch(room.master, GameEvent::MatchFinished, true);
    // Still zero right after the dispatch: the master handles its own event only when it comes
    // back from the room.
    EXPECT_EQ(seen[&room.master].Count(GameEvent::MatchFinished), 0);
    ASSERT_TRUE(room.PumpUntil([&] {
        return seen[&room.master].Count(GameEvent::MatchFinished) == 1 &&
               seen[&room.other].Count(GameEvent::MatchFinished) == 1;
    }));
    // The argument arrives with the event.
    EXPECT_EQ(seen[&room.other].events[GameEvent::MatchFinished][0], realtime::Value(true));
}

TEST_F(ObserverRoomTest, TurnEventsComeOnlyFromThePlayerWhoseTurnItIs) {
    // With the turn at the master, the three events from the other player below are all out of
    // turn.
    SetTurn(room.master);
    Dispatch(room.other, GameEvent::Shoot, Shot());
    Dispatch(room.other, GameEvent::HideWeapon);
    Dispatch(room.other, GameEvent::SyncViewRotation, realtime::FloatArray{1, 2, 3}, realtime::Receivers::Others);
    Marker(room.other);
    EXPECT_EQ(seen[&room.master].Count(GameEvent::Shoot), 0);
    EXPECT_EQ(seen[&room.other].Count(GameEvent::Shoot), 0);
    EXPECT_EQ(seen[&room.master].Count(GameEvent::HideWeapon), 0);
    EXPECT_EQ(seen[&room.master].Count(GameEvent::SyncViewRotation), 0);

    Dispatch(room.master, GameEvent::Shoot, Shot());
    Dispatch(room.master, GameEvent::SyncViewRotation, realtime::FloatArray{1, 2, 3}, realtime::Receivers::Others);
    Marker(room.master);
    EXPECT_EQ(seen[&room.master].Count(GameEvent::Shoot), 1);
    EXPECT_EQ(seen[&room.other].Count(GameEvent::Shoot), 1);
    // Sent to the other client only: the sender's own handlers never run for it.
    EXPECT_EQ(seen[&room.master].Count(GameEvent::SyncViewRotation), 0);
    EXPECT_EQ(seen[&room.other].Count(GameEvent::SyncViewRotation), 1);

    // The turn passes: now the other client's shot counts, the master's no longer.
    SetTurn(room.other);
    Dispatch(room.master, GameEvent::Shoot, Shot());
    Dispatch(room.other, GameEvent::Shoot, Shot(5));
    Marker(room.other);
    // One shot from before and the other player's new one. The master's own late shot is not
    // counted.
    EXPECT_EQ(seen[&room.master].Count(GameEvent::Shoot), 2);
    // The angle 5 shows which of the two shots got through, as the master's has the default 10.
    EXPECT_EQ(seen[&room.master].events[GameEvent::Shoot][1], Shot(5));
}

TEST_F(ObserverRoomTest, ShotsAndViewsOfTheWrongShapeAreDropped) {
    // The sender has the turn, so only the shape of the content can be the reason for a drop.
    SetTurn(room.master);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In order: no content, one group instead of two, a NaN angle, a coordinate far out of range,
    // an angle of 720 degrees, a group with two floats, and the right count with the wrong types.
    const std::vector<realtime::Value> badShots{
        realtime::Value(),
        realtime::Value(realtime::FloatArray{1, 2, 3}),
        realtime::Array{realtime::Value(realtime::FloatArray{nan, 0, 0}),
                        realtime::Value(realtime::FloatArray{0, 0, 0})},
        realtime::Array{realtime::Value(realtime::FloatArray{0, 0, 0}),
                        realtime::Value(realtime::FloatArray{1e9f, 0, 0})},
        realtime::Array{realtime::Value(realtime::FloatArray{720, 0, 0}),
                        realtime::Value(realtime::FloatArray{0, 0, 0})},
        realtime::Array{realtime::Value(realtime::FloatArray{0, 0}), realtime::Value(realtime::FloatArray{0, 0, 0})},
        realtime::Array{realtime::Value("aim"), realtime::Value(7)},
    };
    for (const auto& shot : badShots) Forge(room.master, GameEvent::Shoot, shot);
    // An infinite component is refused in a view just as a NaN is in a shot.
    Forge(room.master, GameEvent::SyncViewRotation, realtime::FloatArray{0, std::numeric_limits<float>::infinity(), 0});
    // HideWeapon carries no content, so one that brings a number is dropped as well.
    Forge(room.master, GameEvent::HideWeapon, std::int32_t{3});
    Marker(room.master);
    EXPECT_EQ(seen[&room.other].Count(GameEvent::Shoot), 0);
    EXPECT_EQ(seen[&room.other].Count(GameEvent::SyncViewRotation), 0);
    EXPECT_EQ(seen[&room.other].Count(GameEvent::HideWeapon), 0);
}

// The events each device raises for itself alone never count when they come over the room,
// whoever sends them: a forged score update, result, weapon or connection event reaches no
// handler on either device.
TEST_F(ObserverRoomTest, DeviceOnlyEventsFromTheRoomAreDropped) {
    // An event with content shaped as the game would send it, so that a drop cannot be put down to
    // a malformed value.
    struct Forgery {
        GameEvent event;
        realtime::Value content;
    };
    using realtime::Array;
    using realtime::Value;
    const Forgery forged[] = {
        {GameEvent::UpdateScores, Array{Value(false), Value(std::int32_t{0}), Value(10.0f)}},
        {GameEvent::MatchResultsReady,
         Array{Value(true), Value(realtime::FloatArray{}), Value(realtime::FloatArray{})}},
        {GameEvent::WeaponReady, {}},
        {GameEvent::Disconnected, std::int32_t{0}},
        {GameEvent::BothPlayersReady, {}},
        {GameEvent::MatchStarted, {}},
        {GameEvent::ShowWeapon, {}},
        {GameEvent::ControlPlayerUI, Array{Value(std::int32_t{-1}), Value(true)}},
        {GameEvent::AfterShotAnimationsFinished, {}},
        {GameEvent::PlayerLeftRoom, std::int32_t{0}},
        {GameEvent::Connected, {}},
        {GameEvent::OfflinePlayerReady, {}},
    };
    // A separate record, because the fixture's handlers listen to only one set of events and most
    // of these are not among it.
    std::map<RoomSide*, Seen> heard;
    for (auto* side : {&room.master, &room.other}) {
        engine::Device::Scope scope(side->device);
        for (const Forgery& f : forged) {
            const GameEvent e = f.event;
            Observer::Subscribe(e, {&heard, 0},
                                [&heard, side, e](const realtime::Value& v) { heard[side].events[e].push_back(v); });
        }
    }
    // From the other player, and even from the master.
    for (auto* sender : {&room.other, &room.master}) {
        for (const Forgery& f : forged) Forge(*sender, f.event, f.content);
        // One marker for each sender, since each vouches only for what that sender raised before
        // it.
        Marker(*sender);
    }
    for (auto* side : {&room.master, &room.other}) {
        engine::Device::Scope scope(side->device);
        for (const Forgery& f : forged) {
            EXPECT_EQ(heard[side].Count(f.event), 0) << static_cast<int>(f.event);
            const std::string line = "room event " + std::to_string(static_cast<int>(f.event)) + " from actor";
            // The log line names the event's number. It proves that each forgery did arrive and
            // was refused, which a count of zero alone would not.
            EXPECT_TRUE(side->device.Log().Contains(line)) << line;
        }
        EXPECT_TRUE(side->device.Log().Contains("it is never sent over the room"));
        // heard is a local that is gone before TearDown disposes the buses, so its handlers have
        // to come off here.
        Observer::Unsubscribe({&heard, 0});
    }
}

// A room state that fails its checks is not copied, but the other client still reports itself
// ready: the master's proceed wait passes and the match goes on from the turn state it holds.
TEST_F(ObserverRoomTest, ARefusedStateRestoreStillLetsTheMasterProceed) {
    const std::string ready(Misc::Globals::RoomKeys::PlayerReadyToProceed);
    const std::int32_t otherActor = room.Actor(room.other);
    // Reads the other player's flag in the master's copy of the room, which is what the master's
    // wait depends on. A missing player or a missing flag counts as not ready.
    const auto readyOnMaster = [&] {
        engine::Device::Scope scope(room.master.device);
        const auto& players = room.master.client.CurrentRoom()->players;
        const auto it = players.find(otherActor);
        if (it == players.end()) return false;
        const auto flag = it->second.properties.find(ready);
        return flag != it->second.properties.end() && flag->second == realtime::Value(true);
    };
    {
        engine::Device::Scope scope(room.other.device);
        // Points the match code of this device at its room client. The last line of the test takes
        // it back.
        MatchRoom::Use(&room.other.client);
        MatchController::ResetTurnState();
        MatchController::SetRounds(5);
        MatchController::SetCurrentRound(2);
        MatchInformation::Create();
        // Starts at false, so a true seen by the master later can only come from the answer to
        // SynchClientState.
        room.other.client.SetLocalPlayerProperties(realtime::Table{{ready, false}});
    }
    {
        // The saved round lies past the match's rounds.
        engine::Device::Scope scope(room.master.device);
        // Round 99 of 5 makes the saved state invalid. It is written before the event is sent, so
        // the other client already holds it when it is told to restore.
        room.master.client.SetRoomProperties(
            realtime::Table{{std::string(Misc::Globals::RoomKeys::CurrentRound), std::int32_t{99}}});
    }
    Dispatch(room.master, GameEvent::SynchClientState);
    ASSERT_TRUE(room.PumpUntil(readyOnMaster));
    engine::Device::Scope scope(room.other.device);
    EXPECT_TRUE(room.other.device.Log().Contains(engine::LogLevel::Warning, "is not restored"));
    // Still the round set above: the refused state has not been copied, not even in part of the
    // turn it describes.
    EXPECT_EQ(MatchController::CurrentRound(), 2);
    MatchInformation::Dispose();
    MatchRoom::Use(nullptr);
}

TEST_F(ObserverRoomTest, RefusedSendsAreDroppedOrHandledLocallyWhenDisconnected) {
    engine::Device::Scope scope(room.other.device);
    room.other.client.Disconnect();  // the room client now refuses every raise
    Observer::DispatchGameEvent(GameEvent::HideWeapon, false);
    EXPECT_EQ(seen[&room.other].Count(GameEvent::HideWeapon), 0);  // connected as far as the game knows: dropped
    // The same refused raise is treated differently from here on: this flag, not the state of the
    // room client, decides between dropping an event and handling it locally.
    Ravenshot::ApplicationManager::SetDisconnected(true);
    Observer::DispatchGameEvent(GameEvent::HideWeapon, false);
    Observer::DispatchGameEvent(GameEvent::Shoot, false, Shot());
    EXPECT_EQ(seen[&room.other].Count(GameEvent::HideWeapon), 1);  // handled at once
    EXPECT_EQ(seen[&room.other].Count(GameEvent::Shoot), 0);       // a shot never is
}

// One device without a room, where the bus has no client to send through.
class ObserverTest : public rifle_test::RifleDevice {};

TEST_F(ObserverTest, OfflineEverythingIsHandledAtOnceInSubscriptionOrder) {
    Observer::DispatchGameEvent(GameEvent::MatchFinished, false, true);  // no bus yet: nothing
    // Subscribed before the bus exists, so it must not be kept. If it were, the dispatch further
    // down would fail the test.
    Observer::Subscribe(GameEvent::MatchFinished, {this, 0}, [](const realtime::Value&) { FAIL(); });
    // Without a room client, a dispatch runs the handlers before it returns, so the test needs no
    // pumping.
    Observer::CreateInstance(nullptr);
    std::vector<int> order;
    int first = 0, second = 0;
    Observer::Subscribe(GameEvent::MatchFinished, {&first, 0}, [&](const realtime::Value&) { order.push_back(1); });
    Observer::Subscribe(GameEvent::MatchFinished, {&second, 0}, [&](const realtime::Value&) { order.push_back(2); });
    // The same id a second time is a second subscription and does not replace the first.
    Observer::Subscribe(GameEvent::MatchFinished, {&first, 0}, [&](const realtime::Value&) { order.push_back(1); });
    Observer::DispatchGameEvent(GameEvent::MatchFinished, false, true);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 1}));
    Observer::Unsubscribe({&first, 0});
    order.clear();
    Observer::DispatchGameEvent(GameEvent::MatchFinished, true);
    // Unsubscribe took away the earliest subscription under the id and left the later one, so 1,
    // 2, 1 becomes 2, 1.
    EXPECT_EQ(order, (std::vector<int>{2, 1}));
    // Codes without handlers, or above the game's, are ignored.
    Observer::OnRoomEvent(200, {}, 1);
    Observer::OnRoomEvent(static_cast<std::uint8_t>(GameEvent::InitStarted), {}, 1);
    Observer::Dispose();
    Observer::DispatchGameEvent(GameEvent::MatchFinished, true);
    // After Dispose a dispatch reaches no handler, so the two entries from before are all there
    // is.
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(ObserverTest, TheSendRuleOfTheOtherClient) {
    std::vector<int> masterOnly;
    for (int c = 0; c <= LastGameEvent; ++c) {
        if (Observer::IsMasterOnly(static_cast<GameEvent>(c))) masterOnly.push_back(c);
    }
    // Written as numbers on purpose of the check: an event's number is also its code in the room,
    // so renumbering the enum changes what devices send each other and shows up here.
    EXPECT_EQ(masterOnly, (std::vector<int>{5, 8, 9, 16, 24, 29}));
    // What travels over the room: the master's turn and end events, the mover's shot, view and
    // lowered gun, and the reconnection notice. Everything else is the device's own.
    std::vector<int> room;
    for (int c = 0; c <= LastGameEvent; ++c) {
        if (Observer::IsRoomEvent(static_cast<GameEvent>(c))) room.push_back(c);
    }
    // Holds all six master-only codes from above. The remaining four, 4, 11, 21 and 26, are those
    // the other client may send as well.
    EXPECT_EQ(room, (std::vector<int>{4, 5, 8, 9, 11, 16, 21, 24, 26, 29}));
    // A shot is the exception while disconnected: it is not handled locally, whereas a lowered gun
    // is.
    EXPECT_FALSE(Observer::CanSendThisEventWhileDisconnected(GameEvent::Shoot));
    EXPECT_TRUE(Observer::CanSendThisEventWhileDisconnected(GameEvent::HideWeapon));
}

}  // namespace
