/*
 * Checks which addresses Application opens and how it answers requests to launch another program
 * or to quit. Outcomes are read back from the lists Application keeps, the UrlOpened event, the
 * device's log and its quit flag, so the tests need no browser or mail program.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Device.h"
#include "engine/ui/Application.h"

namespace {

using engine::Application;

struct UrlCase {
    const char* name;
    std::string url;
    // Decides the return value, the record, the announcement and the warning count together.
    bool opened;
};

void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.name; }

class OpenUrl : public testing::TestWithParam<UrlCase> {};

TEST_P(OpenUrl, OpensOnlyWebAndMailAddresses) {
    engine::Device device;
    std::vector<std::string> announced;
    auto sub = Application::Of(device).UrlOpened().Add([&](const std::string& u) { announced.push_back(u); });
    EXPECT_EQ(Application::Of(device).OpenURL(GetParam().url), GetParam().opened);
    // Stays empty for a refused address, so neither list may hold it; an opened one must appear
    // once in both, exactly as written.
    std::vector<std::string> expected;
    if (GetParam().opened) expected.push_back(GetParam().url);
    EXPECT_EQ(Application::Of(device).OpenedUrls(), expected);
    EXPECT_EQ(announced, expected);
    EXPECT_EQ(device.Log().Count(engine::LogLevel::Warning), GetParam().opened ? 0u : 1u);
}

// HttpUpperCase needs the scheme matched without regard to case, and SchemeOnly is refused because
// nothing follows its scheme. In ControlCharacter the hex escape ends at the bracket, which is not
// a hex digit.
INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenUrl,
    testing::Values(UrlCase{"Https", "https://pay.example.test/t?id=1", true},
                    UrlCase{"HttpUpperCase", "HTTP://example.test", true},
                    UrlCase{"Mail", "mailto:help@example.test?subject=Hi%20there", true},
                    UrlCase{"File", "file:///etc/passwd", false},
                    UrlCase{"OtherScheme", "intent://scan#Intent;end", false},
                    UrlCase{"NoScheme", "example.test", false}, UrlCase{"SchemeOnly", "https://", false},
                    UrlCase{"Space", "https://example.test/a b", false},
                    UrlCase{"ControlCharacter", std::string("https://example.test/\x1b[2J"), false},
                    UrlCase{"Empty", "", false}),
    [](const testing::TestParamInfo<UrlCase>& info) { return info.param.name; });

TEST(Platform, LaunchingAnotherAppIsNotPossibleAndQuitEndsTheRun) {
    engine::Device device;
    EXPECT_FALSE(Application::Of(device).LaunchApplication("com.example.chat"));
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Warning, "Cannot launch application 'com.example.chat'"));
    // The request is recorded even though it was refused.
    EXPECT_EQ(Application::Of(device).LaunchRequests(), std::vector<std::string>{"com.example.chat"});
    EXPECT_FALSE(device.HasQuit());
    Application::Of(device).Quit();
    EXPECT_TRUE(device.HasQuit());
}

}  // namespace
