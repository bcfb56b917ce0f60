/*
 * Exercises a player's weapons, the rating tables, the flags and the saved player file on top of
 * the RifleDevice fixture. PlayerData settles one active weapon per sight and keeps the choice in
 * the prefs, while DataHolder holds the current player, the weapon list and the rating tables as
 * static state that the tests fill first. PlayerFile turns a player into bytes and back; the
 * refusal tests start from an encoded player, damage it and expect Decode to return nothing.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "client/ravenshot/RifleDevice.h"
#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/data/FlagLoader.h"
#include "client/ravenshot/data/PlayerFile.h"
#include "engine/Prefs.h"

namespace {

class PlayerDataTest : public rifle_test::RifleDevice {
protected:
    void SetUp() override {
        // No weapon here belongs to the third sight, so a question about sight 2 can end only in
        // its default.
        DataHolder::GameWeapons() =
            std::vector<Weapon>{MakeWeapon(101, AimType::IronSight), MakeWeapon(205, AimType::Marksman),
                                MakeWeapon(230, AimType::Marksman)};
    }
};

// Both owned weapons are Marksman, so ownership decides sight 1 alone, and sights 0 and 2 fall
// back to 101 and 301. A default needs no entry in the weapon list: 301 is not in it.
TEST_F(PlayerDataTest, ActiveWeaponsComeFromTheOwnedWeaponsElseTheDefaults) {
    PlayerData player;
    player.Weapons = {205, 230};
    EXPECT_EQ(player.GetActiveWeaponID(1), 230);  // the last owned weapon of that sight wins
    EXPECT_EQ(player.GetActiveWeaponID(0), 101);
    EXPECT_EQ(player.GetActiveWeaponID(2), 301);
    // Asking for the active weapon also stores the answer, defaults included, so these getter
    // calls change the prefs.
    EXPECT_EQ(device.Prefs().GetInt("weapon0", -1), 101);
    EXPECT_EQ(device.Prefs().GetInt("weapon1", -1), 230);
    EXPECT_EQ(device.Prefs().GetInt("weapon2", -1), 301);

    PlayerData again;  // a stored choice beats the owned weapons
    again.Weapons = {205, 230};
    device.Prefs().SetInt("weapon1", 205);
    EXPECT_EQ(again.GetActiveWeaponID(1), 205);
}

// Lists of one and four ids are ignored as a whole, without an exception, so the first three ids
// stay in place.
TEST_F(PlayerDataTest, SetWeaponsTakesExactlyThree) {
    PlayerData player;
    player.SetWeapons({102, 202, 302});
    player.SetWeapons({103});
    player.SetWeapons({103, 203, 303, 403});
    EXPECT_EQ(player.GetActiveWeaponID(0), 102);
    EXPECT_EQ(player.GetActiveWeaponID(2), 302);
    EXPECT_EQ(device.Prefs().GetInt("weapon1"), 202);
}

// A new player's list is empty, yet type 0 already counts as held. Adding 305 again keeps its
// single entry in first place and replaces level 1 with 4. An unowned weapon has level 0, whereas
// DataHolder throws for an unknown id.
TEST_F(PlayerDataTest, OwnedWeaponsAndTheirLevels) {
    PlayerData player;
    EXPECT_TRUE(player.HasWeaponOfType(0));
    EXPECT_FALSE(player.HasWeaponOfType(1));
    EXPECT_FALSE(player.HasWeaponOfType(3));
    player.AddWeapon(305, 1);
    player.AddWeapon(101, 2);
    player.AddWeapon(305, 4);
    EXPECT_TRUE(player.HasWeaponOfType(2));
    EXPECT_EQ(player.Weapons, (std::vector<std::int32_t>{305, 101}));
    EXPECT_EQ(player.GetWeaponLevel(305), 4);
    EXPECT_EQ(player.GetWeaponLevel(999), 0);
    EXPECT_THROW(DataHolder::GetWeaponByID(999), std::invalid_argument);
}

// The end date moves on by one second less than a day: 1000 becomes 87399 and 5 becomes 86404,
// even for an empty table.
TEST_F(PlayerDataTest, RatingTablesKeepTheEndDatesLastSecondAndSortByPosition) {
    TableUnit a, b;
    a.Position = 2;
    b.Position = 1;
    DataHolder::UpdateGlobalRating({a, b}, 100, 1000, std::nullopt);
    EXPECT_EQ(DataHolder::GlobalRating().DateEnd, 1000 + 86399);
    EXPECT_EQ(DataHolder::GlobalRating().Description, "Global Rating");
    EXPECT_EQ(DataHolder::GlobalRating().Contents.front().Position, 1);
    DataHolder::UpdateCountryRating({}, 23, 0, 5, std::nullopt);
    EXPECT_EQ(DataHolder::CountryRating().Country, 23);
    EXPECT_EQ(DataHolder::CountryRating().DateEnd, 5 + 86399);
}

TEST_F(PlayerDataTest, FriendsRatingListsTheScoredFriendsAndAlwaysTheLocalPlayer) {
    auto me = std::make_shared<PlayerData>();
    me->Name = "me";
    me->Experience = 500;
    DataHolder::SetPlayer(me);
    DataHolder::UpdateFriendsRating({});
    EXPECT_TRUE(DataHolder::FriendsRating().Contents.empty());
    DataHolder::UpdateFriendsRating({{"ann", "fb-ann"}, {"bob", "fb-bob"}, {"cid", "fb-cid"}});
    // Rows are ranked by score, here 900, 500 and 100, and a friend without a score takes up no
    // position.
    DataHolder::OnFriendScoreReceived("fb-ann", 900, 44);
    DataHolder::OnFriendScoreReceived("fb-cid", 100, 52);
    const auto& rows = DataHolder::FriendsRating().Contents;
    ASSERT_EQ(rows.size(), 3u);  // bob's score never came
    EXPECT_EQ(rows[0].Name, "ann");
    EXPECT_EQ(rows[0].Position, 1);
    EXPECT_EQ(rows[0].Country, 44);
    EXPECT_EQ(rows[1].Name, "me");
    EXPECT_EQ(rows[2].Name, "cid");
    EXPECT_EQ(rows[2].Position, 3);
}

TEST_F(PlayerDataTest, MissingFlagsGiveABlankTextureAndAWarningEachTime) {
    const auto flag = FlagLoader::GetFlag(23);
    ASSERT_NE(flag, nullptr);
    EXPECT_GT(flag->Width(), 4);
    EXPECT_EQ(FlagLoader::GetFlag(23), flag);  // cached
    for (int i = 0; i < 2; ++i) {
        const auto blank = FlagLoader::GetFlag(9999);
        EXPECT_EQ(blank->Width(), 4);
        EXPECT_EQ(blank->Height(), 4);
    }
    std::size_t warnings = 0;
    for (const auto& entry : device.Log().Entries()) warnings += entry.text == "Country 9999 not found.";
    EXPECT_EQ(warnings, 2u);
}

PlayerData SamplePlayer() {
    PlayerData player;
    // The last character takes two bytes in UTF-8, so this name has five characters but six bytes,
    // and a length counted in characters would cut it.
    player.Name = "Ann \xC3\xA9";
    player.ID = 42;
    player.Weapons = {101, 305};
    player.WeaponLevels = {1, 3};
    player.Country = 109;
    player.Experience = 12345;
    player.Avatar = std::make_shared<engine::Texture>(8, 8, engine::Color32{10, 20, 30, 255});
    player.SetActiveWeapons(std::array<std::int32_t, 3>{101, 201, 305});
    return player;
}

TEST_F(PlayerDataTest, ThePlayerFileKeepsEveryField) {
    const auto bytes = PlayerFile::Encode(SamplePlayer());
    std::string error;
    const auto back = PlayerFile::Decode(bytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->Name, "Ann \xC3\xA9");
    EXPECT_EQ(back->ID, 42);
    EXPECT_EQ(back->Weapons, (std::vector<std::int32_t>{101, 305}));
    EXPECT_EQ(back->WeaponLevels, (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(back->Country, 109);
    EXPECT_EQ(back->Experience, 12345);
    ASSERT_NE(back->Avatar, nullptr);
    EXPECT_EQ(back->Avatar->GetPixel(3, 3), (engine::Color32{10, 20, 30, 255}));
    ASSERT_TRUE(back->ActiveWeapons());
    EXPECT_EQ((*back->ActiveWeapons())[2], 305);

    ASSERT_TRUE(DataHolder::CachePlayer(SamplePlayer()));
    const auto cached = DataHolder::LoadPlayerFromCache();
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->Experience, 12345);
}

TEST_F(PlayerDataTest, EveryCutOfThePlayerFileIsRefused) {
    const auto bytes = PlayerFile::Encode(SamplePlayer());
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        std::string error;
        EXPECT_FALSE(PlayerFile::Decode(std::span(bytes).first(n), &error)) << n;
        EXPECT_FALSE(error.empty()) << n;
    }
}

// Little-endian 32-bit value written at an offset.
void Put(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
    // The lowest byte goes first, so 0x40000000 becomes 00 00 00 40. The four bytes must already
    // exist.
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST_F(PlayerDataTest, LyingLengthsAndCountsAreRefusedBeforeAnythingIsAllocated) {
    PlayerData plain;
    plain.Name = "ab";
    const auto good = PlayerFile::Encode(plain);
    // magic 4, version 2, name length at 6, name at 10, id at 12, weapon count at 16.
    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
    };
    // With no weapons stored, the level count follows directly at 16 + 4 = 20. Two values would
    // wrap in 32-bit arithmetic: 0x40000000 weapons of 4 bytes give 0, and 10 + 0xFFFFFFFF gives
    // 9, so a check on the wrapped result would let them through.
    const std::vector<Case> cases{
        {"name length", 6, 0xFFFFFFFFu}, {"weapon count", 16, 0x40000000u},      {"level count", 20, 1},
        {"avatar length", 32, 70000},    {"avatar length past the end", 32, 10},
    };
    for (const auto& c : cases) {
        auto bytes = good;
        Put(bytes, c.at, c.value);
        std::string error;
        EXPECT_FALSE(PlayerFile::Decode(bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    auto wrongMagic = good;
    wrongMagic[0] = 'X';
    EXPECT_FALSE(PlayerFile::Decode(wrongMagic));
    auto trailing = good;
    trailing.push_back(0);
    EXPECT_FALSE(PlayerFile::Decode(trailing));
    // An avatar that is not a picture.
    auto notImage = good;
    // The length and the four inserted bytes agree, so the refusal must come from reading the
    // picture, not from a length check.
    Put(notImage, 32, 4);
    notImage.insert(notImage.begin() + 36, {1, 2, 3, 4});
    EXPECT_FALSE(PlayerFile::Decode(notImage));
    EXPECT_TRUE(PlayerFile::Decode(good));
}

// This relies on storage that starts empty, because another test here caches a player.
TEST_F(PlayerDataTest, LoadingWithoutAFileIsAnErrorForTheCaller) {
    EXPECT_THROW(DataHolder::LoadPlayerFromCache(), std::runtime_error);
}

}  // namespace
