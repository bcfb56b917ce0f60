/*
 * Uses boosters on small boards drawn as letters and checks what happens to the tiles, the
 * collected candies, the stored count and booster mode. BoosterRig stores a count, starts the
 * board and picks the booster; Press then hits a cell, and Settle follows where a test needs the
 * falls to finish. The count lives in the device's preferences and the booster bar shows it as
 * text, so both are read. Booster mode ends after a use, a miss or an empty stock, but stays on
 * when the target or the moment is refused.
 */
#include <gtest/gtest.h>

#include "client/brixel/BoardFixture.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "kits/match3/BoosterBar.h"
#include "kits/match3/SoundPlayer.h"
#include "support/TempFolder.h"

namespace brixel_test {
namespace {

using kit::match3::BoosterBar;
using kit::match3::BoosterType;
using Pic = std::vector<std::string>;

// Holds no match as it stands, so nothing explodes until a test acts. Row 1 has reds at x 1, 3 and
// 4, so swapping (1, 1) with (2, 1) would line up three.
const Pic kBoard{"BYGYB", "GRBRR", "YBYGY", "OPOPO"};

// A started board with one booster already picked, ready for a single Press. A use, a miss or an
// empty stock ends the mode, so a test that goes on after one must call EnableBoosterMode again.
struct BoosterRig : BoardRig {
    BoosterRig(BoosterType type, int count, const Pic& picture = kBoard)
        : BoardRig(LevelOf(picture), {.camera = true}) {
        // The base constructor has already loaded the level by now, before any count was stored.
        // The count is written first and the level loaded again, so that this load finds it.
        device->Prefs().SetInt(BoosterBar::PrefsKey(type), count);
        loaded = sim->Load(kit::match3::LevelJson::Write(LevelOf(picture)));
        board().currentLimit = 60;
        sim->Start();
        scene().EnableBoosterMode(type);
        this->type = type;
    }
    // One frame with the press; the release goes with the next frame, before anything falls.
    void Press(engine::Vec2 at) {
        // The scope lasts for this call only; a test that steps the device itself opens its own.
        engine::Device::Scope scope(*device);
        engine::ui::EventSystem::Of(*device).PointerDown(at);
        device->Step();
        engine::ui::EventSystem::Of(*device).PointerUp();
    }
    // Cells are those of the rig's own board. To press on another board, pass that board's
    // ScreenPoint to the overload above.
    void Press(int x, int y) { Press(sim->ScreenPoint(x, y)); }
    // The default of -99 tells a key that was never written from a stored count of 0.
    int Count() { return device->Prefs().GetInt(BoosterBar::PrefsKey(type), -99); }
    const std::string& Shown() { return board().boosterBar->Button(type).amountText; }
    BoosterType type;
};

// Candies exploded so far (what falls in afterwards is not counted).
int Exploded(BoardRig& rig) {
    // The array has one entry per candy colour, so blocks such as chocolate are not in the sum;
    // they are counted in collectedBlocks.
    int sum = 0;
    for (int n : rig.board().gameState.collectedCandies) sum += n;
    return sum;
}

TEST(BoardBoosters, ALollipopTakesOneFromTheStoredCountAndNoneIsRefused) {
    BoosterRig rig(BoosterType::Lollipop, 3);
    EXPECT_EQ(rig.Shown(), "3");
    // Kept only to compare addresses. The tile may be gone after the press, so it must not be
    // dereferenced then.
    const kit::match3::Tile* pressed = rig.board().GetTile(1, 1);
    rig.Press(1, 1);
    EXPECT_NE(rig.board().GetTile(1, 1), pressed);
    EXPECT_EQ(Exploded(rig), 1);
    EXPECT_EQ(rig.Count(), 2);
    EXPECT_EQ(rig.Shown(), "2");
    EXPECT_FALSE(rig.scene().boosterMode);

    // With a count of 0 the press changes no tile and the count does not go below 0, yet booster
    // mode still ends.
    BoosterRig none(BoosterType::Bomb, 0);
    none.Press(1, 1);
    EXPECT_EQ(none.Picture(), kBoard);
    EXPECT_EQ(Exploded(none), 0);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(none.Shown(), "0");
    EXPECT_FALSE(none.scene().boosterMode);

    // An unbreakable block or a collectable cannot be the target: booster mode stays on.
    BoosterRig blocked(BoosterType::ColorBomb, 2, {"BYGYB", "GUBcR", "YBYGY", "OPOPO"});
    // Row 1 is "GUBcR": the unbreakable block is at (1, 1) and the cherry at (3, 1). Neither press
    // costs anything, so the same pick still works on the blue candy at (2, 1), which becomes the
    // colour bomb and takes the count from 2 to 1.
    blocked.Press(1, 1);
    blocked.Press(3, 1);
    EXPECT_EQ(blocked.Count(), 2);
    EXPECT_TRUE(blocked.scene().boosterMode);
    blocked.Press(2, 1);
    EXPECT_EQ(blocked.At(2, 1), '*');
    EXPECT_EQ(blocked.Count(), 1);
}

TEST(BoardBoosters, TheCountIsWrittenToTheDevicesPreferencesFile) {
    // Declared before the device so that it is destroyed after it: the preferences file's folder
    // is there for the device's whole life.
    support::TempFolder folder("brixel-boosters");
    engine::DeviceOptions options;
    options.dataDir = folder.Path();
    options.clock = std::make_unique<engine::ManualClock>(1.0 / 60.0);
    engine::Device device(std::move(options));
    device.Prefs().SetInt(BoosterBar::PrefsKey(BoosterType::Lollipop), 3);
    BoardSimulation sim(device);
    ASSERT_TRUE(sim.Load(kit::match3::LevelJson::Write(LevelOf(kBoard))));
    kit::match3::BuyBoosterButton& button = sim.Board().boosterBar->Button(BoosterType::Lollipop);
    engine::Device::Scope scope(device);
    EXPECT_TRUE(sim.Board().ConsumeBooster(button));
    engine::Log log;
    // A second Prefs object reads the file while the device is still alive, so the new count must
    // be on disk by the time ConsumeBooster returns, not just when the device closes.
    engine::Prefs stored(folder.Path() / engine::Prefs::kFileName, log);
    // The key is spelled out instead of taken from PrefsKey, so a change to the name under which
    // counts are stored fails here.
    EXPECT_EQ(stored.GetInt("num_boosters_0"), 2);
    EXPECT_EQ(button.amountText, "2");
}

TEST(BoardBoosters, BoostersActOnlyOnTheirOwnBoard) {
    BoosterRig own(BoosterType::Bomb, 5);
    // Both boards share one device, and so its pointer events and preferences. This one is moved
    // up by 3 so that the two do not lie over each other.
    BoardSimulation other(*own.device, {.playerId = 1, .isLocal = false});
    other.Board().boardCenter->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    ASSERT_TRUE(other.Load(kit::match3::LevelJson::Write(LevelOf(kBoard))));
    const std::string otherBefore = other.Text();

    // A press on the other board's tile (where the own board has none) is a miss.
    other.Board().boardCenter->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    own.Press(other.ScreenPoint(2, 0));
    EXPECT_EQ(other.Text(), otherBefore);
    EXPECT_EQ(own.Count(), 5);
    EXPECT_FALSE(own.scene().boosterMode);

    // The miss ended booster mode without using a bomb, so it has to be picked again.
    own.scene().EnableBoosterMode(BoosterType::Bomb);
    own.Press(2, 2);
    EXPECT_EQ(own.Count(), 4);
    // The blast is the 3 by 3 square around (2, 2), x 1 to 3 and y 1 to 3. It lies wholly on the
    // board and each of its cells holds a candy, hence 9.
    EXPECT_EQ(Exploded(own), 9);
    EXPECT_EQ(other.Text(), otherBefore);
}

// The blue at (0, 0) and the orange at (4, 3) are far apart and match nothing in their new places.
// An ordinary swap would be refused on both counts; the booster's exchange has to stand after the
// board settles.
TEST(BoardBoosters, TheSwitchExchangesAnyTwoTilesWithoutSwappingBack) {
    BoosterRig rig(BoosterType::Switch, 1);
    {
        engine::Device::Scope scope(*rig.device);
        auto& events = engine::ui::EventSystem::Of(*rig.device);
        events.PointerDown(rig.sim->ScreenPoint(0, 0));
        rig.device->Step();
        events.PointerMove(rig.sim->ScreenPoint(4, 3));
        rig.device->Step();
        events.PointerUp();
        rig.device->Step();
    }
    ASSERT_TRUE(rig.sim->Settle());
    Pic expected = kBoard;
    // Pictures are indexed by row first, so cell (4, 3) is expected[3][4].
    std::swap(expected[0][0], expected[3][4]);
    EXPECT_EQ(rig.Picture(), expected);
    EXPECT_EQ(rig.Count(), 0);
    EXPECT_FALSE(rig.scene().boosterMode);

    // None left: no exchange.
    rig.scene().EnableBoosterMode(BoosterType::Switch);
    {
        engine::Device::Scope scope(*rig.device);
        auto& events = engine::ui::EventSystem::Of(*rig.device);
        events.PointerDown(rig.sim->ScreenPoint(0, 1));
        rig.device->Step();
        events.PointerMove(rig.sim->ScreenPoint(1, 1));
        rig.device->Step();
        events.PointerUp();
        rig.device->Step();
    }
    ASSERT_TRUE(rig.sim->Settle());
    EXPECT_EQ(rig.Picture(), expected);
    EXPECT_EQ(rig.Count(), 0);
}

int Chocolates(BoardRig& rig) {
    int n = 0;
    // An empty cell is a null tile; dynamic_cast turns null into null, so it counts as no
    // chocolate, as a candy does.
    for (const kit::match3::Tile* t : rig.board().tiles) {
        auto* block = dynamic_cast<const kit::match3::SpecialBlock*>(t);
        n += block && block->type == kit::match3::SpecialBlockType::Chocolate ? 1 : 0;
    }
    return n;
}

TEST(BoardBoosters, AChocolateTakenByABoosterKeepsTheOthersFromGrowingThatMove) {
    // Chocolates on the corners; nothing else stands beside them that a blast would hit.
    const Pic board{"CYGYB", "GRBRR", "YBYGY", "OPOPC"};
    struct Case {
        const char* what;
        BoosterType type;
        int x, y;
        int chocolatesAfter;
        int chocolateSounds;
    };
    // Chocolates stand at (0, 0) and (4, 3). The first lollipop removes one of the two. The bomb
    // at (1, 1) covers x 0 to 2 and y 0 to 2, so it takes the first and cannot reach the second.
    // The last lollipop touches neither, so one grows and 2 become 3.
    const Case cases[] = {
        {"a lollipop on a chocolate", BoosterType::Lollipop, 0, 0, 1, 1},
        // The chocolate is the first cell of the blast: nothing exploded beside it hits it.
        {"a bomb whose blast takes a chocolate", BoosterType::Bomb, 1, 1, 1, 1},
        {"a lollipop on a candy far from both", BoosterType::Lollipop, 2, 2, 3, 0},
    };
    for (const Case& c : cases) {
        BoosterRig rig(c.type, 1, board);
        rig.Press(c.x, c.y);
        ASSERT_TRUE(rig.sim->Settle()) << c.what;
        EXPECT_EQ(rig.Count(), 0) << c.what;
        EXPECT_EQ(Chocolates(rig), c.chocolatesAfter) << c.what;
        EXPECT_EQ(kit::match3::SoundPlayer::Of(*rig.device).PlayCount("Chocolate"), c.chocolateSounds) << c.what;
        EXPECT_FALSE(rig.board().explodedChocolate) << c.what << ": cleared once settled";
        const auto& blocks = rig.board().gameState.collectedBlocks;
        // In the bomb's case the candies at (1, 0) and (0, 1) explode right beside the chocolate
        // as well, and it must still count once.
        if (c.chocolateSounds > 0) {
            EXPECT_EQ(blocks[static_cast<std::size_t>(kit::match3::SpecialBlockType::Chocolate)], 1)
                << c.what << ": counted once";
        }
    }
}

TEST(BoardBoosters, BoostersWaitForASettledBoardAndALiveConnection) {
    // Mid-cascade: the press is refused, the booster stays picked and nothing is used up.
    BoosterRig rig(BoosterType::Bomb, 2);
    auto move = rig.sim->FirstMove();
    ASSERT_TRUE(move);
    ASSERT_TRUE(rig.sim->Play(*move));
    {
        engine::Device::Scope scope(*rig.device);
        // Stops at the first locked frame, so that the press lands in mid-cascade. The bound of
        // 600 frames, 10 seconds at this step, makes a move that never locks fail the assertion
        // below instead of looping for ever.
        for (int i = 0; i < 600 && !rig.board().inputLocked; ++i) rig.device->Step();
    }
    ASSERT_TRUE(rig.board().inputLocked) << "the move cascades";
    rig.Press(2, 2);
    EXPECT_EQ(rig.Count(), 2);
    EXPECT_TRUE(rig.scene().boosterMode);
    ASSERT_TRUE(rig.sim->Settle());
    // The cascade has collected candies of its own, so the bomb's effect is measured against this
    // sum and not against 0.
    const int exploded = Exploded(rig);

    // Disconnected: the same.
    rig.board().connectionLocked = true;
    const Pic before = rig.Picture();
    rig.Press(2, 2);
    EXPECT_EQ(rig.Picture(), before);
    EXPECT_EQ(rig.Count(), 2);
    EXPECT_TRUE(rig.scene().boosterMode);

    rig.board().connectionLocked = false;
    // No new pick is needed: both refused presses left booster mode on.
    rig.Press(2, 2);
    EXPECT_EQ(rig.Count(), 1);
    EXPECT_GT(Exploded(rig), exploded);
    EXPECT_FALSE(rig.scene().boosterMode);
}

TEST(BoardBoosters, TheSwitchWaitsForASettledBoardToo) {
    BoosterRig rig(BoosterType::Switch, 1);
    {
        engine::Device::Scope scope(*rig.device);
        auto& events = engine::ui::EventSystem::Of(*rig.device);
        // The same drag as in the exchange test, which there uses up the booster. The press is
        // accepted here, and only the lost connection in mid-drag stops the exchange.
        events.PointerDown(rig.sim->ScreenPoint(0, 0));
        rig.device->Step();
        // The connection drops with the tile held: the drag and the release change nothing.
        rig.board().connectionLocked = true;
        events.PointerMove(rig.sim->ScreenPoint(4, 3));
        rig.device->Step();
        events.PointerUp();
        rig.device->Step();
        // Back online, the pointer passing over a tile without a press exchanges nothing.
        rig.board().connectionLocked = false;
        events.PointerMove(rig.sim->ScreenPoint(1, 1));
        rig.device->Step();
    }
    EXPECT_EQ(rig.Picture(), kBoard);
    EXPECT_EQ(rig.Count(), 1);
    EXPECT_TRUE(rig.scene().boosterMode);
}

TEST(BoardBoosters, TheAwardTurnsSecondsIntoSpecialsAndEndsOnABoardWithoutPlainCandies) {
    // Blocks and a watermelon only: there is no candy to turn into a special, so the award must
    // end by itself, open the win popup and leave the 5 seconds unspent.
    BoardRig bare(LevelOf({"UUU", "UwU"}));
    bare.board().currentLimit = 5;
    bare.board().AwardSpecialCandies();
    bare.sim->Settle(60.0);
    EXPECT_EQ(bare.scene().winPopups, 1);
    EXPECT_EQ(bare.board().currentLimit, 5);
    EXPECT_TRUE(bare.scene().popups.IsOpen("Popups/SpecialCandiesAwardPopup"));

    BoardRig rig(LevelOf({"BYGYB", "GRBRR", "YBYGY"}));
    rig.board().currentLimit = 2;
    rig.board().AwardSpecialCandies();
    rig.sim->Settle(60.0);
    EXPECT_EQ(rig.scene().winPopups, 1);
    EXPECT_EQ(rig.board().currentLimit, 0);
    // One award sound for each second spent: the limit goes from 2 to 0.
    EXPECT_EQ(kit::match3::SoundPlayer::Of(*rig.device).PlayCount("BoosterAward"), 2);
    // The awarded specials must have gone off by the end, with none left on the board.
    for (auto* t : rig.board().tiles) EXPECT_FALSE(GameBoard::IsSpecialCandy(t));
}

}  // namespace
}  // namespace brixel_test
