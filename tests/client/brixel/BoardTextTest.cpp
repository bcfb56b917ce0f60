/*
 * Checks the texts that describe a board, a move and a whole board state, along with the hash of a
 * board text. A valid text is parsed, written out again and compared, so reading and writing have
 * to agree. Bad texts go through tables, and each must be refused with a message. The limits are
 * tested on both sides where a small step crosses them.
 */
#include <gtest/gtest.h>

#include "client/brixel/BoardFixture.h"
#include "client/brixel/BoardMove.h"
#include "client/brixel/BoardState.h"
#include "client/brixel/LevelToJson.h"

namespace brixel_test {
namespace {

TEST(BoardText, HashesTheUtf16UnitsInTwoLanes) {
    // Both lanes start at 5381, and each unit changes its lane to lane * 33 ^ unit, the lanes
    // taking turns. Here a and c bring the first to 5860903 and b the second to 177607; first +
    // second * 1566083941, cut to 32 bits, is 1099313834.
    EXPECT_EQ(LevelToJson::BoardTextHash("abc"), 1099313834);
    EXPECT_EQ(LevelToJson::BoardTextHash(""), 371857150);
    // One unit outside ASCII and one outside the basic plane (two units): as their UTF-16 form.
    EXPECT_EQ(LevelToJson::BoardTextHash("\xc3\xa9"),
              static_cast<std::int32_t>(((5381u * 33u) ^ 0xE9u) + 5381u * 1566083941u));
    EXPECT_EQ(LevelToJson::BoardTextHash("\xf0\x9f\x98\x80"),
              static_cast<std::int32_t>(((5381u * 33u) ^ 0xD83Du) + ((5381u * 33u) ^ 0xDE00u) * 1566083941u));
}

TEST(BoardText, TheBoardTextShowsTheLiveBoardAndReloadsToItself) {
    BoardRig rig(LevelOf({"RBc", "#HM", "*GY"}, {"hi.", ".12", "..."}));
    const std::string text = rig.sim->Text();
    const auto level = kit::match3::LevelJson::Read(text);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->tiles, LevelOf({"RBc", "#HM", "*GY"}, {"hi.", ".12", "..."}).tiles);
    ASSERT_TRUE(rig.sim->Load(text));
    EXPECT_EQ(rig.sim->Text(), text);
    EXPECT_EQ(LevelToJson::GetHash(rig.board()), LevelToJson::BoardTextHash(text));

    // Two live tiles on one cell: no text until they part.
    engine::Device::Scope scope(*rig.device);
    // An R already stands on (0, 0). The stray then moves to (0, 1), a hole in the picture, so no
    // other tile shares its cell.
    kit::match3::Tile* stray = rig.board().CreateTileFromLevel(Cell('G'), 0, 0);
    EXPECT_EQ(rig.sim->Text(), "");
    stray->x = 0;
    stray->y = 1;
    EXPECT_NE(rig.sim->Text(), "");
}

TEST(BoardText, MoveTextsReadTheirFirstSevenFieldsAndRefuseBadOnes) {
    auto move = BoardMove::Parse("0,57,2,4,3,4,1099313834");
    ASSERT_TRUE(move);
    EXPECT_EQ(move->ToText(), "0,57,2,4,3,4,1099313834");
    EXPECT_EQ(move->player, 0);
    EXPECT_EQ(move->time, 57);
    EXPECT_EQ(move->xFrom, 2);
    EXPECT_EQ(move->yTo, 4);
    EXPECT_EQ(move->boardHash, 1099313834);
    auto longer = BoardMove::Parse("0,57,2,4,3,4,1099313834,9,x");
    ASSERT_TRUE(longer);
    EXPECT_EQ(longer->ToText(), move->ToText());
    // Player 3, coordinate 11 and time 86400 are the highest values accepted, and the hash may be
    // negative. The table below refuses 4, 12 and 86401.
    EXPECT_TRUE(BoardMove::Parse("3,0,11,11,11,10,-5"));
    EXPECT_TRUE(BoardMove::Parse("0,86400,2,4,3,4,1"));

    const char* refused[] = {"0,57,2,4,3,4",
                             "0,57,2,4,3,4,",
                             "0,57,2,4,3,4,12x",
                             "4,57,2,4,3,4,1",
                             "-1,57,2,4,3,4,1",
                             "0,-1,2,4,3,4,1",
                             "0,86401,2,4,3,4,1",
                             "0,2147483647,2,4,3,4,1",
                             "0,57,12,4,3,4,1",
                             "0,57,2,4,3,-4,1",
                             "0,57,2,4,3,4,99999999999",
                             "0, 57,2,4,3,4,1",
                             ""};
    for (const char* text : refused) {
        std::string error;
        EXPECT_FALSE(BoardMove::Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty());
    }
    // Extra fields are ignored, as shown above, so it is the length alone that gets this text
    // refused.
    EXPECT_FALSE(BoardMove::Parse("0,57,2,4,3,4,1," + std::string(BoardMove::kMaxTextBytes, '0')));
}

TEST(BoardText, BoardStatesAreCheckedWholeBeforeUse) {
    BoardRig rig(LevelOf({"RBG", "GRB"}));
    // In the text the fields follow in this order: level, score, time, seeds and player. '*'
    // separates them, and '+' separates the seeds.
    BoardState state{rig.sim->Text(), 1200, 45, {0, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1};
    const std::string text = state.ToText();
    EXPECT_NE(text.find("*1200*45*0+3+1+0+0+0+0+0+0+0+0+0*1"), std::string::npos);
    auto back = BoardState::Parse(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToText(), text);
    // Six seeds are accepted as well as twelve; eleven are refused below.
    EXPECT_TRUE(BoardState::Parse(state.levelJson + "*0*0*0+0+0+0+0+0*3"));

    // Changes a copy, so each text differs from the valid state in that change alone. ToText
    // writes bad values without checking them, which leaves the refusal to Parse.
    auto with = [&](auto change) {
        BoardState s = state;
        change(s);
        return s.ToText();
    };
    std::string unknownTag = state.levelJson;
    unknownTag.replace(unknownTag.find("Common.CandyTile"), 16, "Common.Exploit");
    // Unlike a move text, a state with an additional field is refused. Seeds of 2048 and -1 fall
    // outside the range, and a first seed of 1 is refused where 0 passed.
    const std::string refused[] = {
        with([](BoardState& s) { s.randomSeeds.pop_back(); }),
        with([](BoardState& s) { s.randomSeeds[4] = 2048; }),
        with([](BoardState& s) { s.randomSeeds[4] = -1; }),
        with([](BoardState& s) { s.player = 4; }),
        with([](BoardState& s) { s.score = -1; }),
        with([](BoardState& s) { s.score = BoardState::kMaxScore + 1; }),
        with([](BoardState& s) { s.time = -1; }),
        with([](BoardState& s) { s.time = BoardState::kMaxTime + 1; }),
        with([](BoardState& s) { s.time = 2147483647; }),
        with([&](BoardState& s) { s.levelJson = unknownTag; }),
        with([](BoardState& s) { s.levelJson = "{}"; }),
        text + "*7",
        text.substr(0, text.rfind('*')),
        state.levelJson + "*12a*45*0+0+0+0+0+0*1",
        state.levelJson + "*0*0*1+0+0+0+0+0*1",
        text + std::string(BoardState::kMaxTextBytes, ' '),
    };
    for (const std::string& bad : refused) {
        std::string error;
        // Most of these texts differ only after the long level JSON, so a failure prints just the
        // last 80 characters.
        EXPECT_FALSE(BoardState::Parse(bad, &error)) << bad.substr(bad.size() > 80 ? bad.size() - 80 : 0);
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace brixel_test
