#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "client/hosting/VelmoraDataManager.h"
#include "engine/Device.h"

namespace {

VelmoraDataManager& AddManager(engine::Device& device) {
    return device.CreateObject("Platform")->AddComponent<VelmoraDataManager>();
}

TEST(VelmoraDataManager, EachDeviceHasItsOwnInstanceThatGoesWithItsObject) {
    engine::Device first;
    engine::Device second;
    EXPECT_EQ(VelmoraDataManager::instance(first), nullptr);

    VelmoraDataManager& mine = AddManager(first);
    VelmoraDataManager& theirs = AddManager(second);
    EXPECT_EQ(VelmoraDataManager::instance(first), &mine);
    EXPECT_EQ(VelmoraDataManager::instance(second), &theirs);
    {
        engine::Device::Scope scope(second);
        EXPECT_EQ(VelmoraDataManager::instance(), &theirs);
    }

    first.DestroyImmediate(&mine.GetGameObject());
    EXPECT_EQ(VelmoraDataManager::instance(first), nullptr);
    EXPECT_EQ(VelmoraDataManager::instance(second), &theirs);
}

struct CurrentUserCase {
    const char* name;
    std::vector<bool> flags;
    int expected;  // index of the entry that becomes the current user; -1: none
    friend void PrintTo(const CurrentUserCase& c, std::ostream* os) { *os << c.name; }
};

class CurrentUser : public ::testing::TestWithParam<CurrentUserCase> {};

TEST_P(CurrentUser, IsTheFlaggedEntryItself) {
    engine::Device device;
    VelmoraDataManager& data = AddManager(device);
    // A previous game's player must not survive into a record that flags nobody.
    auto previous = std::make_shared<InitGameRequest>();
    previous->UsersSessions.push_back(std::make_shared<UserSession>());
    previous->UsersSessions[0]->CurrentUser = true;
    data.SetInitGame(previous);
    ASSERT_EQ(data.CurrentUser, previous->UsersSessions[0]);

    auto record = std::make_shared<InitGameRequest>();
    for (bool flag : GetParam().flags) {
        auto session = std::make_shared<UserSession>();
        session->CurrentUser = flag;
        record->UsersSessions.push_back(session);
    }
    data.SetInitGame(record);

    EXPECT_EQ(data.InitGame, record);
    if (GetParam().expected < 0) {
        EXPECT_EQ(data.CurrentUser, nullptr);
        return;
    }
    const auto& entry = record->UsersSessions[static_cast<std::size_t>(GetParam().expected)];
    ASSERT_EQ(data.CurrentUser.get(), entry.get());
    // A score written through the current user is the record's own.
    data.CurrentUser->UserScore = 42;
    EXPECT_EQ(entry->UserScore, 42);
}

INSTANTIATE_TEST_SUITE_P(Records, CurrentUser,
                         ::testing::Values(CurrentUserCase{"OneFlagged", {false, true, false}, 1},
                                           CurrentUserCase{"LastFlaggedWins", {true, false, true}, 2},
                                           CurrentUserCase{"NoneFlagged", {false, false}, -1},
                                           CurrentUserCase{"NoPlayers", {}, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
