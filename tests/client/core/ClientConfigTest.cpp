/*
 * Checks ClientConfig, a typed view over the device's settings, from two sides. The first test
 * sends the peer's settings through their JSON text and reads each value back; the second checks
 * what the view returns when a value is absent or has the wrong type or range.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "client/core/ClientConfig.h"
#include "client/core/Globals.h"
#include "engine/Device.h"
#include "engine/Settings.h"
#include "sandbox/ClientSettings.h"

namespace {

// The file the local peer writes is what the client reads: every key of one is a key of the other.
TEST(ClientConfigTest, ReadsEveryValueOfTheSettingsFileThePeerWrites) {
    // Every field gets a value of its own, so two keys mixed up between writer and reader would
    // show as a wrong value.
    sandbox::ClientSettings written;
    written.serverHost = "host.test";
    written.accountsPort = "1001";
    written.gamesMetadataPort = "1002";
    written.gamesPort = "1003";
    written.moneyPort = "1004";
    written.pubKey = "ABCD";
    written.defaultSessionId = "S-DEFAULT";
    written.defaultUserId = "U-DEFAULT";
    written.addressEchoUrl = "http://echo.test/ip";
    written.probeUrl = "http://probe.test/";
    written.paymentPageBaseUrl = "https://pay.test/";
    written.roomServerAddress = "rooms.test:7";
    written.iosGuideUrl = "https://guide.test/ios";
    written.apkGuideUrl = "https://guide.test/apk";
    written.termsUrl = "https://terms.test/";
    written.webTimeoutSeconds = 12;
    written.addressLookupTimeoutSeconds = 3;

    engine::Device device;
    ASSERT_TRUE(device.Settings().LoadText(written.ToJson()));
    const ClientConfig config(device);
    EXPECT_EQ(config.ServerHost(), "host.test");
    EXPECT_EQ(config.AccountsPort(), "1001");
    EXPECT_EQ(config.GamesMetadataPort(), "1002");
    EXPECT_EQ(config.GamesPort(), "1003");
    EXPECT_EQ(config.MoneyPort(), "1004");
    EXPECT_EQ(config.PubKey(), "ABCD");
    EXPECT_EQ(config.DefaultSessionId(), "S-DEFAULT");
    EXPECT_EQ(config.DefaultUserId(), "U-DEFAULT");
    EXPECT_EQ(config.AddressEchoUrl(), "http://echo.test/ip");
    EXPECT_EQ(config.ProbeUrl(), "http://probe.test/");
    EXPECT_EQ(config.PaymentPageBaseUrl(), "https://pay.test/");
    EXPECT_EQ(config.RoomServer(), "rooms.test:7");
    EXPECT_EQ(config.IosGuideUrl(), "https://guide.test/ios");
    EXPECT_EQ(config.ApkGuideUrl(), "https://guide.test/apk");
    EXPECT_EQ(config.TermsUrl(), "https://terms.test/");
    EXPECT_EQ(config.WebTimeoutSeconds(), 12);
    EXPECT_EQ(config.AddressLookupTimeoutSeconds(), 3);
}

TEST(ClientConfigTest, MissingOrUnusableValuesGiveTheDefaults) {
    engine::Device device;
    const ClientConfig config(device);
    EXPECT_EQ(config.AccountsPort(), "5002");
    // Tied to the constant, so the default port of the metadata service and Globals::SERVER_PORT
    // cannot drift apart.
    EXPECT_EQ(config.GamesMetadataPort(), Tarnwick::Globals::SERVER_PORT);
    EXPECT_EQ(config.GamesPort(), "5004");
    EXPECT_EQ(config.MoneyPort(), "5008");
    EXPECT_EQ(config.ApplicationVersion(), "1.0.0");
    EXPECT_EQ(config.PubKey(), "") << "no built-in key";
    EXPECT_EQ(config.WebTimeoutSeconds(), 30);
    EXPECT_EQ(config.AddressLookupTimeoutSeconds(), 5);

    struct Case {
        const char* name;
        std::function<void(engine::Settings&)> set;
    };
    // A timeout counts only if it is a number above zero. The text "10" is not converted, so it
    // falls back to 30 just as 0 and -2.5 do.
    const Case cases[] = {
        {"zero", [](engine::Settings& s) { s.Set(ClientConfig::Keys::WebTimeoutSeconds, 0); }},
        {"negative", [](engine::Settings& s) { s.Set(ClientConfig::Keys::WebTimeoutSeconds, -2.5); }},
        {"text", [](engine::Settings& s) { s.Set(ClientConfig::Keys::WebTimeoutSeconds, "10"); }},
    };
    for (const Case& c : cases) {
        c.set(device.Settings());
        EXPECT_EQ(config.WebTimeoutSeconds(), 30) << c.name;
    }
    // A port given as a number is no port text.
    device.Settings().Set(ClientConfig::Keys::MoneyPort, 9000);
    EXPECT_EQ(config.MoneyPort(), "5008");
    // The view keeps no copy.
    device.Settings().Set(ClientConfig::Keys::WebTimeoutSeconds, 0.25);
    EXPECT_EQ(config.WebTimeoutSeconds(), 0.25);
}

}  // namespace
