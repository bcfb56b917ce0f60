/*
 * Decodes JSON texts into the test records and checks the three outcomes: a value, Null for a bare
 * null, or Undecodable with an error that leads with the path of the member at fault. Some tests
 * give hand-written texts, others encode a record first and then read it back, respace it, damage
 * it or cut it short. The pseudo-random data comes from fixed seeds, so a failing run can be
 * repeated.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <tuple>
#include <string>

#include "engine/json/Reader.h"
#include "engine/json/TestRecords.h"

using engine::Decimal;
using engine::json::Decode;
using engine::json::DecodeStatus;
using engine::json::Encode;
using namespace testrecords;

TEST(ReaderTest, MembersMatchByNameInAnyOrderAndUnknownOnesAreSkipped) {
    // "Extra" holds a "}" inside a string, so skipping an unknown member has to follow strings and
    // not just count brackets. "Unknown" checks the same skipping inside a list element.
    auto result = Decode<Table>(R"( { "Extra": {"a":[1,{"b":null}],"c":"}"}, "RoomSize": 4,
        "Players": [ {"Score": 12.5, "UserName": "ann", "Unknown": [[]], "Picture": [1, 2, 255]} ],
        "GameId": "g\/1", "Region": null, "Later": true } )");
    // ASSERT ends the test here on failure; going on would dereference an empty optional.
    ASSERT_TRUE(result.Decoded()) << result.error;
    const Table& table = *result.value;
    EXPECT_EQ(table.RoomSize, 4);
    EXPECT_EQ(table.GameId, "g/1");
    // Region is a plain string, and null reads as "" there. Numbers are stricter: null for
    // RoomSize makes the text undecodable.
    EXPECT_EQ(table.Region, "");
    ASSERT_TRUE(table.Players);
    ASSERT_EQ(table.Players->size(), 1u);
    const Player& player = table.Players->front();
    EXPECT_EQ(player.UserName, "ann");
    EXPECT_EQ(player.Score, 12.5);
    EXPECT_EQ(player.Picture, (std::vector<std::uint8_t>{1, 2, 255}));
    // Absent members keep their defaults.
    EXPECT_FALSE(table.Host);
    EXPECT_FALSE(table.Instructions);
    EXPECT_EQ(player.Status, Kind::Play);
}

TEST(ReaderTest, BaseAndOwnMembersDecodeTogether) {
    // The base's members stand after Data here, so the two groups may come in any order.
    // IsNativeMobile starts as true, so the false can only have come from the text.
    auto result = Decode<Wrapped<Player>>(R"({"Data":{"IsComp":true},"IsIPhone":true,"IsNativeMobile":false})");
    ASSERT_TRUE(result.Decoded()) << result.error;
    EXPECT_TRUE(result.value->IsIPhone);
    EXPECT_FALSE(result.value->IsNativeMobile);
    ASSERT_TRUE(result.value->Data);
    EXPECT_TRUE(result.value->Data->IsComp);
}

TEST(ReaderTest, DecimalsTakeTheirScaleFromTheText) {
    // The trailing zero must survive: a detour through double would give "10.5". The cases below
    // end the number with a brace, a space, a comma and a bracket, and 1e3 shows an exponent being
    // worked out to "1000".
    auto result = Decode<Table>(R"({"BuyIn":10.50})");
    ASSERT_TRUE(result.Decoded()) << result.error;
    EXPECT_EQ(result.value->BuyIn.ToString(), "10.50");
    EXPECT_EQ(Decode<Table>(R"({"BuyIn" : 5.00 , "RoomSize":1})").value->BuyIn.ToString(), "5.00");
    EXPECT_EQ(Decode<Table>(R"({"BuyIn":1e3})").value->BuyIn.ToString(), "1000");

    auto list = Decode<Table>(R"({"Prizes":[10.50, 2 ,0.125],"RoomSize":3})");
    ASSERT_TRUE(list.Decoded()) << list.error;
    ASSERT_TRUE(list.value->Prizes);
    // Compared as texts because those show the scale: each element keeps its own, two digits for
    // 10.50, none for 2 and three for 0.125.
    std::vector<std::string> texts;
    for (const Decimal& prize : *list.value->Prizes) {
        texts.push_back(prize.ToString());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"10.50", "2", "0.125"}));
    EXPECT_EQ(list.value->RoomSize, 3);
}

TEST(ReaderTest, UnknownEnumerationValuesAreKeptAsTheirNumber) {
    auto result = Decode<Player>(R"({"Status":77})");
    ASSERT_TRUE(result.Decoded()) << result.error;
    // Kind has a fixed underlying type, so it can hold 77 although no enumerator has that value.
    EXPECT_EQ(static_cast<std::int32_t>(result.value->Status), 77);
}

TEST(ReaderTest, WhatTheWriterWritesReadsBack) {
    Table table;
    table.BuyIn = Decimal::Parse("-0.050").value();
    table.RoomSize = std::numeric_limits<std::int32_t>::min();
    // Has 19 digits, more than a double holds exactly, so a reader or writer that went through
    // double would change it.
    table.Version = std::numeric_limits<std::int64_t>::max();
    // Mixes what the writer escapes (tab, quote, slash, a character beyond U+FFFF, U+FFFF itself
    // and a control character) so that each escape has to be undone on reading.
    table.GameId = "tab\t \"quoted\" / \xF0\x9F\x98\x80 \xEF\xBF\xBF \x01";
    table.Instructions = std::vector<std::int32_t>{1, -2};
    Player player;
    player.UserName = "bob";
    // The sum is 0.30000000000000004, not 0.3, so it only survives if all 17 digits are written.
    player.Score = 0.1 + 0.2;
    player.Picture = std::vector<std::uint8_t>{0, 128, 255};
    player.Status = Kind::Real;
    table.Players = std::vector<Player>{player, Player{}};
    table.Host = player;

    std::string json = Encode(table);
    auto result = Decode<Table>(json);
    ASSERT_TRUE(result.Decoded()) << result.error;
    // Comparing the two encodings covers all members at once, since the records have no equality
    // operator. The two checks after it look at the decoded values directly.
    EXPECT_EQ(Encode(*result.value), json);
    EXPECT_EQ(result.value->GameId, table.GameId);
    EXPECT_EQ(result.value->BuyIn.ToString(), "-0.050");
}

TEST(ReaderTest, LongByteArraysInEveryLayout) {
    // Pictures take a fast road for compact arrays and a careful one for spaced ones.
    Player player;
    std::vector<std::uint8_t>& picture = player.Picture.emplace();
    // A fixed seed with wrapping unsigned arithmetic gives the same bytes on each run. The top
    // byte is used because the low bits of such a generator repeat after a short cycle.
    std::uint32_t state = 99;
    for (int i = 0; i < 3001; ++i) {
        state = state * 1664525u + 1013904223u;
        // Each seventh element is its index modulo 256, the others are pseudo-random, so numbers
        // of one, two and three digits follow each other irregularly.
        picture.push_back(static_cast<std::uint8_t>(i % 7 == 0 ? i % 256 : state >> 24));
    }
    const std::string compact = Encode(player);
    std::string spaced;
    for (char c : compact) {
        spaced.push_back(c);
        // No member name here contains a comma or a bracket and UserName is null, so the blanks
        // land between tokens and never inside a string.
        if (c == ',' || c == '[') {
            spaced.append(" \n");
        }
    }
    for (const std::string& text : {compact, spaced}) {
        auto result = Decode<Player>(text);
        ASSERT_TRUE(result.Decoded()) << result.error;
        // An optional compared with a plain vector is unequal when empty, so this also fails if
        // Picture is missing.
        EXPECT_EQ(result.value->Picture, picture);
    }

    std::string bad = compact;
    // The first '[' opens Picture, as only IsComp is written before it. Comma number n after it
    // stands in front of element n, counted from 0, so the loop stops at the one before element
    // 2000.
    std::size_t at = bad.find('[');
    for (int comma = 0; comma < 2000; ++comma) {
        at = bad.find(',', at + 1);
    }
    // The digits join the element that follows: a 57 would become 99957. Whatever byte stood
    // there, the result is above 255.
    bad.insert(at + 1, "999");  // element 2000 is no byte any more
    auto result = Decode<Player>(bad);
    EXPECT_TRUE(result.Undecodable());
    EXPECT_EQ(result.error, "Picture[2000]: expected a byte (0 to 255)");
}

TEST(ReaderTest, BareRepliesNeedEveryMember) {
    auto complete = Decode<Report>(R"({"Code":1,"Scores":[1,2.5],"Done":true})");
    ASSERT_TRUE(complete.Decoded()) << complete.error;
    EXPECT_EQ(complete.value->Scores, (std::vector<double>{1, 2.5}));

    // In the other records an absent member keeps its default. Report's fields are Required, so
    // one absent list refuses the text and the error names it.
    auto missing = Decode<Report>(R"({"Code":1,"Done":true})");
    EXPECT_TRUE(missing.Undecodable());
    EXPECT_EQ(missing.error, "missing member Scores");
    // null is not a list where the member cannot be null.
    EXPECT_TRUE(Decode<Report>(R"({"Code":1,"Scores":null,"Done":true})").Undecodable());
}

TEST(ReaderTest, NullBodyIsNoObjectAndNoFailure) {
    // Blanks, tabs and line ends around null are allowed; further characters are not, as "null x"
    // and "null0" show in the test of broken texts.
    for (const char* text : {"null", " null \n", "null\n", "null ", "\tnull\r\n"}) {
        auto result = Decode<Table>(text);
        EXPECT_EQ(result.status, DecodeStatus::Null) << text;
        // Null comes without a value, so a caller has to look at the status before using it.
        EXPECT_FALSE(result.value);
    }
}

TEST(ReaderTest, AValueOfTheWrongKindMakesTheWholeTextUndecodable) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The limits are tried one past the end: 2147483648 fits 64 bits but not RoomSize, so it is
    // out of range, while 9223372036854775808 does not even fit 64 bits and is refused as no
    // integer. 2.0 and 1.0 are refused too, because integers and bytes take no fraction, not even
    // a zero one.
    const Case cases[] = {
        {R"({"RoomSize":"4"})", "RoomSize: expected an integer"},
        {R"({"RoomSize":1.5})", "RoomSize: expected an integer"},
        {R"({"RoomSize":2147483648})", "RoomSize: integer out of range"},
        {R"({"RoomSize":-2147483649})", "RoomSize: integer out of range"},
        {R"({"RoomSize":null})", "RoomSize: expected an integer"},
        {R"({"Version":9223372036854775808})", "Version: expected an integer"},
        {R"({"BuyIn":"2.50"})", "BuyIn: expected a number"},
        {R"({"BuyIn":1e40})", "BuyIn: decimal out of range or malformed"},
        {R"({"GameId":5})", "GameId: expected a string"},
        {R"({"Region":[]})", "Region: expected a string"},
        {R"({"Instructions":{}})", "Instructions: expected an array"},
        {R"({"Instructions":[1,"2"]})", "Instructions[1]: expected an integer"},
        {R"({"Host":[]})", "Host: expected an object"},
        {R"({"Host":{"IsComp":0}})", "Host.IsComp: expected true or false"},
        {R"({"Host":{"Score":"x"}})", "Host.Score: expected a number"},
        {R"({"Host":{"Score":null}})", "Host.Score: expected a number"},
        {R"({"Host":{"Status":2.0}})", "Host.Status: expected an integer"},
        {R"({"Players":[{},{"Picture":[0,256]}]})", "Players[1].Picture[1]: expected a byte (0 to 255)"},
        {R"({"Players":[{"Picture":[-1]}]})", "Players[0].Picture[0]: expected a byte (0 to 255)"},
        {R"({"Players":[{"Picture":[1.0]}]})", "Players[0].Picture[0]: expected a byte (0 to 255)"},
        {R"({"Players":[{"Picture":"AAEC"}]})", "Players[0].Picture: expected an array of bytes"},
        {R"([1,2])", "expected an object"},
    };
    for (const Case& c : cases) {
        auto result = Decode<Table>(c.json);
        EXPECT_TRUE(result.Undecodable()) << c.json;
        // The whole message is compared, path included: list positions count from 0, so
        // Players[1].Picture[1] is the 256 in the second player.
        EXPECT_EQ(result.error, c.error) << c.json;
        // No partly filled record is handed out, even when the members before the bad one were
        // fine.
        EXPECT_FALSE(result.value) << c.json;
    }
}

namespace {

// An envelope whose null members read as absent, as the reply envelope's do.
struct Lenient {
    // Tells the reader to pass over null members, which leaves their defaults in place.
    static constexpr bool JsonNullIsAbsent = true;
    // The defaults true and 7 differ from false and 0, so the test can tell a kept default from a
    // null that was read as zero.
    bool Data = true;
    std::int32_t Code = 7;
    std::optional<std::string> Message;
    Player Host;

    static constexpr auto JsonFields() {
        using R = Lenient;
        using engine::json::Field;
        return std::tuple{Field{"Data", &R::Data}, Field{"Code", &R::Code}, Field{"Message", &R::Message},
                          Field{"Host", &R::Host}};
    }
};

}  // namespace

TEST(ReaderTest, ARecordThatTakesNullForAbsentKeepsItsDefaultsOnlyAtItsOwnLevel) {
    auto refused = Decode<Lenient>(R"({"Data":null,"Code":null,"Message":null})");
    ASSERT_TRUE(refused.value) << refused.error;
    EXPECT_TRUE(refused.value->Data);
    EXPECT_EQ(refused.value->Code, 7);
    EXPECT_FALSE(refused.value->Message);

    auto sent = Decode<Lenient>(R"({"Code":5,"Data":false,"Message":"no"})");
    ASSERT_TRUE(sent.value) << sent.error;
    EXPECT_FALSE(sent.value->Data);
    EXPECT_EQ(sent.value->Code, 5);

    // The records inside it keep the strict rule.
    auto inner = Decode<Lenient>(R"({"Host":{"Score":null}})");
    EXPECT_TRUE(inner.Undecodable());
    EXPECT_EQ(inner.error, "Host.Score: expected a number");
    // Only null is excused; a string where a bool belongs is still refused at this level.
    EXPECT_TRUE(Decode<Lenient>(R"({"Data":"true"})").Undecodable());
}

TEST(ReaderTest, BrokenTextsAreUndecodableNeverACrash) {
    // An array of std::string, not of char pointers, because the last text contains a zero byte.
    // Its length is given as 15 to include that byte and the brace after it.
    const std::string cases[] = {
        "",
        "   ",
        "{",
        "}",
        "[",
        "nul",
        "null x",
        "nullx ",
        "null0\n",
        "{} x",
        "{}{}",
        "\"text\"",
        "123",
        "true",
        "<html><body>Internal Server Error</body></html>",
        R"({"RoomSize":})",
        R"({"RoomSize" 4})",
        R"({"RoomSize":4,})",
        R"({RoomSize:4})",
        R"({"Players":[{"Picture":[1,2)",
        R"({"GameId":"abc)",
        R"({"GameId":"\u12"})",
        R"({"GameId":"\x"})",
        "{\"GameId\":\"a\x01\"}",
        "{\"GameId\":\"\xC3\"}",
        "{\"GameId\":\"\xFF\"}",
        R"({"GameId":"\ud800"})",
        R"({"GameId":"\udc00\ud800"})",
        R"({"Host":{"Score":1e999}})",
        R"({"Host":{"Score":-})",
        R"({"Extra":)" + std::string(5000, '[') + "}",
        std::string("{\"RoomSize\":4\0}", 15),
    };
    for (const std::string& text : cases) {
        auto result = Decode<Table>(text);
        // Cut to 80 characters so that a failure on the text with 5000 brackets stays readable.
        EXPECT_TRUE(result.Undecodable()) << text.substr(0, 80);
        EXPECT_FALSE(result.error.empty()) << text.substr(0, 80);
    }
}

TEST(ReaderTest, DeeplyNestedUnknownMembersAreSkipped) {
    // Skipping with one function call per level would need 100000 nested calls here and could
    // exhaust the stack. RoomSize behind it shows that the skip ended at the right bracket.
    std::string deep = std::string(100000, '[') + std::string(100000, ']');
    auto result = Decode<Table>(R"({"Extra":)" + deep + R"(,"RoomSize":2})");
    ASSERT_TRUE(result.Decoded()) << result.error;
    EXPECT_EQ(result.value->RoomSize, 2);
}

TEST(ReaderTest, MangledTextsNeverCrash) {
    Table table;
    table.BuyIn = Decimal::Parse("2.50").value();
    table.GameId = "g\\1";
    table.Players = std::vector<Player>{Player{}};
    table.Players->front().Picture = std::vector<std::uint8_t>{1, 200, 3};
    table.Prizes = std::vector<Decimal>{Decimal(1)};
    const std::string json = Encode(table);
    const char replacements[] = {'{', '}', '[', ']', '"', '\\', ',', ':', '-', '.', 'e', '0', '9', 'n', ' ', '\0'};
    std::uint32_t state = 12345;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        // Drops the low eight bits, which vary least in this generator, before the callers take
        // remainders.
        return state >> 8;
    };
    for (int round = 0; round < 3000; ++round) {
        std::string text = json;
        // One to three edits per round. At most three characters are erased, far fewer than the
        // text has, so text.size() is never zero in the remainder below.
        for (int edits = 1 + next() % 3; edits > 0; --edits) {
            std::size_t at = next() % text.size();
            switch (next() % 3) {
                case 0:
                    // sizeof counts bytes, which equals the number of elements only because they
                    // are chars.
                    text[at] = replacements[next() % sizeof replacements];
                    break;
                case 1:
                    text.erase(at, 1);
                    break;
                default:
                    text.insert(at, 1, replacements[next() % sizeof replacements]);
                    break;
            }
        }
        // An edit may leave the text valid, for example by changing one digit, so no particular
        // verdict is expected, only one that agrees with its error and value.
        auto result = Decode<Table>(text);
        // Whatever the verdict, it is one of the three and says why when it fails.
        EXPECT_EQ(result.Undecodable(), !result.error.empty()) << text;
        EXPECT_EQ(result.Decoded(), result.value.has_value()) << text;
    }
}

TEST(ReaderTest, EveryCutOfAValidTextIsUndecodable) {
    Table table;
    table.GameId = "g";
    table.Players = std::vector<Player>{Player{}};
    table.Players->front().Picture = std::vector<std::uint8_t>{1, 2};
    std::string json = Encode(table);
    // Stops one short of the full length: each shorter piece lacks at least the outer closing
    // brace.
    for (std::size_t length = 0; length < json.size(); ++length) {
        EXPECT_TRUE(Decode<Table>(std::string_view(json).substr(0, length)).Undecodable()) << json.substr(0, length);
    }
    // Shows that the pieces failed because of the cut and not because of the text itself.
    EXPECT_TRUE(Decode<Table>(json).Decoded());
}
