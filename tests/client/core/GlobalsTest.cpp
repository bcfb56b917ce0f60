/*
 * Checks the table of country names and codes, a few client constants, and the flag lookup built
 * on the same names. The table drives the flag tests: each of its keys must find a picture in the
 * shipped CountryDB asset, pixel for pixel the package's own where one exists. The remaining tests
 * write small assets into temporary folders to see how loading copes with damaged rows, pictures
 * and files.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <unistd.h>
#include <string>

#include "client/core/Globals.h"

namespace {

using Tarnwick::Globals;

TEST(CountriesKey, HasEveryRowWithDistinctKeys) {
    EXPECT_EQ(Globals::CountriesKeyRows().size(), 248u);
    // A repeated name would leave the keyed form shorter than the list of rows, so equal sizes
    // show that the names are distinct.
    EXPECT_EQ(Globals::CountriesKey().size(), 248u);
    for (const auto& [name, code] : Globals::CountriesKeyRows()) {
        // Stops the test before code[1] is read from a code that is too short.
        ASSERT_EQ(code.size(), 2u) << name;
        // The cast is needed because isupper is undefined for negative char values.
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(code[0])) &&
                    std::isupper(static_cast<unsigned char>(code[1])))
            << name;
    }
    EXPECT_EQ(Globals::CountriesKeyRows().front().first, "Afghanistan");
    EXPECT_EQ(Globals::CountriesKeyRows().back().first, "Zimbabwe");
}

TEST(CountriesKey, TellingRows) {
    struct Row {
        const char* key;
        const char* code;
    };
    // The keys are matched as they are spelled here, "land Islands" included, so correcting a name
    // in the table would break its lookup. England has the code UK, apart from Scotland and Wales
    // with GB.
    const Row rows[] = {
        {"England", "UK"},
        {"Scotland", "GB"},
        {"Wales", "GB"},
        {"United Kingdom", "GB"},
        {"South Korea", "KR"},
        {"Korea, Republic of", "KR"},
        {"North Korea", "KP"},
        {"Netherlands Antilles", "AN"},
        {"land Islands", "AX"},
        {"Trinidad & Tobago", "TT"},
        {"Holy See (Vatican City State)", "VA"},
        {"Viet Nam", "VN"},
        {"Cote d\"Ivoire", "CI"},
        {"Afghanistan", "AF"},
        {"Germany", "DE"},
        {"United States", "US"},
        {"Switzerland", "CH"},
        {"Virgin Islands, U.S.", "VI"},
    };
    for (const auto& row : rows) EXPECT_EQ(Globals::CountryCodeOf(row.key), row.code) << row.key;
}

// Case, a trailing space or another quote mark is enough to miss. An unknown name gives an empty
// string, not an error.
TEST(CountriesKey, NamesAreComparedExactly) {
    for (const char* name : {"Aland Islands", "Cote d'Ivoire", "germany", "Germany ", "", "Atlantis"})
        EXPECT_EQ(Globals::CountryCodeOf(name), "") << name;
}

// A code does not identify a row: GB stands for Scotland, Wales and the United Kingdom, and KR for
// both spellings of South Korea. Going from code back to name is therefore ambiguous.
TEST(CountriesKey, SharedCodes) {
    std::multiset<std::string> codes;
    for (const auto& row : Globals::CountriesKeyRows()) codes.insert(row.second);
    EXPECT_EQ(codes.count("GB"), 3u);
    EXPECT_EQ(codes.count("KR"), 2u);
    EXPECT_EQ(codes.count("KP"), 1u);
}

TEST(GlobalsConstants, Values) {
    EXPECT_FALSE(Globals::IsDev);
    EXPECT_EQ(Globals::SESSION_ID, "session_id");
    EXPECT_EQ(Globals::REMEMBER_ME, "remember_me");
    EXPECT_EQ(Globals::SERVER_PORT, "5006");
    EXPECT_EQ(Globals::ERROR_COLOR, engine::Color(0.77f, 0.30f, 0.40f, 1.0f));
    EXPECT_EQ(Globals::SUCCESS_COLOR, engine::Color(0.03f, 1.0f, 0.0f, 1.0f));
}

}  // namespace

#include "client/core/CountryDB.h"
#include "engine/Device.h"
#include "engine/Resources.h"
#include "engine/image/Texture.h"

namespace {

TEST(CountryDBTest, TheShippedAssetHasAFlagForEveryKey) {
    engine::Device device;
    engine::Device::Scope scope(device);
    auto db = CountryDB::Load(device.Resources());
    ASSERT_EQ(db->CountryList.size(), 248u);
    for (const auto& [name, code] : Tarnwick::Globals::CountriesKeyRows())
        EXPECT_NE(db->GetFlagByName(name), nullptr) << name;
}

// The package's picture for a key: the home nations have their own, every other key goes by its code.
std::filesystem::path PackageFlag(const std::string& name, const std::string& code) {
    // Scotland becomes scotland.png although its code is GB, while Germany goes by DE and becomes
    // de.png.
    std::string stem = name == "England" || name == "Scotland" || name == "Wales" ? name : code;
    for (char& c : stem) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return std::filesystem::path(VELMORA_FLAG_PACKAGE_DIR) / (stem + ".png");
}

std::optional<engine::Texture> DecodeFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. A file that
    // cannot be opened yields no bytes, and the caller has to check the decoded result.
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return engine::Texture::Decode(bytes);
}

void ExpectSamePixels(const std::shared_ptr<const engine::Sprite>& flag, const engine::Texture& expected,
                      const std::string& what) {
    // An ASSERT here leaves only this helper, so the calling loop goes on to the next country. The
    // sizes are compared first to make a mismatch readable before the pixels are.
    ASSERT_NE(flag, nullptr) << what;
    const engine::Texture& texture = *flag->GetTexture();
    ASSERT_EQ(texture.Width(), expected.Width()) << what;
    ASSERT_EQ(texture.Height(), expected.Height()) << what;
    EXPECT_EQ(texture.Pixels(), expected.Pixels()) << what;
}

TEST(CountryDBTest, EveryKeyShowsThePackageFlagAndOnlyKeysWithoutOneThePlaceholder) {
    engine::Device device;
    engine::Device::Scope scope(device);
    auto db = CountryDB::Load(device.Resources());
    for (const auto& [name, code] : Tarnwick::Globals::CountriesKeyRows()) {
        const std::filesystem::path file = PackageFlag(name, code);
        auto flag = db->GetFlagByName(name);
        // The package folder decides what is expected: a key with a file must show that very
        // picture, and a key without one must be grey in every pixel.
        if (std::filesystem::exists(file)) {
            std::optional<engine::Texture> expected = DecodeFile(file);
            ASSERT_TRUE(expected) << file;
            ExpectSamePixels(flag, *expected, name);
        } else {
            ASSERT_NE(flag, nullptr) << name;
            for (const engine::Color32& pixel : flag->GetTexture()->Pixels()) {
                ASSERT_EQ(pixel, (engine::Color32{0x9E, 0x9E, 0x9E, 255})) << name << " is no placeholder";
            }
        }
    }
    // The players of the United Kingdom carry the code GB, which Scotland and Wales share.
    std::optional<engine::Texture> british = DecodeFile(std::filesystem::path(VELMORA_FLAG_PACKAGE_DIR) / "gb.png");
    ASSERT_TRUE(british);
    // Lookup by code takes the first matching row, so the first GB row of the shipped asset has to
    // be one that shows gb.png. Reordering the rows could give these players another flag.
    ExpectSamePixels(db->GetFlagByCode("GB"), *british, "GB");
    EXPECT_FALSE(device.Log().Contains(engine::LogLevel::Warning, "CountryDB"));
}

// One row for each way a picture can fail: no file, a file that is no picture, a path that leaves
// the folder, and a value that is not text. Every row must survive with the grey placeholder.
TEST(CountryDBTest, APictureThatIsMissingBrokenOrOutsideTheFolderGetsThePlaceholder) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("countrydb-pictures-" + std::to_string(::getpid()));
    fs::create_directories(dir / "flags");
    std::ofstream(dir / "flags" / "bb.png") << "not a picture";
    std::ofstream(dir / "secret.png") << "outside";
    // Each stream is a temporary that closes at the end of its statement, so the files are fully
    // written before Load reads them.
    std::ofstream(dir / "Rows.json") << R"({"CountryList": [
        {"CountryName": "A", "CountryCode": "AA", "Flag": {"picture": "aa"}},
        {"CountryName": "B", "CountryCode": "BB", "Flag": {"picture": "bb"}},
        {"CountryName": "C", "CountryCode": "CC", "Flag": {"picture": "../secret"}},
        {"CountryName": "D", "CountryCode": "DD", "Flag": {"picture": 7}}]})";
    engine::DeviceOptions options;
    options.assetsDir = dir;
    engine::Device device(std::move(options));
    engine::Device::Scope scope(device);
    std::shared_ptr<CountryDB> db;
    EXPECT_NO_THROW(db = CountryDB::Load(device.Resources(), "Rows", dir / "flags"));
    // Can go before the checks, because the pictures are already in memory once Load returns.
    fs::remove_all(dir);
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db->CountryList.size(), 4u);
    for (const CountryData& row : db->CountryList) {
        ASSERT_NE(row.Flag, nullptr) << row.CountryCode;
        EXPECT_EQ(row.Flag->GetTexture()->GetPixel(0, 0), (engine::Color32{0x9E, 0x9E, 0x9E, 255})) << row.CountryCode;
    }
    // The file outside the folder is no picture either, so the placeholder alone would not tell a
    // refused path from a failed decode. The log does.
    EXPECT_TRUE(device.Log().Contains(engine::LogLevel::Warning, "refused"));
}

TEST(CountryDBTest, FirstRowWinsAndUnknownCodesGiveNone) {
    // Both pictures are blank and of the same size, so the comparisons below go by pointer: they
    // tell which row's sprite came back, not what it looks like.
    auto first = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(1, 1), "first");
    auto second = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(1, 1), "second");
    CountryDB db;
    db.CountryList = {{"Scotland", "GB", first}, {"United Kingdom", "GB", second}, {"Nowhere", "", nullptr}};
    EXPECT_EQ(db.GetFlagByCode("GB"), first);
    EXPECT_EQ(db.GetFlagByName("United Kingdom"), second);
    // Codes are compared with their case, like the names.
    EXPECT_EQ(db.GetFlagByCode("gb"), nullptr);
    EXPECT_EQ(db.GetFlagByCode("XX"), nullptr);
    EXPECT_EQ(db.GetFlagByCode(""), nullptr);
}

TEST(CountryDBTest, ABrokenAssetGivesAnEmptyListAndSkipsBadRows) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("countrydb-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    {
        std::ofstream(dir / "Broken.json") << "{\"CountryList\": [";
        std::ofstream(dir / "Rows.json")
            << R"({"CountryList": [{"CountryName": "A", "CountryCode": "AA", "Flag": {"colors": ["#zz0000"]}},
                                   {"CountryName": 5}, {"CountryName": "B", "CountryCode": "BB"}]})";
    }
    engine::DeviceOptions options;
    options.assetsDir = dir;
    engine::Device device(std::move(options));
    engine::Device::Scope scope(device);
    // Truncated JSON and a missing file end alike, in a usable database without rows. Callers need
    // no null check after Load.
    EXPECT_TRUE(CountryDB::Load(device.Resources(), "Broken")->CountryList.empty());
    EXPECT_TRUE(CountryDB::Load(device.Resources(), "Missing")->CountryList.empty());
    auto db = CountryDB::Load(device.Resources(), "Rows");
    // Of the three rows only the one whose name is a number is dropped. The bad colour and the
    // absent flag cost their rows the picture, not their place in the list.
    ASSERT_EQ(db->CountryList.size(), 2u);
    EXPECT_EQ(db->GetFlagByCode("AA"), nullptr);  // a bad colour draws no flag
    fs::remove_all(dir);
}

// A wrongly typed stripes value falls back to the default direction. Reading the number 1 as text
// without a check would throw and lose the whole list.
TEST(CountryDBTest, AFlagWithAStripesValueOfAnotherTypeIsDrawnHorizontalInsteadOfThrowing) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("countrydb-stripes-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "Rows.json")
        << R"({"CountryList": [{"CountryName": "A", "CountryCode": "AA", "Flag": {"stripes": 1, "colors": ["#ff0000"]}},
                               {"CountryName": "B", "CountryCode": "BB", "Flag": {"stripes": "vertical", "colors": ["#00ff00"]}}]})";
    engine::DeviceOptions options;
    options.assetsDir = dir;
    engine::Device device(std::move(options));
    engine::Device::Scope scope(device);
    std::shared_ptr<CountryDB> db;
    EXPECT_NO_THROW(db = CountryDB::Load(device.Resources(), "Rows"));
    fs::remove_all(dir);
    ASSERT_NE(db, nullptr);
    ASSERT_EQ(db->CountryList.size(), 2u);
    ASSERT_NE(db->GetFlagByCode("AA"), nullptr);
    // With a single colour the stripe fills the corner whatever its direction, so this pixel shows
    // that the flag was drawn with #ff0000.
    EXPECT_EQ(db->GetFlagByCode("AA")->GetTexture()->GetPixel(0, 0), (engine::Color32{255, 0, 0, 255}));
    EXPECT_NE(db->GetFlagByCode("BB"), nullptr);
}

}  // namespace
