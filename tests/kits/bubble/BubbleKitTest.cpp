// The bubble kit as a plain model: colours, level texts, the grid's pops and drops, the launcher's
// new balls on a local and on a replayed board, flights and attachment.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "kits/bubble/BoardHooks.h"
#include "kits/bubble/BubbleGameController.h"
#include "kits/bubble/ItemColor.h"
#include "kits/bubble/LevelText.h"

namespace kit::bubble {
namespace {

// A board's host that records what the kit tells it.
struct RecordingHooks : BoardHooks {
    // Switches between a local board and a replayed one. Tests set it before they build the board.
    bool local = true;
    int seeds = 0;
    ItemColor expectedBasket = ItemColor::random;
    ItemColor expectedLauncher = ItemColor::random;
    std::string level;
    struct Created {
        ItemColor color;
        bool transmit;
    };
    std::vector<Created> created;
    std::vector<std::pair<int, int>> connected;
    std::vector<int> scores;

    bool IsLocalBoard() const override { return local; }
    void ConsumeSeed() override { ++seeds; }
    ItemColor ExpectedBasketColor() const override { return expectedBasket; }
    ItemColor ExpectedLauncherColor() const override { return expectedLauncher; }
    // Keeps only the colour and the transmit flag. The ball itself is not held, so the recorder
    // does not prolong its life.
    void CreateBasketBall(const std::shared_ptr<Ball>& ball, engine::Vec2, bool transmit) override {
        created.push_back({ball->color, transmit});
    }
    void ConnectBall(int row, int col) override { connected.emplace_back(row, col); }
    void LaunchSound() override { ++launchSounds; }
    int launchSounds = 0;
    void SetScore(int score) override { scores.push_back(score); }
    std::string LevelText(int) override { return level; }
};

// Writes each cell as its colour number, or 0 when empty, which no colour uses. Every row has all
// kColumns cells, so a level line "4" comes back as a 4 followed by nine zeros.
std::string GridText(const BubbleGridBuilder& grid, int rows) {
    std::string text;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < BubbleGridBuilder::kColumns; ++c) {
            const Square* cell = grid.GetSquare(r, c);
            text += std::to_string(cell->Occupied() ? KindIndex(cell->ball->color) : 0);
            text += c + 1 == BubbleGridBuilder::kColumns ? "\n" : " ";
        }
    }
    return text;
}

TEST(BubbleColor, NamesAndNumbersTravelBothWaysAndNothingElseReads) {
    const std::vector<std::pair<std::string, ItemColor>> names{
        {"BLUE", ItemColor::BLUE},     {"GREEN", ItemColor::GREEN},
        {"RED", ItemColor::RED},       {"VIOLET", ItemColor::VIOLET},
        {"YELLOW", ItemColor::YELLOW}, {"ORANGE", ItemColor::ORANGE},
        {"random", ItemColor::random}, {"Unbreakable", ItemColor::Unbreakable}};
    for (const auto& [name, color] : names) {
        EXPECT_EQ(ColorName(color), name);
        EXPECT_EQ(ParseColor(name), color) << name;
        // The number form must read back to the same colour as the name, since level texts hold
        // numbers.
        EXPECT_EQ(ParseColor(std::to_string(KindIndex(color))), color) << name;
    }
    // Near misses: 0 and 9 lie just outside the numbers in use, and the others differ by case,
    // sign, trailing characters or number format. A parser that trimmed, ignored case or stopped
    // at the first odd character would accept some of them.
    for (const std::string bad : {"", "blue", "Random", "0", "9", "-1", "3 ", "1e0", "BLUE\n"}) {
        EXPECT_FALSE(ParseColor(bad)) << '"' << bad << '"';
    }
}

TEST(BubbleLevelText, ReadsGridLinesAndRefusesAWholeTextWithOneBadToken) {
    struct Case {
        std::string text;
        bool ok;
        std::size_t rows;
    };
    // Short rows are accepted, repeated spaces count as one, and an empty line is a row of its
    // own: "1  2\n\n4\n" has 3 rows. A final line break adds none. The last refused text has 11
    // cells for 10 columns.
    const std::vector<Case> cases{
        {"3 0\n0 0\n", true, 2}, {"1 2 3", true, 1},  {"", true, 0},      {"1  2\n\n4\n", true, 3},
        {"1 x\n", false, 0},     {"1 9\n", false, 0}, {"-1\n", false, 0}, {"1 2 3 4 5 6 7 8 1 2 3\n", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const LevelReadResult read = ReadLevelText(c.text, BubbleGridBuilder::kColumns, 4);
        EXPECT_EQ(read.ok, c.ok) << read.error;
        // A refused text must give 0 rows, so a caller can't pick up the part read before the bad
        // token.
        EXPECT_EQ(read.map.rows.size(), c.rows);
        if (!c.ok) {
            EXPECT_FALSE(read.error.empty());
        }
    }
    const LevelReadResult two = ReadLevelText("3 0\n0 0\n", 2, 2);
    ASSERT_TRUE(two.ok);
    EXPECT_EQ(two.map.rows, (std::vector<std::vector<int>>{{3, 0}, {0, 0}}));
    // Three rows against a limit of two: the text is refused rather than cut off.
    EXPECT_FALSE(ReadLevelText("1\n1\n1\n", 2, 2).ok);
}

class BoardTest : public ::testing::Test {
protected:
    RecordingHooks hooks;
    // The fixed seed makes random colours repeat from run to run.
    engine::Random random{7};
};

TEST_F(BoardTest, AnAttachmentPopsThreeOfAColourAndDropsWhatHangsFree) {
    // Row 0: two reds and a blue; row 1 (offset right) hangs a green from the blue only.
    hooks.level = "3 3 1 0\n0 0 2 0\n";
    BubbleGameController board(hooks, random);
    ASSERT_TRUE(board.Grid().LoadLevel(4, false));
    board.StartGame();
    auto ball = board.Grid().NewBall(ItemColor::BLUE, {});
    board.AttachToFoundSquare(ball, *board.Grid().GetSquare(0, 3));
    // Eight characters are the first four cells, each one digit and a space.
    EXPECT_EQ(GridText(board.Grid(), 2).substr(0, 8), "3 3 1 1 ");  // two blues: no pop
    EXPECT_EQ(board.Score(), 0);

    auto red = board.Grid().NewBall(ItemColor::RED, {});
    // (1, 0) touches (0, 0) and (0, 1) from below: the three reds pop.
    board.AttachToFoundSquare(red, *board.Grid().GetSquare(1, 0));
    EXPECT_FALSE(board.Grid().GetSquare(0, 0)->Occupied());
    EXPECT_FALSE(board.Grid().GetSquare(0, 1)->Occupied());
    EXPECT_TRUE(board.Grid().GetSquare(1, 2)->Occupied()) << "the green still hangs from the blue";
    // Three popped balls at 10 points each, the one just attached included.
    EXPECT_EQ(board.Score(), 30);
    // An attachment is reported with its cell even when the ball pops at once, as the red at (1,
    // 0) does.
    EXPECT_EQ(hooks.connected, (std::vector<std::pair<int, int>>{{0, 3}, {1, 0}}));

    // Popping the blues leaves the green with nothing above it: it falls.
    auto blue = board.Grid().NewBall(ItemColor::BLUE, {});
    board.AttachToFoundSquare(blue, *board.Grid().GetSquare(1, 3));
    EXPECT_EQ(board.Grid().BallsInGrid(), 0);
    // The earlier 30, then 30 for three popped blues, then 20 for the one green that fell. A
    // falling ball counts double a popped one.
    EXPECT_EQ(board.Score(), 30 + 30 + 20);
    EXPECT_EQ(hooks.scores.back(), 80);
}

TEST_F(BoardTest, TheLocalBoardDrawsEveryBallAndSendsAllButTheStartBalls) {
    hooks.level = "7 7 0\n";
    BubbleGameController board(hooks, random);
    ASSERT_TRUE(board.Grid().LoadLevel(4, false));
    // The two cells with 7 are random and take a seed each. The empty cell takes none.
    EXPECT_EQ(hooks.seeds, 2) << "one seed per random cell";
    board.StartGame();
    // StartGame has used up the start balls, so this is the first ball the other side must be told
    // about.
    board.CreateBall(BubbleGameController::kBasketPosition, &board.BasketSquare());
    ASSERT_EQ(hooks.created.size(), 3u);
    EXPECT_FALSE(hooks.created[0].transmit);
    EXPECT_FALSE(hooks.created[1].transmit);
    EXPECT_TRUE(hooks.created[2].transmit);
    // Two seeds from the level and one for each of the three balls. Both sides have to consume the
    // same number, or their later random draws would part.
    EXPECT_EQ(hooks.seeds, 5);
    EXPECT_EQ(board.initilizationBalls, -1);
}

TEST_F(BoardTest, AReplayedBoardMakesOnlyItsStartBallsAndTakesItsNextBallsFromMessages) {
    hooks.local = false;
    // The two expected colours differ, so the order in which the balls are made shows in the
    // record.
    hooks.expectedLauncher = ItemColor::GREEN;
    hooks.expectedBasket = ItemColor::ORANGE;
    BubbleGameController board(hooks, random);
    // A received new ball before any place was recorded: nothing, and no seed.
    EXPECT_FALSE(board.CreateFirstBallRemote({}, ItemColor::RED));
    ASSERT_TRUE(board.Grid().LoadLevel(4, false));
    EXPECT_EQ(board.Grid().BallsInGrid(), 0) << "a replayed board reads no level";
    board.StartGame();
    ASSERT_EQ(hooks.created.size(), 2u);
    EXPECT_EQ(hooks.created[0].color, ItemColor::GREEN) << "the launcher ball first";
    EXPECT_EQ(hooks.created[1].color, ItemColor::ORANGE);
    EXPECT_EQ(hooks.seeds, 0);
    // With the start balls made, a replayed board refuses to draw a ball of its own. Further ones
    // come only through CreateFirstBallRemote.
    EXPECT_FALSE(board.CreateBall(BubbleGameController::kBasketPosition, &board.BasketSquare()));
    EXPECT_EQ(hooks.created.size(), 2u);

    // The call that returned nothing before the start now makes a ball and places it in the basket
    // square, because the board has been set up in between.
    auto received = board.CreateFirstBallRemote({1, 2}, ItemColor::RED);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->color, ItemColor::RED);
    EXPECT_EQ(hooks.seeds, 1) << "a received colour still takes its seed";
    EXPECT_EQ(board.BasketSquare().ball, received);
}

TEST_F(BoardTest, AReplayedFlightWaitsNearItsCellUntilTheAttachmentComesAndMakesNoSound) {
    hooks.local = false;
    BubbleGameController board(hooks, random);
    board.Grid().LoadLevel(4, false);
    board.StartGame();
    auto ball = board.Grid().NewBall(ItemColor::RED, BubbleGameController::kCatapultPosition);
    Square& cell = *board.Grid().GetSquare(0, 4);
    board.FollowPath(ball, {ball->position, {0, 0}}, &cell);
    // 500 steps of 0.02 make ten seconds, time for the flight to finish. The ball must then wait
    // in Searching at the cell's position without occupying it.
    for (int i = 0; i < 500; ++i) board.FixedStep(0.02f);
    EXPECT_EQ(ball->state, BallState::Searching);
    EXPECT_EQ(ball->position, cell.position);
    EXPECT_FALSE(cell.Occupied());
    // Plays the part of the received attachment. Only this call fills the cell.
    board.AttachToFoundSquare(ball, cell);
    EXPECT_EQ(cell.ball, ball);
    EXPECT_TRUE(hooks.connected.empty()) << "only the local board reports attachments";
    EXPECT_EQ(hooks.launchSounds, 0) << "a replayed launch is silent";

    // Both boards share these hooks, so the flag changes for the first one too, which is not used
    // again.
    hooks.local = true;
    BubbleGameController own(hooks, random);
    own.Grid().LoadLevel(4, false);
    own.StartGame();
    auto shot = own.Grid().NewBall(ItemColor::RED, BubbleGameController::kCatapultPosition);
    // The launch sound is asked for as the flight begins, before any FixedStep.
    own.FollowPath(shot, {shot->position, {0, 0}}, own.Grid().GetSquare(0, 4));
    EXPECT_EQ(hooks.launchSounds, 1) << "the local board's launch asks for its sound";
}

TEST_F(BoardTest, EveryBoardTextRebuildsTheGridAndABadOneChangesNothing) {
    hooks.local = false;
    BubbleGameController board(hooks, random);
    board.Grid().LoadLevel(4, true);
    ASSERT_TRUE(board.Grid().ResetLevelFromJson("1 2\n"));
    // Replaces the whole grid: nothing of the earlier "1 2" may remain. The argument is rows of
    // colour numbers like a level text, whatever the method's name suggests.
    ASSERT_TRUE(board.Grid().ResetLevelFromJson("0 0 3\n4\n"));
    EXPECT_EQ(GridText(board.Grid(), 2), "0 0 3 0 0 0 0 0 0 0\n4 0 0 0 0 0 0 0 0 0\n");
    std::string error;
    // The first row is valid and the bad token stands in the second. An unchanged grid therefore
    // shows that the text is read to its end before any cell is touched.
    EXPECT_FALSE(board.Grid().ResetLevelFromJson("0 0 3\n4 banana\n", &error));
    EXPECT_NE(error.find("banana"), std::string::npos) << error;
    EXPECT_EQ(GridText(board.Grid(), 2), "0 0 3 0 0 0 0 0 0 0\n4 0 0 0 0 0 0 0 0 0\n");
}

}  // namespace
}  // namespace kit::bubble
