/*
 * Checks the version comparison and the update texts directly, without a device or server. Parse
 * turns a text into numbers or nothing, Check compares two such texts and names the kind of
 * update, and UpdateNotice words the message for the platform.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/catalogue/UpdateNotice.h"
#include "client/catalogue/VersionRule.h"

namespace {

// Parsing is all or nothing: a sign, a space, a letter or an empty part rejects the whole text.
// Parts must fit a signed 32-bit number, so 2147483647 is accepted and 2147483648 is not.
TEST(VersionRuleTest, ParsesOnlyDecimalPartsBetweenSingleDots) {
    using Parts = std::vector<std::int32_t>;
    struct Case {
        const char* text;
        std::optional<Parts> parts;
    };
    const Case cases[] = {
        {"1.4.2", Parts{1, 4, 2}},
        {"1.4", Parts{1, 4}},
        {"7", Parts{7}},
        {"2147483647.0", Parts{2147483647, 0}},
        {"", std::nullopt},
        {"1..2", std::nullopt},
        {"1.4.", std::nullopt},
        {".1.4", std::nullopt},
        {" 1.4", std::nullopt},
        {"1.a", std::nullopt},
        {"-1.4", std::nullopt},
        {"+1.4", std::nullopt},
        {"2147483648.1", std::nullopt},
        {"v1.4.2", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VersionRule::Parse(c.text), c.parts) << '"' << c.text << '"';
    }
}

TEST(VersionRuleTest, AgainstServerVersion142) {
    struct Case {
        const char* application;
        UpdateKind expected;
        bool problem;
    };
    const Case cases[] = {
        {"1.4.2", UpdateKind::None, false},
        {"1.4.3", UpdateKind::Optional, false},
        {"1.4.1", UpdateKind::Optional, false},
        {"1.5.0", UpdateKind::Mandatory, false},
        {"2.4.2", UpdateKind::Mandatory, false},
        {"1.3", UpdateKind::Mandatory, false},
        // Only three-part versions compare the third part.
        {"1.4", UpdateKind::None, false},
        {"1.4.2.9", UpdateKind::None, false},
        // Not a version: no update, and the caller is told why.
        {"garbage", UpdateKind::None, true},
        {"1", UpdateKind::None, true},
        {"", UpdateKind::None, true},
    };
    for (const Case& c : cases) {
        // Fresh for every case, so a message from an earlier one cannot pass for this one's.
        std::string problem;
        EXPECT_EQ(VersionRule::Check("1.4.2", c.application, &problem), c.expected) << c.application;
        EXPECT_EQ(!problem.empty(), c.problem) << c.application << ": " << problem;
    }
    std::string problem;
    // An unusable server version gives no update either, and the message names the server's side
    // so that the log shows whose text was wrong.
    EXPECT_EQ(VersionRule::Check("latest", "1.4.2", &problem), UpdateKind::None);
    EXPECT_NE(problem.find("the server's version \"latest\""), std::string::npos) << problem;
}

// The flag picks the App Store wording. There the mandatory text drops the uninstall step and the
// numbering, since the update goes through the store.
TEST(UpdateNoticeTest, TextsPerPlatform) {
    const std::string link = "https://store.example/v.apk";
    const std::string guide = "https://velmora.example/guide/#/";
    EXPECT_EQ(UpdateNotice::OptionalText(false, link),
              "A new update is available.\nYou can download it from "
              "<u><link=\"https://store.example/v.apk\">here</link></u>.");
    EXPECT_EQ(UpdateNotice::OptionalText(true, link),
              "A new update is available.\nYou can download it from App Store "
              "<u><link=\"https://store.example/v.apk\">here</link></u>.");
    EXPECT_EQ(UpdateNotice::MandatoryText(false, link, guide),
              "The application must be updated.\n\n<align=\"left\">1. Uninstall the aplication.\n"
              "2. Download a new version from <u><link=\"https://store.example/v.apk\">here</link></u>.\n"
              "3. More info and guides can be found <u><link=\"https://velmora.example/guide/#/\">here</link></u>.");
    EXPECT_EQ(UpdateNotice::MandatoryText(true, link, guide),
              "The application must be updated.\n\n<align=\"left\">Update via App Store "
              "<u><link=\"https://store.example/v.apk\">here</link></u>.\n"
              "More info and guides can be found <u><link=\"https://velmora.example/guide/#/\">here</link></u>.");
}

}  // namespace
