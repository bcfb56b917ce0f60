/*
 * Checks how the rating window turns the tables in DataHolder into a list of lines, a pinned line
 * for the player, rewards and a countdown. Each test fills the tables first and then opens the
 * window or sends it a networking event, because the window draws what DataHolder holds at that
 * moment. The fixture builds the window by hand with a line factory that counts its calls, so
 * reuse of lines can be measured. The clock is fixed, which makes the countdown texts exact.
 * Tables, user id and clock are reached through static calls, so a test sets the ones it depends
 * on itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/ravenshot/data/DataHolder.h"
#include "client/ravenshot/menu/MenuClock.h"
#include "client/ravenshot/menu/MenuFixture.h"
#include "client/ravenshot/menu/RatingWindow.h"
#include "client/ravenshot/menu/widgets/RateLine.h"
#include "client/ravenshot/service/NetworkingObserver.h"
#include "client/ravenshot/service/RequestManager.h"
#include "engine/Transform.h"
#include "engine/image/Sprite.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using menu_test::MenuFixture;
using Rating = RatingWindow::RatingType;

constexpr std::int64_t kNowUnix = 1'800'000'000;
// The clock works in ticks while the tables take Unix seconds, so the same moment is kept in both
// units.
constexpr std::int64_t kNowTicks = MenuClock::UnixEpochTicks + kNowUnix * MenuClock::TicksPerSecond;
// Generated rows get ids from 1000 up, so this id appears in a list only where Rows is told to
// place it.
constexpr std::int32_t kMe = 77;

// A line made as the scene's template makes one: texts, pictures and its fade group.
RateLine& MakeLine(engine::GameObject& parent, const std::string& name) {
    // The line's device comes from its parent, so the same helper serves list lines, the pinned
    // line and a lone line under the manager.
    engine::Device& device = parent.GetDevice();
    engine::GameObject& object = engine::RectTransform::Create(device, name, &parent).GetGameObject();
    auto& line = object.AddComponent<RateLine>();
    auto text = [&](const char* n) {
        return &engine::RectTransform::Create(device, n, &object).GetGameObject().AddComponent<engine::ui::Text>();
    };
    auto image = [&](const char* n) {
        return &engine::RectTransform::Create(device, n, &object).GetGameObject().AddComponent<engine::ui::Image>();
    };
    line.NameText = text("Name");
    line.ScoreText = text("Score");
    line.PositionText = text("Position");
    line.PositionIcon = image("Medal");
    line.Flag = image("Flag");
    line.ScoreIcon = image("ScoreIcon");
    line.Background = image("Background");
    // Each slot is filled by its own call. The tests find out which medal, background or score
    // icon was picked by comparing the image's sprite with these slots.
    for (auto& sprite : line.Medals) sprite = engine::Sprite::FromTexture(nullptr);
    for (auto& sprite : line.Backgrounds) sprite = engine::Sprite::FromTexture(nullptr);
    for (auto& sprite : line.ScoreIcons) sprite = engine::Sprite::FromTexture(nullptr);
    line.Group = &object.AddComponent<engine::ui::CanvasGroup>();
    return line;
}

// Makes rows in falling order of value. Rows(8, 5) gives P1 to P8 with positions 1 to 8 and values
// 900 down to 893, and the row at index 5 (P6, position 6, value 895) carries the player's id. The
// default of -1 equals no index, so no row is then the player's.
std::vector<TableUnit> Rows(int count, std::int32_t ownAt = -1) {
    std::vector<TableUnit> rows;
    for (int i = 0; i < count; ++i) {
        TableUnit row;
        row.Name = "P" + std::to_string(i + 1);
        row.UserID = i == ownAt ? kMe : 1000 + i;
        row.Position = i + 1;
        row.Value = 900 - i;
        rows.push_back(row);
    }
    return rows;
}

class RatingWindowTest : public MenuFixture {
protected:
    void SetUp() override {
        // The clock is fixed before anything is built, so no part of the menu can read the real
        // time while it starts.
        MenuClock::SetNow([] { return kNowTicks; });
        Build();
        engine::Device::AwakeBatch batch(device);
        auto player = std::make_shared<PlayerData>();
        player->Name = "Me";
        player->Country = 5;
        DataHolder::SetPlayer(player);
        RequestManager::SetUserID(kMe);
        engine::GameObject& object =
            engine::RectTransform::Create(device, "Rating", &manager->GetGameObject()).GetGameObject();
        // The object is switched off before the window is added, so the window wakes only when
        // Open shows it, by which time the fields set below are in place.
        object.SetActive(false);
        window = &object.AddComponent<RatingWindow>();
        window->Manager = manager;
        viewport = &engine::RectTransform::Create(device, "Viewport", &object);
        window->LinesContainer = &engine::RectTransform::Create(device, "Lines", &viewport->GetGameObject());
        // A round height makes the room left for the pinned line easy to recognise: the viewport's
        // lower offset becomes 100.
        window->LineHeight = 100.0f;
        // The window calls this whenever it needs another line. The counter names the lines and
        // records how many were made; the pinned line is built directly and is not counted.
        window->LineTemplate = [this](engine::GameObject& container) -> RateLine& {
            return MakeLine(container, "Line" + std::to_string(++made));
        };
        window->RewardBlock = &engine::RectTransform::Create(device, "Rewards", &object).GetGameObject();
        for (auto& text : window->RewardTexts) {
            text = &engine::RectTransform::Create(device, "Reward", window->RewardBlock.Get())
                        .GetGameObject()
                        .AddComponent<engine::ui::Text>();
        }
        // The text sits under its own parent because the window hides that parent, label and all,
        // for the friends table.
        engine::GameObject& reset = engine::RectTransform::Create(device, "Reset", &object).GetGameObject();
        window->ResetText =
            &engine::RectTransform::Create(device, "Text", &reset).GetGameObject().AddComponent<engine::ui::Text>();
        pinned = &MakeLine(object, "Pinned");
        window->PinnedLine = pinned;
    }
    // The clock is set through a static call, so a fixed time left in place would reach the tests
    // that run afterwards.
    void TearDown() override { MenuClock::SetNow(nullptr); }

    void Open() {
        manager->ShowWindowObject(*window, MenuManager::WindowShowMode::HidePrevious, {});
        Settle();
    }
    // Counts the lines in use. Lines kept for reuse stay in the list but are inactive, and an
    // empty entry adds zero.
    std::size_t ActiveLines() const {
        std::size_t n = 0;
        for (const auto& line : window->Lines()) n += line && line->GetGameObject().ActiveSelf();
        return n;
    }

    RatingWindow* window = nullptr;
    engine::RectTransform* viewport = nullptr;
    RateLine* pinned = nullptr;
    int made = 0;
};

TEST_F(RatingWindowTest, LinesShowMedalsForTheFirstThreeAndNumbersBelow) {
    struct Case {
        std::int32_t position;
        bool medal;
        std::string number;
    };
    // Medals are indexed by position minus one, so 1 takes Medals[0] and 3 takes Medals[2].
    // Position 4 is the first written as a number, and 0 reads as a dash instead of reaching for
    // an index of -1.
    const Case cases[] = {{1, true, ""}, {3, true, ""}, {4, false, "4"}, {120, false, "120"}, {0, false, "-"}};
    RateLine& line = MakeLine(manager->GetGameObject(), "Probe");
    for (const Case& c : cases) {
        line.Init("X", 10, c.position, 3, false, false, false);
        EXPECT_EQ(line.PositionIcon->GetGameObject().ActiveSelf(), c.medal) << c.position;
        if (c.medal) {
            EXPECT_EQ(line.PositionIcon->GetSprite(), line.Medals[c.position - 1]) << c.position;
        } else {
            EXPECT_EQ(line.PositionText->GetText(), c.number) << c.position;
        }
    }
    // An own line names the player whatever the row says.
    line.Init("Someone", 10, 5, 3, true, true, true);
    EXPECT_EQ(line.NameText->GetText(), "Me");
    EXPECT_FALSE(line.Visible());
    EXPECT_EQ(line.ScoreIcon->GetSprite(), line.ScoreIcons[1]);
    EXPECT_EQ(line.Background->GetSprite(), line.Backgrounds[1]);
}

TEST_F(RatingWindowTest, ThePlayersRowGivesWayToThePinnedLineWhileItIsBelowIt) {
    // Integer division drops the time of day: 1,800,000,000 becomes 1,799,971,200, the UTC
    // midnight eight hours earlier. The separate own row repeats the list's row at index 5:
    // position 6, value 900 - 5 = 895.
    DataHolder::UpdateGlobalRating(Rows(8, 5), 0, kNowUnix / 86400 * 86400, TableUnit{"Me", "", kMe, 5, 6, 895});
    DataHolder::UpdateTournament("Week", 10, 0, kNowUnix, Rows(3), std::nullopt);
    Open();
    ASSERT_EQ(window->Shown(), Rating::Global);
    ASSERT_EQ(ActiveLines(), 8u);
    RateLine* own = window->OwnLineInList();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own, window->Lines()[5].Get());
    // The player has a row in the list, so no room is kept free under the viewport.
    EXPECT_FLOAT_EQ(viewport->OffsetMin().y, 0.0f);
    EXPECT_EQ(window->RewardTexts[1]->GetText(), "2500");

    // The row lies below the pinned line: the pinned line shows, the row does not.
    own->GetGameObject().GetTransform().SetPosition({0.0f, -300.0f, 0.0f});
    pinned->GetGameObject().GetTransform().SetPosition({0.0f, -200.0f, 0.0f});
    // The scroll handler compares the heights of the two lines, which the test sets directly. Here
    // -300 is below -200, so the pinned line stands in for the row.
    window->OnRatingScroll(0.0f);
    EXPECT_TRUE(pinned->Visible());
    EXPECT_FALSE(own->Visible());
    // Scrolled over it: they swap.
    own->GetGameObject().GetTransform().SetPosition({0.0f, -200.0f, 0.0f});
    // Equal heights already count as reached. Exactly one of the two lines is visible on either
    // side of that point, so the player is not shown twice.
    window->OnRatingScroll(0.0f);
    EXPECT_FALSE(pinned->Visible());
    EXPECT_TRUE(own->Visible());
}

TEST_F(RatingWindowTest, WithoutThePlayersRowTheListLeavesRoomForThePinnedLineAndAnUnknownIdMatchesNoRow) {
    // A player the service has not registered yet has id -1, as have rows of unknown players.
    RequestManager::SetUserID(-1);
    auto rows = Rows(4);
    // This row shares the id -1 with the unregistered player. Matching on the id alone would take
    // P3 for the player's row and rename it.
    rows[2].UserID = -1;
    DataHolder::UpdateGlobalRating(rows, 0, kNowUnix, std::nullopt);
    DataHolder::UpdateTournament("Week", 10, 0, kNowUnix, Rows(3), std::nullopt);
    Open();
    EXPECT_EQ(window->OwnLineInList(), nullptr);
    EXPECT_EQ(window->Lines()[2]->NameText->GetText(), "P3");
    EXPECT_TRUE(window->Lines()[2]->Visible());
    // The offset equals LineHeight, so the last row of the list can scroll clear of the pinned
    // line.
    EXPECT_FLOAT_EQ(viewport->OffsetMin().y, 100.0f);
    EXPECT_TRUE(pinned->GetGameObject().ActiveSelf());
    EXPECT_TRUE(pinned->Visible());
}

TEST_F(RatingWindowTest, TabsReuseLinesAndTheFriendsTableHidesRewardsResetAndPinnedLine) {
    // The countdown runs to the last second of the end day. Taking that amount off here leaves 2 *
    // 86400 + 3 * 3600 = 183600 seconds, which reads as 2d 3h 0m.
    DataHolder::UpdateTournament("Week", 10, 0, kNowUnix + 2 * 86400 + 3 * 3600 - RatingTable::LastSecondOfDay,
                                 Rows(30), std::nullopt);
    DataHolder::UpdateCountryRating(Rows(10), 5, 0, kNowUnix, std::nullopt);
    DataHolder::UpdateGlobalRating(Rows(12), 0, kNowUnix, std::nullopt);
    Open();
    window->ChangeRatingView(Rating::Tournament);
    EXPECT_EQ(ActiveLines(), 30u);
    EXPECT_EQ(window->ResetText->GetText(), "2d 3h 0m");
    EXPECT_EQ(window->RewardTexts[0]->GetText(), "5000");
    window->ChangeRatingView(Rating::Country);
    // The longest table so far had 30 rows, so 30 lines exist. The country table uses 10 of them
    // and switches the other 20 off; made staying at 30 shows that the factory was not called
    // again.
    EXPECT_EQ(window->Lines().size(), 30u);
    EXPECT_EQ(ActiveLines(), 10u);
    EXPECT_EQ(made, 30);
    EXPECT_EQ(window->RewardTexts[3]->GetText(), "100");

    DataHolder::FriendsRating().Contents = Rows(2);
    window->ChangeRatingView(Rating::FBFriends);
    EXPECT_EQ(ActiveLines(), 2u);
    EXPECT_FALSE(window->RewardBlock->ActiveSelf());
    EXPECT_FALSE(window->ResetText->GetGameObject().Parent()->ActiveSelf());
    EXPECT_FALSE(pinned->GetGameObject().ActiveSelf());
    EXPECT_EQ(window->Lines()[0]->ScoreIcon->GetSprite(), window->Lines()[0]->ScoreIcons[1]);
}

TEST_F(RatingWindowTest, AnEmptyTableOffersTheBoxOnceAndTheGlobalTableDoesNotSendItBackToItself) {
    DataHolder::UpdateTournament("Week", 10, 0, kNowUnix, Rows(3), std::nullopt);
    DataHolder::UpdateGlobalRating({}, 0, kNowUnix, std::nullopt);
    Open();
    ASSERT_EQ(window->Shown(), Rating::Global);
    EXPECT_TRUE(info->IsShowing());
    EXPECT_EQ(ActiveLines(), 0u);
    // The ratings arrive again, still empty: no second box waits.
    NetworkingObserver::Dispatch(NetworkingEvent::FinishedTournamentRequestCompleted, RequestType::None, {});
    EXPECT_EQ(info->Waiting(), 0u);
    // Answering closes the box and does not open it again.
    info->OnPositive();
    info->Close();
    Frames(20);
    EXPECT_FALSE(info->IsShowing());
    EXPECT_EQ(info->Waiting(), 0u);

    // An empty friends table sends the answer to the global table, which has rows now.
    DataHolder::UpdateGlobalRating(Rows(2), 0, kNowUnix, std::nullopt);
    DataHolder::FriendsRating().Contents.clear();
    window->ChangeRatingView(Rating::FBFriends);
    EXPECT_TRUE(info->IsShowing());
    // The negative answer also leads to the global table, so the player is not left on an empty
    // list.
    info->OnNegative();
    EXPECT_EQ(window->Shown(), Rating::Global);
    EXPECT_EQ(ActiveLines(), 2u);
}

TEST_F(RatingWindowTest, WithoutATournamentTheWindowWaitsForTheRatingsAndAsksForThem) {
    int asked = 0;
    // Requests are seen through the Mock event, which carries their type. Adding the comparison
    // counts only requests for the current tournament.
    NetworkingObserver::Subscribe(NetworkingEvent::Mock, {this, 1}, [&](RequestType type, const NetArg&) {
        asked += type == RequestType::GetCurrentTournament;
    });
    engine::GameObject& loading = *device.CreateObject("Loading", &window->GetGameObject());
    // It starts switched off, so finding it active after Open proves that the window turned it on.
    loading.SetActive(false);
    window->LoadingIndicator = &loading;
    Open();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(loading.ActiveSelf());
    EXPECT_EQ(ActiveLines(), 0u);
    // The rows are stored before the event is sent because the window reads DataHolder while
    // handling it.
    DataHolder::UpdateGlobalRating(Rows(5), 0, kNowUnix, std::nullopt);
    NetworkingObserver::Dispatch(NetworkingEvent::FinishedTournamentRequestCompleted, RequestType::None, {});
    EXPECT_FALSE(loading.ActiveSelf());
    EXPECT_EQ(ActiveLines(), 5u);
    // The callback refers to the local counter, so it has to be removed before the test returns.
    NetworkingObserver::Unsubscribe({this, 1});
}

}  // namespace
