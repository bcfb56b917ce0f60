/*
 * Runs fight battles by advancing FightKit in microsecond steps and comparing the battle's digest
 * at each frame reached. Human input comes from Scripted, which depends only on player and frame,
 * so kits that reach the same frame have been fed the same input at any step length. Single kits
 * cover frame rates, freezing and the end of a round. NetworkBattle joins two kits through Link,
 * which queues messages until Deliver passes them on, while a shared map stands for the room and
 * carries the random seed. The network tests check that both kits keep to one battle when batches
 * are lost, states arrive late or the peer sends nonsense.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "kits/fight/FightKit.h"
#include "kits/fight/MergedInputBufferMessage.h"
#include "kits/fight/SynchronizationMessage.h"

namespace kit::fight {
namespace {

// Frame-rate independent script: fighter 1 walks in and punches, fighter 2 mixes kicks and
// fireballs, both by kit frame.
FrameInput Scripted(std::int32_t player, std::int64_t frame) {
    FrameInput in;
    if (player == 1) {
        // A cycle of 90 frames: 60 to the right, then 30 to the left. At frame 61 the fighter is
        // already moving left and also has vertical set to 1.
        in.horizontal = frame % 90 < 60 ? 1 : -1;
        if (frame % 23 == 0) in.buttons = LightPunch;
        if (frame % 61 == 0) in.vertical = 1;
    } else {
        in.horizontal = frame % 70 < 30 ? -1 : 0;
        if (frame % 37 == 0) in.buttons = HeavyKick;
        // Comes after the kick and replaces it when a frame is a multiple of both 37 and 97, as
        // frame 0 is.
        if (frame % 97 == 0) in.buttons = Fireball;
        if (frame % 53 == 0) in.vertical = -1;
    }
    return in;
}

// One kit on one device: its digest after every kit frame it reaches.
struct Device {
    FightKit kit;
    std::map<std::int64_t, std::uint64_t> digests;

    // Keyed by the battle's own frame. A call that gains no frame writes the same key again, and
    // one that gains several records only the last, so slow devices leave gaps in the map.
    void Record() {
        if (const Battle* b = kit.CurrentBattle()) digests[b->Frame()] = b->Digest();
    }
    void Run(std::int64_t stepMicros, std::int64_t totalMicros) {
        // Records the starting state too, before any time has passed.
        Record();
        for (std::int64_t t = 0; t < totalMicros; t += stepMicros) {
            kit.Advance(stepMicros);
            Record();
        }
    }
};

// The input function holds a reference to the kit, so the kit must stay where it is while the
// function is installed. All devices get the same seed and the same round time, without which
// their digests could not agree.
void SetUpVersus(FightKit& kit, bool computer1, bool computer2) {
    kit.roundTimer = 30;
    kit.aiLevel = AILevel::Hard;
    kit.SetComputerControl(1, computer1);
    kit.SetComputerControl(2, computer2);
    kit.HumanInput = [&kit](std::int32_t player) { return Scripted(player, kit.NetworkFrame()); };
    kit.SetEnabled(true);
    kit.SynchronizeRandomSeed(1234);
    kit.VelmoraStartGame(0);
}

TEST(FightKit, TheSameBattleAtAnyDeviceFrameRate) {
    for (const auto& [computer1, computer2] :
         {std::pair{false, false}, std::pair{true, true}, std::pair{false, true}}) {
        Device at60, at25, at144;
        for (Device* d : {&at60, &at25, &at144}) SetUpVersus(d->kit, computer1, computer2);
        // 32 seconds cover the 30-second round, so even a fight without a knock-out ends within
        // the run.
        const std::int64_t total = 32'000'000;
        at60.Run(16'667, total);
        at25.Run(40'000, total);
        at144.Run(6'944, total);
        ASSERT_TRUE(at60.kit.CurrentBattle()->Ended());
        int compared = 0;
        // A step of 40,000 microseconds spans about 2.4 kit frames, so this device records only
        // some of them. Each one it has must exist in the 60 Hz map, as at() throws on a missing
        // frame.
        for (const auto& [frame, digest] : at25.digests) {
            ASSERT_EQ(at60.digests.at(frame), digest) << "frame " << frame;
            ++compared;
        }
        for (const auto& [frame, digest] : at144.digests)
            ASSERT_EQ(at60.digests.at(frame), digest) << "frame " << frame;
        // Guards against a comparison that passes because hardly any frames were recorded.
        EXPECT_GT(compared, 200);
        EXPECT_LT(std::min(at60.kit.Life(1), at60.kit.Life(2)), Fighter::MaxLife);  // blows were landed
        EXPECT_EQ(at25.kit.CurrentBattle()->Frame(), at60.kit.CurrentBattle()->Frame());
        EXPECT_EQ(at144.kit.Life(1), at60.kit.Life(1));
        EXPECT_EQ(at144.kit.Life(2), at60.kit.Life(2));
    }
}

TEST(FightKit, AFrozenBattleKeepsItsFramesAndTimer) {
    FightKit kit;
    bool running = true;
    // Reads the local flag by reference, so the test can freeze and resume the kit between calls.
    kit.IsGameRunning = [&] { return running; };
    SetUpVersus(kit, true, true);
    kit.Advance(1'000'000);
    const Battle& battle = *kit.CurrentBattle();
    EXPECT_EQ(battle.Frame(), 8);  // the backlog is capped; the rest of the second is not replayed
    // About a second of ordinary steps, so that the battle is well under way when it is frozen.
    for (int i = 0; i < 60; ++i) kit.Advance(16'667);
    const std::int64_t frame = battle.Frame();
    const std::int32_t left = battle.FramesLeft();
    const std::uint64_t digest = battle.Digest();
    running = false;
    // Ten seconds of device time that must change neither frame, timer nor digest.
    for (int i = 0; i < 600; ++i) kit.Advance(16'667);
    EXPECT_EQ(battle.Frame(), frame);
    EXPECT_EQ(battle.FramesLeft(), left);
    EXPECT_EQ(battle.Digest(), digest);
    running = true;
    kit.Advance(16'667);
    // Exactly one frame: the frozen time was not saved up, or the kit would now catch up with
    // several frames at once.
    EXPECT_EQ(battle.Frame(), frame + 1);
}

TEST(FightKit, TheRoundEndsByTimerWithTheHigherLifeOrADraw) {
    FightKit kit;
    std::vector<std::pair<int, int>> ends;
    kit.RoundEndHook = [&](std::int32_t w, std::int32_t l) { ends.emplace_back(w, l); };
    // Two seconds at 60 kit frames each give 120 frames. The 200 steps below run past that, so the
    // single entry in ends also shows that the hook fires once.
    kit.roundTimer = 2;
    kit.SetEnabled(true);
    kit.VelmoraStartGame(0);
    for (int i = 0; i < 200; ++i) kit.Advance(16'667);
    // The pair holds winner and loser, and 0 for both means a draw.
    ASSERT_EQ(ends, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(kit.CurrentBattle()->Frame(), 120);
    // The hook only collects the result, so the test passes it on itself before reading the text.
    kit.OriginalOnRoundEnd(0, 0);
    EXPECT_EQ(kit.RoundEndText(), "Draw");

    kit.VelmoraStartGame(0);
    // Fighter 1 loses some life but is still standing, so the timer decides and fighter 2 wins.
    kit.CurrentBattle()->ApplyDamage(1, 100);
    for (int i = 0; i < 200; ++i) kit.Advance(16'667);
    EXPECT_EQ(ends.back(), (std::pair<int, int>{2, 1}));
}

// Two kits joined by a transport the test delivers by hand; unreliable sends can be dropped.
class Link : public MultiplayerAPI {
public:
    Link* peer = nullptr;
    bool server = false;
    bool connected = true;
    bool started = true;
    // One map shared by both links and owned by the fixture. It must be set before the kit asks
    // for the seed, as RoomSeed reads through it unchecked.
    std::map<std::string, std::int32_t>* room = nullptr;
    std::deque<std::pair<Bytes, bool>> inFlight;  // to the peer
    std::function<bool(const Bytes&)> dropUnreliable;
    // Every message handed over, including those dropped afterwards, so tests can tell what a
    // device tried to send.
    std::vector<Bytes> sent;

    int Connections() const override { return 2; }
    NetworkState GetConnectionState() const override { return server ? NetworkState::Server : NetworkState::Client; }
    int GetLastPing() const override { return 0; }
    bool SendNetworkMessage(const Bytes& bytes, bool reliable) override {
        sent.push_back(bytes);
        // Reports success for a dropped message, because a sender on an unreliable channel does
        // not learn of the loss. Reliable messages are never dropped.
        if (!reliable && dropUnreliable && dropUnreliable(bytes)) return true;
        inFlight.emplace_back(bytes, reliable);
        return true;
    }
    // Batches each input message on its own, like a device sending once per frame.
    void QueueInputMessage(InputBufferMessage message) override {
        // The SendNetworkMessage above hides the base class's overloads of that name, so the one
        // taking a message object must be called with its class name.
        MultiplayerAPI::SendNetworkMessage(MergedInputBufferMessage(-1, {std::move(message)}), false);
    }
    bool IsServer() const override { return server; }
    bool IsConnected() const override { return connected; }
    bool GameStarted() const override { return started; }
    std::optional<std::int32_t> RoomSeed() const override {
        // No value until a seed is published, which is how a kit can tell an unset seed from a
        // seed of 0.
        if (auto it = room->find("randomSeed"); it != room->end()) return it->second;
        return std::nullopt;
    }
    bool RoomSeedSynchronized() const override { return room->contains("seedSynchronized"); }
    void PublishSeed(std::int32_t seed) override { (*room)["randomSeed"] = seed; }
    void PublishSeedSynchronized() override { (*room)["seedSynchronized"] = 1; }
    // A fixed number, so the tests can recognise it in the room.
    std::int32_t NewSeed() const override { return 777; }

    // Empties this link's queue into the peer in sending order. Anything the peer sends in reply
    // goes into the peer's own queue and does not prolong this loop.
    void Deliver() {
        while (!inFlight.empty()) {
            peer->RaiseOnMessageReceived(inFlight.front().first);
            inFlight.pop_front();
        }
    }
};

class NetworkBattle : public ::testing::Test {
protected:
    // Makes the first link the server and crosses the two peers. The input functions refer to
    // elements of the kits array, which stay in place for the whole test.
    void SetUp() override {
        links[0].server = true;
        for (int i = 0; i < 2; ++i) {
            links[i].peer = &links[1 - i];
            links[i].room = &room;
            FightKit& kit = kits[i];
            kit.roundTimer = 20;
            kit.aiLevel = AILevel::VeryHard;
            kit.SetMultiplayerAPI(&links[i]);
            kit.HumanInput = [&kit](std::int32_t player) { return Scripted(player, kit.NetworkFrame()); };
            kit.SetEnabled(true);
        }
    }
    void Start() {
        // The second argument is the fighter the device plays: 1 for kits[0] and 2 for kits[1].
        for (int i = 0; i < 2; ++i) kits[i].VelmoraStartNetworkGame(0, i + 1, true);
    }
    // Both devices one frame, at their own rates; messages arrive a frame later.
    void Frame(std::int64_t micros0, std::int64_t micros1) {
        // Both kits advance before either link delivers, so neither can use input that the other
        // produced in the same call.
        kits[0].Advance(micros0);
        kits[1].Advance(micros1);
        links[0].Deliver();
        links[1].Deliver();
        for (int i = 0; i < 2; ++i) {
            if (const Battle* b = kits[i].CurrentBattle()) digests[i][b->Frame()] = b->Digest();
        }
    }
    // The devices may pass over different frames, so only frames present in both maps are
    // compared. The minimum of 100 keeps a nearly empty overlap from passing.
    void ExpectSameBattle() {
        int compared = 0;
        for (const auto& [frame, digest] : digests[1]) {
            auto other = digests[0].find(frame);
            if (other == digests[0].end()) continue;
            ASSERT_EQ(other->second, digest) << "frame " << frame;
            ++compared;
        }
        EXPECT_GT(compared, 100);
    }

    std::map<std::string, std::int32_t> room;
    Link links[2];
    FightKit kits[2];
    std::map<std::int64_t, std::uint64_t> digests[2];
};

TEST_F(NetworkBattle, BothDevicesPlayTheSameBattleThroughLostBatches) {
    kits[1].SetComputerControl(2, true);  // the second device plays a computer fighter
    // Captured by reference and shared by both links, so the count runs over the batches of both
    // in sending order.
    int n = 0;
    // Every third unreliable batch of each device is lost.
    for (Link& link : links) link.dropUnreliable = [&n](const Bytes&) { return ++n % 3 == 0; };
    Start();
    // The second device alternates steps of 16,667 and 33,333 microseconds, about 40 per second
    // against 60. A 20-second round has 1200 kit frames, and the limit of 2400 steps stops the
    // loop if the battle stalls.
    for (int i = 0; i < 2400 && !(kits[0].CurrentBattle()->Ended() && kits[1].CurrentBattle()->Ended()); ++i) {
        Frame(16'667, i % 2 ? 33'333 : 16'667);
    }
    ASSERT_TRUE(kits[0].CurrentBattle()->Ended());
    ASSERT_TRUE(kits[1].CurrentBattle()->Ended());
    // The value from NewSeed, so the seed in the room was made by a kit and not by the test.
    EXPECT_EQ(room.at("randomSeed"), 777);
    EXPECT_TRUE(kits[0].IsRandomSeedSynchronized() && kits[1].IsRandomSeedSynchronized());
    ExpectSameBattle();
    EXPECT_EQ(kits[0].CurrentBattle()->Winner(), kits[1].CurrentBattle()->Winner());
    EXPECT_EQ(kits[0].Life(1), kits[1].Life(1));
    EXPECT_EQ(kits[0].Life(2), kits[1].Life(2));
}

TEST_F(NetworkBattle, NoInputLeavesBeforeTheSeedIsShared) {
    // Changes only what IsConnected answers. The link would still carry messages, so empty sent
    // lists mean that the kits held them back.
    links[1].connected = false;
    Start();
    for (int i = 0; i < 120; ++i) Frame(16'667, 16'667);
    // The seed is published while the peer is away, but it doesn't count as synchronized, and the
    // frame counter stays at 0 until it does.
    EXPECT_TRUE(room.contains("randomSeed"));
    EXPECT_FALSE(kits[0].IsRandomSeedSynchronized());
    EXPECT_TRUE(links[0].sent.empty());
    EXPECT_TRUE(links[1].sent.empty());
    EXPECT_EQ(kits[0].NetworkFrame(), 0);
    links[1].connected = true;
    for (int i = 0; i < 120; ++i) Frame(16'667, 16'667);
    // 120 steps could give about 120 frames. The lower bound leaves room for sharing the seed and
    // for waiting on input.
    EXPECT_GT(kits[0].NetworkFrame(), 100);
}

TEST_F(NetworkBattle, AKnockOutOnOneDeviceEndsTheBattleOnBoth) {
    std::vector<std::pair<int, int>> ends[2];
    // The index is captured by value, since the loop variable is gone when the hook runs.
    for (int i = 0; i < 2; ++i)
        kits[i].RoundEndHook = [&ends, i](std::int32_t w, std::int32_t l) { ends[i].emplace_back(w, l); };
    Start();
    for (int i = 0; i < 60; ++i) Frame(16'667, 16'667);
    // Only device 1 sees fighter 2 fall (as if its simulation had gone its own way).
    kits[0].CurrentBattle()->ApplyDamage(2, 5000);
    // Frame empties both queues before it returns, so the one message here was sent by the damage
    // itself.
    ASSERT_EQ(links[0].inFlight.size(), 1u);
    // The first byte is the message type, and 3 is a synchronization message.
    EXPECT_EQ(links[0].inFlight.front().first[0], 3);
    EXPECT_TRUE(links[0].inFlight.front().second);  // reliable
    // The first call delivers the state. The further ones show that the end is not reported a
    // second time.
    for (int i = 0; i < 3; ++i) Frame(16'667, 16'667);
    const Battle& second = *kits[1].CurrentBattle();
    EXPECT_TRUE(second.Ended());
    EXPECT_EQ(second.Player(2).life, 0);
    EXPECT_TRUE(second.Player(2).IsDead());
    EXPECT_EQ(ends[1], (std::vector<std::pair<int, int>>{{1, 2}}));
    // Device 1 sends no knock-out for its own fighter.
    kits[1].CurrentBattle();
    // Searches everything the second device sent for a type 3 message and expects to find none.
    EXPECT_EQ(links[1].sent.end(),
              std::find_if(links[1].sent.begin(), links[1].sent.end(), [](const Bytes& b) { return b[0] == 3; }));
}

TEST_F(NetworkBattle, OnlyTheLatestDueStateIsAppliedAndLaterOnesWait) {
    Start();
    // Device 2 stays silent; the test plays its inputs for frames 0..40 by hand.
    links[1].connected = false;
    // Builds one batch with a message for each state, each covering 8 frames of idle input. Two
    // states from frame 0 cover frames 0 to 15. The batch is serialized and raised on the kit's
    // API, so it passes through the same decoding as a real one.
    auto feed = [&](std::int64_t from, std::vector<GameState> states) {
        std::vector<InputBufferMessage> list;
        for (const GameState& s : states) {
            list.emplace_back(from, FrameInputsData{s, std::vector<FrameInput>{{8, 0, 0, 0}}});
            from += 8;
        }
        kits[0].GetMultiplayerAPI()->RaiseOnMessageReceived(MergedInputBufferMessage(-1, list).Serialize());
    };
    // Set by hand, because the second kit is never advanced here and so cannot confirm the seed.
    room["seedSynchronized"] = 1;
    feed(0, {GameState{{550, 0, 0}, 1000, 0}, GameState{{550, 0, 0}, 1000, 0}});
    while (kits[0].NetworkFrame() < 12) kits[0].Advance(16'667);
    ASSERT_EQ(kits[0].NetworkFrame(), 12);
    // At frame 12 the states for 10 and 11 are due and the one for 15 is not. The later due state
    // wins, so life becomes 800 without stopping at 900, and the state for 15 stays queued.
    feed(16, {GameState{{550, 0, 0}, 900, 10}, GameState{{550, 0, 0}, 800, 11}, GameState{{550, 0, 0}, 700, 15}});
    kits[0].Advance(16'667);
    EXPECT_EQ(kits[0].Life(1), 800);
    EXPECT_EQ(kits[0].QueuedStates(), 1u);
    // A received life may only fall.
    feed(40, {GameState{{550, 0, 0}, 1000, 13}});
    // The state for frame 13 is due by now, but its 1000 would raise the life from 800 and is not
    // taken over.
    kits[0].Advance(16'667);
    EXPECT_EQ(kits[0].Life(1), 800);
}

TEST_F(NetworkBattle, GarbageFromThePeerIsDroppedWithAMessage) {
    std::vector<std::string> log;
    kits[0].Log = [&](const std::string& line) { log.push_back(line); };
    Start();
    // The first byte selects the decoder. Types 4 and 3 are tried, fail on their length and are
    // logged, while the empty message, the type 0 header and the unknown type 9 pass without a
    // line. No exception may leave the call.
    for (const Bytes& junk : {Bytes{}, Bytes{4, 1, 2}, Bytes{3, 0}, Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0}, Bytes{9, 9}}) {
        links[0].RaiseOnMessageReceived(junk);
    }
    for (int i = 0; i < 30; ++i) Frame(16'667, 16'667);
    EXPECT_EQ(log.size(), 2u);  // the short batch and the short state; the rest is ignored
    // The battle goes on with the peer's proper messages after the junk.
    EXPECT_GT(kits[0].NetworkFrame(), 20);
    EXPECT_EQ(kits[0].Life(1), Fighter::MaxLife);
}

}  // namespace
}  // namespace kit::fight

namespace kit::fight {
namespace {

TEST_F(NetworkBattle, AStateWithoutANumberMovesNothingAndTakesNoLife) {
    Start();
    for (int i = 0; i < 30; ++i) Frame(16'667, 16'667);
    const Battle& battle = *kits[0].CurrentBattle();
    // Copies of the values, because battle is a reference and shows every later change.
    const std::int32_t x = battle.Player(2).x;
    const std::int32_t life = battle.Player(1).life;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In a received state, x places the sender's fighter and the score is the life of the
    // receiver's own. Both become integers in the battle, and converting a NaN is undefined, so it
    // has to be caught first. A NaN also compares false with everything, so a plain range check
    // can miss it.
    kits[0].ApplyState(GameState{{nan, 0, 0}, nan, battle.Frame()}, false);
    EXPECT_EQ(battle.Player(2).x, x);
    EXPECT_EQ(battle.Player(1).life, life);
    // Beyond the stage: the opponent stops at its edge; a negative score is a life of 0.
    kits[0].ApplyState(GameState{{1e30f, 0, 0}, -5, battle.Frame()}, false);
    // x is the middle of the body, so the edge is half a body width short of the stage's end. 1e30
    // fits no 32-bit integer and must be limited while still a float.
    EXPECT_EQ(battle.Player(2).x, Battle::StageWidth - Battle::BodyWidth / 2);
    EXPECT_EQ(battle.Player(1).life, 0);
}

}  // namespace
}  // namespace kit::fight
