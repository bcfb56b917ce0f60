/*
 * Feeds texts to MaskMembers and compares the whole result, so everything but the masked values
 * must come back byte for byte. The table goes from complete objects to cut-off, empty and HTML
 * texts, since masking has to work on input that is not valid JSON.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/json/MaskMembers.h"

TEST(MaskMembersTest, MasksTheValuesOfNamedMembersOnly) {
    const std::string_view names[] = {"Password", "SessionId", "Code"};
    struct Case {
        std::string_view text;
        std::string_view masked;
    };
    // Names match whole, so ServerCode is left alone by "Code". A masked object ends at its own
    // bracket: the "}" and "]" inside strings do not count. A string without its end is masked up
    // to the end of the text.
    const Case cases[] = {
        {R"({"UserName":"ann","Password":"p\"w/1"})", R"({"UserName":"ann","Password":"***"})"},
        {R"({"Data":{"SessionId" : "S-1","ServerCode":1}})", R"({"Data":{"SessionId" : "***","ServerCode":1}})"},
        {R"({"Code":{"a":["}",{"b":"]"}]},"x":1})", R"({"Code":"***","x":1})"},
        {R"({"Code":12345,"Password":null})", R"({"Code":"***","Password":"***"})"},
        // A name inside a text is no member.
        {R"({"Note":"\"Password\":\"x\"","Password2":"y"})", R"({"Note":"\"Password\":\"x\"","Password2":"y"})"},
        {R"(["Password","SessionId"])", R"(["Password","SessionId"])"},
        {"<html>Password: x</html>", "<html>Password: x</html>"},
        {R"({"Password":"abc)", R"({"Password":"***")"},
        {R"({"Password":)", R"({"Password":)"},
        {R"({"Password)", R"({"Password)"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::json::MaskMembers(c.text, names), c.masked) << c.text;
    }
}
