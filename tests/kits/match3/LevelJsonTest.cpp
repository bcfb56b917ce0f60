/*
 * Checks that match-3 levels and the score table survive parsing, and that broken input is turned
 * down with an explanation. Shipped level files are read and written back to prove the text form
 * is stable, while a small hand-built level covers kinds and names and also serves as the base for
 * the damaged texts. Because those texts are made by search and replace on the writer's output,
 * the tests depend on its exact spelling and spacing as well as on its meaning.
 */
#include "kits/match3/LevelJson.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "kits/match3/GameConfiguration.h"

namespace kit::match3 {
namespace {

// Binary mode keeps line endings as they are on disk, which the byte-for-byte comparison needs. A
// file that cannot be opened yields an empty string, so the failure shows up later as a parse
// error.
std::string ReadAsset(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::filesystem::path Assets() { return VELMORA_ASSETS_DIR; }

TEST(LevelJson, EveryLevelFileReadsAndWritesBackByteForByte) {
    int files = 0;
    // Each directory entry is taken for a level, so a stray file of another sort in this folder
    // fails the test.
    for (const auto& entry : std::filesystem::directory_iterator(Assets() / "BrixelLevels")) {
        const std::string text = ReadAsset(entry.path());
        std::string error;
        auto level = LevelJson::Read(text, &error);
        ASSERT_TRUE(level) << entry.path() << ": " << error;
        EXPECT_EQ(LevelJson::Write(*level), text) << entry.path();
        EXPECT_EQ(LevelJson::Write(*level).find('*'), std::string::npos);
        ++files;
    }
    // Without this count an empty folder would pass, since the loop body would never run.
    EXPECT_GE(files, 3);
}

// The four tiles must match width times height, 2 x 2. Fields not set here keep the defaults of
// Level, and some refusal cases below search for those defaults, such as a limit of 60 and a
// collectableChance of 0.
Level SmallLevel() {
    Level level;
    level.id = 7;
    level.width = 2;
    level.height = 2;
    level.tiles = {{LevelTile::Kind::Candy, static_cast<int>(CandyType::RedCandy), ElementType::Ice},
                   {LevelTile::Kind::SpecialCandy, static_cast<int>(SpecialCandyType::ColorBomb), ElementType::None},
                   {LevelTile::Kind::Hole, 0, ElementType::None},
                   {LevelTile::Kind::Collectable, static_cast<int>(CollectableType::Watermelon), ElementType::Syrup2}};
    level.goals = {Goal{Goal::Kind::CollectSpecialBlock, 0, 3, CandyColor::Blue, ElementType::None,
                        SpecialBlockType::Chocolate, CollectableType::Cherry}};
    level.availableColors = {CandyColor::Purple, CandyColor::Yellow};
    level.score1 = 1;
    level.awardedSpecialCandyType = AwardedSpecialCandyType::Wrapped;
    level.availableBoosters = {true, false, true, false};
    return level;
}

TEST(LevelJson, ARecordSurvivesItsTextWithEveryKindAndName) {
    const Level level = SmallLevel();
    const std::string text = LevelJson::Write(level);
    EXPECT_NE(text.find("\"$type\": \"Mellowfin.Game.Common.CollectableTile\""), std::string::npos);
    EXPECT_NE(text.find("\"type\": \"ColorBomb\""), std::string::npos);
    EXPECT_NE(text.find("\"elementType\": \"Syrup2\""), std::string::npos);
    auto back = LevelJson::Read(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, level);
}

// Each case changes one spot of a good text; every one must be refused with a reason.
TEST(LevelJson, RefusesTextsThatAreNotWholeValidLevels) {
    const std::string good = LevelJson::Write(SmallLevel());
    // Changes the first occurrence only. A pattern that is not found fails here by name; otherwise
    // the untouched good text would be read successfully and the cause would be hard to see.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const auto at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) t.replace(at, from.size(), to);
        return t;
    };
    struct Case {
        const char* name;
        std::string text;
    };
    // Most edits leave the JSON well formed, so the level rules must refuse them. Width 3 with
    // height 2 asks for 6 tiles where 4 are listed. Removing score1 takes its comma along, and the
    // spaces added for the length case are legal after a JSON document.
    const Case cases[] = {
        {"unknown tile tag", replaced("Common.CollectableTile", "Common.BananaTile")},
        {"foreign tag prefix", replaced("Mellowfin.Game.Common.HoleTile", "Other.HoleTile")},
        {"unknown goal tag", replaced("CollectSpecialBlockGoal", "WinGoal")},
        {"width over the maximum", replaced("\"width\": 2", "\"width\": 13")},
        {"zero height", replaced("\"height\": 2", "\"height\": 0")},
        {"tile count off", replaced("\"width\": 2", "\"width\": 3")},
        {"unknown candy", replaced("\"RedCandy\"", "\"PinkCandy\"")},
        {"unknown layer", replaced("\"Ice\"", "\"Lava\"")},
        {"number as a float", replaced("\"limit\": 60", "\"limit\": 60.5")},
        {"chance over 100", replaced("\"collectableChance\": 0", "\"collectableChance\": 101")},
        {"missing member", replaced("\"score1\": 1,", "")},
        {"unknown booster", replaced("\"Switch\"", "\"Hammer\"")},
        {"not JSON", good.substr(0, good.size() / 2)},
        {"no colours", replaced("[\n    \"Purple\",\n    \"Yellow\"\n  ]", "[]")},
        {"too long", good + std::string(LevelJson::kMaxTextBytes, ' ')},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelJson::Read(c.text, &error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

TEST(GameConfiguration, TheAssetGivesEveryScoreAndABrokenOneIsRefused) {
    auto config = GameConfiguration::Parse(ReadAsset(Assets() / "game_configuration.json"));
    ASSERT_TRUE(config);
    EXPECT_GT(config->GetTileScore(GameConfiguration::TileKind::Candy), 0);
    EXPECT_GT(config->GetElementScore(ElementType::Honey), 0);
    std::string error;
    // Being valid JSON is not enough: a table that scores Candy alone and no element is refused as
    // a whole.
    EXPECT_FALSE(GameConfiguration::Parse(R"({"tileScores": {"Candy": 1}, "elementScores": {}})", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(GameConfiguration::Parse("[1]"));
}

}  // namespace
}  // namespace kit::match3
