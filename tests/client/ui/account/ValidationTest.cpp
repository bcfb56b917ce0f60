/*
 * Three parameterised suites run tables of names, addresses and passwords through the Validation
 * rules and compare the message, verdict or score that comes back. An empty message stands for an
 * accepted text. Texts outside ASCII are written as raw UTF-8 bytes, because the rules count
 * UTF-16 units and not bytes. A small fixture then hands real widgets to the functions that write
 * a status text or a colour, and checks what is left in them.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "client/core/Globals.h"
#include "client/ui/account/Validation.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// Compared character for character with what the rule returns, so a change of wording there has to
// be made here too. The widget test below expects kChars as the status text as well.
constexpr std::string_view kShort = "User name must contain at least 4 letters";
constexpr std::string_view kChars = "User name can contain only English letters and digits";

struct NameCase {
    const char* name;
    std::string_view message;
};

// Each row of the table becomes a test of its own, so one failing name does not hide the others.
class UserNameRule : public testing::TestWithParam<NameCase> {};

TEST_P(UserNameRule, GivesTheRulesMessage) {
    EXPECT_EQ(Validation::UserNameProblem(GetParam().name), GetParam().message) << GetParam().name;
}

// Four units is the shortest accepted length, and a dot or an at sign passes beside letters and
// digits. Some literals are split because a hex escape takes in every hex digit after it: "\xB1ab"
// would be read as one oversized escape. "ñabc" has 1 + 3 = 4 units, so it gets past the length
// check and fails on its characters. A broken byte has to count towards the length too, or
// "abc\xFF" would be told it is short.
INSTANTIATE_TEST_SUITE_P(Names, UserNameRule,
                         testing::Values(NameCase{"", kShort}, NameCase{"abc", kShort}, NameCase{"abcd", ""},
                                         NameCase{"Ab12", ""}, NameCase{"john.doe@home", ""}, NameCase{"ab cd", kChars},
                                         NameCase{"ab-cd", kChars}, NameCase{"ab_cd", kChars},
                                         // "|" and "^" are no allowed characters.
                                         NameCase{"ab|cd", kChars}, NameCase{"ab^cd", kChars},
                                         // A short name is told its length first, whatever it holds.
                                         NameCase{"a b", kShort},
                                         // Non-ASCII letters; "ñ" is two bytes but one unit, so "ñab" is still short.
                                         NameCase{"\xC3\xB1"
                                                  "ab",
                                                  kShort},
                                         NameCase{"\xC3\xB1"
                                                  "abc",
                                                  kChars},
                                         // One character beyond U+FFFF is two units.
                                         NameCase{"\xF0\x9F\x98\x80"
                                                  "a",
                                                  kShort},
                                         NameCase{"\xF0\x9F\x98\x80"
                                                  "ab",
                                                  kChars},
                                         // Bytes that are not UTF-8 are no English letters.
                                         NameCase{"abc\xFF", kChars},
                                         NameCase{"ab\xC3"
                                                  "c",
                                                  kChars}));

struct EmailCase {
    const char* text;
    bool valid;
};

class EmailRule : public testing::TestWithParam<EmailCase> {};

TEST_P(EmailRule, MatchesTheAddressPattern) {
    EXPECT_EQ(Validation::IsEmail(GetParam().text), GetParam().valid) << GetParam().text;
}

// The refused rows mostly differ from a good address in one point: no dot in the domain, an empty
// label, a hyphen at the edge of a label, an underscore in the domain, or a dot that is leading,
// trailing or doubled before the at sign. Full Unicode case folding would turn U+212A into k and
// U+017F into s, so those rows fail if the pattern ignores case beyond ASCII. The last row shows
// that the plain letters still pass in both cases.
INSTANTIATE_TEST_SUITE_P(
    Addresses, EmailRule,
    testing::Values(EmailCase{"a@b.co", true}, EmailCase{"A@B.CO", true}, EmailCase{"Jo.Doe@Mail.Example.com", true},
                    EmailCase{"user+tag@mail-box.org", true}, EmailCase{"o'neil{x}@b.io", true}, EmailCase{"", false},
                    EmailCase{"a@b", false}, EmailCase{"a@b.", false}, EmailCase{"a@.b.c", false},
                    EmailCase{"a@-b.c", false}, EmailCase{"a@b-.c", false}, EmailCase{".a@b.c", false},
                    EmailCase{"a..b@c.d", false}, EmailCase{"a.@c.d", false}, EmailCase{"a b@c.d", false},
                    EmailCase{"a@b@c.d", false}, EmailCase{"ab.c.d", false}, EmailCase{"a@b_c.d", false},
                    EmailCase{"\xC3\xB1@b.c", false}, EmailCase{"a@b.c\xFF", false},
                    // Case folds in ASCII only: the Kelvin sign is no k, the long s no s.
                    EmailCase{"\xE2\x84\xAA@b.co", false}, EmailCase{"a@\xC5\xBF.co", false},
                    EmailCase{"a@b.\xC5\xBF", false}, EmailCase{"Kk@Ss.KS", true}));

struct PasswordCase {
    const char* password;
    std::string_view problem;
    // Rows with a problem carry 0 here only to fill the field; the test does not read it for them.
    int strength;  // when accepted
};

class PasswordRule : public testing::TestWithParam<PasswordCase> {};

TEST_P(PasswordRule, GivesProblemOrStrength) {
    const PasswordCase& c = GetParam();
    EXPECT_EQ(Validation::PasswordProblem(c.password), c.problem) << c.password;
    // The strength is compared only for a password without a problem, so the table makes no
    // promise about the score of a refused one.
    if (c.problem.empty()) {
        EXPECT_EQ(Validation::PasswordStrength(c.password), c.strength) << c.password;
    }
}

// The three problems are told in this order: empty first, then length, then spaces. "ab de" has
// five characters and gets kSix, while "abc de" has six and gets kSpaces.
constexpr std::string_view kRequired = "Required";
constexpr std::string_view kSix = "Password must contain at least 6 characters";
constexpr std::string_view kSpaces = "Password cannot contain spaces";

// The scores fit one point each for letters, digits, a sign from the special set, a length of 8
// and a length of 12. "abcd1234" gets 1 + 1 + 1 = 3, "abcd1234!xyz" gets all five, and twelve dots
// get 2 for length alone.
INSTANTIATE_TEST_SUITE_P(Passwords, PasswordRule,
                         testing::Values(PasswordCase{"", kRequired, 0}, PasswordCase{"abcde", kSix, 0},
                                         // The length is told before the space.
                                         PasswordCase{"ab de", kSix, 0}, PasswordCase{"abc de", kSpaces, 0},
                                         PasswordCase{"abcdef\t", kSpaces, 0},
                                         // A no-break space is a space too.
                                         PasswordCase{"abc\xC2\xA0"
                                                      "def",
                                                      kSpaces, 0},
                                         // Three characters beyond U+FFFF are six units.
                                         PasswordCase{"\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80", "", 0},
                                         PasswordCase{"abcdef", "", 1}, PasswordCase{"123456", "", 1},
                                         PasswordCase{"abcd1234", "", 3}, PasswordCase{"abcd1234!xyz", "", 5},
                                         PasswordCase{"abc(12", "", 3},
                                         // Signs outside the special set score nothing; "|" is no letter.
                                         PasswordCase{"......", "", 0}, PasswordCase{"++++++", "", 0},
                                         PasswordCase{"||||||", "", 0}, PasswordCase{"^^^^^^", "", 1},
                                         PasswordCase{"\xC2\xA3\xC2\xA3\xC2\xA3\xC2\xA3\xC2\xA3\xC2\xA3", "", 1},
                                         // "£" is one unit and one sign, not two bytes that match the set apart.
                                         PasswordCase{"\xC2\xA2\xC2\xA2\xC2\xA2\xC2\xA2\xC2\xA2\xC2\xA2", "", 0},
                                         PasswordCase{"....!!!!", "", 2}, PasswordCase{"............", "", 2}));

class ValidationWidgets : public testing::Test {
protected:
    // Members are built in this order and destroyed in reverse. The device has to come first,
    // since the scope and both widgets are made from it, and the scope ends before the device
    // goes.
    engine::Device device;
    engine::Device::Scope scope{device};
    engine::ui::Text& status = device.CreateObject("Status")->AddComponent<engine::ui::Text>();
    engine::ui::Image& bar = device.CreateObject("Bar")->AddComponent<engine::ui::Image>();
};

TEST_F(ValidationWidgets, UserNameWritesTheSuccessTextOrTheMessageAndColoursNothing) {
    // Blue serves as a marker: if UserName set any colour on success or failure, the last check of
    // this test would see it.
    status.SetColor(engine::Color::Blue());
    EXPECT_TRUE(Validation::UserName("good.name", status, "Done"));
    EXPECT_EQ(status.GetText(), "Done");
    EXPECT_FALSE(Validation::UserName("bad name", status, "Done"));
    EXPECT_EQ(status.GetText(), kChars);
    // An empty success text is written like any other, so it wipes the message left by the refused
    // name before it.
    EXPECT_TRUE(Validation::UserName("good.name", status, ""));
    EXPECT_EQ(status.GetText(), "");
    EXPECT_EQ(status.GetColor(), engine::Color::Blue());
}

TEST_F(ValidationWidgets, StatusColoursBothWidgets) {
    Validation::ChangeColorByStatus(status, bar, true);
    EXPECT_EQ(status.GetColor(), Tarnwick::Globals::SUCCESS_COLOR);
    EXPECT_EQ(bar.GetColor(), Tarnwick::Globals::SUCCESS_COLOR);
    // Failure follows success on the same widgets, which shows that the earlier colour is replaced
    // and not kept.
    Validation::ChangeColorByStatus(status, bar, false);
    EXPECT_EQ(status.GetColor(), Tarnwick::Globals::ERROR_COLOR);
    EXPECT_EQ(bar.GetColor(), Tarnwick::Globals::ERROR_COLOR);
}

}  // namespace
