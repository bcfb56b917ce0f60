/*
 * Checks three static helpers of the user box by value, without building the menu: the win rate
 * text, the cleaning of a typed nickname and the reading of the country list.
 */
#include <gtest/gtest.h>

#include <string>

#include "client/ravenshot/menu/UserInfoMessageBox.h"

namespace {

TEST(UserInfoMessageBox, WinRateIsARoundedPercentageAndZeroWithoutGames) {
    struct Case {
        int wins;
        int matches;
        const char* text;
    };
    const Case cases[] = {
        {3, 9, "33%"},
        {0, 9, "0%"},
        {0, 0, "0%"},
        {1, 1000, "0%"},
        {2, 3, "67%"},
        {5, 5, "100%"},
        // A count of wins above the matches (a damaged store) still shows a number.
        {30, 2, "1 500%"},
    };
    // 2 of 3 is 66.7% and rounds up to 67%. With zero matches there is nothing to divide by, so
    // the rate is given as 0%.
    for (const Case& c : cases)
        EXPECT_EQ(UserInfoMessageBox::WinRate(c.wins, c.matches), c.text) << c.wins << "/" << c.matches;
}

TEST(UserInfoMessageBox, NicknamesAreTrimmedAndCutToTheServicesLengthOnWholeCharacters) {
    const std::string thirtyOne(31, 'a');
    struct Case {
        std::string typed;
        std::string sent;
    };
    const Case cases[] = {
        {"  Ann \t", "Ann"},
        {"   ", ""},
        {std::string(40, 'b'), std::string(32, 'b')},
        // A two-byte letter at bytes 32 and 33 does not fit and is not cut in half.
        {thirtyOne + "\xC3\xA9"
                     "z",
         thirtyOne},
        {thirtyOne + " x", thirtyOne},
    };
    // Cutting the last case at 32 bytes leaves a space at the end, so the trim has to hold after
    // the cut too.
    for (const Case& c : cases) EXPECT_EQ(UserInfoMessageBox::CleanNickname(c.typed), c.sent) << c.typed;
}

TEST(UserInfoMessageBox, TheCountryListIsReadInOrderAndOddEntriesAreSkipped) {
    // The id is made of the digits in the tag name, with _3_4 read as 34. A tag without digits or
    // with a number too large for the id is dropped, while an entry without a name is kept with an
    // empty one.
    const auto countries = UserInfoMessageBox::ParseCountries(
        "<countries><_12><name>Alpha</name></_12><x><name>No id</name></x><_3_4><name>Beta</name></_3_4>"
        "<_99999999999><name>Too big</name></_99999999999><_7/></countries>");
    ASSERT_EQ(countries.size(), 3u);
    EXPECT_EQ(countries[0].id, 12);
    EXPECT_EQ(countries[0].name, "Alpha");
    EXPECT_EQ(countries[1].id, 34);
    EXPECT_EQ(countries[2].id, 7);
    EXPECT_EQ(countries[2].name, "");
    EXPECT_TRUE(UserInfoMessageBox::ParseCountries("not xml <<").empty());
}

}  // namespace
