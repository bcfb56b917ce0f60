// The bubble-shooter wire format: the seven messages as ordered JSON, the board text and sum.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/plopwood/BoardStateObject.h"
#include "client/plopwood/BoardToJson.h"
#include "client/plopwood/ConnectBallObject.h"
#include "client/plopwood/CreateBallObject.h"
#include "client/plopwood/EnterSceneObject.h"
#include "client/plopwood/LaunchBallObject.h"
#include "client/plopwood/SwitchBallObject.h"
#include "kits/bubble/Ball.h"

namespace {

// The texts are compared character for character, so swapping two members, adding a blank or
// spelling a number differently fails here, although a JSON reader would still accept the message.
TEST(PlopwoodMessages, EachEventIsWrittenWithItsMembersInOrderAndNoWhiteSpace) {
    BoardStateObject state;
    state.playerId = 0;
    state.boardMap = "3 0\n0 0\n";
    state.basketColor = "RED";
    state.launchingColor = "BLUE";
    state.score = 120;
    state.time = 95;
    state.randomIndex = 17;
    CreateBallObject created;
    created.playerId = 1;
    // The coordinates in this test are halves and quarters, which binary floating point holds
    // exactly, so no rounding digits reach the text. Whole values are written without a fraction:
    // 0.0 becomes 0, and -15.0 in the path below becomes -15.
    created.position = {3.5, -15.5, 0.0};
    created.color = "GREEN";
    LaunchBallObject launch;
    launch.playerId = 0;
    launch.path = {{5.25, -15.0, 0.0}, {0.5, -4.5, 0.0}, {1.75, -1.25, 0.0}};
    launch.row = 1;
    launch.column = 1;
    launch.score = 40;
    launch.time = 170;
    launch.boardHash = 96;

    // The expected texts are raw strings, so the \n in boardMap is a backslash and a letter. The
    // real line feeds in state.boardMap must therefore come out escaped.
    const std::vector<std::pair<std::string, std::string>> golden{
        {EnterSceneObject{1}.ToString(), R"({"playerId":1})"},
        {state.ToString(),
         R"({"playerId":0,"boardMap":"3 0\n0 0\n","basketColor":"RED","launchingColor":"BLUE","score":120,"time":95,"randomIndex":17})"},
        {created.ToString(), R"({"playerId":1,"position":{"x":3.5,"y":-15.5,"z":0},"color":"GREEN"})"},
        {launch.ToString(),
         R"({"playerId":0,"path":[{"x":5.25,"y":-15,"z":0},{"x":0.5,"y":-4.5,"z":0},{"x":1.75,"y":-1.25,"z":0}],"row":1,"column":1,"score":40,"time":170,"boardHash":96})"},
        {ConnectBallObject{1, 3, 7, 60, 150}.ToString(), R"({"playerId":1,"row":3,"column":7,"score":60,"time":150})"},
        {SwitchBallObject{1}.ToString(), R"({"playerId":1})"},
        {EnterSceneObject{0}.ToString(), R"({"playerId":0})"},
    };
    for (const auto& [written, expected] : golden) EXPECT_EQ(written, expected);
}

TEST(PlopwoodMessages, MembersAreReadByNameAndAMissingOneKeepsItsDefault) {
    // The members come out of order, with blanks around them, and the unknown list must be skipped
    // without failing the read.
    const auto state = BoardStateObject::FromString(
        "{ \"randomIndex\" : 9, \"playerId\":1, \"boardMap\":\"1 2\\n\", \"unknown\":[1,2] }");
    ASSERT_TRUE(state);
    EXPECT_EQ(state->playerId, 1);
    EXPECT_EQ(state->randomIndex, 9);
    EXPECT_EQ(state->boardMap, "1 2\n");
    EXPECT_EQ(state->score, 0);
    EXPECT_EQ(state->basketColor, "");

    // The defaults also hold inside list elements: the first point names only y, so its x stays 0,
    // and the second leaves out y.
    const auto launch = LaunchBallObject::FromString(R"({"path":[{"y":2},{"x":1,"z":3}],"row":4})");
    ASSERT_TRUE(launch);
    ASSERT_EQ(launch->path.size(), 2u);
    EXPECT_EQ(launch->path[0].x, 0.0);
    EXPECT_EQ(launch->path[0].y, 2.0);
    EXPECT_EQ(launch->path[1].z, 3.0);
    EXPECT_EQ(launch->row, 4);
    EXPECT_EQ(launch->playerId, 0);

    // What does not read is refused whole, with the reason.
    for (const std::string bad : {"", "null", "[1]", "{\"playerId\":\"1\"}", "{\"playerId\":1.5}",
                                  "{\"playerId\":99999999999}", "{\"row\":1", "{\"path\":{}}"}) {
        // A fresh string for each input, so a reason left by the previous one cannot pass for this
        // one. The inputs range from wrong top-level types through a quoted, a fractional and a
        // too large number to a cut-off text and an object in place of the path list.
        std::string error;
        EXPECT_FALSE(LaunchBallObject::FromString(bad, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

TEST(PlopwoodMessages, TheBoardTextHasOneLinePerRowAndTheSumAddsTheKinds) {
    auto ball = std::make_shared<kit::bubble::Ball>();
    ball->color = kit::bubble::ItemColor::RED;
    // Four cells at width 2 give two rows of two. Only the first holds a ball and RED counts as 3,
    // so the sum is 3 + 0 + 0 + 0 = 3; a cell without a ball is written as 0.
    std::vector<kit::bubble::Square> cells(4);
    cells[0].ball = ball;
    EXPECT_EQ(BoardToJson::GetJson(cells, 2), "3 0\n0 0\n");
    EXPECT_EQ(BoardToJson::GetHash(cells, 2), 3);
    // The cell shares this ball through its pointer, so the new state shows in the next calls
    // without touching the cells.
    ball->state = kit::bubble::BallState::Destroyed;
    EXPECT_EQ(BoardToJson::GetJson(cells, 2), "0 0\n0 0\n") << "a destroyed ball counts as none";
    EXPECT_EQ(BoardToJson::GetHash(cells, 2), 0);
}

}  // namespace
