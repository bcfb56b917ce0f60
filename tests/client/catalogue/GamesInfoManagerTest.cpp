#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/catalogue/GamesInfoManager.h"
#include "client/services/VelmoraServices.h"
#include "engine/Log.h"
#include "support/DeviceSteps.h"
#include "support/PlatformStub.h"

namespace {

using support::DefaultSession;
using support::DefaultUser;
using support::Game;
using support::PlatformStub;

constexpr const char* FlagsBody = R"({"IsWebMobile":false,"IsWeb":false,"IsNativeMobile":true,"IsIPhone":false})";

// Runs a task to its end; the text of the CatalogueError it ended with, or "".
engine::Task Catching(engine::Task inner, std::string& error) {
    try {
        co_await inner;
    } catch (const CatalogueError& e) {
        error = e.what();
    }
}

class GamesInfoManagerTest : public ::testing::Test {
public:
    static std::string PinnedKey() { return support::Certificate().PublicKeyHex(); }

    std::string Run(engine::Task task) {
        std::string error;
        engine::TaskHandle handle = device.StartTask(Catching(std::move(task), error));
        EXPECT_TRUE(support::StepUntil(device, [&] { return !handle.Running(); }));
        return error;
    }

    PlatformStub servers;
    engine::Device device{servers.DeviceOptions()};
    engine::Device::Scope current{device};
    GamesInfoManager manager{"https://127.0.0.1", std::to_string(servers.HttpsPort())};
};

TEST_F(GamesInfoManagerTest, BothRequestsAreTheFlagsEnvelopeWithTheDefaultIdsAlsoWhenLoggedIn) {
    VelmoraServices::Inititate("U-1", "S-1");
    EXPECT_EQ(Run(manager.LoadGeneralAssetInfo()), "");
    EXPECT_EQ(Run(manager.InitAsync()), "");

    std::vector<support::Seen> seen = servers.SeenRequests();
    ASSERT_EQ(seen.size(), 2u);
    const char* paths[] = {"/GamesMetadataServices.svc/GetGeneralAssetInfo", "/GamesMetadataServices.svc/GetGamesInfo"};
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].path, paths[i]);
        EXPECT_EQ(seen[i].body, FlagsBody);
        EXPECT_EQ(seen[i].sessionHeader, DefaultSession);
        EXPECT_EQ(seen[i].userHeader, DefaultUser);
        EXPECT_EQ(seen[i].contentType, "application/json");
    }
    ASSERT_TRUE(manager.GeneralAssetInfo);
    EXPECT_EQ(manager.GetLatestMobileVersion(), (std::vector<std::int32_t>{1, 4, 2}));
    EXPECT_EQ(manager.GetMobileLatestVersionLink(), support::UpdateLink);
    EXPECT_EQ(manager.GetGeneralAssetLink(), servers.Plain("/bundles/"));
    EXPECT_TRUE(manager.IsInited());
}

TEST_F(GamesInfoManagerTest, HeadersGoOutInTheirOrder) {
    support::RawCapture capture;
    GamesInfoManager plain("http://127.0.0.1", std::to_string(capture.Port()));
    engine::web::Request request = plain.CreateRequest("GetGamesInfo");
    EXPECT_TRUE(request.validator);
    auto response = engine::web::DeviceWebClient::Of(device).Send(std::move(request));
    support::StepUntil(device, [&] { return response->done; });

    const std::string& wire = capture.Received();
    EXPECT_EQ(wire.rfind("POST /GamesMetadataServices.svc/GetGamesInfo HTTP/1.1\r\n", 0), 0u) << wire;
    EXPECT_NE(wire.find(std::string("\r\nvelmorasessionid: ") + DefaultSession + "\r\nvelmorauserid: " + DefaultUser +
                        "\r\nContent-type: application/json\r\n"),
              std::string::npos)
        << wire;
    EXPECT_EQ(wire.substr(wire.size() - std::string(FlagsBody).size()), FlagsBody);
}

TEST_F(GamesInfoManagerTest, AServerWithoutThePinnedKeyGetsNoRequest) {
    std::string key = PinnedKey();
    key.back() = key.back() == '0' ? '1' : '0';
    device.Settings().Set("pubKey", key);
    EXPECT_NE(Run(manager.LoadGeneralAssetInfo()).find("does not decode"), std::string::npos);
    EXPECT_FALSE(manager.GeneralAssetInfo);
    EXPECT_TRUE(servers.SeenRequests().empty());
}

TEST_F(GamesInfoManagerTest, TheCatalogueKeepsFirstArrivalOrderAndTheLastEntryOfAName) {
    servers.SetCatalogue({Game("Brixel", "G-B1", servers.Plain("/img/4x2.png"), ""),
                          Game("Ravenshot", "G-RAVEN", servers.Plain("/img/5x1.png"), ""),
                          Game("Brixel", "G-B2", servers.Plain("/img/7x1.png"), "")});
    EXPECT_EQ(Run(manager.InitAsync()), "");

    std::vector<std::string> names;
    for (const auto& entry : manager.GetAllInfo()) names.push_back(entry.first);
    EXPECT_EQ(names, (std::vector<std::string>{"Brixel", "Ravenshot"}));
    ASSERT_NE(manager.GetInfo("Brixel"), nullptr);
    EXPECT_EQ(manager.GetInfo("Brixel")->GameId, "G-B2");
    EXPECT_EQ(manager.GetSugestionGameList(), (std::vector<std::string>{"G-B2", "G-RAVEN"}));
    // Only the default entry's logo is in before the start goes on, and it is the last entry's.
    ASSERT_TRUE(manager.GetLogoByName("Brixel"));
    EXPECT_EQ(manager.GetLogoByName("Brixel")->GetTexture()->Width(), 7);
    EXPECT_FALSE(manager.GetLogoById("G-RAVEN"));
    EXPECT_EQ(manager.GetGameInfoCacheByName("Ravenshot"), manager.GetGameInfoCache("G-RAVEN"));
    EXPECT_EQ(manager.GetGameInfoCache("G-B1"), nullptr);
}

TEST_F(GamesInfoManagerTest, ACatalogueThatCannotBeUsedStopsBeforeIsInited) {
    struct Case {
        const char* name;
        std::string reply;
        const char* error;
    };
    const Case cases[] = {
        {"no default entry", support::Envelope({{"Games", {Game("Ravenshot", "G-RAVEN", "", "")}}}),
         "The catalogue has no entry \"Brixel\""},
        {"empty catalogue", support::Envelope({{"Games", nlohmann::json::array()}}), "no entry \"Brixel\""},
        {"an error page", "<html>Service Unavailable</html>", "does not decode"},
        {"empty body", "", "does not decode"},
        {"no data", support::Envelope(nullptr, 2), "carries no data"},
        {"no games", support::Envelope({{"Games", nullptr}}), "carries no games"},
        {"the literal null", "null", "carries no data"},
        {"games of the wrong kind", support::Envelope({{"Games", "Brixel"}}), "does not decode"},
    };
    for (const Case& c : cases) {
        GamesInfoManager fresh("https://127.0.0.1", std::to_string(servers.HttpsPort()));
        servers.SetReply("GetGamesInfo", c.reply);
        int pictures = servers.pictureHits;
        std::string error = Run(fresh.InitAsync());
        EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
        EXPECT_FALSE(fresh.IsInited()) << c.name;
        EXPECT_EQ(servers.pictureHits, pictures) << c.name;
    }
}

TEST_F(GamesInfoManagerTest, APictureThatDoesNotLoadLeavesNoSpriteAndHoldsNothingUp) {
    struct Case {
        const char* name;
        std::string icon;
        const char* logged;
    };
    const Case cases[] = {
        {"HTTP 404", servers.Plain("/missing.png"), "The logo of Brixel did not load: HTTP 404"},
        {"not a picture", servers.Plain("/probe"), "The logo of Brixel did not load: "},
        {"no address", "", "The logo of Brixel did not load"},
    };
    for (const Case& c : cases) {
        device.Log().Clear();
        servers.SetCatalogue(
            {Game("Brixel", "G-BRIXEL", c.icon, servers.Plain("/img/3x3.png")),
             Game("Ravenshot", "G-RAVEN", servers.Plain("/img/5x1.png"), servers.Plain("/missing.png"))});
        GamesInfoManager fresh("https://127.0.0.1", std::to_string(servers.HttpsPort()));
        EXPECT_EQ(Run(fresh.InitAsync()), "") << c.name;
        EXPECT_TRUE(fresh.IsInited()) << c.name;
        EXPECT_FALSE(fresh.GetLogoByName("Brixel")) << c.name;
        EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Warning, c.logged)) << c.name;

        EXPECT_EQ(Run(fresh.PostInit()), "") << c.name;
        EXPECT_TRUE(fresh.IsReady()) << c.name;
        EXPECT_FALSE(fresh.GetLogoByName("Brixel")) << c.name;
        ASSERT_TRUE(fresh.GetInstructionByName("Brixel")) << c.name;
        EXPECT_EQ(fresh.GetInstructionByName("Brixel")->GetTexture()->Width(), 3);
        EXPECT_EQ(fresh.GetInstructionByName("Brixel")->Pivot().x, 0.5f);
        ASSERT_TRUE(fresh.GetLogoByName("Ravenshot")) << c.name;
        EXPECT_FALSE(fresh.GetInstructionByName("Ravenshot")) << c.name;
    }
}

TEST_F(GamesInfoManagerTest, UnknownNamesAndIdsGiveNone) {
    EXPECT_EQ(Run(manager.InitAsync()), "");
    EXPECT_EQ(manager.GetInfo("Plopwood"), nullptr);
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Error, "Wrong game name: Plopwood"));
    EXPECT_FALSE(manager.GetLogoByName("Plopwood"));
    EXPECT_FALSE(manager.GetInstructionByName("Plopwood"));
    EXPECT_FALSE(manager.GetLogoById("G-NONE"));
    EXPECT_EQ(manager.GetGameInfoCacheByName("Plopwood"), nullptr);
    ResponseData<GameOptionsResponse> reply;
    reply.ServerCode = ErrorCodes::GENERAL_OK;
    manager.SetGameOtions("G-NONE", reply);  // ignored
    GameInfoCache* brixel = manager.GetGameInfoCache("G-BRIXEL");
    ASSERT_NE(brixel, nullptr);
    EXPECT_EQ(brixel->GameName, "Brixel");
    EXPECT_TRUE(brixel->AvailableBuyIn.empty());
}

}  // namespace
