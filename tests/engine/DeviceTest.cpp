/*
 * Checks what belongs to one device when several live side by side: its local data, its registered
 * instances, its frame hooks and its clock. Stepping a device makes it the current one for that
 * frame, and lookups without a device argument rely on this. The remaining tests cover hook order,
 * the number of fixed updates per frame, exceptions in hooks, quitting and refused time values.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/DeviceInstance.h"
#include "engine/DeviceLocal.h"
#include "engine/ManualClock.h"

namespace {

using engine::Device;

struct Session {
    std::string user;
    int polls = 0;
};

// Get without an argument takes the current device, so the counts come out right only if Step
// makes its own device current.
class Poller : public engine::Behaviour {
protected:
    void Update() override { ++engine::DeviceLocal<Session>::Get().polls; }
};

TEST(Device, TwoDevicesKeepSeparateLocalsWhileSteppedInTurn) {
    Device a;
    Device b;
    engine::DeviceLocal<Session>::Get(a).user = "alice";
    engine::DeviceLocal<Session>::Get(b).user = "bob";
    a.CreateObject("Poller")->AddComponent<Poller>();
    b.CreateObject("Poller")->AddComponent<Poller>();
    b.CreateObject("Poller")->AddComponent<Poller>();
    for (int i = 0; i < 3; ++i) {
        a.Step();
        b.Step();
    }
    EXPECT_EQ(engine::DeviceLocal<Session>::Get(a).user, "alice");
    EXPECT_EQ(engine::DeviceLocal<Session>::Get(b).user, "bob");
    EXPECT_EQ(engine::DeviceLocal<Session>::Get(a).polls, 3);
    // Two pollers over three frames make 6, against 3 for the single poller on the other device.
    EXPECT_EQ(engine::DeviceLocal<Session>::Get(b).polls, 6);
}

struct Dropped {
    // The local is built from its device, whose log can already be reached at that point.
    explicit Dropped(Device& device) : log(&device.Log()) {}
    // Writes through the pointer without a check, so a test must set flag before the device goes.
    ~Dropped() { *flag = true; }
    engine::Log* log;
    bool* flag = nullptr;
};

TEST(Device, ALocalIsMadeOnFirstUseAndDroppedWithItsDevice) {
    bool dropped = false;
    {
        Device device;
        // Find only looks and leaves the local unmade; Get makes it on the first call and then
        // returns the same one.
        EXPECT_EQ(engine::DeviceLocal<Dropped>::Find(device), nullptr);
        Dropped& local = engine::DeviceLocal<Dropped>::Get(device);
        EXPECT_EQ(local.log, &device.Log());
        local.flag = &dropped;
        EXPECT_EQ(&engine::DeviceLocal<Dropped>::Get(device), &local);
    }
    EXPECT_TRUE(dropped);
}

TEST(Device, CurrentIsTheDeviceWhoseFrameRuns) {
    Device a;
    Device b;
    // Outside a frame, with both devices alive, the one made first is current.
    EXPECT_EQ(&Device::Current(), &a);
    Device* seen = nullptr;
    auto hook = b.AddFrameHook(engine::FramePhase::AfterClock, [&] { seen = &Device::Current(); });
    b.Step();
    EXPECT_EQ(seen, &b);
    // Step put the previous device back when its frame ended; the scope below does the same when
    // it closes.
    EXPECT_EQ(&Device::Current(), &a);
    {
        Device::Scope scope(b);
        EXPECT_EQ(&Device::Current(), &b);
    }
    EXPECT_EQ(&Device::Current(), &a);
}

TEST(Device, AGoneDeviceIsNoLongerCurrent) {
    { Device first; }
    EXPECT_EQ(Device::CurrentOrNull(), nullptr);
    Device second;
    EXPECT_EQ(&Device::Current(), &second);
}

TEST(Device, HooksRunInTheirPhasesUntilTheirSubscriptionGoes) {
    Device device;
    std::vector<std::string> order;
    auto clock = device.AddFrameHook(engine::FramePhase::AfterClock, [&] { order.push_back("clock"); });
    auto update = device.AddFrameHook(engine::FramePhase::AfterUpdate, [&] { order.push_back("update"); });
    auto late = device.AddFrameHook(engine::FramePhase::AfterLateUpdate, [&] { order.push_back("late"); });
    auto end = device.AddFrameHook(engine::FramePhase::FrameEnd, [&] { order.push_back("end"); });
    device.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"clock", "update", "late", "end"}));
    // Dropping the subscription removes the hook, and the other phases keep their order.
    update.Reset();
    order.clear();
    device.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"clock", "late", "end"}));
}

class FixedCounter : public engine::Behaviour {
public:
    int fixed = 0;

protected:
    void FixedUpdate() override { ++fixed; }
};

TEST(Device, FixedUpdateRunsAsOftenAsGameTimeCallsFor) {
    engine::DeviceOptions options;
    // Each Step without an argument now advances the clock by 0.05 s.
    options.clock = std::make_unique<engine::ManualClock>(0.05);
    Device device(std::move(options));
    auto& counter = device.CreateObject("Physics")->AddComponent<FixedCounter>();
    device.Step();  // 0.05 s: two steps of 0.02
    EXPECT_EQ(counter.fixed, 2);
    device.Step();  // 0.10 s: five in all
    EXPECT_EQ(counter.fixed, 5);
    // At scale 0 game time stands still and no fixed update is due, yet unscaled time and the
    // frame count go on.
    device.Time().SetTimeScale(0.0f);
    device.Step();
    EXPECT_EQ(counter.fixed, 5);
    device.Time().SetTimeScale(1.0f);
    device.Step(1.0);
    // The explicit 1 s replaces the clock's 0.05 s and holds 50 fixed steps of 0.02 s, on top of
    // the 5 so far.
    EXPECT_EQ(counter.fixed, 55);
    EXPECT_NEAR(device.Time().GameTime(), 1.1, 1e-9);
    // Three clock steps of 0.05 s plus 1 s; game time lacks the 0.05 s of the paused frame.
    EXPECT_NEAR(device.Time().UnscaledTime(), 1.15, 1e-9);
    EXPECT_EQ(device.Time().FrameCount(), 4);
}

TEST(Device, AThrowingHookIsLoggedAndTheOtherHooksStillRun) {
    Device device;
    int later = 0;
    auto bad = device.AddFrameHook(engine::FramePhase::AfterClock, [] { throw std::runtime_error("pump broke"); });
    auto good = device.AddFrameHook(engine::FramePhase::AfterClock, [&] { ++later; });
    device.Step();
    EXPECT_EQ(later, 1);
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Error, "Exception in a frame hook: pump broke"));
}

TEST(Device, QuitIsObservable) {
    Device device;
    EXPECT_FALSE(device.HasQuit());
    device.Quit();
    EXPECT_TRUE(device.HasQuit());
}

TEST(Device, TimeRefusesValuesThatWouldBreakTheFrame) {
    Device device;
    EXPECT_FALSE(device.Time().SetTimeScale(-1.0f));
    EXPECT_FALSE(device.Time().SetFixedDeltaTime(0.0));
    // A negative step counts as no time at all, so game time cannot run backwards.
    device.Step(-5.0);
    EXPECT_EQ(device.Time().GameTime(), 0.0);
}

}  // namespace

namespace {

class Keeper : public engine::Behaviour {
protected:
    // Registers itself on waking, so on an active object the instance is set by the time
    // AddComponent returns.
    void Awake() override { engine::DeviceInstance<Keeper>::Set(GetDevice(), this); }
};

TEST(DeviceInstance, EachDeviceHasItsOwnAndNoneOnceItsObjectHasGone) {
    Device a;
    Device b;
    EXPECT_EQ(engine::DeviceInstance<Keeper>::Find(a), nullptr);
    Keeper* first = &a.CreateObject("Keeper")->AddComponent<Keeper>();
    EXPECT_EQ(engine::DeviceInstance<Keeper>::Find(a), first);
    EXPECT_EQ(engine::DeviceInstance<Keeper>::Find(b), nullptr);

    // Clearing with another instance leaves the device's one in place.
    Keeper* other = &b.CreateObject("Keeper")->AddComponent<Keeper>();
    engine::DeviceInstance<Keeper>::Clear(a, other);
    EXPECT_EQ(engine::DeviceInstance<Keeper>::Find(a), first);

    // Destruction waits for the next frame. Keeper never clears itself, so the empty lookup
    // afterwards comes from the instance having gone.
    a.Destroy(&first->GetGameObject());
    a.Step();
    EXPECT_EQ(engine::DeviceInstance<Keeper>::Find(a), nullptr);
    engine::DeviceInstance<Keeper>::Clear(b, other);
    EXPECT_EQ(engine::DeviceInstance<Keeper>::Find(b), nullptr);
}

}  // namespace
