/*
 * Checks which life-cycle hooks a behaviour receives, in what order and how often, as objects are
 * created, switched on and off, and destroyed. Small behaviours record or count their own hooks,
 * and the tests step a device and compare the result. The parameterised part runs one script with
 * a different action between two frames, while the single tests cover parents, exceptions,
 * spawning during an update, destruction from inside a hook and delayed waking.
 */
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Device.h"

namespace {

using engine::Device;
using engine::GameObject;
using Calls = std::vector<std::string>;

// Appends the name of each hook to a list it shares with the test. Shared ownership keeps the list
// readable after the component has been destroyed.
class Recorder : public engine::Behaviour {
public:
    explicit Recorder(std::shared_ptr<Calls> calls) : _calls(std::move(calls)) {}

protected:
    void Awake() override { _calls->push_back("Awake"); }
    void OnEnable() override { _calls->push_back("OnEnable"); }
    void Start() override { _calls->push_back("Start"); }
    void FixedUpdate() override { _calls->push_back("FixedUpdate"); }
    void Update() override { _calls->push_back("Update"); }
    void LateUpdate() override { _calls->push_back("LateUpdate"); }
    void OnDisable() override { _calls->push_back("OnDisable"); }
    void OnDestroy() override { _calls->push_back("OnDestroy"); }
    void OnApplicationQuit() override { _calls->push_back("OnApplicationQuit"); }

private:
    std::shared_ptr<Calls> _calls;
};

struct LifeCase {
    // Also becomes the suffix of the generated test's name, so it must be unique and hold only
    // characters GoogleTest accepts there.
    const char* name;
    // Applied before the recorder is added, which decides whether Awake runs at once or waits.
    bool startActive;
    std::function<void(Device&, GameObject&, Recorder&)> act;
    Calls expected;
};

// GoogleTest finds this overload by argument lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const LifeCase& c, std::ostream* os) { *os << c.name; }

class LifeHooks : public testing::TestWithParam<LifeCase> {};

// Each case: make an object with a recorder, run one frame, act, run one frame, read the hooks.
TEST_P(LifeHooks, RunInEngineOrder) {
    const LifeCase& c = GetParam();
    Device device;
    auto calls = std::make_shared<Calls>();
    GameObject* go = device.CreateObject("Thing");
    // This must come before AddComponent, because a component added to an active object gets Awake
    // and OnEnable inside that call.
    go->SetActive(c.startActive);
    auto& recorder = go->AddComponent<Recorder>(calls);
    // The bars cut the list into four parts: creation, first frame, action, second frame. A hook
    // on the wrong side of a bar fails the comparison even if the overall order is right.
    calls->push_back("|");
    device.Step();
    calls->push_back("|");
    c.act(device, *go, recorder);
    calls->push_back("|");
    device.Step();
    EXPECT_EQ(*calls, c.expected);
}

// The hooks a started behaviour gets from one default step, which is long enough for a single
// fixed update.
const Calls kFrame = {"FixedUpdate", "Update", "LateUpdate"};

// Flattens the parts into one list, so Join({{"Awake", "|"}, kFrame}) gives five entries.
Calls Join(std::initializer_list<Calls> parts) {
    Calls all;
    for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Destroy is deferred: the target still gets a full second frame after the last bar, then
// OnDisable and OnDestroy at its end. Quit calls its hook at once and leaves the device able to
// step. Start appears once in a list, however often the behaviour is switched on again.
INSTANTIATE_TEST_SUITE_P(
    Behaviour, LifeHooks,
    testing::Values(
        LifeCase{"CreatedActive", true, [](Device&, GameObject&, Recorder&) {},
                 Join({{"Awake", "OnEnable", "|", "Start"}, kFrame, {"|", "|"}, kFrame})},
        LifeCase{"DeactivatedAndReactivated", true,
                 [](Device&, GameObject& go, Recorder&) {
                     // Both calls run their hooks immediately, so the pair lands before the third
                     // bar and the next frame is a normal one without another Start.
                     go.SetActive(false);
                     go.SetActive(true);
                 },
                 Join({{"Awake", "OnEnable", "|", "Start"}, kFrame, {"|", "OnDisable", "OnEnable", "|"}, kFrame})},
        LifeCase{"Deactivated", true, [](Device&, GameObject& go, Recorder&) { go.SetActive(false); },
                 Join({{"Awake", "OnEnable", "|", "Start"}, kFrame, {"|", "OnDisable", "|"}})},
        LifeCase{"Destroyed", true, [](Device& d, GameObject& go, Recorder&) { d.Destroy(&go); },
                 Join({{"Awake", "OnEnable", "|", "Start"}, kFrame, {"|", "|"}, kFrame, {"OnDisable", "OnDestroy"}})},
        LifeCase{"ComponentDestroyed", true, [](Device& d, GameObject&, Recorder& r) { d.Destroy(&r); },
                 Join({{"Awake", "OnEnable", "|", "Start"}, kFrame, {"|", "|"}, kFrame, {"OnDisable", "OnDestroy"}})},
        LifeCase{"DisabledThenEnabled", true,
                 [](Device&, GameObject&, Recorder& r) {
                     r.SetEnabled(false);
                     r.SetEnabled(true);
                 },
                 Join({{"Awake", "OnEnable", "|", "Start"}, kFrame, {"|", "OnDisable", "OnEnable", "|"}, kFrame})},
        // Awake waits for the first activation; Start for the first frame after it.
        LifeCase{"CreatedInactiveThenActivated", false, [](Device&, GameObject& go, Recorder&) { go.SetActive(true); },
                 Join({{"|", "|", "Awake", "OnEnable", "|", "Start"}, kFrame})},
        // Never awoken: no OnDisable or OnDestroy either.
        LifeCase{"CreatedInactiveThenDestroyed", false, [](Device& d, GameObject& go, Recorder&) { d.Destroy(&go); },
                 Calls{"|", "|", "|"}},
        // Disabled first: OnDisable once, and OnDestroy still (it was awoken).
        LifeCase{"DisabledThenDestroyed", true,
                 [](Device& d, GameObject&, Recorder& r) {
                     // Being disabled, the behaviour gets no updates in the second frame, and only
                     // OnDestroy is left for the deferred destruction.
                     r.SetEnabled(false);
                     d.Destroy(&r);
                 },
                 Join({{"Awake", "OnEnable", "|", "Start"}, kFrame, {"|", "OnDisable", "|", "OnDestroy"}})},
        LifeCase{"DestroyedTwice", true,
                 [](Device& d, GameObject& go, Recorder& r) {
                     // Both hooks run inside this call, before the third bar. The object goes next
                     // with its recorder already removed, so no hook is repeated.
                     d.DestroyImmediate(&r);
                     d.DestroyImmediate(&go);
                 },
                 Join({{"Awake", "OnEnable", "|", "Start"}, kFrame, {"|", "OnDisable", "OnDestroy", "|"}})},
        LifeCase{"Quit", true, [](Device& d, GameObject&, Recorder&) { d.Quit(); },
                 Join({{"Awake", "OnEnable", "|", "Start"}, kFrame, {"|", "OnApplicationQuit", "|"}, kFrame})}),
    [](const testing::TestParamInfo<LifeCase>& info) { return info.param.name; });

TEST(Behaviour, DisabledBehaviourAwakesButGetsNoEnableStartOrUpdates) {
    Device device;
    auto calls = std::make_shared<Calls>();
    GameObject* go = device.CreateObject("Thing");
    // With the object inactive, the recorder can be disabled before it wakes; on an active object
    // OnEnable would already have run.
    go->SetActive(false);
    auto& recorder = go->AddComponent<Recorder>(calls);
    recorder.SetEnabled(false);
    go->SetActive(true);
    device.Step();
    // Awake depends on the object being active, not on the behaviour being enabled.
    EXPECT_EQ(*calls, Calls{"Awake"});
    recorder.SetEnabled(true);
    device.Step();
    // The list was not cleared, so the earlier Awake leads. OnEnable comes from SetEnabled, and
    // Start from the frame after it.
    EXPECT_EQ(*calls, Join({{"Awake", "OnEnable", "Start"}, kFrame}));
}

TEST(Behaviour, DeactivatingAParentDisablesTheChildrensBehaviours) {
    Device device;
    auto calls = std::make_shared<Calls>();
    GameObject* parent = device.CreateObject("Parent");
    GameObject* child = device.CreateObject("Child", parent);
    child->AddComponent<Recorder>(calls);
    device.Step();
    calls->clear();
    parent->SetActive(false);
    // The child keeps its own flag; only its state within the hierarchy follows the parent.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    device.Step();
    parent->SetActive(true);
    // The frame between the two switches adds nothing, because an inactive child gets no updates.
    EXPECT_EQ(*calls, (Calls{"OnDisable", "OnEnable"}));
}

class Counter : public engine::Behaviour {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

class Thrower : public engine::Behaviour {
protected:
    // Thrown in each frame, so the test also shows that one failure does not end the updates of
    // later frames.
    void Update() override { throw std::runtime_error("update broke"); }
};

TEST(Behaviour, AnExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    Device device;
    device.CreateObject("Bad")->AddComponent<Thrower>();
    auto& counter = device.CreateObject("Good")->AddComponent<Counter>();
    device.Step();
    device.Step();
    EXPECT_EQ(counter.updates, 2);
    // The log entry names the hook and the object as well as the exception text.
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Error, "Update of 'Bad': update broke"));
}

class Spawner : public engine::Behaviour {
public:
    Counter* spawned = nullptr;

protected:
    void Update() override {
        // The null check limits this to one spawn, made while the device is in the middle of its
        // update pass.
        if (!spawned) spawned = &GetDevice().CreateObject("Spawned")->AddComponent<Counter>();
    }
};

TEST(Behaviour, ABehaviourMadeDuringUpdateFirstUpdatesInTheNextFrame) {
    Device device;
    auto& spawner = device.CreateObject("Spawner")->AddComponent<Spawner>();
    device.Step();
    ASSERT_NE(spawner.spawned, nullptr);
    EXPECT_EQ(spawner.spawned->updates, 0);
    device.Step();
    EXPECT_EQ(spawner.spawned->updates, 1);
}

// Destroys itself or its object at once from inside one of its own going-away hooks.
class SelfDestroyer : public engine::Behaviour {
public:
    enum class When { OnDisable, OnDestroy };
    enum class What { Itself, ItsObject };
    SelfDestroyer(std::shared_ptr<Calls> calls, When when, What what)
        : _calls(std::move(calls)), _when(when), _what(what) {}

protected:
    void OnDisable() override { Hook("OnDisable", When::OnDisable); }
    void OnDestroy() override { Hook("OnDestroy", When::OnDestroy); }

private:
    // The name is recorded before the destroy call. If destruction re-entered the same hook, a
    // second entry would show up in the list.
    void Hook(const char* name, When when) {
        _calls->push_back(name);
        if (when != _when) return;
        if (_what == What::Itself) {
            GetDevice().DestroyImmediate(this);
        } else {
            GetDevice().DestroyImmediate(&GetGameObject());
        }
    }

    std::shared_ptr<Calls> _calls;
    When _when;
    What _what;
};

TEST(Behaviour, AHookThatDestroysAtOnceGetsEachGoingAwayHookOnce) {
    using When = SelfDestroyer::When;
    using What = SelfDestroyer::What;
    // Two hooks, two targets and two ways to start the destruction make eight combinations, each
    // on its own device.
    for (When when : {When::OnDisable, When::OnDestroy}) {
        for (What what : {What::Itself, What::ItsObject}) {
            for (bool destroyObject : {false, true}) {
                SCOPED_TRACE(testing::Message() << "hook " << static_cast<int>(when) << ", target "
                                                << static_cast<int>(what) << ", object destroyed " << destroyObject);
                Device device;
                auto calls = std::make_shared<Calls>();
                GameObject* go = device.CreateObject("Thing");
                auto& destroyer = go->AddComponent<SelfDestroyer>(calls, when, what);
                // The plain reference cannot tell whether the component still exists; this handle
                // turns false once it has gone.
                engine::Ref<SelfDestroyer> ref(destroyer);
                device.Step();
                if (destroyObject) {
                    device.DestroyImmediate(go);
                } else {
                    device.DestroyImmediate(&destroyer);
                }
                device.Step();
                EXPECT_EQ(*calls, (Calls{"OnDisable", "OnDestroy"}));
                EXPECT_FALSE(ref);
                // An empty object remains only when the component alone was destroyed from both
                // sides; if either side named the object, the count is 0.
                EXPECT_EQ(device.ObjectCount(), (destroyObject || what == What::ItsObject) ? 0u : 1u);
            }
        }
    }
}

class FieldReader : public engine::Behaviour {
public:
    int field = 0;
    // Stays at -1 until Awake runs, which tells "not yet awake" from "awake and saw 0".
    int seenInAwake = -1;

protected:
    void Awake() override { seenInAwake = field; }
};

TEST(Behaviour, AnAwakeBatchLetsABuilderSetFieldsBeforeAwake) {
    Device device;
    FieldReader* reader;
    {
        // While the batch is in scope, Awake is held back. Without it AddComponent would wake the
        // reader at once and Awake would see field as 0 instead of 7.
        Device::AwakeBatch batch(device);
        reader = &device.CreateObject("Reader")->AddComponent<FieldReader>();
        reader->field = 7;
        EXPECT_EQ(reader->seenInAwake, -1);
    }
    EXPECT_EQ(reader->seenInAwake, 7);
}

}  // namespace
