/*
 * Runs the connection checker against a local test server and counts the disconnect events it
 * sends through NetworkingObserver. A test switches between success and failure by changing the
 * probe address in the settings, which takes effect with the next probe. Settle must follow
 * whatever starts a probe, as answers arrive only while the web client is polled.
 */
#include <gtest/gtest.h>

#include "client/core/ClientConfig.h"
#include "client/ravenshot/RifleDevice.h"
#include "client/ravenshot/service/ConnectionChecker.h"
#include "client/ravenshot/service/NetworkingObserver.h"
#include "engine/Settings.h"
#include "engine/web/DeviceWebClient.h"
#include "support/WebTestSupport.h"

namespace {

class ConnectionCheckerTest : public rifle_test::RifleDevice {
protected:
    void SetUp() override {
        device.Settings().Set(ClientConfig::Keys::ProbeUrl, servers.PlainUrl("/hello"));
        checker = &device.CreateObject("Checker")->AddComponent<ConnectionChecker>();
        // Gives the new component its first frame before a test uses it.
        device.Step(0.0);
        NetworkingObserver::Subscribe(NetworkingEvent::Disconnect, {this, 0},
                                      [this](RequestType, const NetArg&) { ++disconnects; });
    }
    void Settle() {
        auto& web = engine::web::DeviceWebClient::Of(device);
        // The round limit keeps a request that never ends from hanging the test.
        for (int i = 0; i < 20000 && web.InFlight() > 0; ++i) {
            web.Poll(10);
            device.Step(0.0);
        }
        // One more frame, so an answer from the last poll is handled as well.
        device.Step(0.0);
    }
    // The second between two probes, then the next probe.
    void Probe() {
        device.Step(1.0);
        Settle();
    }
    void Fail() { device.Settings().Set(ClientConfig::Keys::ProbeUrl, "http://127.0.0.1:1/probe"); }

    support::TestServers servers;
    ConnectionChecker* checker = nullptr;
    int disconnects = 0;
};

TEST_F(ConnectionCheckerTest, OnlyThreeFailedProbesInARowCountAsOffline) {
    checker->StartChecking();
    Settle();
    EXPECT_TRUE(ConnectionChecker::InternetAvailable());
    Fail();
    Probe();
    Probe();
    EXPECT_TRUE(ConnectionChecker::InternetAvailable());
    EXPECT_EQ(checker->ConsecutiveFailures(), 2);
    Probe();
    EXPECT_FALSE(ConnectionChecker::InternetAvailable());
    // Being offline shows at once, but the event comes only with the next second.
    EXPECT_EQ(disconnects, 0);
    device.Settings().Set(ClientConfig::Keys::ProbeUrl, servers.PlainUrl("/hello"));
    Probe();  // the second after the third failure tells the game, then the probe gets through
    EXPECT_EQ(disconnects, 1);
    EXPECT_TRUE(ConnectionChecker::InternetAvailable());
    EXPECT_EQ(checker->ConsecutiveFailures(), 0);
    Probe();
    EXPECT_EQ(disconnects, 1);
}

TEST_F(ConnectionCheckerTest, AForcedProbeAnswersTheCallback) {
    std::vector<bool> answers;
    ConnectionChecker::ForceInternetConnectionCheck([&](bool ok) { answers.push_back(ok); });
    Settle();
    Fail();
    ConnectionChecker::ForceInternetConnectionCheck([&](bool ok) { answers.push_back(ok); });
    Settle();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    // One failed forced probe is enough to count as offline, unlike the three in a row of the
    // regular check.
    EXPECT_FALSE(ConnectionChecker::InternetAvailable());
}

}  // namespace
