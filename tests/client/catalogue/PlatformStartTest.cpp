/*
 * Runs the client's real scenes against a local platform peer, from the Boot scene to the menu and
 * on to the downloaded pictures and game options. One peer serves the whole suite, while each test
 * gets its own device and a freshly loaded Boot scene. The fixture's constructor starts the
 * process, and the tests then step frames until the state they need is reached.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "client/catalogue/NetworkManager.h"
#include "client/core/ApplicationManager.h"
#include "client/core/GlobalUIManager.h"
#include "client/core/SceneLoader.h"
#include "client/services/VelmoraServices.h"
#include "engine/Scenes.h"
#include "support/DeviceSteps.h"
#include "support/LocalPeer.h"

namespace {

using support::StepUntil;

// The whole start against the local platform peer: probe, asset information, catalogue and
// pictures, up to the menu scene.
class PlatformStartTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The same version that ClientConfig falls back to when none is set, so no update notice
        // gets in the way of the start.
        peer = new support::LocalPeer([](sandbox::PlatformOptions& options) { options.mobileVersion = "1.0.0"; });
    }
    static void TearDownTestSuite() {
        delete peer;
        peer = nullptr;
    }

    PlatformStartTest() {
        // Both scenes are registered before Boot is loaded, because the start later moves on to
        // Menu by its name.
        device.Scenes().Register("Boot", [](engine::Device& d) {
            auto* boot = d.CreateObject("Boot");
            boot->AddComponent<Tarnwick::ApplicationManager>();
            boot->AddComponent<SceneLoader>();
            boot->AddComponent<NetworkManager>();
        });
        device.Scenes().Register("Menu", [](engine::Device& d) { d.CreateObject("MenuRoot"); });
        device.Scenes().LoadScene("Boot");
        device.Step();
    }

    NetworkManager& Network() {
        // Looks the manager up on every call instead of keeping a pointer. The exception makes a
        // missing boot object a plain test failure, not a null dereference.
        NetworkManager* network = device.FindObjectOfType<NetworkManager>();
        if (network == nullptr) throw std::logic_error("no boot object");
        return *network;
    }

    static inline support::LocalPeer* peer = nullptr;
    // Reads the peer's settings file while the fixture is being built, so SetUpTestSuite must
    // already have created the peer.
    engine::Device device{engine::DeviceOptions{.settingsFile = peer->SettingsFile()}};
    engine::Device::Scope current{device};
};

TEST_F(PlatformStartTest, TheStartReachesTheMenuAndThePicturesFollow) {
    // The menu opens once the start is inited. Pictures may still be loading then, hence the
    // second wait for IsReady below.
    ASSERT_TRUE(StepUntil(device, [&] { return device.Scenes().ActiveSceneName() == "Menu"; }));
    EXPECT_TRUE(GlobalUIManager::SessionData());
    EXPECT_TRUE(Network().IsInited());
    EXPECT_TRUE(Network().GetGameLogoByName("Brixel"));

    ASSERT_TRUE(StepUntil(device, [&] { return Network().IsReady(); }));
    std::vector<std::string> ids = Network().GetSuggestionGamesId();
    EXPECT_EQ(ids.size(), 4u);
    for (const std::string& id : ids) {
        GameInfoCache* cache = Network().GetGameInfoCache(id);
        ASSERT_NE(cache, nullptr) << id;
        EXPECT_TRUE(cache->Logo) << cache->GameName;
        EXPECT_TRUE(cache->HowToPlay) << cache->GameName;
    }
}

TEST_F(PlatformStartTest, TheOptionsOfTheDefaultGameCollectIntoItsCache) {
    ASSERT_TRUE(StepUntil(device, [&] { return Network().IsInited(); }));
    GameInfoCache* brixel = Network().GetGameInfoCacheByName("Brixel");
    ASSERT_NE(brixel, nullptr);
    std::optional<ResponseData<GameOptionsResponse>> received;
    // The callback writes into received by reference, so the test waits for the task to end before
    // it reads the value.
    engine::TaskHandle call = Network().StartTask(VelmoraServices::GetGameOptions(
        brixel->GameID, MoneyStatus::Real,
        [&](std::optional<ResponseData<GameOptionsResponse>> reply) { received = std::move(reply); }));
    ASSERT_TRUE(StepUntil(device, [&] { return !call.Running(); }));
    ASSERT_TRUE(received);
    Network().GamesInfo->SetGameOtions(brixel->GameID, *received);

    // The peer offers each buy-in at three room sizes.
    std::vector<std::string> buyIns;
    // Buy-ins and room sizes are kept once each, while the prize list has one entry per option:
    // two buy-ins at three sizes make six options, but only two buy-ins and three sizes.
    for (const auto& buyIn : brixel->AvailableBuyIn) buyIns.push_back(buyIn.ToString());
    EXPECT_EQ(buyIns, (std::vector<std::string>{"1.00", "5.00"}));
    EXPECT_EQ(brixel->AvailableRoomSize, (std::vector<std::int32_t>{2, 3, 4}));
    EXPECT_EQ(brixel->PrizeList.size(), received->Data->GamesOptions->size());
}

}  // namespace
