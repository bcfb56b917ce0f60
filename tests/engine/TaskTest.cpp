#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/ManualClock.h"

namespace {

using engine::Device;
using engine::Task;

class Host : public engine::Behaviour {};

// A device with one behaviour to own tasks; frames of 0.5 s so times are exact.
class TaskTest : public testing::Test {
protected:
    TaskTest() : device(Options()) { host = &device.CreateObject("Host")->AddComponent<Host>(); }

    static engine::DeviceOptions Options() {
        engine::DeviceOptions options;
        options.clock = std::make_unique<engine::ManualClock>(0.5);
        return options;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) device.Step();
    }

    Device device;
    Host* host;
};

Task WaitSeconds(double seconds, std::int64_t& resumedAt, Device& device) {
    co_await engine::Seconds(seconds);
    resumedAt = device.Time().FrameCount();
}

TEST_F(TaskTest, SecondsResumesOnTheFirstFrameAtOrAfterItsGameTime) {
    std::int64_t resumedAt = -1;
    host->StartTask(WaitSeconds(5.0, resumedAt, device));
    Steps(9);  // 4.5 s
    EXPECT_EQ(resumedAt, -1);
    device.Step();  // 5.0 s
    EXPECT_EQ(resumedAt, 10);
}

TEST_F(TaskTest, SecondsUsesGameTimeAndRealSecondsIgnoresTheScale) {
    std::int64_t game = -1;
    std::int64_t real = -1;
    host->StartTask(WaitSeconds(5.0, game, device));
    host->StartTask([](std::int64_t& at, Device& d) -> Task {
        co_await engine::RealSeconds(5.0);
        at = d.Time().FrameCount();
    }(real, device));
    device.Time().SetTimeScale(0.0f);
    Steps(100);
    EXPECT_EQ(game, -1);
    EXPECT_EQ(real, 10);
    device.Time().SetTimeScale(2.0f);
    Steps(5);  // 5 s of game time at twice the speed of 2.5 s
    EXPECT_EQ(game, 105);
}

TEST_F(TaskTest, StartRunsUpToTheFirstWaitThenOncePerFrame) {
    std::vector<std::int64_t> frames;
    host->StartTask([](std::vector<std::int64_t>& out, Device& d) -> Task {
        for (int i = 0; i < 3; ++i) {
            out.push_back(d.Time().FrameCount());
            co_await engine::NextFrame();
        }
    }(frames, device));
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0}));
    Steps(4);
    EXPECT_EQ(frames, (std::vector<std::int64_t>{0, 1, 2}));
    EXPECT_EQ(device.TaskCount(), 0u);
}

struct Guard {
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};

Task Forever(int& runs, bool& destroyed) {
    Guard guard{&destroyed};
    while (true) {
        ++runs;
        co_await engine::NextFrame();
    }
}

struct StopCase {
    const char* name;
    void (*stop)(Device&, Host&, const engine::TaskHandle&);
    int runsAfterFrame;  // a destroyed owner goes at the end of the frame, after step 5
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class TaskStops : public TaskTest, public testing::WithParamInterface<StopCase> {};

TEST_P(TaskStops, AStoppedTaskNeverRunsAgainAndItsFrameIsDestroyed) {
    int runs = 0;
    bool destroyed = false;
    engine::TaskHandle handle = host->StartTask(Forever(runs, destroyed));
    Steps(2);
    ASSERT_EQ(runs, 3);
    GetParam().stop(device, *host, handle);
    device.Step();
    EXPECT_EQ(runs, GetParam().runsAfterFrame);
    Steps(3);
    EXPECT_EQ(runs, GetParam().runsAfterFrame);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(handle.Running());
}

INSTANTIATE_TEST_SUITE_P(
    Task, TaskStops,
    testing::Values(StopCase{"OwnerDestroyed", [](Device& d, Host& h, const engine::TaskHandle&) { d.Destroy(&h); }, 4},
                    StopCase{"ObjectDestroyed",
                             [](Device& d, Host& h, const engine::TaskHandle&) { d.Destroy(&h.GetGameObject()); }, 4},
                    StopCase{"ObjectDeactivated",
                             [](Device&, Host& h, const engine::TaskHandle&) { h.GetGameObject().SetActive(false); },
                             3},
                    StopCase{"ParentDeactivated",
                             [](Device& d, Host& h, const engine::TaskHandle&) {
                                 engine::GameObject* parent = d.CreateObject("Parent");
                                 h.GetGameObject().SetParent(parent);
                                 parent->SetActive(false);
                             },
                             3},
                    StopCase{"StopTask", [](Device&, Host& h, const engine::TaskHandle& t) { h.StopTask(t); }, 3},
                    StopCase{"StopAllTasks", [](Device&, Host& h, const engine::TaskHandle&) { h.StopAllTasks(); }, 3}),
    [](const testing::TestParamInfo<StopCase>& info) { return info.param.name; });

TEST_F(TaskTest, ATaskThatDeactivatesItsOwnObjectFinishesItsStepThenStops) {
    std::vector<std::string> seen;
    host->StartTask([](Host& h, std::vector<std::string>& out) -> Task {
        co_await engine::NextFrame();
        h.GetGameObject().SetActive(false);
        out.push_back("after deactivate");
        co_await engine::NextFrame();
        out.push_back("never");
    }(*host, seen));
    Steps(3);
    EXPECT_EQ(seen, (std::vector<std::string>{"after deactivate"}));
}

TEST_F(TaskTest, StartingOnAnInactiveObjectIsRefused) {
    host->GetGameObject().SetActive(false);
    int runs = 0;
    bool destroyed = false;
    engine::TaskHandle handle = host->StartTask(Forever(runs, destroyed));
    EXPECT_FALSE(handle.Running());
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Error, "inactive"));
}

Task Failing(std::string message) {
    co_await engine::NextFrame();
    throw std::runtime_error(message);
}

TEST_F(TaskTest, ANestedTasksExceptionReachesItsParent) {
    std::string caught;
    bool parentWentOn = false;
    host->StartTask([](std::string& out, bool& wentOn) -> Task {
        try {
            co_await Failing("child broke");
        } catch (const std::runtime_error& e) {
            out = e.what();
        }
        co_await engine::NextFrame();
        wentOn = true;
    }(caught, parentWentOn));
    Steps(1);
    EXPECT_EQ(caught, "child broke");
    Steps(1);
    EXPECT_TRUE(parentWentOn);
}

TEST_F(TaskTest, AnUncaughtExceptionEndsTheTopTaskAndIsLogged) {
    engine::TaskHandle handle = host->StartTask([]() -> Task { co_await Failing("deep failure"); }());
    Steps(1);
    EXPECT_FALSE(handle.Running());
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Error, "A task of 'Host' failed: deep failure"));
}

TEST_F(TaskTest, ANestedTaskRunsAtOnceAndItsWaitsAreTheParents) {
    std::vector<std::string> order;
    host->StartTask([](std::vector<std::string>& out) -> Task {
        out.push_back("parent");
        co_await [](std::vector<std::string>& o) -> Task {
            o.push_back("child");
            co_await engine::Seconds(1.0);
            o.push_back("child done");
        }(out);
        out.push_back("parent done");
    }(order));
    EXPECT_EQ(order, (std::vector<std::string>{"parent", "child"}));
    Steps(2);
    EXPECT_EQ(order, (std::vector<std::string>{"parent", "child", "child done", "parent done"}));
}

TEST_F(TaskTest, UntilAndWhileResumeWhenTheirConditionTurns) {
    bool flag = false;
    int stage = 0;
    host->StartTask([](bool& f, int& s) -> Task {
        co_await engine::Until([&f] { return f; });
        s = 1;
        co_await engine::While([&f] { return f; });
        s = 2;
    }(flag, stage));
    Steps(2);
    EXPECT_EQ(stage, 0);
    flag = true;
    Steps(1);
    EXPECT_EQ(stage, 1);
    Steps(1);
    EXPECT_EQ(stage, 1);
    flag = false;
    Steps(1);
    EXPECT_EQ(stage, 2);
}

// Records where in the frame each piece runs.
class PhaseProbe : public engine::Behaviour {
public:
    std::vector<std::string>* out = nullptr;

protected:
    void FixedUpdate() override { out->push_back("FixedUpdate"); }
    void Update() override { out->push_back("Update"); }
    void LateUpdate() override { out->push_back("LateUpdate"); }
    void OnDestroy() override { out->push_back("OnDestroy"); }
};

TEST_F(TaskTest, WaitsResumeInTheirPhasesOfTheFrame) {
    std::vector<std::string> order;
    auto& probe = device.CreateObject("Probe")->AddComponent<PhaseProbe>();
    probe.out = &order;
    auto hook = device.AddFrameHook(engine::FramePhase::AfterLateUpdate, [&] { order.push_back("tweens"); });
    device.StartTask([](std::vector<std::string>& out) -> Task {
        co_await engine::FixedStep();
        out.push_back("fixed wait");
        co_await engine::NextFrame();
        out.push_back("next frame");
        co_await engine::EndOfFrame();
        out.push_back("end of frame");
    }(order));
    device.Time().SetFixedDeltaTime(0.5);
    device.Step();
    device.Step();
    device.Destroy(&probe);
    device.Step();
    EXPECT_EQ(order,
              (std::vector<std::string>{"FixedUpdate", "fixed wait", "Update", "LateUpdate", "tweens", "FixedUpdate",
                                        "Update", "next frame", "LateUpdate", "tweens", "end of frame", "FixedUpdate",
                                        "Update", "LateUpdate", "tweens", "OnDestroy"}));
}

// An awaitable of another library: Ready polled each frame, Result the value of the co_await.
struct Download {
    int* countdown;
    bool Ready() const { return --*countdown <= 0; }
    std::string Result() const { return "payload"; }
};

TEST_F(TaskTest, ALibraryAwaitableIsPolledAndYieldsItsResult) {
    int countdown = 3;
    std::string got;
    host->StartTask([](int& c, std::string& out) -> Task { out = co_await Download{&c}; }(countdown, got));
    Steps(2);
    EXPECT_EQ(got, "");
    Steps(1);
    EXPECT_EQ(got, "payload");
}

struct Broken {
    bool Ready() const { throw std::runtime_error("transfer failed"); }
};

TEST_F(TaskTest, AnAwaitablesExceptionIsThrownAtTheTasksAwait) {
    std::string caught;
    host->StartTask([](std::string& out) -> Task {
        try {
            co_await Broken{};
        } catch (const std::exception& e) {
            out = e.what();
        }
    }(caught));
    Steps(1);
    EXPECT_EQ(caught, "transfer failed");
}

TEST_F(TaskTest, TasksOfAnotherTaskStartRunAtOnceAndStopSafelyFromInside) {
    int runs = 0;
    bool destroyed = false;
    engine::TaskHandle inner;
    host->StartTask([](Host& h, engine::TaskHandle& handle, int& r, bool& d) -> Task {
        handle = h.StartTask(Forever(r, d));
        co_await engine::NextFrame();
        h.StopTask(handle);
    }(*host, inner, runs, destroyed));
    EXPECT_EQ(runs, 1);
    Steps(3);
    EXPECT_FALSE(inner.Running());
    EXPECT_TRUE(destroyed);
    EXPECT_LE(runs, 2);
}

}  // namespace
