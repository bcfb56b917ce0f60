#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/bundles/AssetBundle.h"
#include "client/bundles/BundleCache.h"
#include "client/bundles/BundleSceneLoader.h"
#include "client/bundles/GameButton.h"
#include "client/catalogue/NetworkManager.h"
#include "client/ui/account/MenuRoad.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "sandbox/rules/Bundles.h"
#include "sandbox/rules/PlatformRules.h"
#include "sandbox/wire/BundleWriter.h"
#include "scenes/Widgets.h"

namespace {

using accounttest::MenuRoad;

const std::string kContent = "Brixel/brixel";
const std::string kScene = "Brixel/brixelscene";

// Bundles against the local peer, started from a game button as a player would.
class BundleRoadTest : public MenuRoad {
public:
    sandbox::Bundles& Published() { return peer.Server().Rules().SceneBundles(); }

    NetworkManager& Boot(const std::string& name = "phone") {
        Start(name);
        NetworkManager& network = *Session().GetNetworkManager();
        for (int i = 0; i < 100 && !(network.Bundles && network.Bundles->RootNetManifest); ++i) {
            client->Frame(0.05);
            client->Settle();
        }
        EXPECT_TRUE(network.Bundles && network.Bundles->RootNetManifest) << "the manifest loads at start";
        return network;
    }

    // A game button made the way scene data makes one, clicked.
    void PressGameButton(NetworkManager& network, const std::string& title = "Brixel") {
        scenes::Widgets ui(client->device);
        engine::ui::Button& button = ui.Button("GameButton", ui.Screen("Arcade"), {0.0f, 0.0f}, title);
        auto& game = button.GetGameObject().AddComponent<GameButton>();
        game.BundleManager = &network;
        game.GameName = title;
        client->Frame(0.0);
        button.onClick.Invoke();
        for (int i = 0; i < 20; ++i) {
            client->Settle();
            client->Frame(0.05);
        }
    }

    std::string Scene() { return client->device.Scenes().ActiveSceneName(); }
    std::string Greeting() { return driver->ReadText("BundleArcade/Greeting", true); }
    std::vector<std::string> Cached(const std::string& name) { return BundleCache::Of(client->device).Versions(name); }
    bool Logged(const std::string& text) { return client->device.Log().Contains(engine::LogLevel::Error, text); }
};

TEST_F(BundleRoadTest, TheSecondDownloadComesFromTheCacheAndANewHashReplacesTheOldVersion) {
    NetworkManager& network = Boot();
    PressGameButton(network);
    ASSERT_EQ(Scene(), "BundleArcade");
    EXPECT_EQ(driver->ReadText("BundleArcade/Title", true), "Velmora Arcade") << "the scene bundle's own asset";
    EXPECT_EQ(Greeting(), "Welcome to the arcade") << "the content bundle's asset";
    EXPECT_EQ(Published().Served(kContent), 1);
    EXPECT_EQ(Published().Served(kScene), 1);
    const std::string first = Published().HashOf("brixel");
    EXPECT_EQ(Cached("brixel"), std::vector<std::string>{first});

    PressGameButton(network);
    EXPECT_EQ(Scene(), "BundleArcade");
    EXPECT_EQ(Published().Served(kContent), 1) << "served from the cache";
    EXPECT_EQ(Published().Served(kScene), 1);
    EXPECT_EQ(network.Bundles->CacheLoads(), 2);

    // A new version, and a start that reads the new manifest on the same device folder.
    Published().Publish("Second version");
    const std::string second = Published().HashOf("brixel");
    ASSERT_NE(second, first);
    NetworkManager& restarted = Boot();
    PressGameButton(restarted);
    ASSERT_EQ(Scene(), "BundleArcade");
    EXPECT_EQ(Greeting(), "Second version");
    EXPECT_EQ(Published().Served(kContent), 2);
    EXPECT_EQ(Published().Served(kScene), 1) << "the unchanged scene bundle still comes from the cache";
    EXPECT_EQ(Cached("brixel"), std::vector<std::string>{second}) << "the old version is removed";
}

TEST_F(BundleRoadTest, AFailedSceneDownloadLoadsNoScene) {
    NetworkManager& network = Boot();
    Published().Withdraw(kScene);
    PressGameButton(network);
    EXPECT_EQ(Scene(), "Menu");
    EXPECT_TRUE(Logged("brixelscene did not download: HTTP 404"));
    EXPECT_TRUE(Cached("brixelscene").empty());
}

TEST_F(BundleRoadTest, ABundleWhoseHashIsNotTheManifestsIsRefusedAndTheCacheKeepsItsVersion) {
    NetworkManager& network = Boot();
    PressGameButton(network);
    ASSERT_EQ(Scene(), "BundleArcade");
    const std::vector<std::string> kept = Cached("brixel");
    ASSERT_EQ(kept.size(), 1u);

    // A new version is announced, but what the peer serves is not the file the manifest names.
    Published().Publish("Second version");
    Published().ServeUnlisted(
        kContent, sandbox::wire::WriteBundle({"brixel", {}, {{"BundleArcade/Greeting.txt", "Not the published one"}}}));
    NetworkManager& restarted = Boot();
    PressGameButton(restarted);
    EXPECT_TRUE(Logged("brixel refused: its hash is not the manifest's"));
    EXPECT_EQ(Cached("brixel"), kept) << "the cached version stays";
    EXPECT_FALSE(client->device.Resources().IsMounted("brixel")) << "nothing of it is loaded";
    EXPECT_EQ(Greeting(), "");

    // A scene bundle that is not the manifest's loads no scene.
    Published().ServeUnlisted(
        kScene, sandbox::wire::WriteBundle({"brixelscene", {{"Assets/Scenes/Other.scene", "BundleArcade"}}, {}}));
    NetworkManager& other = Boot("tablet");
    PressGameButton(other);
    EXPECT_EQ(Scene(), "Menu");
    EXPECT_TRUE(Logged("brixelscene refused: its hash is not the manifest's"));
    EXPECT_TRUE(Cached("brixelscene").empty());
}

TEST_F(BundleRoadTest, ABundleSceneNeverReplacesTheApplicationsOwnScenes) {
    Boot();
    const struct {
        const char* path;
        const char* builder;
        const char* logged;
    } cases[] = {
        {"Assets/Scenes/Menu.scene", "BundleArcade", "the scene Menu is the application's own"},
        {"Assets/Scenes/Boot.scene", "BundleArcade", "the scene Boot is the application's own"},
        {"Assets/Scenes/Arcade.scene", "NoSuchBuilder", "no bundle scene builder NoSuchBuilder"},
    };
    for (const auto& c : cases) {
        const std::string file = sandbox::wire::WriteBundle({"brixelscene", {{c.path, c.builder}}, {}});
        auto bundle = AssetBundle::Decode(std::vector<std::uint8_t>(file.begin(), file.end()));
        ASSERT_TRUE(bundle);
        BundleSceneLoader::LoadScene(std::make_shared<const AssetBundle>(std::move(*bundle)));
        client->Frame(0.05);
        EXPECT_EQ(Scene(), "Menu") << c.path;
        EXPECT_TRUE(Logged(c.logged)) << c.logged;
    }
}

TEST_F(BundleRoadTest, NoLoaderAndUnknownTitlesDownloadNothing) {
    NetworkManager& network = Boot();
    PressGameButton(network, "No Such Game");
    EXPECT_EQ(Scene(), "Menu");
    EXPECT_TRUE(Logged("Wrong game name: No Such Game"));
    EXPECT_EQ(Published().Served(kContent), 0);

    network.Bundles.reset();
    network.DownloadSceneAsync("Brixel");
    EXPECT_TRUE(Logged("BundleLoader not initialized"));
    EXPECT_EQ(NetworkManager::BundleNameOf("Brixel Deluxe Two"), "brixeldeluxetwo");
}

}  // namespace
