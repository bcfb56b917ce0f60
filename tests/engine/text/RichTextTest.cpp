/*
 * Checks how markup becomes plain text with styles and links, and how a point on screen is traced
 * back to a character or link. RichText::Parse strips the tags it understands and records a style
 * for each visible character, addressed by character index. TextLayout then gives those characters
 * fixed-size cells, breaking and aligning lines within a width. The hit tests go the other way,
 * from a point to a cell, then to a character index, and from there to the link index in its
 * style. Character indices are therefore the shared currency: an error in counting them shows up
 * in styles, links and layout alike.
 */
#include "engine/text/RichText.h"
#include "engine/text/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Color32;
using engine::text::FindIntersectingCharacter;
using engine::text::FindIntersectingLink;
using engine::text::RichText;
using engine::text::SizeTag;
using engine::text::TextAlign;
using engine::text::TextLayout;
using engine::text::TextLayoutSettings;

namespace {

// The visible text puts "both" at 5, "red" at 10, "big" at 14 and "!" at 17; the indices below
// rely on that. Inner tags add to the outer style, so "big" keeps the colour of "red".
TEST(RichTextTest, NestedTagsLeaveTheVisibleTextAndTheirStyles) {
    const auto text = RichText::Parse("<b>Bold <i>both</i></b> <color=#FF000080>red <size=40>big</size></color>!");
    EXPECT_EQ(text.VisibleText(), "Bold both red big!");

    const auto& bold = text.StyleAt(0);
    EXPECT_TRUE(bold.bold);
    EXPECT_FALSE(bold.italic);
    const auto& both = text.StyleAt(5);
    EXPECT_TRUE(both.bold);
    EXPECT_TRUE(both.italic);
    const auto& red = text.StyleAt(10);
    EXPECT_FALSE(red.bold);
    // The last two hex digits are alpha: 0x80 is 128.
    EXPECT_EQ(red.color, (Color32{255, 0, 0, 128}));
    EXPECT_FALSE(red.size.has_value());
    const auto& big = text.StyleAt(14);
    EXPECT_EQ(big.color, (Color32{255, 0, 0, 128}));
    ASSERT_TRUE(big.size.has_value());
    EXPECT_EQ(big.size->Resolve(20.0f), 40.0f);
    // Once its tags have closed, a character is back to the default style, with no colour or size
    // left over.
    EXPECT_EQ(text.StyleAt(17), engine::text::RichTextStyle{});

    // Runs cover the text in order, each of one style.
    std::size_t covered = 0;
    for (const auto& run : text.Runs()) {
        EXPECT_EQ(run.firstCharacter, covered);
        covered += run.characterCount;
    }
    EXPECT_EQ(covered, text.CharacterCount());
    ASSERT_EQ(text.Runs().size(), 6u);  // "Bold ", "both", " ", "red ", "big", "!"
}

// A tag is removed only when its name and value are both valid; otherwise its characters stay in
// the text. The closing tag of a rejected opener stays too, as it has nothing to close. A tag that
// is valid but left open is still removed. Tag names and colour names ignore case.
TEST(RichTextTest, MarkupThatIsNotUnderstoodStaysLiteral) {
    struct Case {
        const char* markup;
        const char* visible;
    };
    const std::vector<Case> cases = {
        {"a </b> c", "a </b> c"},
        {"<b>x</b></b>", "x</b>"},
        {"<unknown>x</unknown>", "<unknown>x</unknown>"},
        {"<color=#12345>x</color>", "<color=#12345>x</color>"},
        {"<color=#GG0000>x</color>", "<color=#GG0000>x</color>"},
        {"<color=mauve>x", "<color=mauve>x"},
        {"<size=big>x</size>", "<size=big>x</size>"},
        {"<align=\"middle\">x", "<align=\"middle\">x"},
        {"<b=1>x", "<b=1>x"},
        {"<link=\"open>x", "<link=\"open>x"},
        {"<link=a\"b>x</link>", "<link=a\"b>x</link>"},
        {"1 < 2 and <b>3</b>", "1 < 2 and 3"},
        {"trailing <", "trailing <"},
        {"<b", "<b"},
        {"<>x</>", "<>x</>"},
        {"<b>never closed", "never closed"},
        {"<COLOR=RED>x</Color>", "x"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RichText::Parse(c.markup).VisibleText(), c.visible) << c.markup;
    }
    // Index 6 is the "c" of "closed": an open tag holds to the end of the text.
    EXPECT_TRUE(RichText::Parse("<b>never closed").StyleAt(6).bold);
}

// A closing tag ends the latest open tag of its own kind, even if another kind was opened after
// it. Here </b> leaves the italic running, so "y" is italic only. Tags of one kind stack, and
// closing the inner colour brings the outer red back.
TEST(RichTextTest, ClosingTagsCloseTheirOwnKind) {
    const auto text = RichText::Parse("<b><i>x</b>y</i>z");
    EXPECT_EQ(text.VisibleText(), "xyz");
    EXPECT_TRUE(text.StyleAt(0).bold && text.StyleAt(0).italic);
    EXPECT_TRUE(!text.StyleAt(1).bold && text.StyleAt(1).italic);
    EXPECT_EQ(text.StyleAt(2), engine::text::RichTextStyle{});

    const auto colors = RichText::Parse("<color=red>a<color=#00FF00>b</color>c</color>d");
    EXPECT_EQ(colors.StyleAt(0).color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(colors.StyleAt(1).color, (Color32{0, 255, 0, 255}));
    EXPECT_EQ(colors.StyleAt(2).color, (Color32{255, 0, 0, 255}));
    EXPECT_FALSE(colors.StyleAt(3).color.has_value());
}

TEST(RichTextTest, ColourAndSizeValues) {
    struct ColorCase {
        const char* markup;
        Color32 color;
    };
    // Six hex digits imply full alpha, and either kind of quote around the value is dropped.
    for (const auto& c : std::vector<ColorCase>{
             {"<color=#f5da42>x", {0xf5, 0xda, 0x42, 255}},
             {"<color=\"#3b8dad\">x", {0x3b, 0x8d, 0xad, 255}},
             {"<color=#D04444FF>x", {0xD0, 0x44, 0x44, 255}},
             {"<color=yellow>x", {255, 255, 0, 255}},
             {"<color='white'>x", {255, 255, 255, 255}},
         }) {
        EXPECT_EQ(RichText::Parse(c.markup).StyleAt(0).color, c.color) << c.markup;
    }

    struct SizeCase {
        const char* value;
        float resolvedAt20;
    };
    // Sizes resolve against the base size, here 20. A signed number is an offset (+10 gives 30),
    // while percent and em multiply (150% and 1.5em both give 30).
    for (const auto& c : std::vector<SizeCase>{
             {"40", 40.0f}, {"40px", 40.0f}, {"+10", 30.0f}, {"-5", 15.0f}, {"150%", 30.0f}, {"1.5em", 30.0f}}) {
        const auto text = RichText::Parse(std::string("<size=") + c.value + ">x</size>");
        ASSERT_TRUE(text.StyleAt(0).size.has_value()) << c.value;
        EXPECT_FLOAT_EQ(text.StyleAt(0).size->Resolve(20.0f), c.resolvedAt20) << c.value;
    }
    // A minus is accepted on a plain number as an offset, but not with % or em. A rejected value
    // keeps the whole tag visible, so the visible text must equal the markup.
    for (const char* bad : {"", "abc", "%", "-5%", "px", "1e9", "-3em"}) {
        const std::string markup = std::string("<size=") + bad + ">x";
        EXPECT_EQ(RichText::Parse(markup).VisibleText(), markup) << bad;
    }
}

TEST(RichTextTest, LinksWithTheirRangesAndAnUnclosedAlignment) {
    const auto text = RichText::Parse(
        "The application must be updated.\n\n<align=\"left\">Update via App Store "
        "<u><link=\"https://example.test/latest\">here</link></u>.\nMore info and guides can be found "
        "<u><link=\"https://example.test/guide/#/\">here</link></u>.");
    EXPECT_EQ(
        text.VisibleText(),
        "The application must be updated.\n\nUpdate via App Store here.\nMore info and guides can be found here.");
    ASSERT_EQ(text.Links().size(), 2u);
    const auto& first = text.Links()[0];
    EXPECT_EQ(first.id, "https://example.test/latest");
    EXPECT_EQ(first.text, "here");
    // find returns a byte offset, which matches the character index only because this text is pure
    // ASCII.
    EXPECT_EQ(first.firstCharacter, text.VisibleText().find("here"));
    EXPECT_EQ(first.characterCount, 4u);
    const auto& second = text.Links()[1];
    EXPECT_EQ(second.id, "https://example.test/guide/#/");
    EXPECT_EQ(second.firstCharacter, text.VisibleText().rfind("here"));

    EXPECT_TRUE(text.StyleAt(first.firstCharacter).underline);
    // The style holds an index into Links(), with -1 for no link. Four characters on is the full
    // stop, already outside the range.
    EXPECT_EQ(text.StyleAt(first.firstCharacter).link, 0);
    EXPECT_EQ(text.StyleAt(first.firstCharacter + 4).link, -1);
    // The alignment starts at its tag, so the first paragraph has none, and since it is not closed
    // it reaches the last character.
    EXPECT_FALSE(text.StyleAt(0).align.has_value());
    EXPECT_EQ(text.StyleAt(text.CharacterCount() - 1).align, TextAlign::Left);
}

// Opening a second link ends the first, so "x" and "y" are separate links and "z" has none. That
// leaves the last </link> with nothing to close, and it stays as text. The quotes keep the >
// inside 'b>c' from ending the tag.
TEST(RichTextTest, LinksDoNotNest) {
    const auto text = RichText::Parse("<link=a>x<link='b>c'>y</link>z</link>");
    EXPECT_EQ(text.VisibleText(), "xyz</link>");
    ASSERT_EQ(text.Links().size(), 2u);
    EXPECT_EQ(text.Links()[0].text, "x");
    EXPECT_EQ(text.Links()[1].id, "b>c");
    EXPECT_EQ(text.Links()[1].text, "y");
    EXPECT_EQ(text.StyleAt(2).link, -1);
}

// The two valid pairs count as one character each. The stray \xFF and both bytes of the cut-off
// sequence count singly, which gives five. An index past the end yields an empty string.
TEST(RichTextTest, CharactersAreCodePointsAndBadBytesAreKept) {
    const auto text = RichText::Parse("\xC3\xA9<b>\xC3\xBC</b>\xFF\xE2\x82");
    EXPECT_EQ(text.VisibleText(), "\xC3\xA9\xC3\xBC\xFF\xE2\x82");
    ASSERT_EQ(text.CharacterCount(), 5u);
    EXPECT_EQ(text.Character(1), "\xC3\xBC");
    EXPECT_TRUE(text.StyleAt(1).bold);
    EXPECT_EQ(text.Character(2), "\xFF");
    EXPECT_EQ(text.Character(9), "");
}

// Two links with a space between: "ab cd" in 10-wide cells, 20 high.
TEST(TextLayoutTest, TheLinkUnderAPoint) {
    const auto text = RichText::Parse("<link=\"first\">ab</link> <link=\"second\">cd</link>");
    // Cell width, line height and maximum width; a maximum of 0 turns wrapping off.
    const TextLayoutSettings layout{10.0f, 20.0f, 0.0f};
    struct Case {
        float x, y;
        int link;
    };
    // Cells include their left and top edges but not their right and bottom ones. The second link
    // covers 30 up to 50, so x = 30 hits it and x = 50 misses. The space at 20 to 30 belongs to
    // neither link.
    for (const auto& c : std::vector<Case>{{0.0f, 0.0f, 0},
                                           {19.9f, 19.9f, 0},
                                           {25.0f, 5.0f, -1},
                                           {30.0f, 5.0f, 1},
                                           {45.0f, 10.0f, 1},
                                           {50.0f, 5.0f, -1},
                                           {5.0f, 20.0f, -1},
                                           {-1.0f, 5.0f, -1}}) {
        EXPECT_EQ(FindIntersectingLink(text, {c.x, c.y}, layout), c.link) << c.x << "," << c.y;
    }
    EXPECT_EQ(FindIntersectingLink(RichText::Parse("no links"), {5.0f, 5.0f}, layout), -1);
}

TEST(TextLayoutTest, LinesBreakOnNewlinesAndBeforeWordsThatCrossTheWidth) {
    const TextLayoutSettings narrow{10.0f, 20.0f, 60.0f};  // six cells a line
    // "hello " fills all six cells and "world" would cross the edge, so it moves down whole. The
    // newline takes index 11, which makes "a" 12 and "b" 13.
    const auto words = RichText::Parse("hello <link=w>world</link>\nab");
    const TextLayout layout(words, narrow);
    EXPECT_EQ(layout.LineCount(), 3u);
    EXPECT_EQ(layout.FindCharacter({5.0f, 25.0f}), 6);  // 'w' starts the second line
    EXPECT_EQ(FindIntersectingLink(words, {45.0f, 25.0f}, narrow), 0);
    EXPECT_EQ(FindIntersectingLink(words, {55.0f, 25.0f}, narrow), -1);
    EXPECT_EQ(layout.FindCharacter({15.0f, 45.0f}), 13);  // 'b' after the line break

    // A word wider than the line is cut at the edge: "abc", "def", "gh". The point lies in the
    // third line, second cell, which is "h" at index 7.
    const auto longWord = RichText::Parse("abcdefgh");
    const TextLayout cut(longWord, {10.0f, 20.0f, 30.0f});
    EXPECT_EQ(cut.LineCount(), 3u);
    EXPECT_EQ(cut.FindCharacter({15.0f, 45.0f}), 7);

    const TextLayout unbounded(RichText::Parse("a very long line that never wraps"), {10.0f, 20.0f, 0.0f});
    EXPECT_EQ(unbounded.LineCount(), 1u);
    EXPECT_EQ(FindIntersectingCharacter(RichText::Parse(""), {0.0f, 0.0f}, narrow), -1);
}

// Each line is two cells, 20 wide, in a box of 60: left starts at 0, centre at (60 - 20) / 2 = 20
// and right at 60 - 20 = 40. Boxes are indexed by character with newlines counted, so the lines
// start at 0, 3 and 6.
TEST(TextLayoutTest, AlignmentPlacesEachLine) {
    const TextLayoutSettings box{10.0f, 20.0f, 60.0f};
    const auto text = RichText::Parse("ab\n<align=center>cd\n<align=right>ef");
    const TextLayout layout(text, box);
    EXPECT_EQ(layout.Boxes()[0].x, 0.0f);
    EXPECT_EQ(layout.Boxes()[3].x, 20.0f);
    EXPECT_EQ(layout.Boxes()[6].x, 40.0f);
}

}  // namespace
