/*
 * Takes a simulated device from the Boot scene into the scenes that follow. Start-up waits for the
 * game catalogue, then makes the session and loads Menu. After a load, the scene loader finds the
 * new scene's manager, calls its Init and listens for one scene request, which starts the next
 * load. A load takes effect in a later step, so the tests step the device before they look at the
 * result.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "client/catalogue/NetworkManager.h"
#include "client/core/ApplicationManager.h"
#include "client/core/GlobalUIManager.h"
#include "client/core/SceneLoader.h"
#include "client/core/SceneManager.h"
#include "client/core/SessionData.h"
#include "client/ui/framework/UiManager.h"
#include "client/ui/lobby/MenuSceneManager.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Scenes.h"

namespace {

// A scene manager that records its Init and asks for scenes on demand.
class ProbeSceneManager : public SceneManager {
public:
    int inits = 0;
    bool throwOnInit = false;
    // Counts before it throws, so a failed Init is counted too.
    void Init() override {
        SceneManager::Init();
        ++inits;
        if (throwOnInit) throw std::runtime_error("broken scene data");
    }
    void Request(SceneType scene) { TriggerSceneRequest(*this, scene); }
};

class RecordingUiManager : public UiManager {
public:
    int initiates = 0;
    // Does not call the base version: the test needs to know just that the window manager was
    // started.
    void Initiate() override { ++initiates; }
    void RequestScene(SceneType scene) { SceneLoadRequest.Raise(scene); }
};

struct StartupTest : ::testing::Test {
    engine::Device device;
    engine::Device::Scope scope{device};
    bool throwingManager = false;

    StartupTest() {
        auto& scenes = device.Scenes();
        scenes.Register("Boot", [](engine::Device& d) {
            auto* boot = d.CreateObject("Boot");
            boot->AddComponent<Tarnwick::ApplicationManager>();
            boot->AddComponent<SceneLoader>();
            boot->AddComponent<NetworkManager>();
        });
        for (const char* name : {"Menu", "splash", "LobbyAndroid"}) {
            // The lambda reads throwingManager when the scene is loaded, so a test can still set
            // the flag after the fixture is built. The name is copied because the loop variable is
            // gone by then.
            scenes.Register(name, [this, name](engine::Device& d) {
                auto* root = d.CreateObject(std::string(name) + "Root");
                root->AddComponent<ProbeSceneManager>().throwOnInit = throwingManager;
            });
        }
        scenes.Register("Unlisted",
                        [](engine::Device& d) { d.CreateObject("UnlistedRoot")->AddComponent<ProbeSceneManager>(); });
        scenes.Register("Empty", [](engine::Device& d) { d.CreateObject("Nothing"); });
    }

    // Has to run before Network and Loader are used, as they dereference objects that the Boot
    // scene makes.
    void Boot() {
        device.Scenes().LoadScene("Boot");
        device.Step();
        device.Step();
    }
    NetworkManager& Network() { return *device.FindObjectOfType<NetworkManager>(); }
    SceneLoader& Loader() { return *device.FindObjectOfType<SceneLoader>(); }
    // Null when no such manager is present. Ask again after a load, since each scene brings its
    // own manager.
    ProbeSceneManager* Manager() { return device.FindObjectOfType<ProbeSceneManager>(); }
    // An empty catalogue marked as inited is enough to end the wait at start-up.
    void ReleaseStart() {
        Network().GamesInfo = std::make_unique<GamesInfoManager>();
        Network().GamesInfo->isInited = true;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) device.Step();
    }
};

// Fifty steps without a catalogue must change nothing. After its release, three steps are enough
// for the session and the Menu load, and ten more must not make a second session.
TEST_F(StartupTest, StartWaitsForTheCatalogueThenMakesOneSessionAndLoadsTheMenu) {
    Boot();
    Steps(50);
    EXPECT_EQ(device.Scenes().ActiveSceneName(), "Boot");
    EXPECT_FALSE(GlobalUIManager::SessionData());

    ReleaseStart();
    Steps(3);
    ASSERT_TRUE(GlobalUIManager::SessionData());
    auto session = GlobalUIManager::SessionData();
    EXPECT_EQ(device.Scenes().ActiveSceneName(), "Menu");
    EXPECT_FALSE(session->IsLogged());
    // The boot object is kept across the load; the loaded scene's manager got Init once.
    EXPECT_NE(device.FindObject("Boot"), nullptr);
    ASSERT_NE(Manager(), nullptr);
    EXPECT_EQ(Manager()->inits, 1);
    Steps(10);
    EXPECT_EQ(GlobalUIManager::SessionData(), session);
}

// The loader stops listening to a manager at its first request, so the second is neither queued
// nor an error. The count of 1 belongs to the splash scene's own manager, which got its Init after
// the load.
TEST_F(StartupTest, OnlyTheFirstRequestOfALoadIsAnswered) {
    Boot();
    ReleaseStart();
    Steps(3);
    Manager()->Request(SceneType::splash);
    Manager()->Request(SceneType::LobbyAndroid);  // no listener any more: lost
    Steps(2);
    EXPECT_EQ(device.Scenes().ActiveSceneName(), "splash");
    EXPECT_EQ(Manager()->inits, 1);
    Steps(5);
    EXPECT_EQ(device.Scenes().ActiveSceneName(), "splash");
}

// Unlike a second request from a manager, a second direct call throws. The catalogue is not
// released here, so start-up asks for no Menu in between.
TEST_F(StartupTest, ARequestWhileALoadIsPendingThrows) {
    Boot();
    Loader().LoadScene(SceneType::splash);
    try {
        Loader().LoadScene(SceneType::LobbyAndroid);
        FAIL() << "expected a throw";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Already loading a scene.");
    }
    Steps(2);
    // The pending load went on, and the loader takes requests again.
    EXPECT_EQ(device.Scenes().ActiveSceneName(), "splash");
    EXPECT_FALSE(Loader().IsLoading());
    EXPECT_NO_THROW(Loader().LoadScene(SceneType::LobbyAndroid));
}

// The scenes are loaded through the device, past the loader's own LoadScene, and its event is
// still raised. Boot is missing from the list because the listener is added after it.
TEST_F(StartupTest, ASceneNamedNoSceneTypeReachesListenersAsMenu) {
    Boot();
    std::vector<SceneType> seen;
    auto subscription = Loader().SceneLoaded.Add([&](SceneType t) { seen.push_back(t); });
    device.Scenes().LoadScene("Unlisted");
    Steps(1);
    device.Scenes().LoadScene("splash");
    Steps(1);
    EXPECT_EQ(seen, (std::vector<SceneType>{SceneType::Menu, SceneType::splash}));
}

// The failure stays inside the loader: it is logged as an error and the scene remains active. The
// request made afterwards finds no listener, so splash stays.
TEST_F(StartupTest, AnInitThatThrowsIsReportedAndItsSceneIsNotListenedTo) {
    throwingManager = true;
    Boot();
    device.Scenes().LoadScene("splash");
    Steps(1);
    EXPECT_TRUE(device.Log().Contains("Unable to initialize scene manager in splash"));
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Error,
                                      "Unable to initialize scene manager in splash: broken scene data"))
        << "the line names what went wrong inside";
    Manager()->Request(SceneType::LobbyAndroid);
    Steps(3);
    EXPECT_EQ(device.Scenes().ActiveSceneName(), "splash");
}

TEST_F(StartupTest, ASceneWithoutManagerLoadsAndNothingFollows) {
    Boot();
    device.Scenes().LoadScene("Empty");
    Steps(3);
    EXPECT_EQ(device.Scenes().ActiveSceneName(), "Empty");
    EXPECT_FALSE(Loader().IsLoading());
}

// A failed load has to clear the loading state at once, without a step; otherwise the next call
// would throw as a second load.
TEST_F(StartupTest, AnUnknownSceneDoesNotWedgeTheLoader) {
    Boot();
    Loader().LoadScene(SceneType::TrainingRoom);  // not registered in this test
    EXPECT_FALSE(Loader().IsLoading());
    EXPECT_NO_THROW(Loader().LoadScene(SceneType::splash));
}

// Names are matched with their exact case, and Menu is the fallback. If case were ignored, Splash
// would give splash; instead it gives Menu.
TEST(SceneTypeNames, NamesRoundTripAndUnknownNamesAreMenu) {
    for (int v = 0; v <= 9; ++v) {
        auto t = static_cast<SceneType>(v);
        EXPECT_EQ(SceneTypeFromName(SceneTypeName(t)), t);
    }
    EXPECT_EQ(SceneTypeName(SceneType::GameScene2AndroidVsPc), "GameScene2AndroidVsPc");
    EXPECT_EQ(SceneTypeFromName("menu"), SceneType::Menu);
    EXPECT_EQ(SceneTypeFromName("Splash"), SceneType::Menu);
    EXPECT_EQ(SceneTypeFromName("TrainingRoom"), SceneType::TrainingRoom);
}

TEST(MenuScene, InitStartsTheWindowManagerAndForwardsItsSceneRequests) {
    engine::Device device;
    engine::Device::Scope scope(device);
    device.Scenes().Register("Boot", [](engine::Device& d) {
        auto* boot = d.CreateObject("Boot");
        boot->AddComponent<Tarnwick::ApplicationManager>();
        boot->AddComponent<SceneLoader>();
        boot->AddComponent<NetworkManager>();
    });
    device.Scenes().Register("Menu", [](engine::Device& d) {
        auto* root = d.CreateObject("MenuRoot");
        auto& ui = root->AddComponent<RecordingUiManager>();
        // The pointer is set while the scene is being built, before the loader calls Init, which
        // uses it to start the window manager.
        root->AddComponent<MenuSceneManager>()._uiManager = &ui;
    });
    device.Scenes().Register("splash", [](engine::Device& d) { d.CreateObject("SplashRoot"); });
    device.Scenes().LoadScene("Boot");
    device.Step();
    device.Step();
    device.Scenes().LoadScene("Menu");
    device.Step();
    auto* ui = device.FindObjectOfType<RecordingUiManager>();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->initiates, 1);
    EXPECT_EQ(GlobalUIManager::GetUiManager(), ui);
    // The request passes from the window manager through MenuSceneManager to the loader, which has
    // splash active one step later.
    ui->RequestScene(SceneType::splash);
    device.Step();
    EXPECT_EQ(device.Scenes().ActiveSceneName(), "splash");
    EXPECT_EQ(GlobalUIManager::GetUiManager(), nullptr);  // went with its scene
}

}  // namespace
