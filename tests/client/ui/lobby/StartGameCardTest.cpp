/*
 * Follows the start-game card from the options on offer to the game that starts: the stake and
 * prize it shows, when Play and Practice are allowed, and what each sets going. Most tests log in
 * with Ready, then use Offer to write a game's options into the client's catalogue and show the
 * card on them. Play ends in the lobby with a filled-in search config; Practice asks the peer for
 * a demo game and, if it gets one, leaves the menu scene for a match.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "client/core/SceneType.h"
#include "client/ravenshot/app/MatchInformation.h"
#include "client/ui/framework/LoadingPopup.h"
#include "client/ui/lobby/GameLobby.h"
#include "client/ui/lobby/LobbyRoad.h"
#include "engine/Scenes.h"
#include "engine/ui/Button.h"

namespace {

using lobbytest::Amounts;
using lobbytest::kCard;
using lobbytest::LobbyRoad;

class StartGameCardTest : public LobbyRoad {
public:
    // The game's options as the catalogue holds them, then the card shown on it.
    void Offer(const std::string& game, const std::vector<const char*>& buyIns, std::vector<std::int32_t> rooms,
               const std::vector<const char*>& prizes) {
        // The lookup is dereferenced unchecked, so Ready must have run and the game must be in the
        // catalogue. Each list is replaced as a whole, so nothing of an earlier offer remains.
        GameInfoCache& cache = Cache(game);
        cache.AvailableBuyIn = Amounts(buyIns);
        cache.AvailableRoomSize = std::move(rooms);
        cache.PrizeList = Amounts(prizes);
        ShowCard(game);
    }
    std::string Shown(const char* field) { return Read(kCard + "/" + field); }
    bool Enabled(const char* button) { return Interactable(kCard + "/" + button); }
};

// In binary floating point 0.10 x 3 comes out slightly above 0.30, and two prizes one cent either
// side would no longer be sure to tie. The case with 0.29 and 0.31 catches a change to such
// arithmetic.
TEST_F(StartGameCardTest, ThePrizeShownIsTheNearestToTheStakesTheLaterOfTwoAsNearInExactDecimals) {
    Ready();
    struct Step {
        const char* control;  // clicked before the check; null: as the card opens
        const char* buyIn;
        const char* players;
        const char* prize;
    };
    struct Case {
        const char* what;
        std::vector<const char*> buyIns;
        std::vector<std::int32_t> rooms;
        std::vector<const char*> prizes;
        std::vector<Step> steps;
    };
    // The stakes are the buy-in times the players. For 1 x 2 = 2 the prize 1.8 is 0.2 away and
    // wins; for 5 x 2 = 10 it is 9. The repeated presses check that the buy-in stops at both ends
    // of the list. In the tie, 1 and 3 are each 1 away from 2, and 3 comes later. With 1.00 x 3
    // the prize 2.70 is 0.30 away; with four players 3.60 is 0.40 away.
    const std::vector<Case> cases = {
        {"buy-ins 1 and 5 for two",
         {"1", "5"},
         {2},
         {"1.8", "3.6", "9"},
         {{nullptr, "$1", "2", "1.8"},
          {"AddBuyInButton", "$5", "2", "9"},
          {"AddBuyInButton", "$5", "2", "9"},
          {"SubstructBuyInButton", "$1", "2", "1.8"},
          {"SubstructBuyInButton", "$1", "2", "1.8"}}},
        {"a tie goes to the later prize", {"1"}, {2}, {"1", "3"}, {{nullptr, "$1", "2", "3"}}},
        // 0.10 x 3 is 0.30 exactly: both prizes are one cent away.
        {"exact decimals", {"0.10"}, {3}, {"0.29", "0.31"}, {{nullptr, "$0.10", "3", "0.31"}}},
        {"the smallest room size first, then another toggle",
         {"1.00"},
         {4, 3, 3},
         {"2.70", "3.60"},
         {{nullptr, "$1.00", "3", "2.70"}, {"ToggleRoot/RoomSize2", "$1.00", "4", "3.60"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Offer("Brixel", c.buyIns, c.rooms, c.prizes);
        for (const Step& step : c.steps) {
            // The card is not shown again between the steps of a case, so each step starts from
            // the stake and room size the one before it left.
            if (step.control) Click(kCard + "/" + step.control);
            SCOPED_TRACE(step.control ? step.control : "opened");
            EXPECT_EQ(Shown("BuyIn"), step.buyIn);
            EXPECT_EQ(std::to_string(Card().CurrentPlayers()), step.players);
            EXPECT_EQ(Shown("PrizePool"), step.prize);
        }
    }
    // Every show starts again at the smallest buy-in and room size, with one toggle per size.
    EXPECT_EQ(Read(kCard + "/ToggleRoot/RoomSize1"), "3");
    // The last offer listed the sizes 4, 3, 3. The duplicate is dropped and the rest sorted, which
    // leaves two toggles: 3, then 4.
    EXPECT_TRUE(driver->IsShown(kCard + "/ToggleRoot/RoomSize2"));
    EXPECT_FALSE(driver->IsShown(kCard + "/ToggleRoot/RoomSize3"));
}

TEST_F(StartGameCardTest, PlayChecksEligibilityAndABalanceThatCoversTheBuyIn) {
    Ready();
    Offer("Brixel", {"1.00", "5.00"}, {2}, {"1.80", "9.00"});
    // Raises the stake from 1.00 to 5.00, the amount the balances below are measured against: 4.99
    // falls a cent short and 5.00 is just enough.
    Click(kCard + "/AddBuyInButton");
    struct Case {
        const char* available;
        bool eligible;
        std::pair<std::string, std::string> refusal;  // none: the lobby opens
    };
    // The accepted case must come last, because it leaves the card for the lobby. The player who
    // is not eligible has 100.00, so that refusal cannot be due to money.
    for (const Case& c : std::vector<Case>{
             {"100.00", false, {"Not Allowed", "Our services are not allowed in your area."}},
             {"4.99", true, {"Not enough money!", "Not enaugh money to play this game!"}},
             {"5.00", true, {}},
         }) {
        SCOPED_TRACE(c.available);
        SetPlayer(c.available, c.eligible);
        Click(kCard + "/PlayButton");
        // Message() gives two empty strings while the box is closed, which equals the default
        // refusal of the accepted case. One check thus covers both outcomes.
        EXPECT_EQ(Message(), c.refusal);
        if (!c.refusal.first.empty()) {
            EXPECT_TRUE(Showing<MainWindow>());
            EXPECT_TRUE(driver->IsShown(kCard)) << "a refusal leaves the card";
            Click("MessageBox/Panel/OkButton");
        }
    }
    ASSERT_TRUE(Showing<GameLobby>());
    const auto& request = *Window<GameLobby>().Config();
    EXPECT_EQ(request.GameInfo.GameName, "Brixel");
    EXPECT_EQ(request.BuyIn.ToString(), "5.00");
    EXPECT_EQ(request.RoomSize, 2);
    // The stakes are 5.00 x 2 = 10.00, and 9.00 is nearer to that than 1.80.
    EXPECT_EQ(request.Prize.ToString(), "9.00");
    EXPECT_EQ(request.StartScene, SceneType::ConnectionSceneAndroid);
    EXPECT_EQ(GlobalUIManager::CurrentGameId(), Cache("Brixel").GameID);
}

TEST_F(StartGameCardTest, AGameWithoutOptionsDisablesPlayAndPractice) {
    Ready();
    std::atomic<int>& practice = Count(sandbox::kGamesMetadataService, "GetDemoGameMetadata");
    // Each row leaves one of the three lists empty, and a single gap is enough to disable both
    // buttons.
    for (const auto& [buyIns, rooms, prizes] :
         std::vector<std::tuple<std::vector<const char*>, std::vector<std::int32_t>, std::vector<const char*>>>{
             {{}, {2}, {"1.80"}}, {{"1.00"}, {}, {"1.80"}}, {{"1.00"}, {2}, {}}}) {
        Offer("Ravenshot", buyIns, rooms, prizes);
        EXPECT_FALSE(Enabled("PlayButton"));
        EXPECT_FALSE(Enabled("PracticeButton"));
        EXPECT_EQ(Shown("PrizePool"), "");
        // Gives the player money and eligibility, so that only the missing options can hold Play
        // back.
        SetPlayer("100.00", true);
        // The handlers are called directly, past the disabled buttons, so they have to refuse by
        // themselves. The counter shows that no demo game was asked for.
        Card().OnPlayButton();
        Card().OnPracticeButtonClicked();
        Settle();
        EXPECT_TRUE(Showing<MainWindow>());
        EXPECT_EQ(practice, 0);
    }
    // Complete options enable both buttons again, so the disabled state does not outlast the offer
    // that caused it.
    Offer("Ravenshot", {"1.00"}, {2}, {"1.80"});
    EXPECT_TRUE(Enabled("PlayButton"));
    EXPECT_TRUE(Enabled("PracticeButton"));
}

TEST_F(StartGameCardTest, PracticeBuildsThePracticeRecordAndLoadsTheGamesStartSceneWithoutMoney) {
    Ready();
    Offer("Ravenshot", {"1.00"}, {2}, {"1.80"});
    // With no money and no eligibility Play would be refused, so reaching the match shows that
    // Practice asks for neither.
    SetPlayer("0.00", false);
    // Frames, not a settle: the menu and its window manager go with the scene.
    ASSERT_NE(driver->Click(kCard + "/PracticeButton"), nullptr);
    // The rifle start scene takes the practice record straight to a match against the computer.
    for (int i = 0; i < 100 && client->device.Scenes().ActiveSceneName() != "main"; ++i) {
        // Each pass lets pending work finish and then moves one frame on, for at most 100 passes.
        // The scene check after the loop tells arrival from giving up.
        client->Settle();
        client->Frame(0.05);
    }
    EXPECT_EQ(client->device.Scenes().ActiveSceneName(), "main");
    ASSERT_TRUE(Data().InitGame);
    const InitGameRequest& record = *Data().InitGame;
    EXPECT_TRUE(record.VsComp);
    EXPECT_EQ(record.GroupId, "");
    EXPECT_EQ(record.GameId, Cache("Ravenshot").GameID);
    // A search from position 0 backwards can match only at the very start, so a result of 0 means
    // that the name begins with this prefix.
    EXPECT_EQ(record.RoomName.rfind("practice-", 0), 0u) << record.RoomName;
    ASSERT_EQ(record.UsersSessions.size(), 2u) << "the player and the computer";
    EXPECT_EQ(Data().CurrentUser, record.UsersSessions[0]);
    EXPECT_EQ(Data().CurrentUser->UserId, userId);
    // The player comes first in the record and the computer second. The match keeps that order,
    // which is why its second entry is expected to be the AI.
    EXPECT_TRUE(record.UsersSessions[1]->IsComp);
    // MatchInformation::Instance takes no device, so the client's device is made the current one
    // first.
    engine::Device::Scope scope(client->device);
    const MatchInformation* match = MatchInformation::Instance();
    ASSERT_NE(match, nullptr);
    ASSERT_EQ(match->Players.size(), 2u);
    EXPECT_TRUE(match->Players[1].IsAI);
}

TEST_F(StartGameCardTest, APracticeReplyThatFailsOrCarriesNoGameShowsTheErrorAndStaysOnTheCard) {
    std::atomic<int> asked{0};
    Count(sandbox::kGamesMetadataService, "GetDemoGameMetadata",
          [&asked](const sandbox::Call&, const sandbox::Handler&) {
              // The replies alternate with the count: the first call gets a success code without a
              // game, the second a failure code. Both must end in the same message.
              const char* bodies[] = {R"({"Data":null,"ServerCode":1,"Message":""})",
                                      R"({"Data":null,"ServerCode":2,"Message":"no room"})"};
              return std::optional<sandbox::Reply>(sandbox::Reply{200, bodies[asked++ % 2]});
          });
    Ready();
    // The second attempt starts from the card as the first left it, so it also shows that Practice
    // can still be used after a failure.
    for (int attempt = 0; attempt < 2; ++attempt) {
        Click(kCard + "/PracticeButton");
        EXPECT_EQ(Message(), (std::pair<std::string, std::string>{"Error", "Error while creating a demo game."}));
        Click("MessageBox/Panel/OkButton");
        EXPECT_TRUE(Showing<MainWindow>());
        EXPECT_TRUE(driver->IsShown(kCard));
        EXPECT_FALSE(Window<LoadingPopup>().GetGameObject().ActiveSelf());
        EXPECT_EQ(client->device.Scenes().ActiveSceneName(), "Menu");
    }
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(Data().InitGame);
}

// StartSceneOf is static, so this needs no login, client or peer and is a plain TEST.
TEST(StartGameScenes, EachHostedGameHasItsStartSceneByItsExactName) {
    struct Case {
        const char* game;
        std::optional<SceneType> scene;
    };
    // The lookup is case-sensitive: "Brixel" has a scene and "brixel" has none. An unknown name
    // gives nullopt, not some default scene.
    for (const Case& c : std::vector<Case>{{"Brixel", SceneType::ConnectionSceneAndroid},
                                           {"Ravenshot", SceneType::splash},
                                           {"Plopwood", SceneType::LobbyAndroid},
                                           {"Kordax", SceneType::TrainingRoom},
                                           {"brixel", std::nullopt},
                                           {"Zephyr", std::nullopt}}) {
        EXPECT_EQ(StartGameSubwindow::StartSceneOf(c.game), c.scene) << c.game;
    }
}

}  // namespace
