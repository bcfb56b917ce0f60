#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/Scenes.h"

namespace {

using engine::Device;
using engine::GameObject;
using engine::LoadSceneMode;
using engine::Ref;

class SceneManager : public engine::Behaviour {};

class ScenesTest : public testing::Test {
protected:
    ScenesTest() {
        auto& scenes = device.Scenes();
        scenes.Register("Boot", [](Device& d) {
            GameObject* boot = d.CreateObject("Boot");
            boot->DontDestroyOnLoad();
            d.CreateObject("Splash");
        });
        scenes.Register("Menu", [](Device& d) { d.CreateObject("MenuManager")->AddComponent<SceneManager>(); });
        loaded = scenes.SceneLoaded().Add([this](const engine::Scene& s, LoadSceneMode mode) {
            events.push_back("loaded " + s.name + (mode == LoadSceneMode::Single ? " single" : " additive"));
            managerAtLoad = device.FindObjectOfType<SceneManager>() != nullptr;
        });
        unloaded =
            scenes.SceneUnloaded().Add([this](const engine::Scene& s) { events.push_back("unloaded " + s.name); });
    }

    Device device;
    std::vector<std::string> events;
    bool managerAtLoad = false;
    engine::Subscription loaded;
    engine::Subscription unloaded;
};

TEST_F(ScenesTest, ASingleLoadKeepsKeptObjectsAndDestroysTheRest) {
    device.Scenes().LoadScene("Boot");
    device.Step();
    Ref<GameObject> boot(device.FindObject("Boot"));
    Ref<GameObject> splash(device.FindObject("Splash"));
    Ref<GameObject> loose(device.CreateObject("Loose"));
    ASSERT_TRUE(boot && splash);

    EXPECT_TRUE(device.Scenes().LoadScene("Menu"));
    EXPECT_TRUE(splash) << "the load is applied at the end of the frame";
    device.Step();
    EXPECT_TRUE(boot);
    EXPECT_FALSE(splash);
    EXPECT_FALSE(loose);
    EXPECT_EQ(device.Scenes().ActiveSceneName(), "Menu");
    EXPECT_TRUE(managerAtLoad) << "the new scene's objects exist when scene-loaded is raised";
    EXPECT_EQ(events, (std::vector<std::string>{"loaded Boot single", "unloaded Boot", "loaded Menu single"}));
}

TEST_F(ScenesTest, AnAsyncLoadCompletesOnALaterFrame) {
    engine::AsyncOperation op = device.Scenes().LoadSceneAsync("Menu");
    std::int64_t doneAt = -1;
    device.StartTask([](engine::AsyncOperation o, std::int64_t& at, Device& d) -> engine::Task {
        co_await o;
        at = d.Time().FrameCount();
    }(op, doneAt, device));
    device.Step();
    EXPECT_FALSE(op.IsDone());
    EXPECT_TRUE(events.empty());
    device.Step();
    EXPECT_TRUE(op.IsDone());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded Menu single"}));
    device.Step();
    EXPECT_EQ(doneAt, 3);
}

TEST_F(ScenesTest, AnUnknownSceneIsALoggedErrorNotALoad) {
    EXPECT_FALSE(device.Scenes().LoadScene("Nowhere"));
    engine::AsyncOperation op = device.Scenes().LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op.IsDone());
    EXPECT_TRUE(op.Failed());
    device.Step();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Error, "Scene 'Nowhere' cannot be loaded"));
}

TEST_F(ScenesTest, ALoadAskedFromSceneLoadedIsAppliedInTheNextFrame) {
    auto chain = device.Scenes().SceneLoaded().Add([this](const engine::Scene& s, LoadSceneMode) {
        if (s.name == "Boot") device.Scenes().LoadScene("Menu");
    });
    device.Scenes().LoadScene("Boot");
    device.Step();
    EXPECT_EQ(device.Scenes().ActiveSceneName(), "Boot");
    device.Step();
    EXPECT_EQ(device.Scenes().ActiveSceneName(), "Menu");
}

TEST_F(ScenesTest, AFailingBuilderOrListenerIsLoggedAndTheLoadCompletes) {
    device.Scenes().Register("Broken", [](Device& d) {
        d.CreateObject("Half");
        throw std::runtime_error("bad scene data");
    });
    auto failing = device.Scenes().SceneLoaded().Add(
        [](const engine::Scene&, LoadSceneMode) { throw std::runtime_error("Unable to initialize"); });
    auto after = device.Scenes().SceneLoaded().Add(
        [this](const engine::Scene& s, LoadSceneMode) { events.push_back("after " + s.name); });
    device.Scenes().LoadScene("Broken");
    device.Step();
    EXPECT_NE(device.FindObject("Half"), nullptr);
    EXPECT_EQ(device.Scenes().ActiveSceneName(), "Broken");
    EXPECT_EQ(events, (std::vector<std::string>{"loaded Broken single", "after Broken"}));
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Error, "bad scene data"));
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Error, "Unable to initialize"));
}

TEST_F(ScenesTest, AnAdditiveLoadDestroysNothing) {
    device.Scenes().LoadScene("Boot");
    device.Step();
    device.Scenes().LoadScene("Menu", LoadSceneMode::Additive);
    device.Step();
    EXPECT_NE(device.FindObject("Splash"), nullptr);
    EXPECT_NE(device.FindObject("MenuManager"), nullptr);
    EXPECT_EQ(device.Scenes().ActiveSceneName(), "Boot");
    EXPECT_EQ(events.back(), "loaded Menu additive");
}

}  // namespace
