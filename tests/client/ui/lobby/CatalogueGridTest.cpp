/*
 * Drives the lobby windows with clicks, drags and frames against a test peer and checks the grid
 * of other games: order, paging, locks, online counts, scrolling, and the card and windows that a
 * tile leads to. The fixture hooks the peer so that its catalogue lists three extra games and its
 * options requests are counted. Each test starts with Ready(), which logs in and runs frames until
 * the grid is built. Options requests for one chosen game can be held at a gate, which lets a test
 * decide the order in which replies arrive.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <atomic>
#include <cctype>
#include <memory>
#include <mutex>
#include <ostream>
#include <tuple>
#include <optional>
#include <string>
#include <vector>

#include "client/catalogue/GameInfoCache.h"
#include "client/catalogue/NetworkManager.h"
#include "client/ui/account/MenuRoad.h"
#include "client/ui/account/WhatsUpController.h"
#include "client/ui/framework/LoadingPopup.h"
#include "client/ui/lobby/StartGameSubwindow.h"
#include "client/ui/lobby/GameInfoWindow.h"
#include "client/ui/lobby/GameItem.h"
#include "client/ui/lobby/HowToPlayWindow.h"
#include "client/ui/lobby/MainWindow.h"
#include "client/ui/lobby/OtherGameSubwindow.h"
#include "engine/Decimal.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "support/WebTestSupport.h"

namespace engine {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in Decimal's namespace for
// failed comparisons of buy-ins to print readable amounts.
inline void PrintTo(const Decimal& amount, std::ostream* os) { *os << amount.ToString(); }
}  // namespace engine

namespace {

using accounttest::MenuRoad;
using accounttest::Peer;

const std::string kGrid = "MainWindow/OtherGameSubwindow";
const std::string kCard = "MainWindow/StartGameSubwindow";

// The peer's four games plus three that this client does not host, with orders that tie: the
// catalogue order is Brixel 1, Ravenshot 2, Plopwood 3, Kordax 4, Zephyr 2, Aster 2, Marrow 0.
const std::vector<std::string> kGridOrder = {"Marrow", "Brixel", "Ravenshot", "Zephyr", "Aster", "Plopwood", "Kordax"};

// The real handler answers first and its JSON is edited, so the peer's own games keep their ids
// and orders. The extra entries go to the end of the list: Marrow, with order 0, has to move from
// last to first place in the grid, while Zephyr and Aster tie with Ravenshot at 2 and have to stay
// behind it.
std::optional<sandbox::Reply> WithForeignGames(const sandbox::Call& call, const sandbox::Handler& real) {
    sandbox::Reply reply = real(call);
    nlohmann::json body = nlohmann::json::parse(reply.body);
    nlohmann::json& games = body["Data"]["Games"];
    for (const auto& [name, order] :
         std::vector<std::pair<std::string, int>>{{"Zephyr", 2}, {"Aster", 2}, {"Marrow", 0}}) {
        games.push_back({{"GameId", name + "-id"}, {"GameName", name}, {"Genre", "Board"}, {"Order", order}});
    }
    reply.body = body.dump();
    return reply;
}

// An empty reference still takes a place in the result, so a tile that is gone shows up as a
// differing name and not as a shifted list.
std::vector<std::string> Names(const std::vector<engine::Ref<GameItem>>& tiles) {
    std::vector<std::string> names;
    for (const engine::Ref<GameItem>& tile : tiles) names.push_back(tile ? tile->GameName : "(gone)");
    return names;
}

std::vector<engine::Decimal> Amounts(std::initializer_list<const char*> texts) {
    std::vector<engine::Decimal> amounts;
    for (const char* text : texts) amounts.push_back(*engine::Decimal::Parse(text));
    return amounts;
}

class CatalogueGridTest : public MenuRoad {
public:
    // The hooks go in before Ready() starts the client, so the first catalogue it loads already
    // has the extra games. The options hook can copy the shared pointer hold here because default
    // member initialisers run before the constructor body.
    CatalogueGridTest() {
        userId = peer.AddUser("annabel");
        Count(sandbox::kGamesMetadataService, "GetGamesInfo", WithForeignGames);
        options = &Count(sandbox::kGamesMetadataService, "GetGameOptions",
                         [hold = hold](const sandbox::Call& call, const sandbox::Handler&) {
                             // This blocks the peer's thread that serves the request, not the
                             // test. The empty optional leaves the answer to the real handler, so
                             // a held request still gets its true options, only later.
                             if (hold->Holds(call.body)) hold->gate.Wait();
                             return std::optional<sandbox::Reply>();
                         });
    }
    // A destructor's body runs before the members and the base class are destroyed, so a handler
    // still waiting after a failed check is released before the teardown.
    ~CatalogueGridTest() override { hold->gate.Open(); }

    // Logged in, on the main window with the default game's card, the grid built.
    OtherGameSubwindow& Ready() {
        Start();
        LogIn("annabel", Peer::kPassword, false);
        EXPECT_TRUE(Showing<MainWindow>());
        client->userId = userId;
        OtherGameSubwindow& grid = driver->Get<OtherGameSubwindow>(kGrid, true);
        // At most 100 frames of 0.1 s, so a grid that never gets ready fails the check below
        // instead of hanging. The checks are EXPECT because ASSERT needs a function that returns
        // void.
        for (int i = 0; i < 100 && !grid.IsReady(); ++i) {
            client->Frame(0.1);
            client->Settle();
        }
        EXPECT_TRUE(grid.IsReady());
        Settle();
        return grid;
    }

    GameInfoCache& Cache(const std::string& name) {
        return *Session().GetNetworkManager()->GetGameInfoCacheByName(name);
    }
    // The path names page and row but not the column, so the order within a row is checked through
    // GameItemList instead.
    std::string Tile(const char* page, const char* row, const std::string& name) {
        return kGrid + "/GameList/GameListRoot/" + page + "/" + row + "/" + name;
    }
    // The content moves left as the pages advance: it rests near 0 on the first page and near
    // -1000 on the second.
    float ContentX() {
        return engine::RectTransform::Of(driver->Get(kGrid + "/GameList/GameListRoot"))->AnchoredPosition().x;
    }
    // Frames of a sixtieth of a second, as a person's drag takes them.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) client->Frame(1.0 / 60.0);
    }
    std::vector<bool> TogglesOn(const OtherGameSubwindow& grid) {
        std::vector<bool> on;
        for (const auto& toggle : grid.PageToggles()) on.push_back(toggle && toggle->IsOn());
        return on;
    }

    std::string userId;
    std::atomic<int>* options = nullptr;
    // Options requests for one game id wait until the gate opens. Shared with the peer's threads,
    // so that a failed check cannot leave one waiting on a gate that has gone.
    struct Holder {
        void Set(std::string id) {
            std::lock_guard lock(mutex);
            gameId = std::move(id);
        }
        bool Holds(const std::string& body) {
            std::lock_guard lock(mutex);
            // The check for an empty id is needed because find() with an empty string matches at
            // position 0 of any body: without it every options request would wait before a test
            // had chosen a game.
            return !gameId.empty() && body.find(gameId) != std::string::npos;
        }
        std::mutex mutex;
        std::string gameId;
        support::Gate gate;
    };
    std::shared_ptr<Holder> hold = std::make_shared<Holder>();
};

// Four hosted and three foreign games make seven entries. Six fit on a page, so the last, Kordax
// with order 4, stands alone on the second.
TEST_F(CatalogueGridTest, SevenEntriesMakeTwoPagesInDisplayOrderAndOnlyHostedGamesCanBeChosen) {
    OtherGameSubwindow& grid = Ready();
    EXPECT_EQ(Names(grid.GameItemList), kGridOrder) << "by Order, ties in catalogue order";
    EXPECT_EQ(grid.PageCount(), 2u);
    EXPECT_EQ(TogglesOn(grid), (std::vector<bool>{true, false}));
    EXPECT_FALSE(driver->IsShown(kGrid + "/Loading"));
    // Six tiles in two rows of three, then one row with one tile.
    for (const auto& [page, row, name] :
         std::vector<std::tuple<const char*, const char*, std::string>>{{"Page1", "Row1", "Marrow"},
                                                                        {"Page1", "Row1", "Ravenshot"},
                                                                        {"Page1", "Row2", "Zephyr"},
                                                                        {"Page1", "Row2", "Plopwood"},
                                                                        {"Page2", "Row1", "Kordax"}}) {
        EXPECT_TRUE(driver->IsShown(Tile(page, row, name))) << page << "/" << row << "/" << name;
    }
    EXPECT_FALSE(driver->IsShown(kGrid + "/GameList/GameListRoot/Page2/Row2"));
    const float width = engine::RectTransform::Of(driver->Get(kGrid + "/GameList/GameListRoot"))->GetRect().width;
    EXPECT_FLOAT_EQ(driver->Get(kGrid + "/GameList/GameListRoot/Page2").GetTransform().LocalPosition().x, width);

    // The foreign entry was added as Zephyr-id and is looked up as zephyr-ID, so the lookup has to
    // ignore case.
    for (const GameItem* tile : {grid.GetGameById(Cache("Brixel").GameID), grid.GetGameById("zephyr-ID")}) {
        ASSERT_NE(tile, nullptr);
        SCOPED_TRACE(tile->GameName);
        const bool hosted = tile->GameName == "Brixel";
        EXPECT_EQ(tile->IsLocked(), !hosted);
        EXPECT_EQ(tile->LockGroup->ActiveSelf(), !hosted);
        EXPECT_EQ(tile->AvailableOnPCText->GetGameObject().ActiveSelf(), !hosted);
        EXPECT_EQ(tile->OnlineGroup->ActiveSelf(), hosted);
    }

    // A locked tile takes neither a choice nor an information request.
    Click(kGrid + "/ShowOrHideButton");
    const int asked = *options;
    Click(Tile("Page1", "Row2", "Zephyr"));
    Click(Tile("Page1", "Row2", "Zephyr") + "/InfoButton");
    EXPECT_EQ(*options, asked);
    EXPECT_FALSE(driver->IsShown("MainWindow/GameInfoWindow"));
    EXPECT_TRUE(grid.IsOpen());
}

TEST_F(CatalogueGridTest, EachTileShowsItsGamesOnlineCountMatchedByIdIgnoringCase) {
    OtherGameSubwindow& grid = Ready();
    std::string ravenshot = Cache("Ravenshot").GameID;
    for (char& c : ravenshot) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Guards the test itself: an id without capitals would come through the lowering unchanged,
    // and the match would prove nothing about case.
    ASSERT_NE(ravenshot, Cache("Ravenshot").GameID);
    peer.OverridePolls([ravenshot](const std::string&, int) {
        return std::optional<sandbox::Reply>(
            sandbox::Reply{200, R"({"Data":{"RealMoneyStatus":{"Available":5,"InPlay":0,"MoneyStatus":2},)"
                                R"("GamesOnlineUsersInfo":[{"GameId":")" +
                                    ravenshot + R"(","OnlineUsers":7}]},"ServerCode":1,"Message":""})"});
    });
    client->Advance(5.5);
    EXPECT_EQ(Read(Tile("Page1", "Row1", "Ravenshot") + "/OnlineGroup/OnlineText"), "7");
    EXPECT_EQ(Read(Tile("Page1", "Row2", "Plopwood") + "/OnlineGroup/OnlineText"), "0") << "no entry reads 0";

    // A reply without the list reads 0 everywhere.
    peer.OverridePolls([](const std::string&, int) {
        return std::optional<sandbox::Reply>(sandbox::Reply{
            200,
            R"({"Data":{"RealMoneyStatus":{"Available":5,"InPlay":0,"MoneyStatus":2}},"ServerCode":1,"Message":""})"});
    });
    client->Advance(5.5);
    // The count falls from 7 back to 0, so the last known number is not kept when a poll says
    // nothing about the games.
    EXPECT_EQ(Read(Tile("Page1", "Row1", "Ravenshot") + "/OnlineGroup/OnlineText"), "0");
    EXPECT_TRUE(grid.IsReady());
}

// The cases share one grid and run in order, each starting on the page where the one before came
// to rest: 0, then 1, 1, 0, 0 and finally 1. Reordering them would change what the drags mean.
TEST_F(CatalogueGridTest, ASlowReleaseEasesOntoTheNearestPageAndAFlingCoastsFirst) {
    OtherGameSubwindow& grid = Ready();
    Click(kGrid + "/ShowOrHideButton");
    ASSERT_TRUE(grid.IsOpen());
    const std::string view = kGrid + "/GameList";

    // Drag and frames together set the speed: 600 units in 120 frames is 5 per frame, as is 300 in
    // 60, while the fling covers 300 in 4 frames, 75 per frame. With pages 1000 apart the halfway
    // point is 500, so 300 falls short of it unless the content coasts on.
    struct Case {
        const char* what;
        float drag;
        int frames;
        int page;
    };
    for (const Case& c : std::vector<Case>{
             {"slow, past half a page", -600.0f, 120, 1},
             {"slow, less than half a page back", 300.0f, 60, 1},
             {"slow, past half a page back", 600.0f, 120, 0},
             {"slow, less than half a page", -300.0f, 60, 0},
             // Released as far as the slow one, it glides on past half a page.
             {"a fling of less than half a page coasts on", -300.0f, 4, 1},
         }) {
        SCOPED_TRACE(c.what);
        const float before = ContentX();
        driver->Drag(view, {c.drag, 0.0f}, c.frames);
        const float released = ContentX();
        // Dividing by the drag cancels the sign, so one check serves both directions: a drag of
        // -600 has to move the content more than 450 to the left.
        EXPECT_GT((released - before) / c.drag, 0.75f) << "the content followed the pointer";
        Frames(120);
        EXPECT_NEAR(ContentX(), -1000.0f * static_cast<float>(c.page), 1.0f);
        EXPECT_EQ(grid.CurrentPage(), c.page);
        EXPECT_EQ(TogglesOn(grid), (std::vector<bool>{c.page == 0, c.page == 1}));
    }
}

TEST_F(CatalogueGridTest, ATileOpensItsCardWithItsOptionsAndTheTabOpensAndClosesTheGrid) {
    OtherGameSubwindow& grid = Ready();
    ASSERT_TRUE(driver->IsShown(kCard));
    Click(kGrid + "/ShowOrHideButton");
    EXPECT_TRUE(grid.IsOpen());
    EXPECT_FALSE(driver->IsShown(kCard)) << "the grid slides up over the card";
    Click(kGrid + "/ShowOrHideButton");
    EXPECT_FALSE(grid.IsOpen());
    EXPECT_TRUE(driver->IsShown(kCard)) << "closing shows the card again";

    // The tab toggles, so this third click opens the grid again; the tile has to be on show before
    // it can be clicked.
    Click(kGrid + "/ShowOrHideButton");
    const int asked = *options;
    Click(Tile("Page1", "Row1", "Ravenshot"));
    EXPECT_EQ(*options, asked + 1);
    EXPECT_FALSE(grid.IsOpen());
    EXPECT_TRUE(driver->IsShown(kCard));
    EXPECT_FALSE(Window<LoadingPopup>().GetGameObject().ActiveSelf());
    EXPECT_EQ(Session().GetSugestionGameID().value_or(""), Cache("Ravenshot").GameID);
    EXPECT_EQ(Cache("Ravenshot").AvailableBuyIn, Amounts({"1.00", "2.00", "5.00"}));
    EXPECT_EQ(grid.CurrentItem(), grid.GetGameById(Cache("Ravenshot").GameID));
}

TEST_F(CatalogueGridTest, OpeningTheGridHidesTheChatPanel) {
    OtherGameSubwindow& grid = Ready();
    auto* chat = client->device.FindObjectOfType<WhatsUpController>(true);
    ASSERT_TRUE(chat);
    chat->Show();
    // Without this check the last line would also pass for a panel that had never opened.
    ASSERT_TRUE(chat->IsShown());
    Click(kGrid + "/ShowOrHideButton");
    ASSERT_TRUE(grid.IsOpen());
    EXPECT_FALSE(chat->IsShown());
}

// Two choices are made in a row and their replies come back in the opposite order, Plopwood's
// being held at the gate while Ravenshot's passes. The late reply may fill Plopwood's cache entry
// but must change neither the current item nor the card.
TEST_F(CatalogueGridTest, AReplyForATileThatALaterChoiceReplacedIsStoredForItsGameAndOpensNoCard) {
    OtherGameSubwindow& grid = Ready();
    Click(kGrid + "/ShowOrHideButton");
    ASSERT_FALSE(driver->IsShown(kCard));
    auto& card = driver->Get<StartGameSubwindow>(kCard, true);
    int cardShows = 0;
    engine::Subscription shown = card.Shown.Add([&cardShows](const UiEventArgs&) { ++cardShows; });

    // The loading popup takes every click while a request runs, so the second choice is made in
    // code, as anything else that switches games would.
    GameItem* plopwood = grid.GetGameById(Cache("Plopwood").GameID);
    GameItem* ravenshot = grid.GetGameById(Cache("Ravenshot").GameID);
    // Has to be set before the first SwitchGame, or the request could pass the hook before the id
    // is known.
    hold->Set(Cache("Plopwood").GameID);
    const int asked = *options;
    grid.SwitchGame(*plopwood);
    grid.SwitchGame(*ravenshot);
    client->Settle([&] { return cardShows > 0 && *options == asked + 2; });
    // Frames, not a settle: the held request stays in flight.
    for (int i = 0; i < 200 && cardShows == 0; ++i) client->Frame(0.0);
    ASSERT_EQ(cardShows, 1);
    EXPECT_TRUE(Window<LoadingPopup>().GetGameObject().ActiveSelf()) << "the first request still runs";

    hold->gate.Open();
    client->Settle();
    Settle();
    EXPECT_EQ(Cache("Plopwood").AvailableBuyIn, Amounts({"1.00", "3.00"}));
    EXPECT_EQ(Cache("Ravenshot").AvailableBuyIn, Amounts({"1.00", "2.00", "5.00"}));
    EXPECT_EQ(cardShows, 1);
    EXPECT_TRUE(driver->IsShown(kCard)) << "the late reply left the card of the later choice";
    EXPECT_EQ(grid.CurrentItem(), ravenshot);
    EXPECT_FALSE(Window<LoadingPopup>().GetGameObject().ActiveSelf());
}

TEST_F(CatalogueGridTest, TheInformationAndInstructionWindowsShowTheTilesGame) {
    OtherGameSubwindow& grid = Ready();
    Click(kGrid + "/ShowOrHideButton");
    Click(Tile("Page1", "Row1", "Brixel") + "/InfoButton");
    ASSERT_TRUE(driver->IsShown("MainWindow/GameInfoWindow"));
    EXPECT_EQ(Read("MainWindow/GameInfoWindow/GameName"), "Brixel");
    EXPECT_EQ(Read("MainWindow/GameInfoWindow/GameGenre"), "Puzzle");
    EXPECT_EQ(Read("MainWindow/GameInfoWindow/GameDescription"),
              "Match three or more bricks before the clock runs out.\nThe highest score takes the prize.");
    EXPECT_EQ(driver->Get<engine::ui::Image>("MainWindow/GameInfoWindow/GameLogo").GetSprite(), Cache("Brixel").Logo);
    Click("MainWindow/GameInfoWindow/CloseButton");
    EXPECT_FALSE(driver->IsShown("MainWindow/GameInfoWindow"));

    auto& howTo = driver->Get<HowToPlayWindow>("MainWindow/HowToPlayWindow", true);
    std::string id = Cache("Kordax").GameID;
    for (char& c : id) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    howTo.Show(grid, id);
    Settle();
    ASSERT_TRUE(driver->IsShown("MainWindow/HowToPlayWindow/MainImage"));
    EXPECT_FALSE(driver->IsShown("MainWindow/HowToPlayWindow/Loader"));
    // Needed before the comparison below, which would also hold if the window and the cache both
    // had no sprite.
    ASSERT_NE(Cache("Kordax").HowToPlay, nullptr);
    EXPECT_EQ(driver->Get<engine::ui::Image>("MainWindow/HowToPlayWindow/MainImage").GetSprite(),
              Cache("Kordax").HowToPlay);
    Click("MainWindow/HowToPlayWindow/CloseButton");
    EXPECT_FALSE(driver->IsShown("MainWindow/HowToPlayWindow"));
}

}  // namespace
