/*
 * Encodes records and single values and compares the result with exact text. That fixes the order
 * of members, the forms of numbers and the escapes, so any change in the writer's output shows
 * here, even one that would still be valid JSON.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

#include "engine/json/Writer.h"
#include "engine/json/TestRecords.h"

using engine::Decimal;
using engine::json::Encode;
using namespace testrecords;

namespace {

// Copies by the length of the view, so texts with zero bytes reach the writer whole.
std::string EncodeText(std::string_view text) { return Encode(std::string(text)); }

}  // namespace

// Flags lists IsWebMobile first, yet IsIPhone leads the output: names are sorted within each
// group. The groups are not mixed, or "Data" would stand before "IsIPhone".
TEST(WriterTest, BaseMembersFirstThenOwnMembersInOrdinalOrder) {
    Wrapped<Player> request;
    // Without this Data would be written as null, as the next test shows.
    request.Data.emplace();
    request.Data->UserName = "ann";
    EXPECT_EQ(Encode(request), R"({"IsIPhone":false,"IsNativeMobile":true,"IsWeb":false,"IsWebMobile":false,)"
                               R"("Data":{"IsComp":false,"Picture":null,"Score":0,"Status":1,"UserName":"ann"}})");
}

TEST(WriterTest, EveryMemberIsWrittenEmptyOnesAsNullFalseOrZero) {
    EXPECT_EQ(Encode(Table{}), R"({"BuyIn":0,"GameId":null,"Host":null,"Instructions":null,"Players":null,)"
                               R"("Prizes":null,"Region":"","RoomSize":0,"Version":0})");
    EXPECT_EQ(Encode(Wrapped<Player>{}),
              R"({"IsIPhone":false,"IsNativeMobile":true,"IsWeb":false,"IsWebMobile":false,"Data":null})");
    EXPECT_EQ(Encode(Empty{}), "{}");
}

TEST(WriterTest, ValueForms) {
    Table table;
    table.BuyIn = Decimal::Parse("2.50").value();
    table.RoomSize = -3;
    // This is 2^53 + 1, the first whole number a double cannot hold; by way of double it would end
    // in 2.
    table.Version = 9007199254740993;
    table.GameId = "g/1";
    table.Instructions = std::vector<std::int32_t>{4, 0, -1};
    Player host;
    host.Score = 125.0;
    host.Picture = std::vector<std::uint8_t>{0, 255, 7};
    host.IsComp = true;
    host.Status = Kind::Real;
    table.Host = host;
    // An empty list is written as [], unlike an absent one, which is null.
    table.Players = std::vector<Player>{};
    EXPECT_EQ(
        Encode(table),
        R"({"BuyIn":2.50,"GameId":"g\/1",)"
        R"("Host":{"IsComp":true,"Picture":[0,255,7],"Score":125,"Status":2,"UserName":null},)"
        R"("Instructions":[4,0,-1],"Players":[],"Prizes":null,"Region":"","RoomSize":-3,"Version":9007199254740993})");
    // A value outside the enumeration is sent as its number.
    EXPECT_EQ(Encode(static_cast<Kind>(77)), "77");
}

TEST(WriterTest, StringEscapes) {
    struct Case {
        std::string_view text;
        const char* json;
    };
    // U+1F600 shows how pairs are made: less 0x10000 it is 0xF600, whose upper ten bits 0x3D give
    // d83d and lower ten bits 0x200 give de00. Bytes that are not UTF-8 are each replaced by
    // U+FFFD, hence two for C0 AF. The literal with \xFF is split because the b after it would be
    // read as another hex digit.
    const Case cases[] = {
        {"a/b", R"("a\/b")"},
        {"say \"hi\" \\ ok", R"("say \"hi\" \\ ok")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string_view("\x00\x01\x1f", 3), R"("\u0000\u0001\u001f")"},
        {"\x7f", "\"\x7f\""},
        {"\xF0\x9F\x98\x80", R"("\ud83d\ude00")"},          // U+1F600, beyond U+FFFF
        {"\xF4\x8F\xBF\xBF", R"("\udbff\udfff")"},          // U+10FFFF
        {"\xEF\xBF\xBE\xEF\xBF\xBF", R"("\ufffe\uffff")"},  // U+FFFE, U+FFFF
        {"\xED\xA0\x80", R"("\ud800")"},                    // an unpaired surrogate
        {"caf\xC3\xA9 \xE2\x80\xA8 \xEF\xBF\xBD", "\"caf\xC3\xA9 \xE2\x80\xA8 \xEF\xBF\xBD\""},
        {"\xC3", "\"\xEF\xBF\xBD\""},  // cut-off sequence
        {"a\xFF"
         "b",
         "\"a\xEF\xBF\xBD"
         "b\""},                                       // not UTF-8
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},  // overlong solidus
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodeText(c.text), c.json);
    }
}

TEST(WriterTest, DoublesInShortestRoundTripForm) {
    struct Case {
        double value;
        const char* json;
    };
    // The form changes with size: 123456789012345 is written plainly but 1e15 with an exponent,
    // and 0.0001 plainly but 0.00001 as 1E-05. Exponents carry a sign and at least two digits.
    const Case cases[] = {
        {125.0, "125"},       {12.0, "12"},
        {0.0, "0"},           {-2.5, "-2.5"},
        {0.1, "0.1"},         {1.0 / 3.0, "0.3333333333333333"},
        {100000.0, "100000"}, {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},      {0.0001, "0.0001"},
        {0.00001, "1E-05"},   {1.7976931348623157e308, "1.7976931348623157E+308"},
        {5e-324, "5E-324"},
    };
    for (const Case& c : cases) {
        std::string json = Encode(c.value);
        EXPECT_EQ(json, c.json);
        // Exact equality is intended: the short form must read back as the very same double, down
        // to the smallest one, 5e-324.
        EXPECT_EQ(std::strtod(json.c_str(), nullptr), c.value) << json;
    }
    // JSON has no form for these.
    EXPECT_EQ(Encode(std::numeric_limits<double>::quiet_NaN()), "null");
    EXPECT_EQ(Encode(-std::numeric_limits<double>::infinity()), "null");
}
