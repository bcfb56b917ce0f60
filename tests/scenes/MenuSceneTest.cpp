#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/ui/account/LoginWindow.h"
#include "client/ui/framework/ErrorMessage.h"
#include "client/ui/framework/LoadingPopup.h"
#include "client/ui/framework/LoadingWindow.h"
#include "client/ui/framework/UiManager.h"
#include "client/ui/lobby/MainWindow.h"
#include "engine/Device.h"
#include "engine/Prefs.h"
#include "engine/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Driver.h"
#include "scenes/SceneRegistry.h"
#include "support/ClientDevice.h"
#include "support/WebTestSupport.h"

namespace {

using support::ClientDevice;
using Peer = support::LocalPeer;

// A device that starts as the application does: the boot scene, the start road against the peer,
// then the menu.
class MenuSceneTest : public ::testing::Test {
public:
    MenuSceneTest() { peer.AddUser("ann"); }
    ~MenuSceneTest() override {
        if (holdKills) holdKills->Open();
    }

    // Stores a live session id of ann in the folder of a device yet to come.
    std::string RememberAnn(const std::string& deviceName) {
        ClientDevice earlier(peer, deviceName);
        engine::Device::Scope scope(earlier.device);
        return earlier.LoginAndInit("ann", SessionIDActions::Save).SessionId.value_or("");
    }
    void StoreSessionId(const std::string& deviceName, const std::string& id) {
        engine::Device earlier({.dataDir = peer.DeviceFolder(deviceName)});
        earlier.Prefs().SetString("session_id", id);
        ASSERT_TRUE(earlier.Prefs().Save());
    }

    // Boots a device on that folder until its menu has loaded.
    ClientDevice& Start(const std::string& deviceName) {
        client = std::make_unique<ClientDevice>(peer, deviceName, ClientDevice::Boot::None);
        client->MakeCurrent();
        scenes::RegisterAll(client->device);
        client->device.Scenes().Register("splash", [](engine::Device& d) { d.CreateObject("SplashRoot"); });
        client->device.Scenes().LoadScene(scenes::kBootScene);
        // Not settled once the menu is in: its first requests are the test's to watch.
        for (int i = 0; i < 400 && !InMenu(); ++i) {
            client->Frame(0.1);
            client->Settle([this] { return InMenu(); });
        }
        EXPECT_EQ(client->device.Scenes().ActiveSceneName(), "Menu");
        return *client;
    }

    bool InMenu() { return client->device.Scenes().ActiveSceneName() == "Menu"; }
    UiManager& Windows() { return *GlobalUIManager::GetUiManager(); }
    SessionData& Session() { return *GlobalUIManager::SessionData(); }

    // The window the manager shows now, once the frames of its animations have run.
    template <class T>
    bool Showing() {
        for (int i = 0; i < 3; ++i) client->Frame(0.1);
        UiWindow* current = Windows().CurrentItem();
        T* window = Windows().FindWindow<T>();
        return window && current == window && window->GetGameObject().ActiveSelf();
    }
    bool Active(UiWindow* window) { return window && window->GetGameObject().ActiveSelf(); }

    // Every button of the menu and of the message box, shown or not, has exactly one click
    // handler: none is a dead control, two run its action twice.
    void ExpectEachButtonWiredOnce() {
        std::vector<engine::ui::Button*> buttons =
            Windows().GetGameObject().Root()->GetComponentsInChildren<engine::ui::Button>(true);
        ASSERT_TRUE(ErrorMessage::Instance());
        for (engine::ui::Button* button : ErrorMessage::Instance()->GetComponentsInChildren<engine::ui::Button>(true)) {
            buttons.push_back(button);
        }
        EXPECT_GT(buttons.size(), 20u);
        for (const engine::ui::Button* button : buttons) {
            EXPECT_EQ(button->onClick.ListenerCount(), 1u) << engine::ui::Driver::PathOf(button->GetGameObject());
        }
    }

    std::unique_ptr<support::Gate> holdKills;  // when set, the kill reply waits for Open
    Peer peer;
    std::atomic<int>& logins = peer.Watch(sandbox::kAccountsService, "Authenticate");
    std::atomic<int>& kills = peer.Watch(sandbox::kGamesMetadataService, "KillGamesSessions",
                                         [this](const sandbox::Call&, const sandbox::Handler&) {
                                             if (holdKills) holdKills->Wait();
                                             return std::optional<sandbox::Reply>();
                                         });
    std::unique_ptr<ClientDevice> client;
};

TEST_F(MenuSceneTest, WithoutAStoredSessionIdTheLoginWindowShows) {
    Start("phone");
    EXPECT_TRUE(Showing<LoginWindow>());
    ExpectEachButtonWiredOnce();
    client->Advance(3);
    EXPECT_EQ(logins, 0);
    EXPECT_FALSE(Session().IsLogged());
    EXPECT_FALSE(Active(Windows().FindWindow<LoadingWindow>()));
}

TEST_F(MenuSceneTest, AStoredSessionIdLogsInAndTheMainWindowWaitsForTheOldGamesToEnd) {
    const std::string stored = RememberAnn("phone");
    ASSERT_FALSE(stored.empty());
    const int loginsBefore = logins;
    holdKills = std::make_unique<support::Gate>();
    Start("phone");
    EXPECT_TRUE(Showing<LoadingWindow>());

    // The login with the stored id is answered; the kill request is held by the peer.
    engine::web::WebClient& web = engine::web::DeviceWebClient::Of(client->device);
    for (int i = 0; i < 20000 && kills == 0; ++i) {
        web.Poll(10);
        client->Frame(0.0);
    }
    ASSERT_EQ(kills, 1);
    EXPECT_EQ(logins, loginsBefore + 1);
    EXPECT_TRUE(Session().IsLogged());
    EXPECT_TRUE(Showing<LoadingWindow>());
    EXPECT_FALSE(Active(Windows().FindWindow<MainWindow>()));

    holdKills->Open();
    client->Settle();
    EXPECT_TRUE(Showing<MainWindow>());
    // The main window asks for its own data as it shows; once that is answered no popup is left.
    client->Settle();
    EXPECT_TRUE(Showing<MainWindow>());
    EXPECT_FALSE(Active(Windows().FindWindow<LoadingWindow>()));
    EXPECT_FALSE(Active(Windows().FindWindow<LoadingPopup>()));
    // The automatic login leaves the stored id as it was, and the session polls.
    EXPECT_EQ(client->device.Prefs().GetString("session_id"), stored);
    EXPECT_TRUE(Session().IsUpdatingData());
}

TEST_F(MenuSceneTest, AnAutomaticLoginThatFailsFallsBackToTheLoginWindow) {
    struct Case {
        const char* name;
        std::optional<sandbox::Reply> reply;  // none: the peer's own answer
    };
    const std::vector<Case> cases = {
        {"the peer no longer knows the id", std::nullopt},
        {"a code other than 1", sandbox::Reply{200, R"({"Data":{"Authenticated":true},"ServerCode":2,"Message":"x"})"}},
        {"code 1 without data", sandbox::Reply{200, R"({"Data":null,"ServerCode":1,"Message":""})"}},
        {"no reply that decodes", sandbox::Reply{502, "Bad Gateway", "text/plain"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = "device" + std::to_string(&c - cases.data());
        StoreSessionId(name, "0E5F1D3A-0000-4000-8000-00000000DEAD");
        if (c.reply) {
            sandbox::Reply reply = *c.reply;
            peer.Server().Route(sandbox::kAccountsService, "Authenticate",
                                [reply](const sandbox::Call&) { return reply; });
        }
        Start(name);
        client->Advance(1);
        EXPECT_TRUE(Showing<LoginWindow>());
        EXPECT_FALSE(Active(Windows().FindWindow<LoadingWindow>()));
        EXPECT_FALSE(Session().IsLogged());
        EXPECT_EQ(kills, 0);
        client.reset();
    }
}

TEST_F(MenuSceneTest, APlayerBackFromAGameGetsTheMainWindowAndThePollWithoutANewLogin) {
    RememberAnn("phone");
    Start("phone");
    client->Advance(1);
    ASSERT_TRUE(Showing<MainWindow>());
    const int loginsBefore = logins;
    // The lobby stops the poll when a group game starts; the game ends in the menu again.
    Session().StopUpdateData();
    client->device.Scenes().LoadScene("splash");
    client->Advance(1);
    client->userId = Session().GetUserID().value_or("");
    client->RecordPolls();
    const std::size_t pollsBefore = client->pollTimes.size();
    client->device.Scenes().LoadScene("Menu");
    client->Advance(0.5);
    EXPECT_TRUE(Showing<MainWindow>());
    EXPECT_EQ(logins, loginsBefore);
    EXPECT_TRUE(Session().IsUpdatingData());
    EXPECT_EQ(client->pollTimes.size(), pollsBefore + 1) << "the restarted poll goes out at once";
    ExpectEachButtonWiredOnce();
}

}  // namespace
