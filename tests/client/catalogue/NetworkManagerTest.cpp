/*
 * Boots a client device against stubbed platform servers and checks how far the start gets, which
 * requests it sends and which notices the player sees. Client holds the device, the NetworkManager
 * and the message box. Its StepUntil advances frames and passes the box through Read after each,
 * so notices and their times pile up while a test waits for a state. PlatformStub decides the
 * replies, and the probe status or URL decides whether the device counts as online. Settings and
 * stub replies have to be in place before Boot, because the start runs from there on as frames are
 * stepped.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "client/catalogue/NetworkManager.h"
#include "client/ui/framework/ErrorMessage.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/DeviceSteps.h"
#include "support/PlatformStub.h"

namespace {

using support::PlatformStub;
using State = NetworkManager::StartState;

// Written exactly as Client::Read puts a notice together, so a test can compare the whole box,
// button included, as one string.
constexpr const char* OptionalNotice =
    "A New Version Is Available: A new update is available.\nYou can download it from "
    "<u><link=\"https://store.example/velmora.apk\">here</link></u>. [OK]";
// Has no "[OK]" at the end: this notice comes without the button, so the player cannot close it.
constexpr const char* MandatoryNotice =
    "A New Version Is Available: The application must be updated.\n\n<align=\"left\">1. Uninstall the aplication.\n"
    "2. Download a new version from <u><link=\"https://store.example/velmora.apk\">here</link></u>.\n"
    "3. More info and guides can be found "
    "<u><link=\"https://velmora.example/velmora-apk-installation-guide/#/\">here</link></u>.";
constexpr const char* NetworkNotice = "Network Problem: Network Error.\nPlease check your internet connection! [OK]";

// A loopback port that refuses connections: bound once, then closed.
int RefusedPort() {
    // The port in the address stays zero, which lets the kernel pick a free one at bind. The
    // chosen number is known only to the socket, so getsockname reads it back before the close,
    // and ntohs turns it into host order for use in a URL.
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t size = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    close(listener);
    return ntohs(address.sin_port);
}

// A client device on the manual clock whose boot scene carries the network manager and the
// message box. The player reading the box presses OK whenever it has the button; every notice
// that appears is kept as "title: message", with " [OK]" when it had the button.
struct Client {
    explicit Client(const PlatformStub& servers, const std::string& applicationVersion = "1.4.2")
        : device(servers.DeviceOptions()) {
        // The member initialisers have run by now, so the device exists, and Boot has not, so the
        // version is set before any component can read it.
        device.Settings().Set("applicationVersion", applicationVersion);
    }
    void Boot() {
        // The batch lives until Boot returns, so the components are added and the box gets its
        // three pointers while it is still open.
        engine::Device::AwakeBatch batch(device);
        auto* boot = device.CreateObject("Boot");
        boot->DontDestroyOnLoad();
        network = &boot->AddComponent<NetworkManager>();
        auto& root = engine::RectTransform::Create(device, "MessageBox");
        box = &root.GetGameObject().AddComponent<ErrorMessage>();
        // Read follows Title, Message and OkButton without a null check, so all three must be set
        // before the first StepUntil.
        box->Title = &engine::RectTransform::Create(device, "Title", &root.GetGameObject())
                          .GetGameObject()
                          .AddComponent<engine::ui::Text>();
        box->Message = &engine::RectTransform::Create(device, "Message", &root.GetGameObject())
                            .GetGameObject()
                            .AddComponent<engine::ui::Text>();
        box->OkButton = &engine::RectTransform::Create(device, "OkButton", &root.GetGameObject())
                             .GetGameObject()
                             .AddComponent<engine::ui::Button>();
    }
    // Steps frames, reading the box after each, until done() holds or the frames run out.
    template <class Done>
    bool StepUntil(Done done, int frames = 2000) {
        // Read runs before done(), so a notice that appears in the very frame that ends the wait
        // is still recorded. Boot has to come first, as Read dereferences box.
        return support::StepUntil(
            device,
            [&] {
                Read();
                return done();
            },
            frames);
    }
    // Boots and steps until the start is released or has stopped.
    void BootToTheEndOfTheStart() {
        Boot();
        // Both ends are accepted here, so each test must check for itself which of them was
        // reached. A start that hangs in between uses up the frames and fails this expectation.
        EXPECT_TRUE(StepUntil([this] { return network->IsInited() || network->State() == State::Stopped; }));
    }
    void Read() {
        if (!box->GetGameObject().ActiveSelf()) {
            return;
        }
        bool ok = box->OkButton->GetGameObject().ActiveSelf();
        std::string notice = box->Title->GetText() + ": " + box->Message->GetText() + (ok ? " [OK]" : "");
        // A notice with the button is closed below as soon as it is read, so each sighting is a
        // new appearance and is kept even if the text repeats. One without the button stays up
        // frame after frame, so it is kept only when it differs from the last: a mandatory notice
        // shown for 300 frames gives one entry.
        if (ok || notices.empty() || notices.back() != notice) {
            notices.push_back(notice);
            shownAt.push_back(Now());
        }
        // The text is copied before the press, since the press is expected to close the box. If it
        // stayed open, the next frame would record the same notice again.
        if (ok) {
            box->OnOkButton();
        }
    }
    // Game time, not wall time, so intervals measured with it depend on the frames stepped and not
    // on the speed of the machine.
    double Now() { return device.Time().FrameGameTime(); }

    engine::Device device;
    // Declared after device, so the scope is entered once the device exists and left before it is
    // destroyed.
    engine::Device::Scope current{device};
    NetworkManager* network = nullptr;
    ErrorMessage* box = nullptr;
    std::vector<std::string> notices;
    // Runs parallel to notices: the entry at an index is the game time at which the notice at that
    // index was read.
    std::vector<double> shownAt;
};

// Runs the start once per application version and checks notice, outcome and requests together. A
// difference in either direction counts: 1.4.3 and 1.4.1 both bring the optional notice and go on,
// while 1.5.0 and 2.4.2 stop the start.
TEST(NetworkManagerTest, TheVersionRuleAgainstServerVersion142) {
    struct Case {
        const char* application;
        const char* special;  // the server's upgrade message, none when null
        std::vector<std::string> notices;
        // Whether the start goes on past the version check to the catalogue.
        bool starts;
    };
    const Case cases[] = {
        {"1.4.2", nullptr, {}, true},
        {"1.4.3", nullptr, {OptionalNotice}, true},
        {"1.4.1", nullptr, {OptionalNotice}, true},
        {"1.5.0", nullptr, {MandatoryNotice}, false},
        {"2.4.2", nullptr, {MandatoryNotice}, false},
        {"1.4", nullptr, {}, true},
        {"garbage", nullptr, {}, true},
        {"1", nullptr, {}, true},
        {"1.4.3", "Please update today", {"A New Version Is Available: Please update today [OK]"}, true},
        {"1.5.0", "Please update today", {"A New Version Is Available: Please update today"}, false},
        {"1.5.0", "", {MandatoryNotice}, false},
    };
    PlatformStub servers;
    for (const Case& c : cases) {
        nlohmann::json info = {{"MobileVersion", "1.4.2"}, {"MobileLatestVersionLink", support::UpdateLink}};
        // With a null message the key is left out of the reply, and the built-in texts are
        // expected.
        if (c.special) info["MobileSpecialUpgradeMessage"] = c.special;
        servers.SetGeneralAssetInfo(info);
        // The stub is shared by all cases and keeps counting, so the number seen so far marks
        // where this case's requests begin.
        std::size_t before = servers.SeenRequests().size();

        Client client(servers, c.application);
        client.BootToTheEndOfTheStart();
        std::string label = std::string(c.application) + " / " + (c.special ? c.special : "-");
        EXPECT_EQ(client.notices, c.notices) << label;
        EXPECT_EQ(client.network->IsInited(), c.starts) << label;
        std::vector<std::string> paths = servers.SeenPaths();
        // Drops the paths of earlier cases. The first two cases make two requests each, so the
        // third removes four and keeps its own.
        paths.erase(paths.begin(), paths.begin() + static_cast<std::ptrdiff_t>(before));
        // The order matters as well: the catalogue is asked for only after the asset information
        // has passed the version check, and never when the update is mandatory.
        std::vector<std::string> expected = {"/GamesMetadataServices.svc/GetGeneralAssetInfo"};
        if (c.starts) {
            expected.push_back("/GamesMetadataServices.svc/GetGamesInfo");
        } else {
            EXPECT_EQ(client.network->State(), State::Stopped) << label;
        }
        EXPECT_EQ(paths, expected) << label;
    }
}

// One bad part spoils the whole text: "1.4-beta" is not read as 1.4. The start treats it as no
// update and goes on, leaving only the warning behind.
TEST(NetworkManagerTest, AVersionTextThatIsNoVersionIsLogged) {
    PlatformStub servers;
    Client client(servers, "1.4-beta");
    client.BootToTheEndOfTheStart();
    EXPECT_TRUE(client.network->IsInited());
    EXPECT_TRUE(client.device.Log().Contains(engine::LogLevel::Warning,
                                             "the application's version \"1.4-beta\" is not at least two numbers"));
}

// Being inited and being ready are separate steps. The default entry's logo is enough for the
// first, while the second needs the pictures of every entry.
TEST(NetworkManagerTest, TheStartDoesNotWaitForTheOtherPictures) {
    PlatformStub servers;
    servers.pictureNotStalled = "/img/4x2.png";  // the default entry's logo
    servers.stallPictures = true;
    Client client(servers);
    client.BootToTheEndOfTheStart();
    ASSERT_TRUE(client.network->IsInited());
    EXPECT_FALSE(client.network->IsReady());
    EXPECT_EQ(client.network->State(), State::LoadingPictures);
    // With the gate shut, the default logo is there, Ravenshot's is not, and the list of ids is
    // already complete because it comes from the catalogue and not from the pictures.
    ASSERT_TRUE(client.network->GetGameLogoByName("Brixel"));
    EXPECT_FALSE(client.network->GetGameLogoByName("Ravenshot"));
    EXPECT_EQ(client.network->GetSuggestionGamesId(), (std::vector<std::string>{"G-BRIXEL", "G-RAVEN"}));

    // Lets the held picture replies go, after which the same start runs on to Ready without a new
    // Boot.
    servers.pictureGate.Open();
    EXPECT_TRUE(client.StepUntil([&] { return client.network->IsReady(); }));
    EXPECT_EQ(client.network->State(), State::Ready);
    // The pictures have different widths (3, 5 and 6 here), so one stored under the wrong entry or
    // in the wrong role would show.
    EXPECT_EQ(client.network->GetGameInsructionsByName("Brixel")->GetTexture()->Width(), 3);
    EXPECT_EQ(client.network->GetGameLogoByID("G-RAVEN")->GetTexture()->Width(), 5);
    EXPECT_EQ(client.network->GetGameInfoCacheByName("Ravenshot")->HowToPlay->GetTexture()->Width(), 6);
    // The default logo a second time, then every entry's two pictures.
    EXPECT_EQ(servers.pictureHits, 5);
    EXPECT_TRUE(client.notices.empty());
}

TEST(NetworkManagerTest, WithoutReachabilityNoCatalogueClientIsMadeAndTheWatchdogWarnsEvery7Seconds) {
    PlatformStub servers;
    Client client(servers);
    // Replaces the stub's probe address before Boot, so the first probe of the start already
    // fails.
    client.device.Settings().Set("probeUrl", "http://127.0.0.1:" + std::to_string(RefusedPort()) + "/probe");
    client.Boot();
    ASSERT_TRUE(client.StepUntil([&] { return client.network->State() == State::Stopped; }));
    EXPECT_FALSE(client.network->GamesInfo);
    EXPECT_FALSE(client.network->IsInited());

    // Four intervals of at least 7 s end at 28 s or later and a fifth not before 35 s, so 29.5 s
    // leaves room for exactly four notices.
    client.StepUntil([&] { return client.Now() >= 29.5; }, 5000);
    ASSERT_EQ(client.shownAt.size(), 4u);
    // Counting from zero also proves that the failed start shows nothing by itself: the first
    // notice comes from the check 7 s in.
    double previous = 0;
    for (double at : client.shownAt) {
        // 7 s of game time after the previous check ended, plus the frames the GET takes.
        EXPECT_GE(at - previous, 7.0);
        EXPECT_LT(at - previous, 7.5);
        previous = at;
    }
    EXPECT_EQ(client.notices, std::vector<std::string>(4, NetworkNotice));
    EXPECT_TRUE(servers.SeenRequests().empty());
    EXPECT_FALSE(client.network->GamesInfo);
}

// The second case is the control: the same failing probe does show notices when no mandatory one
// is up.
TEST(NetworkManagerTest, AFailedCheckNeverReplacesTheMandatoryUpdateNotice) {
    struct Case {
        const char* application;
        std::vector<std::string> notices;
    };
    const Case cases[] = {
        {"1.5.0", {MandatoryNotice}},
        {"1.4.2", {NetworkNotice, NetworkNotice}},
    };
    PlatformStub servers;
    for (const Case& c : cases) {
        // The previous case left the shared stub at 503. Without the reset the next start would
        // fail its probe and never reach the version check.
        servers.probeStatus = 200;
        Client client(servers, c.application);
        client.BootToTheEndOfTheStart();
        // An error status is a failed check as much as a refused connection.
        servers.probeStatus = 503;
        // Checks fall shortly after 7 s and 14 s, and a third cannot come before 21 s, which gives
        // two failures in each case.
        client.StepUntil([&] { return client.Now() >= 15; }, 5000);
        EXPECT_EQ(client.notices, c.notices) << c.application;
        // Each failed check is logged all the same.
        auto& entries = client.device.Log().Entries();
        // Two log entries in the mandatory case too show that the checks did run and only their
        // notice was held back.
        EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                                [](const engine::LogEntry& e) { return e.text == NetworkManager::NetworkErrorText; }),
                  2)
            << c.application;
    }
}

// Covers three places where the start can break off: a reply that cannot be decoded, an envelope
// without data, and a catalogue that lacks the entry the start depends on.
TEST(NetworkManagerTest, AStartThatCannotGoOnStopsWithoutANotice) {
    struct Case {
        const char* name;
        const char* operation;
        std::string reply;
        const char* logged;
    };
    const Case cases[] = {
        {"asset information as an error page", "GetGeneralAssetInfo", "<html>502</html>",
         "GetGeneralAssetInfo does not decode"},
        {"asset information without data", "GetGeneralAssetInfo", support::Envelope(nullptr),
         "GetGeneralAssetInfo carries no data"},
        {"catalogue without the default entry", "GetGamesInfo",
         support::Envelope({{"Games", {support::Game("Ravenshot", "G-RAVEN", "", "")}}}), "no entry \"Brixel\""},
    };
    for (const Case& c : cases) {
        // A new stub for each case, so that a broken reply does not carry over into the next one.
        PlatformStub servers;
        servers.SetReply(c.operation, c.reply);
        Client client(servers);
        client.BootToTheEndOfTheStart();
        EXPECT_EQ(client.network->State(), State::Stopped) << c.name;
        EXPECT_TRUE(client.device.Log().Contains(engine::LogLevel::Warning, c.logged)) << c.name;
        // Nothing retries: the start never finishes.
        client.StepUntil([] { return false; }, 300);
        EXPECT_FALSE(client.network->IsInited()) << c.name;
        EXPECT_TRUE(client.notices.empty()) << c.name;
    }
}

// No frame is stepped after Boot, so the lookups meet a manager without a catalogue. They must
// answer with an empty list, an empty picture or a null pointer instead of failing.
TEST(NetworkManagerTest, LookupsBeforeTheCatalogueGiveNoneAndBundlesAreNotLoaded) {
    PlatformStub servers;
    Client client(servers);
    client.Boot();
    EXPECT_TRUE(client.network->GetSuggestionGamesId().empty());
    EXPECT_FALSE(client.network->GetGameLogoByName("Brixel"));
    EXPECT_EQ(client.network->GetGameInfoCache("G-BRIXEL"), nullptr);
    client.network->DownloadSceneAsync("Brixel");
    EXPECT_TRUE(client.device.Log().Contains(engine::LogLevel::Error, "BundleLoader not initialized"));
}

}  // namespace
