#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <unistd.h>
#include <string>

#include "client/core/Globals.h"

namespace {

using Tarnwick::Globals;

TEST(CountriesKey, HasEveryRowWithDistinctKeys) {
    EXPECT_EQ(Globals::CountriesKeyRows().size(), 248u);
    EXPECT_EQ(Globals::CountriesKey().size(), 248u);
    for (const auto& [name, code] : Globals::CountriesKeyRows()) {
        ASSERT_EQ(code.size(), 2u) << name;
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(code[0])) && std::isupper(static_cast<unsigned char>(code[1])))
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

TEST(CountriesKey, NamesAreComparedExactly) {
    for (const char* name : {"Aland Islands", "Cote d'Ivoire", "germany", "Germany ", "", "Atlantis"})
        EXPECT_EQ(Globals::CountryCodeOf(name), "") << name;
}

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
    for (const auto& [name, code] : Tarnwick::Globals::CountriesKeyRows()) EXPECT_NE(db->GetFlagByName(name), nullptr) << name;
    // Germany's stripes run black, red, gold from the top.
    auto flag = db->GetFlagByCode("DE");
    ASSERT_NE(flag, nullptr);
    const auto& texture = *flag->GetTexture();
    EXPECT_EQ(texture.GetPixel(0, texture.Height() - 1), (engine::Color32{0, 0, 0, 255}));
    EXPECT_EQ(texture.GetPixel(0, 0), (engine::Color32{0xFF, 0xCE, 0x00, 255}));
}

TEST(CountryDBTest, FirstRowWinsAndUnknownCodesGiveNone) {
    auto first = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(1, 1), "first");
    auto second = engine::Sprite::FromTexture(std::make_shared<engine::Texture>(1, 1), "second");
    CountryDB db;
    db.CountryList = {{"Scotland", "GB", first}, {"United Kingdom", "GB", second}, {"Nowhere", "", nullptr}};
    EXPECT_EQ(db.GetFlagByCode("GB"), first);
    EXPECT_EQ(db.GetFlagByName("United Kingdom"), second);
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
    EXPECT_TRUE(CountryDB::Load(device.Resources(), "Broken")->CountryList.empty());
    EXPECT_TRUE(CountryDB::Load(device.Resources(), "Missing")->CountryList.empty());
    auto db = CountryDB::Load(device.Resources(), "Rows");
    ASSERT_EQ(db->CountryList.size(), 2u);
    EXPECT_EQ(db->GetFlagByCode("AA"), nullptr);  // a bad colour draws no flag
    fs::remove_all(dir);
}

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
    EXPECT_EQ(db->GetFlagByCode("AA")->GetTexture()->GetPixel(0, 0), (engine::Color32{255, 0, 0, 255}));
    EXPECT_NE(db->GetFlagByCode("BB"), nullptr);
}

}  // namespace
