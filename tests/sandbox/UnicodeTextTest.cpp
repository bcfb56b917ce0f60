#include <gtest/gtest.h>

#include "sandbox/rules/UnicodeText.h"

namespace {

namespace unicode = sandbox::unicode;

TEST(UnicodeTextTest, SimpleFoldingMapsOneCodePointToOne) {
    struct Case {
        char32_t from;
        char32_t to;
    };
    const Case cases[] = {
        {U'A', U'a'},       {U'a', U'a'},         {U'Z', U'z'},     {U'@', U'@'},
        {0x00C0, 0x00E0},   {0x00D7, 0x00D7},  // the multiplication sign between the capitals stays
        {0x0100, 0x0101},                      // in pairs, every second one moves
        {0x0101, 0x0101},   {0x0130, 0x0130},  // capital I with dot folds only in full or Turkic folding
        {0x00DF, 0x00DF},   {0x1E9E, 0x00DF},  // capital sharp s to sharp s, not to "ss"
        {0x017F, U's'},     {0x212A, U'k'},       {0x212B, 0x00E5}, {0x03C2, 0x03C3},
        {0x0345, 0x03B9},   {0x1F88, 0x1F80},     {0xAB70, 0x13A0},  // Cherokee folds small to capital
        {0x13A0, 0x13A0},   {0x2C2F, 0x2C5F},     {0xA7C0, 0xA7C1}, {0x10400, 0x10428},
        {0x1E900, 0x1E922}, {0x10FFFF, 0x10FFFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<std::uint32_t>(c.from));
        EXPECT_EQ(unicode::SimpleFold(c.from), c.to);
    }
    EXPECT_EQ(unicode::Folded("ÄRGER Σοφία ΣΟΦΊΑ \xF0\x90\x90\x80"), "ärger σοφία σοφία \xF0\x90\x90\xA8");
    // Bytes that are no UTF-8 stay, so two different texts never fold to one by accident.
    EXPECT_EQ(unicode::Folded("A\xC3"), "a\xC3");
}

TEST(UnicodeTextTest, CodePointsOfWellFormedTextOnly) {
    struct Case {
        std::string text;
        std::optional<std::size_t> count;
    };
    const std::vector<Case> cases = {
        {"", 0},
        {"abc", 3},
        {"äöü", 3},
        {"文字", 2},
        {"\xF0\x9F\x99\x82", 1},
        {"\xF4\x8F\xBF\xBF", 1},     // U+10FFFF
        {"\xC3", std::nullopt},      // cut short
        {"\xC0\xAF", std::nullopt},  // overlong "/"
        {"\xE0\x80\xAF", std::nullopt},
        {"\xED\xA0\x80", std::nullopt},      // a surrogate
        {"\xF4\x90\x80\x80", std::nullopt},  // above U+10FFFF
        {"a\x80", std::nullopt},
        {"\xFF", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(unicode::CodePoints(c.text), c.count);
    }
}

TEST(UnicodeTextTest, WhiteSpaceAroundATextAndControlCharactersInIt) {
    struct Case {
        std::string text;
        bool outerWhiteSpace;
        bool control;
    };
    const std::vector<Case> cases = {
        {"alice", false, false},      {"al ice", false, false},     {"alice ", true, false},
        {" alice", true, false},      {"alice\u00A0", true, false}, {"\u2009alice", true, false},
        {"alice\u3000", true, false}, {"alice\u205F", true, false}, {"alice\t", true, true},
        {"\u0085alice", true, true},  {"ali\u0007ce", false, true}, {"alice\u200B", false, false},
        {"alice\x7F", false, true},   {"\u00A0", true, false},      {"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(unicode::HasOuterWhiteSpace(c.text), c.outerWhiteSpace);
        EXPECT_EQ(unicode::HasControlCharacter(c.text), c.control);
    }
}

}  // namespace
