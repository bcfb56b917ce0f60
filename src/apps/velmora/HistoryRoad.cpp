#include "apps/velmora/HistoryRoad.h"

#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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
#include "engine/RealClock.h"
#include "engine/Scenes.h"
#include "engine/ui/Driver.h"
#include "engine/web/BlockingGet.h"
#include "engine/web/DeviceWebClient.h"
#include "scenes/SceneRegistry.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kGame = "Ravenshot";
constexpr int kRoomSize = 2;
constexpr double kPlayerScore = 120;
constexpr double kOpponentScore = 80;

void Fail(const std::string& what) { throw std::runtime_error(what); }

// A device of the road on the real clock: the player's client (booted to its menu) or the
// opponent's (operations only).
class RoadDevice {
public:
    RoadDevice(const std::filesystem::path& settingsFile, const std::filesystem::path& dataDir, const char* name) {
        engine::DeviceOptions options;
        options.name = name;
        options.dataDir = dataDir;
        options.settingsFile = settingsFile;
        options.clock = std::make_unique<engine::RealClock>();
        device = std::make_unique<engine::Device>(std::move(options));
    }

    void Frame() {
        engine::web::DeviceWebClient::Of(*device).Poll(5);
        device->Step();
    }
    void WaitFor(const std::string& what, const std::function<bool()>& condition, double seconds = 20.0) {
        const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
        while (!condition()) {
            if (Clock::now() > deadline) Fail("timed out waiting for " + what);
            Frame();
        }
        Frame();
    }
    // Runs one operation to its callback; start is given the callback and returns the task.
    template <class T, class Start>
    T Call(const std::string& what, Start start) {
        std::optional<std::optional<T>> received;
        engine::TaskHandle handle =
            device->StartTask(start([&received](std::optional<T> reply) { received = std::move(reply); }));
        WaitFor(what, [&] { return received.has_value() || !handle.Running(); });
        device->StopTask(handle);  // no callback may outlive `received`
        if (!received || !*received) Fail(what + ": no reply");
        return std::move(**received);
    }
    template <class T, class Start>
    T CallOk(const std::string& what, Start start) {
        T reply = Call<T>(what, std::move(start));
        if (reply.ServerCode != ErrorCodes::GENERAL_OK) Fail(what + ": " + reply.Message.value_or("refused"));
        return reply;
    }

    // Pays for the first deposit package on the page the platform names.
    void Deposit() {
        auto packages = CallOk<ResponseData<std::vector<RealMoneyPackage>>>(
            "the deposit packages", [](auto done) { return VelmoraServices::GetRealMoneyPackages(done); });
        if (!packages.Data || packages.Data->empty()) Fail("the platform offers no deposit package");
        const std::string id = packages.Data->front().Id.value_or("");
        auto payment = CallOk<ResponseData<PreProcessTransactionResponse>>(
            "a deposit", [&id](auto done) { return VelmoraServices::PreProcessTransaction(id, done); });
        if (UiManager* windows = GlobalUIManager::GetUiManager()) windows->Hide<LoadingPopup>();
        // As the player's browser loads it: over TLS, the platform's key pinned.
        const engine::web::Response page =
            engine::web::BlockingGet(payment.Data ? payment.Data->TransactionURL.value_or("") : "", 10,
                                     CustomCertificateHandler(CustomCertificateHandler::PUB_KEY(*device)).Validator());
        if (page.Failed() || page.status != 200) Fail("the payment page did not take the deposit");
    }
    // Sits down at the road's table; the group game of the reply.
    GroupGameSessionMessage Search(const std::string& gameId) {
        auto reply = CallOk<ResponseData<SearchOpponentsResponse>>("a seat", [&gameId](auto done) {
            return VelmoraServices::SearchOppopents(*engine::Decimal::Parse("1.00"), kRoomSize, MoneyStatus::Real, gameId,
                                                    done);
        });
        if (!reply.Data || !reply.Data->GroupGameSession) Fail("the seat came without its game");
        return *reply.Data->GroupGameSession;
    }
    // Reports the final score of the game, as a hosted game does at its end.
    UpdateSessionResponseMessage Report(const GroupGameSessionMessage& group, double score) {
        auto record = std::make_shared<InitGameRequest>();
        record->GroupId = group.GroupGameId.value_or("");
        if (VelmoraDataManager::instance() == nullptr) device->CreateObject("Platform")->AddComponent<VelmoraDataManager>();
        VelmoraDataManager::instance()->SetInitGame(record);
        auto reply = Call<UpdateSessionResponseMessage>("a score report", [score](auto done) {
            return VelmoraServices::UpdateUserSession("", score, true, done);
        });
        if (reply.ServerCode != ErrorCodes::GENERAL_OK || !reply.Done) Fail("the score report was refused");
        return reply;
    }

    std::unique_ptr<engine::Device> device;
};

std::string OpponentName() {
    std::random_device seed;
    return "rival" + std::to_string(std::uniform_int_distribution<int>(10000, 99999)(seed));
}

template <class T>
bool Showing() {
    UiManager* manager = GlobalUIManager::GetUiManager();
    T* window = manager ? manager->FindWindow<T>() : nullptr;
    return window && manager->CurrentItem() == window && !window->Animating() && window->GetGameObject().ActiveInHierarchy();
}

}  // namespace

void RunHistoryRoad(const std::filesystem::path& settingsFile, const std::filesystem::path& prefsDir, int& steps) {
    std::cout << "run 3: a game the platform settles from the players' reports\n";
    RoadDevice player(settingsFile, prefsDir, "demo-3");
    engine::Device::Scope playerScope(*player.device);
    engine::ui::Driver driver(*player.device);
    scenes::RegisterAll(*player.device);
    player.device->Scenes().LoadScene(scenes::kBootScene);
    player.WaitFor("the main window", [] { return Showing<MainWindow>(); });

    const std::shared_ptr<SessionData>& session = GlobalUIManager::SessionData();
    NetworkManager* network = session ? session->GetNetworkManager() : nullptr;
    GameInfoCache* game = network ? network->GetGameInfoCacheByName(kGame) : nullptr;
    if (!game) Fail(std::string("the catalogue has no ") + kGame);
    const std::string gameId = game->GameID;

    const std::filesystem::path opponentDir = prefsDir.parent_path() / "opponent";
    std::filesystem::remove_all(opponentDir);
    RoadDevice opponent(settingsFile, opponentDir, "demo-opponent");
    const std::string rival = OpponentName();
    {
        engine::Device::Scope scope(*opponent.device);
        UserData data;
        data.Name = rival;
        data.Email = rival + "@example.com";
        data.CountryOfResidence = "FR";
        auto signedUp = opponent.CallOk<ResponseData<AuthenticationResponse>>("the opponent's sign-up", [&](auto done) {
            return VelmoraServices::RegisterUser(rival, "Rival#2026", data, done);
        });
        if (!signedUp.Data || !signedUp.Data->UserData || !signedUp.Data->SessionId) Fail("the opponent has no session");
        VelmoraServices::Inititate(signedUp.Data->UserData->Id.value_or(""), *signedUp.Data->SessionId);
        opponent.Deposit();
    }
    player.Deposit();
    const GroupGameSessionMessage seat = player.Search(gameId);
    GroupGameSessionMessage started;
    {
        engine::Device::Scope scope(*opponent.device);
        started = opponent.Search(gameId);
    }
    if (started.GroupGameId != seat.GroupGameId) Fail("the two players were seated at different tables");
    std::cout << "  " << kGame << " at 1.00 for " << kRoomSize << ": the player against " << rival << "\n";
    player.Report(seat, kPlayerScore);
    UpdateSessionResponseMessage result;
    {
        engine::Device::Scope scope(*opponent.device);
        result = opponent.Report(started, kOpponentScore);
    }
    if (!result.GameEnded) Fail("the platform did not settle the game");
    std::cout << "  scores " << kPlayerScore << " and " << kOpponentScore << ": the platform settled the game\n";
    ++steps;

    std::cout << "run 3: the game history and the game's result\n";
    auto click = [&](const std::string& path) {
        if (!driver.Click(path)) Fail(path + " took no click");
        for (int i = 0; i < 3; ++i) player.Frame();
    };
    auto read = [&](const std::string& path) { return driver.ReadText(path, true); };
    const std::string rows = "GameStatisticWindow/Viewport/RootItem/";
    click("MainWindow/Header/AccountMenuButton");
    click("MainWindow/AccountMenu/StatisticsButton");
    player.WaitFor("the game history", [&] { return Showing<GameStatisticWindow>() && driver.Find(rows + "Row0"); });
    std::cout << "  window shown: GameStatisticWindow, page " << read("GameStatisticWindow/Paginator/PageNumber") << "\n";
    std::cout << "  newest game: " << read(rows + "Row0/GameName") << " " << read(rows + "Row0/WinState") << ", prize "
              << read(rows + "Row0/Prize") << ", profit " << read(rows + "Row0/Profit") << ", balance after "
              << read(rows + "Row0/NewBalance") << "\n";
    if (read(rows + "Row0/WinState") != "Win") Fail("the newest game of the history is not the one won");
    click(rows + "Row0");
    player.WaitFor("the game's result", [] { return Showing<GameEndWindow>(); });
    const std::string table = "GameEndWindow/Table/TableRoot/";
    std::cout << "  window shown: GameEndWindow, \"" << read("GameEndWindow/GameState") << "\"\n";
    for (int i = 0; i < kRoomSize; ++i) {
        const std::string row = table + "Row" + std::to_string(i) + "/";
        std::cout << "  " << read(row + "Rank") << ". " << read(row + "UserName") << " " << read(row + "Score")
                  << ", prize " << read(row + "Prize") << "\n";
    }
    if (read("GameEndWindow/GameState") != "You won") Fail("the result does not say the player won");
    click("GameEndWindow/ExitButton");
    player.WaitFor("the game history again", [] { return Showing<GameStatisticWindow>(); });
    click("GameStatisticWindow/HomeButton");
    player.WaitFor("the main window", [] { return Showing<MainWindow>(); });
    ++steps;
    player.device->Quit();
    std::cout << "  the client quits\n";
}
