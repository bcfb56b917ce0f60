/*
 * Plays one real-money game between two clients through service calls, then reads its outcome from
 * the player's interface. The player runs a booted client on the remembered session, while the
 * opponent is a bare device that only carries out operations. Both deposit, take a seat and report
 * a score; the second report is expected to settle the game. The opponent's calls sit in blocks
 * that make its device current, and the player's device is current again once each block ends.
 */
#include "apps/velmora/HistoryRoad.h"

#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "apps/velmora/DemoRun.h"
#include "client/catalogue/GameInfoCache.h"
#include "client/catalogue/NetworkManager.h"
#include "client/core/GlobalUIManager.h"
#include "client/core/SessionData.h"
#include "client/hosting/VelmoraDataManager.h"
#include "client/services/CustomCertificateHandler.h"
#include "client/services/VelmoraServices.h"
#include "client/ui/framework/LoadingPopup.h"
#include "client/ui/framework/UiManager.h"
#include "client/ui/history/GameEndWindow.h"
#include "client/ui/history/GameStatisticWindow.h"
#include "client/ui/lobby/MainWindow.h"
#include "engine/Decimal.h"
#include "engine/Device.h"
#include "engine/web/BlockingGet.h"

namespace {

constexpr const char* kGame = "Ravenshot";
constexpr int kRoomSize = 2;
// The player's score has to stay the higher one: the history check expects "Win" and the result
// window "You won".
constexpr double kPlayerScore = 120;
constexpr double kOpponentScore = 80;

// Throws on each call, so code after a failed check can rely on what was checked.
void Fail(const std::string& what) { throw StepFailed(what); }

// Pays for the first deposit package on the page the platform names.
void Deposit(DemoRun& run) {
    // Two stages: the platform is asked for a payment on the first package it lists, then the page
    // named in its reply is loaded. The deposit counts as made only when that page answers with
    // status 200.
    auto packages = run.CallOk<ResponseData<std::vector<RealMoneyPackage>>>(
        "the deposit packages", [](auto done) { return VelmoraServices::GetRealMoneyPackages(done); });
    if (!packages.Data || packages.Data->empty()) Fail("the platform offers no deposit package");
    const std::string id = packages.Data->front().Id.value_or("");
    auto payment = run.CallOk<ResponseData<PreProcessTransactionResponse>>(
        "a deposit", [&id](auto done) { return VelmoraServices::PreProcessTransaction(id, done); });
    // The page is fetched outside the interface, so the popup is hidden here by hand. Without a
    // window manager there is nothing to hide.
    if (UiManager* windows = GlobalUIManager::GetUiManager()) windows->Hide<LoadingPopup>();
    // As the player's browser loads it: over TLS, the platform's key pinned.
    const engine::web::Response page =
        engine::web::BlockingGet(payment.Data ? payment.Data->TransactionURL.value_or("") : "", 10,
                                 CustomCertificateHandler(CustomCertificateHandler::PUB_KEY(run.Device())).Validator());
    if (page.Failed() || page.status != 200) Fail("the payment page did not take the deposit");
}

// Sits down at the road's table; the group game of the reply.
GroupGameSessionMessage Search(DemoRun& run, const std::string& gameId) {
    // Both players call this with the same stake, room size and game, which is what lets the
    // platform put them at one table.
    auto reply = run.CallOk<ResponseData<SearchOpponentsResponse>>("a seat", [&gameId](auto done) {
        return VelmoraServices::SearchOppopents(*engine::Decimal::Parse("1.00"), kRoomSize, MoneyStatus::Real, gameId,
                                                done);
    });
    if (!reply.Data || !reply.Data->GroupGameSession) Fail("the seat came without its game");
    return *reply.Data->GroupGameSession;
}

// Reports the final score of the game, as a hosted game does at its end.
UpdateSessionResponseMessage Report(DemoRun& run, const GroupGameSessionMessage& group, double score) {
    auto record = std::make_shared<InitGameRequest>();
    // The group goes into the data manager's record, which has to be set before the score is sent.
    record->GroupId = group.GroupGameId.value_or("");
    // Created only when absent. The call after it uses instance() unchecked, so adding the
    // component has to have registered it.
    if (VelmoraDataManager::instance() == nullptr)
        run.Device().CreateObject("Platform")->AddComponent<VelmoraDataManager>();
    VelmoraDataManager::instance()->SetInitGame(record);
    // Call is used instead of CallOk because an OK code is not enough here: the reply must also
    // say Done.
    auto reply = run.Call<UpdateSessionResponseMessage>(
        "a score report", [score](auto done) { return VelmoraServices::UpdateUserSession("", score, true, done); });
    if (reply.ServerCode != ErrorCodes::GENERAL_OK || !reply.Done) Fail("the score report was refused");
    return reply;
}

std::string OpponentName() {
    std::random_device seed;
    return "rival" + std::to_string(std::uniform_int_distribution<int>(10000, 99999)(seed));
}

}  // namespace

void RunHistoryRoad(const std::filesystem::path& settingsFile, const std::filesystem::path& prefsDir, int& steps) {
    std::cout << "run 3: a game the platform settles from the players' reports\n";
    DemoRunOptions playerOptions;
    playerOptions.name = "demo-3";
    DemoRun player(settingsFile, prefsDir, playerOptions);
    // Nothing is typed to log in, so this wait passes only if the prefs folder still holds a
    // session the platform accepts. Otherwise it times out with StepFailed.
    player.WaitFor("the main window", [] { return DemoRun::Showing<MainWindow>(); });

    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    // Session, network manager and catalogue entry may each be missing; a null at any link ends in
    // the same failure.
    NetworkManager* network = session ? session->GetNetworkManager() : nullptr;
    GameInfoCache* game = network ? network->GetGameInfoCacheByName(kGame) : nullptr;
    if (!game) Fail(std::string("the catalogue has no ") + kGame);
    const std::string gameId = game->GameID;

    // The opponent gets its own emptied folder beside the prefs folder, so the two clients share
    // no stored session.
    const std::filesystem::path opponentDir = prefsDir.parent_path() / "opponent";
    std::filesystem::remove_all(opponentDir);
    DemoRunOptions opponentOptions;
    opponentOptions.name = "demo-opponent";
    // The player's run keeps its device current for its whole life, so the opponent must not boot.
    // Its device is made current only inside the scoped blocks below.
    opponentOptions.boot = false;
    DemoRun opponent(settingsFile, opponentDir, opponentOptions);
    const std::string rival = OpponentName();
    {
        engine::Device::Scope scope(opponent.Device());
        UserData data;
        data.Name = rival;
        data.Email = rival + "@example.com";
        data.CountryOfResidence = "FR";
        auto signedUp = opponent.CallOk<ResponseData<AuthenticationResponse>>("the opponent's sign-up", [&](auto done) {
            return VelmoraServices::RegisterUser(rival, "Rival#2026", data, done);
        });
        if (!signedUp.Data || !signedUp.Data->UserData || !signedUp.Data->SessionId)
            Fail("the opponent has no session");
        // With no login window to do it, the new session is handed to the services directly. This
        // has to come before the deposit, which is made in the opponent's name.
        VelmoraServices::Inititate(signedUp.Data->UserData->Id.value_or(""), *signedUp.Data->SessionId);
        Deposit(opponent);
    }
    Deposit(player);
    // The player sits down first and the opponent searches second. Comparing the group ids
    // afterwards proves that they met at one table, not at two half-empty ones.
    const GroupGameSessionMessage seat = Search(player, gameId);
    GroupGameSessionMessage started;
    {
        engine::Device::Scope scope(opponent.Device());
        started = Search(opponent, gameId);
    }
    if (started.GroupGameId != seat.GroupGameId) Fail("the two players were seated at different tables");
    std::cout << "  " << kGame << " at 1.00 for " << kRoomSize << ": the player against " << rival << "\n";
    // With a room of two, one score is still missing after this report, so its reply is not
    // examined. The opponent's report completes the pair, and its reply must say that the game
    // ended.
    Report(player, seat, kPlayerScore);
    UpdateSessionResponseMessage result;
    {
        engine::Device::Scope scope(opponent.Device());
        result = Report(opponent, started, kOpponentScore);
    }
    if (!result.GameEnded) Fail("the platform did not settle the game");
    std::cout << "  scores " << kPlayerScore << " and " << kOpponentScore << ": the platform settled the game\n";
    ++steps;

    std::cout << "run 3: the game history and the game's result\n";
    const std::string rows = "GameStatisticWindow/Viewport/RootItem/";
    player.Click("MainWindow/Header/AccountMenuButton");
    player.Click("MainWindow/AccountMenu/StatisticsButton");
    // The window can be at rest before its rows have arrived, so the first row is awaited as well.
    player.WaitFor("the game history",
                   [&] { return DemoRun::Showing<GameStatisticWindow>() && player.Exists(rows + "Row0"); });
    std::cout << "  window shown: GameStatisticWindow, page " << player.Read("GameStatisticWindow/Paginator/PageNumber")
              << "\n";
    std::cout << "  newest game: " << player.Read(rows + "Row0/GameName") << " " << player.Read(rows + "Row0/WinState")
              << ", prize " << player.Read(rows + "Row0/Prize") << ", profit " << player.Read(rows + "Row0/Profit")
              << ", balance after " << player.Read(rows + "Row0/NewBalance") << "\n";
    // Row0 is taken as the newest game, the one just settled.
    if (player.Read(rows + "Row0/WinState") != "Win") Fail("the newest game of the history is not the one won");
    player.Click(rows + "Row0");
    player.WaitFor("the game's result", [] { return DemoRun::Showing<GameEndWindow>(); });
    const std::string table = "GameEndWindow/Table/TableRoot/";
    std::cout << "  window shown: GameEndWindow, \"" << player.Read("GameEndWindow/GameState") << "\"\n";
    // One row for each seat: Row0 and Row1 for a room of two.
    for (int i = 0; i < kRoomSize; ++i) {
        const std::string row = table + "Row" + std::to_string(i) + "/";
        std::cout << "  " << player.Read(row + "Rank") << ". " << player.Read(row + "UserName") << " "
                  << player.Read(row + "Score") << ", prize " << player.Read(row + "Prize") << "\n";
    }
    if (player.Read("GameEndWindow/GameState") != "You won") Fail("the result does not say the player won");
    // Leaving the result leads back to the history, and from there home. Both waits belong to the
    // step, so it counts only once the main window is back.
    player.Click("GameEndWindow/ExitButton");
    player.WaitFor("the game history again", [] { return DemoRun::Showing<GameStatisticWindow>(); });
    player.Click("GameStatisticWindow/HomeButton");
    player.WaitFor("the main window", [] { return DemoRun::Showing<MainWindow>(); });
    ++steps;
    player.Quit();
}
