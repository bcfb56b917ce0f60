#include "PeerFixture.h"

#include <fstream>

#include "sandbox/Guid.h"
#include "sandbox/rules/PlatformRules.h"
#include "sandbox/wire/BundleWriter.h"

namespace {

using peertest::Answer;
using peertest::RawMember;
using sandbox::kGamesMetadataService;

const std::string kFlags = R"({"IsWebMobile":false,"IsWeb":false,"IsNativeMobile":true,"IsIPhone":false})";

class CatalogueTest : public peertest::PeerTest {};

TEST_F(CatalogueTest, GeneralAssetInfoAnnouncesTheConfiguredMobileVersion) {
    const Answer reply = Post(kGamesMetadataService, "GetGeneralAssetInfo", kFlags, Nobody());
    ASSERT_EQ(reply.Code(), 1) << reply.body;
    EXPECT_EQ(reply.Data()["MobileVersion"], "1.0.0");
    EXPECT_EQ(reply.Data()["MobileSpecialUpgradeMessage"], "");
    EXPECT_TRUE(reply.Data()["MobileLatestVersionLink"].is_string());
    EXPECT_TRUE(reply.Data()["GeneralAssetBundleDevLink"].is_string());
}

TEST_F(CatalogueTest, GamesInfoListsTheFourGamesWithPicturesThePeerServes) {
    const Answer reply = Post(kGamesMetadataService, "GetGamesInfo", kFlags, Nobody());
    ASSERT_EQ(reply.Code(), 1) << reply.body;
    const auto& games = reply.Data()["Games"];
    ASSERT_EQ(games.size(), 4u);
    std::vector<std::string> names;
    for (const auto& game : games) {
        SCOPED_TRACE(game["GameName"].get<std::string>());
        names.push_back(game["GameName"]);
        EXPECT_TRUE(sandbox::IsUpperGuid(game["GameId"].get<std::string>()));
        EXPECT_FALSE(game["CloudAppId"].get<std::string>().empty());
        EXPECT_GT(game["MaxPlayTimeSeconds"], 0);
        EXPECT_GT(game["MaxStartTimeSeconds"], 0);
        for (const char* picture : {"Icon", "InstructionsImage"}) {
            const Answer png = GetPage(game[picture].get<std::string>());
            EXPECT_EQ(png.status, 200);
            EXPECT_TRUE(png.body.starts_with("\x89PNG\r\n\x1a\n"));
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Brixel", "Ravenshot", "Plopwood", "Kordax"}));
    const std::string base = "http://127.0.0.1:" + std::to_string(server->Ports().endpoints);
    for (const char* path : {"/images/../catalogue.json", "/images/", "/images/nothing.png", "/nowhere"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(GetPage(base + path).status, 404);
    }
}

TEST_F(CatalogueTest, GameOptionsCarryExactAmounts) {
    const std::string kordax = "6220FD5C-43F5-4556-8D1F-BAE8CFAB5ED7";
    const Answer reply = Call(kGamesMetadataService, "GetGameOptions",
                              {{"ClientIp", "127.0.0.1"},
                               {"GameId", kordax},
                               {"IsDev", false},
                               {"MoneyStatus", 2},
                               {"UserId", Nobody().userId}},
                              Nobody());
    ASSERT_EQ(reply.Code(), 1) << reply.body;
    EXPECT_EQ(RawMember(reply.body, "GamesOptions"),
              R"([{"BuyIn":2.00,"Prize":3.60,"RoomSize":2},{"BuyIn":5.00,"Prize":9.00,"RoomSize":2},)"
              R"({"BuyIn":0.00,"Prize":0.00,"RoomSize":2}])");
    const Answer unknown = Call(kGamesMetadataService, "GetGameOptions", {{"GameId", "nope"}}, Nobody());
    EXPECT_EQ(unknown.Code(), 301);
    EXPECT_EQ(Post(kGamesMetadataService, "GetGamesInfo", "[true]", Nobody()).Code(), 4);
}

TEST(CatalogueFile, ABrokenCatalogueStopsTheStartWithTheReason) {
    const auto folder = std::filesystem::path(::testing::TempDir()) / ("velmora-catalogue-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "assets" / "images");
    struct Case {
        const char* what;
        std::string catalogue;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"not JSON", "{", "catalogue.json"},
        {"amount in a double",
         R"({"games":[],"packages":[{"Id":"P","Price":10.5,"Amount":"1","PayPalAmount":"1","image":"p.png"}]})",
         "Price"},
        {"picture outside the folder",
         R"({"games":[],"packages":[{"Id":"P","Price":"1","Amount":"1","PayPalAmount":"1","image":"../p.png"}]})",
         "../p.png"},
        {"missing picture",
         R"({"games":[],"packages":[{"Id":"P","Price":"1","Amount":"1","PayPalAmount":"1","image":"p.png"}]})",
         "p.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(folder / "assets" / "catalogue.json") << c.catalogue;
        sandbox::PlatformOptions options;
        options.dataDir = folder / "data";
        options.assetsDir = folder / "assets";
        options.ports = {0, 0, 0, 0, 0};
        sandbox::PlatformServer peer(options);
        try {
            peer.Start();
            ADD_FAILURE() << "started";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
        EXPECT_EQ(peer.Ports().accounts, 0);
    }
    std::filesystem::remove_all(folder);
}

}  // namespace

TEST_F(CatalogueTest, TheMapPictureNeedsTheKeyOfTheClientSettingsAndTheBundlesFollowTheirManifest) {
    const auto settings = server->Settings();
    ASSERT_FALSE(settings.staticMapKey.empty());
    EXPECT_FALSE(settings.supportMail.empty());
    EXPECT_FALSE(settings.supportChatUrl.empty());
    const std::string map = settings.staticMapBaseUrl + "/maps/api/staticmap?center=x&key=";
    const Answer picture = GetPage(map + settings.staticMapKey);
    EXPECT_EQ(picture.status, 200);
    EXPECT_TRUE(picture.body.starts_with("\x89PNG\r\n\x1a\n"));
    for (const std::string& key : {std::string(), std::string("guess"), settings.staticMapKey + "x"}) {
        EXPECT_EQ(GetPage(map + key).status, 403) << key;
    }

    const std::string bundles = settings.staticMapBaseUrl + "/bundles/";
    sandbox::Bundles& published = server->Rules().SceneBundles();
    const std::string before = GetPage(bundles + "Android").body;
    const std::string content = GetPage(bundles + "Brixel/brixel").body;
    EXPECT_EQ(sandbox::wire::BundleHash(content), published.HashOf("brixel"));
    EXPECT_NE(before.find(published.HashOf("brixel")), std::string::npos);
    published.Publish("Another greeting");
    EXPECT_NE(published.HashOf("brixel"), sandbox::wire::BundleHash(content));
    EXPECT_NE(GetPage(bundles + "Android").body.find(published.HashOf("brixel")), std::string::npos);
    for (const char* path : {"Ravenshot/ravenshot", "", "Brixel/", "brixel"}) {
        EXPECT_EQ(GetPage(bundles + path).status, 404) << path;
    }
}
